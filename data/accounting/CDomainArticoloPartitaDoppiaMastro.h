#pragma once
// One line of a double-entry registration: the ledger account it debits or credits and the
// two amounts, both kept rounded to "precisione/totali" (read once, at construction).
#include "data/accounting/ContDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CArticoloPDMastroCompletoSet;
class CArticoloPDMastroSet;

class CDomainArticoloPartitaDoppiaMastro : public CDomainClass {
public:
    explicit CDomainArticoloPartitaDoppiaMastro(CDatabase* database = nullptr);
    CDomainArticoloPartitaDoppiaMastro(const CDomainArticoloPartitaDoppiaMastro& other) = default;
    CDomainArticoloPartitaDoppiaMastro& operator=(const CDomainArticoloPartitaDoppiaMastro& other) = default;
    ~CDomainArticoloPartitaDoppiaMastro() override;

    // A copy on the heap; the owner releases it with Delete.
    virtual CDomainArticoloPartitaDoppiaMastro* Clone() const;

    // Every column of the row; the amounts parsed and rounded.
    void FromRecordset(const CArticoloPDMastroCompletoSet& rs);
    // The key only when above 0 (else the database gives it), the registration, the account
    // (NULL when 0 or less) and the amounts as invariant text.
    void ToRecordset(CArticoloPDMastroSet& rs) const;

    CONT_DOMAIN_VALUE(long, ID)
    CONT_DOMAIN_VALUE(long, ID_ARTICOLO_PARTITA_DOPPIA)
    CONT_DOMAIN_VALUE(long, CONTO_DI_MASTRO_ID)
    CONT_DOMAIN_REF(QString, CONTO_DI_MASTRO_CODICE)
    CONT_DOMAIN_REF(QString, CONTO_DI_MASTRO_DENOMINAZIONE)
    const Decimal& Get_IMPORTO_DARE() const { return m_IMPORTO_DARE; }
    Decimal& Ref_IMPORTO_DARE() { return m_IMPORTO_DARE; }
    // Rounded to the total precision.
    void Set_IMPORTO_DARE(const Decimal& value);
    const Decimal& Get_IMPORTO_AVERE() const { return m_IMPORTO_AVERE; }
    Decimal& Ref_IMPORTO_AVERE() { return m_IMPORTO_AVERE; }
    void Set_IMPORTO_AVERE(const Decimal& value);
    int GetPrecisioneTotali() const { return m_nPrecisioneTotali; }

private:
    long m_ID = -1;
    long m_ID_ARTICOLO_PARTITA_DOPPIA = -1;
    long m_CONTO_DI_MASTRO_ID = -1;
    QString m_CONTO_DI_MASTRO_CODICE;
    QString m_CONTO_DI_MASTRO_DENOMINAZIONE;
    Decimal m_IMPORTO_DARE;
    Decimal m_IMPORTO_AVERE;
    int m_nPrecisioneTotali = 0;
};
