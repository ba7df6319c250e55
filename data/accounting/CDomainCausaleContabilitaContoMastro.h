/*
 * Represents one link between a causal and a ledger account. Reading fills the keys along with
 * codes, descriptions and chart data for display, while saving uses the two keys alone. The link
 * has no id of its own, and the causal that owns the list stamps its key on each one before
 * writing it.
 */
#pragma once
// A ledger account proposed by an accounting causal, with the causal's chart.
#include "data/accounting/ContDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CCausaleContabilitaContomastroSet;
class CCauscontabContomastroCompletaSet;

class CDomainCausaleContabilitaContoMastro : public CDomainClass {
public:
    explicit CDomainCausaleContabilitaContoMastro(CDatabase* database = nullptr);
    // Memberwise copying is enough for the fields declared here, and Clone relies on it.
    CDomainCausaleContabilitaContoMastro(const CDomainCausaleContabilitaContoMastro& other) = default;
    CDomainCausaleContabilitaContoMastro&
    operator=(const CDomainCausaleContabilitaContoMastro& other) = default;
    ~CDomainCausaleContabilitaContoMastro() override;

    // A copy on the heap; the owner releases it with Delete.
    virtual CDomainCausaleContabilitaContoMastro* Clone() const;

    // All nine columns.
    void FromRecordset(const CCauscontabContomastroCompletaSet& rs);
    // The causal and the account.
    void ToRecordset(CCausaleContabilitaContomastroSet& rs) const;

    // Setting a description, a code or a chart value changes this object only; ToRecordset does
    // not write it.
    CONT_DOMAIN_VALUE(long, CAUSALE_CONTABILITA_ID)
    CONT_DOMAIN_REF(QString, CAUSALE_CONTABILITA_DESCRIZIONE)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ID)
    CONT_DOMAIN_REF(QString, PIANO_DEI_CONTI_DESCRIZIONE)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ANNO)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ID_SOCIETA)
    CONT_DOMAIN_VALUE(long, CONTO_MASTRO_ID)
    CONT_DOMAIN_REF(QString, CONTO_MASTRO_CODICE)
    CONT_DOMAIN_REF(QString, CONTO_MASTRO_DENOMINAZIONE)

private:
    // -1 means no causal yet, as in an account just added to a list.
    long m_CAUSALE_CONTABILITA_ID = -1;
    QString m_CAUSALE_CONTABILITA_DESCRIZIONE;
    long m_PIANO_DEI_CONTI_ID = -1;
    QString m_PIANO_DEI_CONTI_DESCRIZIONE;
    long m_PIANO_DEI_CONTI_ANNO = -1;
    long m_PIANO_DEI_CONTI_ID_SOCIETA = -1;
    long m_CONTO_MASTRO_ID = -1;
    QString m_CONTO_MASTRO_CODICE;
    QString m_CONTO_MASTRO_DENOMINAZIONE;
};
