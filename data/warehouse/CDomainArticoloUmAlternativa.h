#pragma once
// One alternative unit of measure of an article, with the coefficient that converts between
// it and the article's own unit (table ARTICOLO_UM_ALTERNATIVA). It is stored by the
// article's list of units (CDomainListaUmAlternativaArticolo), never by itself.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CArticoloUmAlternativaSet;

class CDomainArticoloUmAlternativa : public CDomainClass {
public:
    explicit CDomainArticoloUmAlternativa(CDatabase* database = nullptr);
    CDomainArticoloUmAlternativa(const CDomainArticoloUmAlternativa& other) = default;
    CDomainArticoloUmAlternativa& operator=(const CDomainArticoloUmAlternativa& other) = default;
    ~CDomainArticoloUmAlternativa() override;

    // The coefficient travels as invariant text ("." as decimal separator), unrounded.
    void FromRecordset(CArticoloUmAlternativaSet& rs);
    void ToRecordset(CArticoloUmAlternativaSet& rs) const;

    CORVA_DOMAIN_REF(QString, ID_ARTICOLO)
    CORVA_DOMAIN_REF(QString, ID_UNITA_MISURA)
    CORVA_DOMAIN_REF(Decimal, COEFFICIENTE)

private:
    QString m_ID_ARTICOLO;
    QString m_ID_UNITA_MISURA;
    Decimal m_COEFFICIENTE = Decimal(1);
};
