#pragma once
// A family of articles inside a category (table FAMIGLIA). A plain value: the
// tables' dialogs and lists fill it from its set; it neither loads nor stores itself.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CFamigliaSet;

class CDomainFamiglia : public CDomainClass {
public:
    explicit CDomainFamiglia(CDatabase* database = nullptr);
    CDomainFamiglia(const CDomainFamiglia& other) = default;
    CDomainFamiglia& operator=(const CDomainFamiglia& other) = default;
    ~CDomainFamiglia() override;

    // Copies the columns of the current row; amounts are read as invariant text, unrounded.
    void FromRecordset(CFamigliaSet& rs);

    CORVA_DOMAIN_REF(QString, ID)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_ESTESA)
    CORVA_DOMAIN_REF(QString, FILE_FOTO)
    CORVA_DOMAIN_REF(QString, ID_CATEGORIA)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_ESTESA2)
    CORVA_DOMAIN_REF(QString, FILE_FOTO2)
    CORVA_DOMAIN_REF(Decimal, PERC_COSTO_OMAGGIO)

private:
    QString m_ID;
    QString m_DESCRIZIONE;
    QString m_DESCRIZIONE_ESTESA;
    QString m_FILE_FOTO;
    QString m_ID_CATEGORIA;
    QString m_DESCRIZIONE_ESTESA2;
    QString m_FILE_FOTO2;
    Decimal m_PERC_COSTO_OMAGGIO = Decimal(0);
};
