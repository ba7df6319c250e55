#pragma once
// An article category, the top level of the classification tree (table CATEGORIA). A plain value: the
// tables' dialogs and lists fill it from its set; it neither loads nor stores itself.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CCategoriaSet;

class CDomainCategoria : public CDomainClass {
public:
    explicit CDomainCategoria(CDatabase* database = nullptr);
    CDomainCategoria(const CDomainCategoria& other) = default;
    CDomainCategoria& operator=(const CDomainCategoria& other) = default;
    ~CDomainCategoria() override;

    // Copies the columns of the current row.
    void FromRecordset(CCategoriaSet& rs);

    QString* GetPtr_ID() { return &m_ID; }

    CORVA_DOMAIN_REF(QString, ID)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_ESTESA)
    CORVA_DOMAIN_REF(QString, FILE_FOTO)
    CORVA_DOMAIN_VALUE(long, F_COMPLETA)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_ESTESA2)
    CORVA_DOMAIN_REF(QString, FILE_FOTO2)

private:
    QString m_ID;
    QString m_DESCRIZIONE;
    QString m_DESCRIZIONE_ESTESA;
    QString m_FILE_FOTO;
    long m_F_COMPLETA = 0;
    QString m_DESCRIZIONE_ESTESA2;
    QString m_FILE_FOTO2;
};
