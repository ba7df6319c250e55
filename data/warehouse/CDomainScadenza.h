#pragma once
// A due date of a payment schedule: when it falls, how much, how it is paid, whether and when
// it was paid, and the bills (EFFETTO rows) that collect it. It writes its own SCADENZA
// columns and its EFFETTO_SCADENZA links; the schedule's description, subject and direction
// come from the view SCADENZA_COMPLETA or from whoever fills it.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include <QString>
#include <QVector>
#include <climits>

class CScadenzaCompletaSet;
class CScadenzaSet;
struct TIMESTAMP_STRUCT;

class CDomainScadenza : public CDomainClass {
public:
    explicit CDomainScadenza(CDatabase* database = nullptr);
    CDomainScadenza(const CDomainScadenza& other);
    // Copies everything but the precision, which stays the target's.
    CDomainScadenza& operator=(const CDomainScadenza& other);
    ~CDomainScadenza() override;

    // Fills the due date from SCADENZA_COMPLETA (key ID) and loads its bill links; false when
    // ID is below 1 or a read fails. A missing row loads no field.
    bool DB_Load() override;
    // The bill keys, in the order the rows come.
    bool DB_Load_EFFETTI();
    bool FromRecordset(CScadenzaCompletaSet& rs);
    // The own columns, then the schedule's from SCADENZA_COMPLETA (a failed read is shown).
    bool FromRecordset(CScadenzaSet& rs);

    long Get_ID() const { return m_ID; }
    void Set_ID(long value) { m_ID = value; }
    long Get_ID_SCADENZARIO() const { return m_ID_SCADENZARIO; }
    void Set_ID_SCADENZARIO(long value) { m_ID_SCADENZARIO = value; }
    const COleDateTime& Get_DATA_REGISTRAZIONE() const { return m_DATA_REGISTRAZIONE; }
    void Set_DATA_REGISTRAZIONE(const COleDateTime& value) { m_DATA_REGISTRAZIONE = value; }
    void Set_DATA_REGISTRAZIONE(const TIMESTAMP_STRUCT& value);
    void Set_DATA_REGISTRAZIONE(const QString& text);
    const COleDateTime& Get_DATA_SCADENZA() const { return m_DATA_SCADENZA; }
    void Set_DATA_SCADENZA(const COleDateTime& value) { m_DATA_SCADENZA = value; }
    void Set_DATA_SCADENZA(const TIMESTAMP_STRUCT& value);
    void Set_DATA_SCADENZA(const QString& text);
    const COleDateTime& Get_DATA_PAGAMENTO() const { return m_DATA_PAGAMENTO; }
    void Set_DATA_PAGAMENTO(const COleDateTime& value) { m_DATA_PAGAMENTO = value; }
    // A null payment date when `present` is false.
    void Set_DATA_PAGAMENTO(const TIMESTAMP_STRUCT& value, bool present = true);
    void Set_DATA_PAGAMENTO(const QString& text);
    long Get_ID_TIPO_PAGAMENTO() const { return m_ID_TIPO_PAGAMENTO; }
    void Set_ID_TIPO_PAGAMENTO(long value) { m_ID_TIPO_PAGAMENTO = value; }
    const Decimal& Get_IMPORTO() const { return m_IMPORTO; }
    // Rounded to the totals precision.
    void Set_IMPORTO(const Decimal& value);
    void Set_IMPORTO(const QString& text);
    const QString& Get_NOTA() const { return m_NOTA; }
    void Set_NOTA(const QString& value) { m_NOTA = value; }
    long Get_F_EVASA() const { return m_F_EVASA; }
    void Set_F_EVASA(long value) { m_F_EVASA = value; }
    long Get_NUMERO() const { return m_NUMERO; }
    void Set_NUMERO(long value) { m_NUMERO = value; }
    const QString& Get_DESCRIZIONE_SCADENZARIO() const { return m_DESCRIZIONE_SCADENZARIO; }
    void Set_DESCRIZIONE_SCADENZARIO(const QString& value) { m_DESCRIZIONE_SCADENZARIO = value; }
    const QString& Get_DESCRIZIONE_TIPO_PAGAMENTO() const { return m_DESCRIZIONE_TIPO_PAGAMENTO; }
    void Set_DESCRIZIONE_TIPO_PAGAMENTO(const QString& value) { m_DESCRIZIONE_TIPO_PAGAMENTO = value; }
    const QString& Get_SOGGETTO() const { return m_SOGGETTO; }
    void Set_SOGGETTO(const QString& value) { m_SOGGETTO = value; }
    long Get_ID_SOGGETTO() const { return m_ID_SOGGETTO; }
    void Set_ID_SOGGETTO(long value) { m_ID_SOGGETTO = value; }
    long Get_F_ATTIVA() const { return m_F_ATTIVA; }
    void Set_F_ATTIVA(long value) { m_F_ATTIVA = value; }
    long Get_NUMERO_SCADENZE_SCADENZARIO() const { return m_NUMERO_SCADENZE_SCADENZARIO; }
    void Set_NUMERO_SCADENZE_SCADENZARIO(long value) { m_NUMERO_SCADENZE_SCADENZARIO = value; }
    const COleDateTime& Get_DATA_SCADENZARIO() const { return m_DATA_SCADENZARIO; }
    void Set_DATA_SCADENZARIO(const COleDateTime& value) { m_DATA_SCADENZARIO = value; }
    void Set_DATA_SCADENZARIO(const TIMESTAMP_STRUCT& value);
    void Set_DATA_SCADENZARIO(const QString& text);
    int Get_PRECISIONE_TOTALI() const { return m_PRECISIONE_TOTALI; }

    // The bills that collect the due date.
    const QVector<long>& EFFETTI() const { return m_EFFETTI; }
    int EFFETTI_GetSize() const { return int(m_EFFETTI.size()); }
    // The key at `index`; -1 past the end (or before the start).
    long EFFETTI_GetAt(int index) const;
    int EFFETTI_Add(long idEffetto);
    void EFFETTI_RemoveAll() { m_EFFETTI.clear(); }
    void EFFETTI_Copy(const CDomainScadenza& other) { m_EFFETTI = other.m_EFFETTI; }
    void EFFETTI_Copy(const QVector<long>& keys) { m_EFFETTI = keys; }

    // Dated due dates first, by date; then by NUMERO (also among the undated ones).
    bool operator<(const CDomainScadenza& other) const;

protected:
    // 1 add (key from GET_ID_SCADENZA), 2 edit, 3 delete (false with a warning when the row
    // is gone). Add and edit reconcile the bill links.
    bool DB_Update(EDB_Operation operation) override;

private:
    void CopyData(const CDomainScadenza& other);
    bool DeleteRow();
    void WriteRow(EDB_Operation operation);
    void WriteLinks(EDB_Operation operation);

    int m_PRECISIONE_TOTALI = 2;
    long m_ID = 0;
    long m_ID_SCADENZARIO = 0;
    COleDateTime m_DATA_REGISTRAZIONE;
    COleDateTime m_DATA_SCADENZA;
    COleDateTime m_DATA_PAGAMENTO;
    long m_ID_TIPO_PAGAMENTO = 0;
    Decimal m_IMPORTO = Decimal(0);
    QString m_NOTA;
    long m_F_EVASA = 0;
    long m_NUMERO = INT_MAX;
    QString m_DESCRIZIONE_SCADENZARIO;
    QString m_DESCRIZIONE_TIPO_PAGAMENTO;
    QString m_SOGGETTO;
    long m_ID_SOGGETTO = 0;
    long m_F_ATTIVA = 0;
    QVector<long> m_EFFETTI;
    long m_NUMERO_SCADENZE_SCADENZARIO = 0;
    COleDateTime m_DATA_SCADENZARIO;
};
