/*
 * Extends the document line with four garment fields and carries them through copying, comparing
 * and recordset transfer. The base class or the voce_documento functions handle the common part
 * first, then the garment fields follow here. A further garment field therefore has to be added to
 * the copy constructor, the assignment, the comparison and both transfers.
 */
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/CVociDocumentoModaLoadSet.h"
#include "warehouse/CVociDocumentoModaOperSet.h"
#include "data/warehouse/VoceDocumentoRighe.h"

CDomainVoceDocumentoModa::CDomainVoceDocumentoModa(CDatabase* database) : CDomainVoceDocumento(database) {}

CDomainVoceDocumentoModa::CDomainVoceDocumentoModa(const CDomainVoceDocumentoModa& other)
    : CDomainVoceDocumento(other), m_ID_SCALA_TAGLIA(other.m_ID_SCALA_TAGLIA), m_ID_TAGLIA(other.m_ID_TAGLIA),
      m_ID_COLORE(other.m_ID_COLORE), m_RN(other.m_RN) {}

CDomainVoceDocumentoModa::~CDomainVoceDocumentoModa() = default;

CDomainVoceDocumentoModa& CDomainVoceDocumentoModa::operator=(const CDomainVoceDocumentoModa& other) {
    CDomainVoceDocumento::operator=(other);
    m_ID_SCALA_TAGLIA = other.m_ID_SCALA_TAGLIA;
    m_ID_TAGLIA = other.m_ID_TAGLIA;
    m_ID_COLORE = other.m_ID_COLORE;
    m_RN = other.m_RN;
    // Comes after all four fields are set, so whoever is told finds the complete new garment. It
    // is sent even when the assigned values are the same.
    ChiaveCambiata();
    return *this;
}

CDomainVoceDocumentoModa* CDomainVoceDocumentoModa::Clone() const {
    return new CDomainVoceDocumentoModa(*this);
}

void CDomainVoceDocumentoModa::Reset() {
    *this = CDomainVoceDocumentoModa(GetDatabase());
}

bool CDomainVoceDocumentoModa::operator==(const CDomainVoceDocumento& other) const {
    // The cast gives null for a line of another type, and the && chain then stops before moda is
    // read.
    const auto* moda = dynamic_cast<const CDomainVoceDocumentoModa*>(&other);
    return moda && CDomainVoceDocumento::operator==(other) && m_ID_SCALA_TAGLIA == moda->m_ID_SCALA_TAGLIA &&
           m_ID_TAGLIA == moda->m_ID_TAGLIA && m_ID_COLORE == moda->m_ID_COLORE &&
           Get_CODICE_EAN() == moda->Get_CODICE_EAN() && m_RN == moda->m_RN;
}

CDomainVoceDocumentoModa CDomainVoceDocumentoModa::operator+(const CDomainVoceDocumentoModa& other) const {
    CDomainVoceDocumentoModa sum(*this);
    sum.AddQuantities(other, false);
    return sum;
}

CDomainVoceDocumentoModa& CDomainVoceDocumentoModa::operator+=(const CDomainVoceDocumentoModa& other) {
    AddQuantities(other, false);
    return *this;
}

void CDomainVoceDocumentoModa::FromRecordset(const CVociDocumentoModaLoadSet& rs) {
    voce_documento::Leggi(*this, rs);
    m_ID_SCALA_TAGLIA = rs.m_ID_SCALA_TAGLIA;
    m_ID_TAGLIA = rs.m_ID_TAGLIA;
    m_ID_COLORE = rs.m_ID_COLORE;
    m_RN = rs.m_RN;
    // The fields above are set directly and not through Imposta, so one notice covers the whole
    // row.
    ChiaveCambiata();
}

void CDomainVoceDocumentoModa::Imposta(QString& field, const QString& value) {
    // Setting an equal value sends no notice. QString compares null and empty as equal, so
    // replacing one with the other leaves the field as it was.
    if (field == value)
        return;
    field = value;
    ChiaveCambiata();
}

void CDomainVoceDocumentoModa::ToRecordset(CVociDocumentoModaOperSet& rs) const {
    voce_documento::Scrivi(*this, rs);
    rs.m_ID_SCALA_TAGLIA = m_ID_SCALA_TAGLIA;
    rs.m_ID_TAGLIA = m_ID_TAGLIA;
    rs.m_ID_COLORE = m_ID_COLORE;
    rs.m_RN = m_RN;
}
