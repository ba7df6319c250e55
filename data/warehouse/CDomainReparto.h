#pragma once
// A department: the VAT code, price limits and printer of the articles it holds (table REPARTO). A plain value: the
// tables' dialogs and lists fill it from its set; it neither loads nor stores itself.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CRepartoSet;

class CDomainReparto : public CDomainClass {
public:
    explicit CDomainReparto(CDatabase* database = nullptr);
    CDomainReparto(const CDomainReparto& other) = default;
    CDomainReparto& operator=(const CDomainReparto& other) = default;
    ~CDomainReparto() override;

    // Copies the columns of the current row; amounts are read as invariant text, unrounded.
    void FromRecordset(CRepartoSet& rs);

    CORVA_DOMAIN_REF(QString, ID)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, ID_IVA)
    CORVA_DOMAIN_REF(Decimal, PREZZO_MINIMO)
    CORVA_DOMAIN_REF(Decimal, PREZZO_MASSIMO)
    CORVA_DOMAIN_REF(Decimal, PREZZO_DUE)
    CORVA_DOMAIN_REF(Decimal, PREZZO_UNO)
    CORVA_DOMAIN_REF(QString, STAMPANTE)

private:
    QString m_ID;
    QString m_DESCRIZIONE;
    QString m_ID_IVA;
    Decimal m_PREZZO_MINIMO = Decimal(0);
    Decimal m_PREZZO_MASSIMO = Decimal(0);
    Decimal m_PREZZO_DUE = Decimal(0);
    Decimal m_PREZZO_UNO = Decimal(0);
    QString m_STAMPANTE;
};
