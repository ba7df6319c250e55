#pragma once
// One garment variant of a fashion article (a row of CAPO): size scale, size and colour,
// with its own barcode and its sequence number.
#include <QString>

class CDomainVarianteCapo {
public:
    CDomainVarianteCapo() = default;
    CDomainVarianteCapo(const CDomainVarianteCapo& other) = default;
    CDomainVarianteCapo& operator=(const CDomainVarianteCapo& other) = default;
    virtual ~CDomainVarianteCapo() = default;

    const QString& Get_CAPO_ID_SCALA_TAGLIA() const { return m_CAPO_ID_SCALA_TAGLIA; }
    void Set_CAPO_ID_SCALA_TAGLIA(const QString& value) { m_CAPO_ID_SCALA_TAGLIA = value; }
    const QString& Get_CAPO_ID_TAGLIA() const { return m_CAPO_ID_TAGLIA; }
    void Set_CAPO_ID_TAGLIA(const QString& value) { m_CAPO_ID_TAGLIA = value; }
    const QString& Get_CAPO_ID_COLORE() const { return m_CAPO_ID_COLORE; }
    void Set_CAPO_ID_COLORE(const QString& value) { m_CAPO_ID_COLORE = value; }
    const QString& Get_CAPO_CODICE_EAN() const { return m_CAPO_CODICE_EAN; }
    void Set_CAPO_CODICE_EAN(const QString& value) { m_CAPO_CODICE_EAN = value; }
    long Get_CAPO_RN() const { return m_CAPO_RN; }
    void Set_CAPO_RN(long value) { m_CAPO_RN = value; }

private:
    QString m_CAPO_ID_SCALA_TAGLIA;
    QString m_CAPO_ID_TAGLIA;
    QString m_CAPO_ID_COLORE;
    QString m_CAPO_CODICE_EAN;
    long m_CAPO_RN = 0;
};
