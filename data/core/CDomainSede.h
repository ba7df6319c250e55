#pragma once
// A site of a business partner (registered office, branch, shipping address) with the names
// of its type, partner, town, province and region, and the two lines of its postal address.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CSedeCompletaSet;

class CDomainSede : public CDomainClass {
public:
    explicit CDomainSede(CDatabase* database = nullptr);
    CDomainSede(const CDomainSede& other) = default;
    CDomainSede& operator=(const CDomainSede& other) = default;
    ~CDomainSede() override;

    // Loads the site whose ID is set; false, and the fields unchanged, when there is none.
    // Database errors pass to the caller.
    bool DB_Load() override;
    void FromRecordset(CSedeCompletaSet& rs);

    // VIA.
    QString GetIndirizzoRiga1() const;
    // CAP, ZONA_POSTALE_NOME and PROVINCIA_SIGLA joined by one blank each, empty parts included.
    QString GetIndirizzoRiga2() const;

    CORVA_DOMAIN_VALUE(long, ID)
    CORVA_DOMAIN_VALUE(long, AZIENDA_ID)
    CORVA_DOMAIN_VALUE(long, TIPO_SEDE_ID)
    CORVA_DOMAIN_REF(QString, TIPO_SEDE_NOME)
    CORVA_DOMAIN_REF(QString, AZIENDA_RAGIONE_SOCIALE)
    CORVA_DOMAIN_REF(QString, RAGGIUNGIBILITA)
    CORVA_DOMAIN_REF(QString, VIA)
    CORVA_DOMAIN_REF(QString, ZONA_POSTALE_NOME)
    CORVA_DOMAIN_REF(QString, CAP)
    CORVA_DOMAIN_REF(QString, PROVINCIA_SIGLA)
    CORVA_DOMAIN_REF(QString, PROVINCIA_NOME)
    CORVA_DOMAIN_REF(QString, REGIONE_NOME)
    CORVA_DOMAIN_VALUE(long, F_PRIMARIA)
    CORVA_DOMAIN_VALUE(long, F_SPEDIZIONE)
    CORVA_DOMAIN_REF(QString, INFO)

private:
    long m_ID = -1;
    long m_AZIENDA_ID = -1;
    long m_TIPO_SEDE_ID = -1;
    QString m_TIPO_SEDE_NOME;
    QString m_AZIENDA_RAGIONE_SOCIALE;
    QString m_RAGGIUNGIBILITA;
    QString m_VIA;
    QString m_ZONA_POSTALE_NOME;
    QString m_CAP;
    QString m_PROVINCIA_SIGLA;
    QString m_PROVINCIA_NOME;
    QString m_REGIONE_NOME;
    long m_F_PRIMARIA = 0;
    long m_F_SPEDIZIONE = 0;
    QString m_INFO;
};
