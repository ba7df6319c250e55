/*
 * Binds the shared document logic of the base class to warehouse lines. The constructor supplies
 * the line container, and the load and save methods hand their recordset and line types to
 * CaricaRighe and SalvaRighe, which do the row work. Linking and deletion are forwarded in the
 * same way, so this class holds no rules of its own for them.
 */
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/CVociDocumentoOperSet.h"
#include "warehouse/CVociDocumentoSet.h"
#include "data/warehouse/DocumentoRighe.h"

CDomainDocumentoMagazzino::CDomainDocumentoMagazzino(CDatabase* database) : CDomainDocumento(database) {
    m_DETTAGLIO = new CDomainDettaglioDocumentoMagazzino(database);
}

// No container is made here, unlike in the constructor above: copying the lines is left to the
// base class.
CDomainDocumentoMagazzino::CDomainDocumentoMagazzino(const CDomainDocumentoMagazzino& other)
    : CDomainDocumento(other) {}

CDomainDocumentoMagazzino::~CDomainDocumentoMagazzino() = default;

// The copy is allocated with new, so the caller has to delete it.
CDomainDocumentoMagazzino* CDomainDocumentoMagazzino::Clone() const {
    return new CDomainDocumentoMagazzino(*this);
}

int CDomainDocumentoMagazzino::AssociaDocumento(const CDomainDocumento& altro, bool importa, bool unisci,
                                                bool riferimento) {
    return AssociaImportando(altro, importa, unisci, riferimento);
}

int CDomainDocumentoMagazzino::AssociaDocumento(const CDomainDocumentoAssociato& documento, bool importa,
                                                bool unisci, bool riferimento) {
    return AssociaImportando(documento, importa, unisci, riferimento);
}

int CDomainDocumentoMagazzino::AssociaDocumento(long idDocumento, bool importa, bool unisci,
                                                bool riferimento) {
    return AssociaImportando(idDocumento, importa, unisci, riferimento);
}

bool CDomainDocumentoMagazzino::DB_DeleteDocumento() {
    return EliminaConProcedura(QStringLiteral("ELIMINA_DOCUMENTO"));
}

bool CDomainDocumentoMagazzino::Load_DETTAGLIO() {
    return CaricaRighe<CVociDocumentoSet, CDomainVoceDocumentoMagazzino>();
}

// Saving goes through a different recordset from loading, so a new line field that must survive a
// save and a reload has to be handled in both.
bool CDomainDocumentoMagazzino::Update_DETTAGLIO(EDB_Operation operation) {
    return SalvaRighe<CVociDocumentoOperSet, CDomainVoceDocumentoMagazzino>(
        operation, QStringLiteral("VOCI_DOCUMENTO_OPER"));
}
