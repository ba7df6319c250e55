#pragma once
// A group of articles inside a family (table GRUPPO). A plain value: the
// tables' dialogs and lists fill it from its set; it neither loads nor stores itself.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CGruppoSet;

class CDomainGruppo : public CDomainClass {
public:
    explicit CDomainGruppo(CDatabase* database = nullptr);
    CDomainGruppo(const CDomainGruppo& other) = default;
    CDomainGruppo& operator=(const CDomainGruppo& other) = default;
    ~CDomainGruppo() override;

    // Copies the columns of the current row.
    void FromRecordset(CGruppoSet& rs);

    CORVA_DOMAIN_REF(QString, ID)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_ESTESA)
    CORVA_DOMAIN_REF(QString, FILE_FOTO)
    CORVA_DOMAIN_REF(QString, ID_FAMIGLIA)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_ESTESA2)
    CORVA_DOMAIN_REF(QString, FILE_FOTO2)

private:
    QString m_ID;
    QString m_DESCRIZIONE;
    QString m_DESCRIZIONE_ESTESA;
    QString m_FILE_FOTO;
    QString m_ID_FAMIGLIA;
    QString m_DESCRIZIONE_ESTESA2;
    QString m_FILE_FOTO2;
};
