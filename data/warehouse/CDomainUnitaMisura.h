#pragma once
// A unit of measure in which articles are counted (table UNITA_MISURA). A plain value: the
// tables' dialogs and lists fill it from its set; it neither loads nor stores itself.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CUnitaMisuraSet;

class CDomainUnitaMisura : public CDomainClass {
public:
    explicit CDomainUnitaMisura(CDatabase* database = nullptr);
    CDomainUnitaMisura(const CDomainUnitaMisura& other) = default;
    CDomainUnitaMisura& operator=(const CDomainUnitaMisura& other) = default;
    ~CDomainUnitaMisura() override;

    // Copies the columns of the current row.
    void FromRecordset(CUnitaMisuraSet& rs);

    CORVA_DOMAIN_REF(QString, ID)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)

private:
    QString m_ID;
    QString m_DESCRIZIONE;
};
