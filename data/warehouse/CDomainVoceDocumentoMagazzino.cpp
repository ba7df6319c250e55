/*
 * Gives the plain warehouse line its copying, summing and recordset transfer by delegation: the
 * base class assigns and adds, and the voce_documento functions move the columns.
 */
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/CVociDocumentoOperSet.h"
#include "warehouse/CVociDocumentoSet.h"
#include "data/warehouse/VoceDocumentoRighe.h"

CDomainVoceDocumentoMagazzino::CDomainVoceDocumentoMagazzino(CDatabase* database) : CDomainVoceDocumento(database) {}

CDomainVoceDocumentoMagazzino::~CDomainVoceDocumentoMagazzino() = default;

CDomainVoceDocumentoMagazzino& CDomainVoceDocumentoMagazzino::operator=(const CDomainVoceDocumentoMagazzino& other) {
    CDomainVoceDocumento::operator=(other);
    return *this;
}

CDomainVoceDocumentoMagazzino* CDomainVoceDocumentoMagazzino::Clone() const {
    return new CDomainVoceDocumentoMagazzino(*this);
}

// The blank line is built on the current database, not on the constructor's null default, and then
// assigned over this one.
void CDomainVoceDocumentoMagazzino::Reset() {
    *this = CDomainVoceDocumentoMagazzino(GetDatabase());
}

CDomainVoceDocumentoMagazzino
CDomainVoceDocumentoMagazzino::operator+(const CDomainVoceDocumentoMagazzino& other) const {
    CDomainVoceDocumentoMagazzino sum(*this);
    // The flag true takes gross quantity and packages into the sum as well; the fashion line
    // passes false here.
    sum.AddQuantities(other, true);
    return sum;
}

CDomainVoceDocumentoMagazzino& CDomainVoceDocumentoMagazzino::operator+=(const CDomainVoceDocumentoMagazzino& other) {
    AddQuantities(other, true);
    return *this;
}

void CDomainVoceDocumentoMagazzino::FromRecordset(const CVociDocumentoSet& rs) {
    voce_documento::Leggi(*this, rs);
}

void CDomainVoceDocumentoMagazzino::ToRecordset(CVociDocumentoOperSet& rs) const {
    voce_documento::Scrivi(*this, rs);
}
