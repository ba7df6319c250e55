#pragma once
// "Gestione carrello": lines composed for a document in a cart of their own, on a copy of the
// document without lines; after OK the caller takes the copy's lines. The document it was
// opened on is never changed.
#include "framework/dialogs/CDorvoDialog.h"
#include <memory>

class CChildDlgCarrello;
class IChildListaArticoli;
class CDomainAzienda;
class CDomainDocumento;
class CDorvoTabCtrl;

class CDlgCarrello2 : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCarrello2)
public:
    enum { IDD = 8054 };

    CDlgCarrello2(QWidget* parent, CDatabase* database, const CDomainDocumento* sorgente);
    ~CDlgCarrello2() override;

    void SetAzienda(const CDomainAzienda* azienda) { m_pAzienda = azienda; }
    void SetIdModulo(int id) { m_nIdModulo = id; }
    // The copy the cart edits (null before the dialog loads).
    const CDomainDocumento* GetDocumento() const { return m_pDocumento.get(); }
    CChildDlgCarrello* GetCarrello() const { return m_pCarrello.get(); }

    // The dialog as the catalogue cart of the document carts (CCarrelloDialoghi), and removed.
    static void Registra();
    static void Rimuovi();

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;
    bool OnEventCancel() override;

    CDorvoTabCtrl* m_tabCtrl; // 8569

private:
    const CDomainAzienda* m_pAzienda = nullptr;
    int m_nIdModulo = 5;
    const CDomainDocumento* m_pSorgente;
    std::unique_ptr<CDomainDocumento> m_pDocumento;
    std::unique_ptr<CChildDlgCarrello> m_pCarrello;
    IChildListaArticoli* m_pLista = nullptr; // owned, released through the factory
};
