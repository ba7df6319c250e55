/*
 * Binds the shared document logic of the base class to fashion lines. The constructor supplies the
 * container, loading and saving pass their own recordset and line types to the shared row
 * templates, and linking and deletion are forwarded. The one rule kept here is PreparaRiga, which
 * completes a line that has no garment number from another line of the same document.
 */
#include "data/warehouse/CDomainDocumentoModa.h"
#include "data/warehouse/CDomainDettaglioDocumentoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/CVociDocumentoModaLoadSet.h"
#include "warehouse/CVociDocumentoModaOperSet.h"
#include "data/warehouse/DocumentoRighe.h"

CDomainDocumentoModa::CDomainDocumentoModa(CDatabase* database) : CDomainDocumento(database) {
    m_DETTAGLIO = new CDomainDettaglioDocumentoModa(database);
}

CDomainDocumentoModa::CDomainDocumentoModa(const CDomainDocumentoModa& other) : CDomainDocumento(other) {}

CDomainDocumentoModa::~CDomainDocumentoModa() = default;

CDomainDocumentoModa* CDomainDocumentoModa::Clone() const {
    return new CDomainDocumentoModa(*this);
}

int CDomainDocumentoModa::AssociaDocumento(const CDomainDocumento& altro, bool importa, bool unisci,
                                           bool riferimento) {
    return AssociaImportando(altro, importa, unisci, riferimento);
}

int CDomainDocumentoModa::AssociaDocumento(const CDomainDocumentoAssociato& documento, bool importa,
                                           bool unisci, bool riferimento) {
    return AssociaImportando(documento, importa, unisci, riferimento);
}

int CDomainDocumentoModa::AssociaDocumento(long idDocumento, bool importa, bool unisci, bool riferimento) {
    return AssociaImportando(idDocumento, importa, unisci, riferimento);
}

bool CDomainDocumentoModa::DB_DeleteDocumento() {
    return EliminaConProcedura(QStringLiteral("ELIMINA_DOCUMENTO_MODA"));
}

bool CDomainDocumentoModa::Load_DETTAGLIO() {
    return CaricaRighe<CVociDocumentoModaLoadSet, CDomainVoceDocumentoModa>();
}

bool CDomainDocumentoModa::Update_DETTAGLIO(EDB_Operation operation) {
    return SalvaRighe<CVociDocumentoModaOperSet, CDomainVoceDocumentoModa>(
        operation, QStringLiteral("VOCI_DOCUMENTO_MODA_OPER"));
}

void CDomainDocumentoModa::PreparaRiga(int index) {
    const auto* line = dynamic_cast<const CDomainVoceDocumentoModa*>(m_DETTAGLIO->GetAt(index));
    if (!line || line->Get_RN() >= 1)
        return;
    const int other = m_DETTAGLIO->IsArticoloInDettaglio(line);
    // A negative index means no match, and the line's own index means it matched only itself; in
    // both cases there is no code to take over.
    if (other < 0 || other == index)
        return;
    const QString ean = m_DETTAGLIO->GetAt(other)->Get_CODICE_EAN();
    // The static_cast relies on the dynamic_cast above having proved the type of the line at this
    // index.
    auto* target = static_cast<CDomainVoceDocumentoModa*>(RigaDaScrivere(index));
    target->Set_RN(1);
    target->Set_CODICE_EAN(ean);
}
