/*
 * Adds one print flag to the linked-document summary and carries it through copying and
 * assignment.
 */
#include "data/warehouse/CDomainDocumentoScadenzarioAssociato.h"

CDomainDocumentoScadenzarioAssociato::CDomainDocumentoScadenzarioAssociato(CDatabase* database)
    : CDomainDocumentoAssociato(database) {}

CDomainDocumentoScadenzarioAssociato::CDomainDocumentoScadenzarioAssociato(
    const CDomainDocumentoScadenzarioAssociato& other)
    : CDomainDocumentoAssociato(other) {
    CopyData(other);
}

CDomainDocumentoScadenzarioAssociato&
CDomainDocumentoScadenzarioAssociato::operator=(const CDomainDocumentoScadenzarioAssociato& other) {
    CDomainDocumentoAssociato::operator=(other);
    CopyData(other);
    return *this;
}

CDomainDocumentoScadenzarioAssociato::~CDomainDocumentoScadenzarioAssociato() = default;

// Both the copy constructor and the assignment run the base copy first and then this, so a field
// added to this class must be added here too.
void CDomainDocumentoScadenzarioAssociato::CopyData(const CDomainDocumentoScadenzarioAssociato& other) {
    m_F_RIPORTA_IN_DOCUMENTO = other.m_F_RIPORTA_IN_DOCUMENTO;
}
