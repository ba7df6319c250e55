#pragma once
// The line editor a cart opens to add, modify or show its lines: the dialogs that edit one
// kind of document line (invoicing, agent, warehouse, fruit and vegetables, fashion, the
// restaurant order) implement it and register a creator in CDlgVoceDocumentoRegistry.
#include "framework/dialogs/EDorvoWindowOperation.h"
#include <QString>

class CDomainAzienda;
class CDomainCausaleMagazzino;
class CDomainDettaglioDocumento;
class CDomainVoceDocumento;

class IDlgVoceDocumento {
public:
    virtual ~IDlgVoceDocumento() = default;
    virtual void SetOperation(EDorvoWindowOperation operation) = 0;
    virtual void SetIdModulo(int idModulo) = 0;
    virtual void SetCausale(const CDomainCausaleMagazzino* causale) = 0;
    virtual void SetIdSocieta(long idSocieta) = 0;
    virtual void SetAzienda(const CDomainAzienda* azienda) = 0;
    // The article code the editor starts from (empty: none).
    virtual void SetCodice(const QString& codice) = 0;
    // 1: only article lines may be chosen.
    virtual void LockSelezCodArticolo(int lock) = 0;
    // The line the editor shows first.
    virtual void FromDomainToDialog(const CDomainVoceDocumento* voce) = 0;
    // The lines the editor works on (modify and view); false when it can not take them (the
    // editor stays as it was and is not to be opened).
    virtual bool SetRighe(const CDomainDettaglioDocumento* righe) = 0;
    // IDOK or IDCANCEL.
    virtual int DoModal() = 0;
    // The lines the editor ends with, appended to `righe`.
    virtual void GetRighe(CDomainDettaglioDocumento& righe) = 0;
};
