#pragma once
// A planned position: a site taken for one fortnight by a line of a site movement (optioned,
// occupied or blocked), with the photo of the poster put up there. Taking a position counts
// one more position done on its line, freeing it one less, all or nothing (behind a savepoint
// inside the caller's transaction). Database errors reach the caller as CDBException; a
// position another workstation took meanwhile is refused by the unique index of site and
// fortnight.
#include "dblib/CDomainClass.h"
#include <QDate>
#include <QString>

class CDomainPianificazioneImpianto : public CDomainClass {
public:
    // F_STATO.
    enum EStato { eOccupata = 1, eOpzionata = 2, eBloccata = 3 };

    explicit CDomainPianificazioneImpianto(CDatabase* database = nullptr);
    CDomainPianificazioneImpianto(const CDomainPianificazioneImpianto& other) = default;
    CDomainPianificazioneImpianto& operator=(const CDomainPianificazioneImpianto& other) = default;
    ~CDomainPianificazioneImpianto() override;

    // Reads position ID; false when there is none.
    bool DB_Load() override;

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    long Get_ID_IMPIANTO() const { return m_ID_IMPIANTO; }
    void Set_ID_IMPIANTO(long id) { m_ID_IMPIANTO = id; }
    // The fortnight's first day.
    const QDate& Get_DATA_INIZIO_QUATTORDICINA() const { return m_DATA_INIZIO_QUATTORDICINA; }
    void Set_DATA_INIZIO_QUATTORDICINA(const QDate& day) { m_DATA_INIZIO_QUATTORDICINA = day; }
    // The movement line the position serves, -1 for none.
    long Get_ID_VOCE_MOVIMENTO_IMPIANTO() const { return m_ID_VOCE_MOVIMENTO_IMPIANTO; }
    void Set_ID_VOCE_MOVIMENTO_IMPIANTO(long id) { m_ID_VOCE_MOVIMENTO_IMPIANTO = id; }
    int Get_F_STATO() const { return m_F_STATO; }
    void Set_F_STATO(int stato) { m_F_STATO = stato; }
    // The photo's file name in the photo folder; empty for none.
    const QString& Get_FOTO() const { return m_FOTO; }

    // The state written to the row, and the photo's name written (empty: NULL). False when
    // the row has gone.
    bool ScriviStato(int stato);
    bool ScriviFoto(const QString& nome);

protected:
    // Adds the position (under a new key from GET_ID_PIANIFICAZIONE_IMPIANTO, given back when
    // the store fails) and counts it done on its line: false, with nothing written, when the
    // line has no position left to plan. Deletes the position (its line, read first, is kept
    // in the object) and counts it undone on its line. Editing is done by the writes above.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    long m_ID_IMPIANTO = -1;
    QDate m_DATA_INIZIO_QUATTORDICINA;
    long m_ID_VOCE_MOVIMENTO_IMPIANTO = -1;
    int m_F_STATO = eOccupata;
    QString m_FOTO;
};
