#pragma once
// The dialogs whose chosen lines a cart adds at once: the catalogue cart (IDlgCarrello2, on a
// copy of the document with no lines) and the partner's open-order remainder
// (IDlgResiduoOrdini). The cart sets the partner and the module code, opens the dialog and,
// after OK, takes its lines. Registered in CCarrelloDialoghi by the dialogs that build them.
class CDomainAzienda;
class CDomainDettaglioDocumento;

class IDlgRigheScelte {
public:
    virtual ~IDlgRigheScelte() = default;
    virtual void SetAzienda(const CDomainAzienda* azienda) = 0;
    virtual void SetIdModulo(int idModulo) = 0;
    // IDOK or IDCANCEL.
    virtual int DoModal() = 0;
    // The chosen lines appended to `righe` (an empty set of the document's kind of lines).
    virtual void GetRighe(CDomainDettaglioDocumento& righe) = 0;
};

class IDlgCarrello2 : public IDlgRigheScelte {};
class IDlgResiduoOrdini : public IDlgRigheScelte {};
