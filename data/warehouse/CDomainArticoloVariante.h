#pragma once
// A priced variant of a sale (table ARTICOLO_VARIANTE, read from ARTICOLO_VARIANTE_COMPLETO):
// an addition to an order line with its own price, for an article or for a whole category.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CArticoloVarianteCompletoSet;
class CArticoloVarianteSet;

class CDomainArticoloVariante : public CDomainClass {
public:
    explicit CDomainArticoloVariante(CDatabase* database = nullptr);
    CDomainArticoloVariante(const CDomainArticoloVariante& other) = default;
    CDomainArticoloVariante& operator=(const CDomainArticoloVariante& other) = default;
    ~CDomainArticoloVariante() override;

    // The variant of ID (above 0); false when there is none. Database errors pass.
    bool DB_Load() override;
    void FromRecordset(const CArticoloVarianteSet& rs);
    void FromRecordset(const CArticoloVarianteCompletoSet& rs);

    // The price without and with VAT at the rate (percent), unrounded.
    Decimal Get_PREZZO_IVA_ESCLUSA(const Decimal& aliquota) const;
    Decimal Get_PREZZO_IVA_INCLUSA(const Decimal& aliquota) const;

    CORVA_DOMAIN_VALUE(long, ID)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)
    const Decimal& Get_PREZZO() const { return m_PREZZO; }
    // Rounded to "precisione/prezzi".
    void Set_PREZZO(const Decimal& value);
    CORVA_DOMAIN_VALUE(long, F_PREZZO_IVATO)
    CORVA_DOMAIN_REF(QString, ARTICOLO_ID)
    CORVA_DOMAIN_REF(QString, ARTICOLO_DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, CATEGORIA_ID)
    CORVA_DOMAIN_REF(QString, CATEGORIA_DESCRIZIONE)

private:
    int m_nPrecisionePrezzi = 0;
    long m_ID = -1;
    QString m_DESCRIZIONE;
    Decimal m_PREZZO = Decimal(0);
    long m_F_PREZZO_IVATO = 0;
    QString m_ARTICOLO_ID;
    QString m_ARTICOLO_DESCRIZIONE;
    QString m_CATEGORIA_ID;
    QString m_CATEGORIA_DESCRIZIONE;
};
