#pragma once
// The order-taking screen of a sales agent: the customer pane on top, the article catalogue
// below it and the cart window, hidden until "CARRELLO" shows it, beside them. Articles chosen
// in the catalogue go into the cart, whose document is the screen's order; "SALVA ORDINE"
// hands a copy of that order to the new-document process of the agent module (5).
//
// The cart is made for the order before the catalogue (which receives it), lives inside the
// cart window and is released with the screen; the cart window is modeless.
#include "framework/controlpanel/CChildMain.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"

class CChildClienteSimple;
class CChildDlgCarrello;
class CDlgCarrello;
class IChildListaArticoli;
class QGroupBox;
class QPushButton;

class CChildDeskAgente : public CChildMain {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildDeskAgente)
public:
    enum { IDD = 8033 };
    static constexpr int IDC_SALVA_ORDINE = 8770;
    static constexpr int IDC_CARRELLO = 8771;
    static constexpr int IDC_GRUPPO_ARTICOLI = 8773;
    static constexpr int IDC_GRUPPO_CLIENTE = 8774;
    static constexpr int IDC_ANNULLA_ORDINE = 8786;
    // The agent module.
    static constexpr int ID_MODULO = 5;

    explicit CChildDeskAgente(QWidget* parent = nullptr, CDatabase* database = nullptr);
    // The catalogue, the cart, the cart window and the customer pane go with the screen.
    ~CChildDeskAgente() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    CChildClienteSimple* GetCliente() const { return m_pCliente; }
    IChildListaArticoli* GetListaArticoli() const { return m_pListaArticoli; }
    CDlgCarrello* GetFinestraCarrello() const { return m_pDlgCarrello; }
    CChildDlgCarrello* GetCarrello() const { return m_pCarrello; }
    const CDomainDocumentoMagazzino& GetOrdine() const { return m_Ordine; }
    CDomainDocumentoMagazzino& GetOrdine() { return m_Ordine; }

    // "CARRELLO": the cart window, maximised, beside the screen.
    void OnBnClickedDeskAgenteCarrello();
    // "SALVA ORDINE": the new-document process on a copy of the order for the chosen
    // customer (without one, the copy's customer texts emptied).
    void OnBnClickedDeskAgenteSalvaOrdine();
    // "ANNULLA ORDINE": the cart emptied, and with it the order's lines.
    void OnBnClickedDeskAgenteAnnullaOrdine();
    // The customer changed: cart and catalogue price for the customer pane's partner.
    long OnDorvoDocumentoSetAzienda();

    QPushButton* m_btnSalvaOrdine;
    QPushButton* m_btnCarrello;
    QPushButton* m_btnAnnullaOrdine;

private:
    QGroupBox* m_grpCliente;
    QGroupBox* m_grpArticoli;
    CChildClienteSimple* m_pCliente = nullptr;
    IChildListaArticoli* m_pListaArticoli = nullptr;
    CDomainDocumentoMagazzino m_Ordine;
    CDlgCarrello* m_pDlgCarrello = nullptr;
    CChildDlgCarrello* m_pCarrello = nullptr;
};
