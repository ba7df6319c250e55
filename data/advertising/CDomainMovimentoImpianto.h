#pragma once
// The header of a site movement (a row of MOVIMENTO_IMPIANTO, read from
// MOVIMENTO_IMPIANTO_COMPLETO): number within its year, date, booking party, invoicing party,
// commercial contact, state, company, causal and the sales document it was invoiced with
// (kept by the invoicing: a store of the header never clears it). A key below 1 means none and is written
// NULL; a NULL key reads as -1 with an empty name. Database errors reach the caller as
// CDBException.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "platform/COleDateTime.h"
#include <QString>

class CMovimentoImpiantoCompletoSet;
class CMovimentoImpiantoSet;

class CDomainMovimentoImpianto : public CDomainClass {
public:
    explicit CDomainMovimentoImpianto(CDatabase* database = nullptr);
    CDomainMovimentoImpianto(const CDomainMovimentoImpianto& other) = default;
    CDomainMovimentoImpianto& operator=(const CDomainMovimentoImpianto& other) = default;
    ~CDomainMovimentoImpianto() override;

    // Loads the movement ID; false for an ID below 1 or without row.
    bool DB_Load() override;

    // NUMERO becomes the highest number of the movements dated in DATA's year, plus 1 (1 for
    // the first of a year). The number is checked again when the movement is stored: a
    // number another workstation took meanwhile refuses the store.
    void CalcolaNumero();

    void FromRecordset(CMovimentoImpiantoCompletoSet& rs);
    void ToRecordset(CMovimentoImpiantoSet& rs) const;

    CORVA_DOMAIN_VALUE(long, ID)
    CORVA_DOMAIN_VALUE(long, NUMERO)
    CORVA_DOMAIN_REF(COleDateTime, DATA)
    CORVA_DOMAIN_VALUE(long, SOGGETTO_PRENOTANTE_ID)
    CORVA_DOMAIN_REF(QString, SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE)
    CORVA_DOMAIN_VALUE(long, SOGGETTO_FATTURA_ID)
    CORVA_DOMAIN_REF(QString, SOGGETTO_FATTURA_RAGIONE_SOCIALE)
    CORVA_DOMAIN_REF(QString, SOGGETTO_COMMERCIALE)
    CORVA_DOMAIN_VALUE(long, STATO_MOVIMENTO_ID)
    CORVA_DOMAIN_REF(QString, STATO_MOVIMENTO_DESCRIZIONE)
    CORVA_DOMAIN_VALUE(long, SOCIETA_ID)
    CORVA_DOMAIN_VALUE(long, CAUSALE_MOVIMENTO_IMPIANTO_ID)
    CORVA_DOMAIN_VALUE(long, DOCUMENTO_ID)

    COleDateTime& Ref_DATA() { return m_DATA; }
    QString& Ref_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE() { return m_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE; }
    QString& Ref_SOGGETTO_FATTURA_RAGIONE_SOCIALE() { return m_SOGGETTO_FATTURA_RAGIONE_SOCIALE; }
    QString& Ref_SOGGETTO_COMMERCIALE() { return m_SOGGETTO_COMMERCIALE; }

protected:
    // 1 add (a new key from GET_ID_MOVIMENTO_IMPIANTO), 2 edit, 3 delete (false when the row
    // is missing). An edit of a row that is gone throws CDBException.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    long m_NUMERO = 0;
    COleDateTime m_DATA;
    long m_SOGGETTO_PRENOTANTE_ID = -1;
    QString m_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE;
    long m_SOGGETTO_FATTURA_ID = -1;
    QString m_SOGGETTO_FATTURA_RAGIONE_SOCIALE;
    QString m_SOGGETTO_COMMERCIALE;
    long m_STATO_MOVIMENTO_ID = 1;
    QString m_STATO_MOVIMENTO_DESCRIZIONE;
    long m_SOCIETA_ID = -1;
    long m_CAUSALE_MOVIMENTO_IMPIANTO_ID = -1;
    long m_DOCUMENTO_ID = -1;
};
