#pragma once
// A bill: one collection or payment that settles due dates of a partner, of a bill type,
// drawn on one of the company's accounts. Loads and saves the EFFETTO row, its links to the
// due dates (EFFETTO_SCADENZA) and its accounting link (EFFETTO_CONTABILITA).
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include "data/warehouse/CDomainListaScadenze.h"
#include <QString>

class CDomainScadenzario;
class CEffettoCompletoSet;
class CEffettoSet;
class CEFFETTO_CONTABILITA;
struct TIMESTAMP_STRUCT;

class CDomainEffetto : public CDomainClass {
public:
    explicit CDomainEffetto(CDatabase* database = nullptr);
    CDomainEffetto(const CDomainEffetto& other);
    CDomainEffetto& operator=(const CDomainEffetto& other);
    ~CDomainEffetto() override;

    CORVA_DOMAIN_VALUE(long, ID)
    const Decimal& Get_IMPORTO() const { return m_IMPORTO; }
    Decimal& Ref_IMPORTO() { return m_IMPORTO; }
    // Rounded to the totals precision.
    void Set_IMPORTO(const Decimal& value);
    CORVA_DOMAIN_REF_GET(COleDateTime, DATA_REGISTRAZIONE)
    void Set_DATA_REGISTRAZIONE(const COleDateTime& value) { m_DATA_REGISTRAZIONE = value; }
    void Set_DATA_REGISTRAZIONE(const TIMESTAMP_STRUCT& value);
    CORVA_DOMAIN_REF_GET(COleDateTime, DATA_EFFETTO)
    void Set_DATA_EFFETTO(const COleDateTime& value) { m_DATA_EFFETTO = value; }
    void Set_DATA_EFFETTO(const TIMESTAMP_STRUCT& value);
    CORVA_DOMAIN_VALUE(long, ID_SOGGETTO)
    CORVA_DOMAIN_REF_RW(QString, SOGGETTO)
    CORVA_DOMAIN_VALUE(long, ID_TIPO_EFFETTO)
    CORVA_DOMAIN_REF_RW(QString, TIPO_EFFETTO)
    CORVA_DOMAIN_VALUE(long, ID_CONTO)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_CONTO)
    CORVA_DOMAIN_REF_RW(QString, NOTE)
    CORVA_DOMAIN_VALUE_RW(long, F_ATTIVO)
    CORVA_DOMAIN_VALUE(long, NUM_SCADENZE)
    CORVA_DOMAIN_VALUE(long, ID_SOCIETA)
    CORVA_DOMAIN_REF_RW(QString, NOME_SOCIETA)
    CORVA_DOMAIN_REF(QString, RAGIONE_SOCIALE_SOCIETA)
    CORVA_DOMAIN_VALUE_RW(long, F_CHIUDI_SCADENZE)
    CORVA_DOMAIN_VALUE_RW(long, F_REG_GIORNALE_CASSA)
    CORVA_DOMAIN_VALUE_RW(long, F_CONTABILITA)
    CORVA_DOMAIN_VALUE_RW(long, ID_PIANO_DEI_CONTI)
    CORVA_DOMAIN_VALUE_RW(long, ID_CONTO_MASTRO_SOGGETTO)
    CORVA_DOMAIN_VALUE_RW(long, ID_CONTO_MASTRO_CONTO)
    int Get_PRECISIONE_TOTALI() const { return m_PRECISIONE_TOTALI; }

    // The bill, its due dates and its accounting link; false when a read fails or the bill
    // is not on file.
    bool DB_Load() override;
    bool DB_Load_EFFETTO();
    bool DB_Load_SCADENZE();
    // The subject's name; withDirection also the direction (1 customer, 2 supplier).
    bool DB_Load_SOGGETTO(bool withDirection);
    // The account's description.
    bool DB_Load_CONTO();
    bool FromRecordset(CEffettoCompletoSet& rs);
    bool FromRecordset(CEFFETTO_CONTABILITA& rs);
    void ToRecordset(CEffettoSet& rs) const;

    // The schedule's company, total, direction, date (both dates), subject and every due date.
    void FromDomainScadenzario(const CDomainScadenzario& schedule);

    int SCADENZE_Add(CDomainScadenza& item) { return m_SCADENZE.Add(item); }
    CDomainScadenza SCADENZE_GetAt(int index) const { return m_SCADENZE.GetAt(index); }
    CDomainScadenza& SCADENZE_ElementAt(int index) { return m_SCADENZE.ElementAt(index); }
    int SCADENZE_GetSize() const { return m_SCADENZE.GetSize(); }
    void SCADENZE_RemoveAll() { m_SCADENZE.RemoveAll(); }
    CDomainListaScadenze& SCADENZE_Get() { return m_SCADENZE; }
    const CDomainListaScadenze& SCADENZE_Get() const { return m_SCADENZE; }
    void SCADENZE_Set(const CDomainListaScadenze& list);
    CDomainScadenza SCADENZE_GetByID(long id) const { return m_SCADENZE.GetByID(id); }

    // The settled instalments in the order the payment takes them: those of the other
    // direction first (for a receivable payment the payable ones), then by due date, then by
    // schedule. Stable: equal rows keep their order.
    void OrdinaScadenze();
    // The walk over the ordered instalments, whose amounts are signed by their direction:
    // each one's note gets the payment's note (unless it holds it already); with the
    // down-payment flag, the instalment at which the running sum passes the payment's amount
    // is split: it keeps the part the payment covers (positive, its note starting with
    // "ACCONTO su € " and its full amount), a new open instalment of the rest is kept in
    // memory (ACCONTO) and the later instalments leave the list. Nothing is written here.
    void CalcolaAcconto(bool gestisciAcconto);
    // The open instalment a split made, when there is one.
    bool HasACCONTO() const { return m_bACCONTO; }
    const CDomainScadenza& Get_ACCONTO() const { return m_ACCONTO; }
    void ACCONTO_Clear();
    // Writes the split (when there is one) inside the caller's transaction: the partly paid
    // instalment takes its covered part, its note and the payment's registration date, the
    // new one follows it in its schedule, whose instalments are renumbered and counted again.
    bool DB_Write_ACCONTO();

protected:
    // 1 add (key from GET_ID_EFFETTO), 2 edit, 3 delete (the links go with the row).
    bool DB_Update(EDB_Operation operation) override;
    bool DB_Update_EFFETTO(EDB_Operation operation);
    bool DB_Update_SCADENZE(EDB_Operation operation);
    bool DB_Update_CONTABILITA(EDB_Operation operation);
    bool DB_Load_CONTABILITA();
    void CopyData(const CDomainEffetto& other);

private:
    int m_PRECISIONE_TOTALI = 2;
    long m_ID = -1;
    Decimal m_IMPORTO = Decimal(0);
    COleDateTime m_DATA_REGISTRAZIONE;
    COleDateTime m_DATA_EFFETTO;
    long m_ID_SOGGETTO = -1;
    QString m_SOGGETTO;
    long m_ID_TIPO_EFFETTO = -1;
    QString m_TIPO_EFFETTO;
    long m_ID_CONTO = -1;
    QString m_DESCRIZIONE_CONTO;
    QString m_NOTE;
    long m_F_ATTIVO = 1;
    long m_NUM_SCADENZE = 0;
    long m_ID_SOCIETA = -1;
    QString m_NOME_SOCIETA;
    QString m_RAGIONE_SOCIALE_SOCIETA;
    long m_F_CHIUDI_SCADENZE = 0;
    long m_F_REG_GIORNALE_CASSA = 0;
    long m_F_CONTABILITA = 0;
    long m_ID_PIANO_DEI_CONTI = -1;
    long m_ID_CONTO_MASTRO_SOGGETTO = -1;
    long m_ID_CONTO_MASTRO_CONTO = -1;
    CDomainListaScadenze m_SCADENZE;
    bool m_bACCONTO = false;
    CDomainScadenza m_ACCONTO;
};
