#pragma once
// A fuel movement: quantities of fuel put into or taken out of the tanks of one site of a
// company, or counted at an inventory, on one date and time, under one causal. It loads
// itself from TESTATA_MOVIMENTO_CARBURANTE and VOCE_MOVIMENTO_CARBURANTE_LOAD, prepares a
// line for every tank of its site or for every fuel, and stores its row and its lines (all
// rewritten, through VOCE_MOVIMENTO_CARBURANTE_OPER) in one transaction when it is the
// transaction controller. The database books the lines on the tanks' stock.
#include "dblib/CDomainClass.h"
#include "data/fuel/CDomainCausaleMovimentoCarburante.h"
#include "data/fuel/CDomainDettaglioMovimentoCarburante.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <QString>

class COleDateTime;

class CDomainMovimentoCarburante : public CDomainClass {
public:
    // Dated now, for the logged-in user's company and company site.
    explicit CDomainMovimentoCarburante(CDatabase* database = nullptr);
    CDomainMovimentoCarburante(const CDomainMovimentoCarburante& other);
    CDomainMovimentoCarburante& operator=(const CDomainMovimentoCarburante& other);
    ~CDomainMovimentoCarburante() override;

    // Reads the movement of ID and appends its stored lines after those held. False when
    // there is no such movement; database errors reach the caller.
    bool DB_Load() override;

    long Get_ID() const { return m_ID; }
    // The ID as "%06d".
    const QString& Get_ID(QString& text) const;
    void Set_ID(long id) { m_ID = id; }
    // The year of DATA.
    int Get_ANNO() const { return m_DATA.year; }

    const TIMESTAMP_STRUCT& Get_DATA() const { return m_DATA; }
    const TIMESTAMP_STRUCT& Get_ORA() const { return m_ORA; }
    // "dd/mm/yyyy" of DATA, "hh:mm:ss" of ORA, and both as "dd/mm/yyyy hh:mm:ss".
    const QString& Get_DATA(QString& text) const;
    const QString& Get_ORA(QString& text) const;
    const QString& Get_DATA_E_ORA(QString& text) const;
    // DATA, ORA, and the date of DATA with the time of ORA.
    const COleDateTime& Get_DATA(COleDateTime& value) const;
    const COleDateTime& Get_ORA(COleDateTime& value) const;
    const COleDateTime& Get_DATA_E_ORA(COleDateTime& value) const;
    void Set_DATA(const TIMESTAMP_STRUCT& value) { m_DATA = value; }
    void Set_DATA(const COleDateTime& value);
    void Set_ORA(const TIMESTAMP_STRUCT& value) { m_ORA = value; }
    void Set_ORA(const COleDateTime& value);
    void Set_DATA_E_ORA(const TIMESTAMP_STRUCT& value);
    void Set_DATA_E_ORA(const COleDateTime& value);

    const long& Get_ID_SOCIETA() const { return m_ID_SOCIETA; }
    void Set_ID_SOCIETA(long id) { m_ID_SOCIETA = id; }
    const long& Get_ID_DEPOSITO() const { return m_ID_DEPOSITO; }
    void Set_ID_DEPOSITO(long id) { m_ID_DEPOSITO = id; }
    bool IsValid_ID_SOCIETA() const { return m_ID_SOCIETA > 0; }
    bool IsValid_ID_DEPOSITO() const { return m_ID_DEPOSITO > 0; }

    const QString& Get_NOTA() const { return m_NOTA; }
    void Set_NOTA(const QString& value) { m_NOTA = value; }
    const QString& Get_INFO1() const { return m_INFO1; }
    void Set_INFO1(const QString& value) { m_INFO1 = value; }
    const QString& Get_INFO2() const { return m_INFO2; }
    void Set_INFO2(const QString& value) { m_INFO2 = value; }
    const QString& Get_INFO3() const { return m_INFO3; }
    void Set_INFO3(const QString& value) { m_INFO3 = value; }
    const QString& Get_INFO4() const { return m_INFO4; }
    void Set_INFO4(const QString& value) { m_INFO4 = value; }
    const QString& Get_INFO5() const { return m_INFO5; }
    void Set_INFO5(const QString& value) { m_INFO5 = value; }
    const QString& Get_INFO6() const { return m_INFO6; }
    void Set_INFO6(const QString& value) { m_INFO6 = value; }

    const CDomainCausaleMovimentoCarburante& Get_CAUSALE() const { return m_causale; }
    // Sets the causal's ID and loads it; the load's answer (database errors reach the caller).
    bool SetCausale(long id);
    bool Fwd_CAUSALE_Load(long id) { return SetCausale(id); }

    const CDomainDettaglioMovimentoCarburante& Get_DETTAGLIO() const { return m_dettaglio; }
    // The lines become clones of the list's lines.
    void Set_DETTAGLIO(const CDomainDettaglioMovimentoCarburante& dettaglio);
    int Fwd_DETTAGLIO_Add(const CDomainVoceMovimentoCarburante* line) { return m_dettaglio.Add(line); }
    void Fwd_DETTAGLIO_RemoveAll() { m_dettaglio.RemoveAll(); }

    // Append a zero line for every tank of the movement's company and site (by tank code),
    // or for every fuel (by code) with the movement's company and site. False, with the
    // error shown, when the database fails.
    bool Load_CISTERNE();
    bool Load_CARBURANTI();
    bool Load_LUBRIFICANTI() { return Load_CARBURANTI(); }

protected:
    // Adds (a new key from GET_ID_MOVIMENTO_CARBURANTE), edits or deletes the movement with
    // its lines. Adding or editing under a causal that is not loaded is refused with a
    // message before anything is written. Database errors are shown and answered false;
    // the controller rolls back.
    bool DB_Update(EDB_Operation operation) override;

    bool Load_MOVIMENTO_CARBURANTE();
    bool Load_DETTAGLIO();
    bool Update_MOVIMENTO_CARBURANTE(EDB_Operation operation);
    bool Update_DETTAGLIO(EDB_Operation operation);

private:
    long m_ID = -1;
    TIMESTAMP_STRUCT m_DATA{};
    TIMESTAMP_STRUCT m_ORA{};
    long m_ID_SOCIETA = -1;
    QString m_NOTA;
    long m_ID_DEPOSITO = -1;
    QString m_INFO1;
    QString m_INFO2;
    QString m_INFO3;
    QString m_INFO4;
    QString m_INFO5;
    QString m_INFO6;
    CDomainCausaleMovimentoCarburante m_causale;
    CDomainDettaglioMovimentoCarburante m_dettaglio;
};
