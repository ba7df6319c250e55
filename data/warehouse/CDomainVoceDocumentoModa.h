#pragma once
// A line of a fashion document: a warehouse line with the size scale, size, colour and
// garment number of its garment. Read from VOCI_DOCUMENTO_MODA_LOAD, written through
// VOCI_DOCUMENTO_MODA_OPER.
#include "data/warehouse/CDomainVoceDocumento.h"

class CVociDocumentoModaLoadSet;
class CVociDocumentoModaOperSet;

class CDomainVoceDocumentoModa : public CDomainVoceDocumento {
public:
    explicit CDomainVoceDocumentoModa(CDatabase* database = nullptr);
    CDomainVoceDocumentoModa(const CDomainVoceDocumentoModa& other);
    ~CDomainVoceDocumentoModa() override;
    using CDomainVoceDocumento::operator=;
    // The line part, then the four garment fields.
    virtual CDomainVoceDocumentoModa& operator=(const CDomainVoceDocumentoModa& other);

    CDomainVoceDocumentoModa* Clone() const override;
    void Reset() override;

    // Equal lines (as a warehouse line) of the same garment: size scale, size, colour, EAN
    // and garment number. A line that is no fashion line is never equal.
    bool operator==(const CDomainVoceDocumento& other) const override;
    // This line with the other's quantities added; gross quantity and packages stay this
    // line's.
    CDomainVoceDocumentoModa operator+(const CDomainVoceDocumentoModa& other) const;
    CDomainVoceDocumentoModa& operator+=(const CDomainVoceDocumentoModa& other);

    void FromRecordset(const CVociDocumentoModaLoadSet& rs);
    void ToRecordset(CVociDocumentoModaOperSet& rs) const;

    const QString& Get_ID_SCALA_TAGLIA() const { return m_ID_SCALA_TAGLIA; }
    void Set_ID_SCALA_TAGLIA(const QString& value) { Imposta(m_ID_SCALA_TAGLIA, value); }
    const QString& Get_ID_TAGLIA() const { return m_ID_TAGLIA; }
    void Set_ID_TAGLIA(const QString& value) { Imposta(m_ID_TAGLIA, value); }
    const QString& Get_ID_COLORE() const { return m_ID_COLORE; }
    void Set_ID_COLORE(const QString& value) { Imposta(m_ID_COLORE, value); }
    long Get_RN() const { return m_RN; }
    void Set_RN(long value) { m_RN = value; }

private:
    // A garment field set; the owning collection told when it changed.
    void Imposta(QString& field, const QString& value);

    QString m_ID_SCALA_TAGLIA;
    QString m_ID_TAGLIA;
    QString m_ID_COLORE;
    long m_RN = 0;
};
