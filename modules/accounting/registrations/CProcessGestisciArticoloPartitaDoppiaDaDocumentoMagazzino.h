#pragma once
// The base of the processes that register a warehouse document in double entry: the document
// (the caller's, read and changed through the setters, never owned). Its Run does nothing.
#include "dblib/CProcessClass.h"

class CDomainDocumento;

class CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino : public CProcessClass {
public:
    CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino(QWidget* owner, CDatabase* database);
    CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino(
        const CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino& other) = default;
    CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino&
    operator=(const CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino& other) = default;
    ~CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino() override;

    // False: nothing to do.
    bool Run() override;

    void SetDocumento(CDomainDocumento* documento) { m_pDocumento = documento; }
    // The document; only with one set.
    const CDomainDocumento& GetDocumento() const { return *m_pDocumento; }
    bool HasDocumento() const { return m_pDocumento != nullptr; }

    // Each writes into the document (nothing without one).
    void SetIdSocieta(long id);
    // The causal's key, then the causal loaded.
    void SetIdCausale(long id);
    void SetIdDocumento(long id);
    // Below 1 the customer's texts are emptied too.
    void SetIdCliente(long id);
    // Below 1 the supplier's texts are emptied too.
    void SetIdFornitore(long id);
    // -1 without a document.
    long GetIdDocumento() const;

protected:
    CDomainDocumento* m_pDocumento = nullptr;
};
