#pragma once
// "Residuo ordini": what the customer's open orders still have to deliver, every order of the
// user's company whatever its year, one reference line before the lines of each order, in a
// cart of the calling module where the user edits or removes lines; after OK the caller takes
// the residue document's lines as quantities to fulfil.
#include "framework/dialogs/CDorvoDialog.h"

#include <memory>

class CChildDlgCarrello;
class CDomainAzienda;
class CDomainDocumento;

class CDlgResiduoOrdini : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgResiduoOrdini)
public:
    enum { IDD = 8196, IDC_RESIDUO_CARRELLO = 9415 };

    CDlgResiduoOrdini(QWidget* parent, CDatabase* database);
    ~CDlgResiduoOrdini() override;

    int idModulo = -1;
    const CDomainAzienda* azienda = nullptr; // not owned

    CChildDlgCarrello* Carrello() const { return m_pCarrello.get(); }
    // The residue lines (null before the dialog loads).
    CDomainDocumento* Documento() const { return m_pDocumento.get(); }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    // The dialog as the carts' residue picker (CCarrelloDialoghi), and removed.
    static void Registra();
    static void Rimuovi();

private:
    std::unique_ptr<CDomainDocumento> m_pDocumento;
    std::unique_ptr<CChildDlgCarrello> m_pCarrello;
};
