/*
 * Lets the user compose lines in a separate cart, with the article catalogue beside it when there
 * is one. OnEventLoad builds a chain in which each part points to the one before: a copy of the
 * source document, the cart on that copy, then the catalogue that feeds the cart. OK writes the
 * cart's state into the copy, and the adapter at the end of the code passes the copy's lines to
 * the caller through GetRighe.
 */
#include "warehouse/documents/CDlgCarrello2.h"
#include "warehouse/documents/PulsantiOkAnnulla.h"

#include "warehouse/articles/IChildListaArticoli.h"

#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/documents/CCarrelloDialoghi.h"
#include "warehouse/documents/IDlgRigheScelte.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCarrello2, CDorvoDialog)

CDlgCarrello2::CDlgCarrello2(QWidget* parent, CDatabase* database, const CDomainDocumento* sorgente)
    : CDorvoDialog(IDD, parent, database), m_tabCtrl(new CDorvoTabCtrl(this)), m_pSorgente(sorgente) {
    setWindowTitle(QStringLiteral("Gestione carrello"));
    CDialogItem::SetID(m_tabCtrl, 8569);
    m_tabCtrl->setMinimumSize(640, 360);
    auto* pulsanti = PulsantiOkAnnulla(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabCtrl, 1);
    layout->addLayout(pulsanti);
}

CDlgCarrello2::~CDlgCarrello2() {
    // The order is the reverse of the loading: the catalogue holds pointers to the cart and into
    // the document, and the cart works on the document, so each goes before what it uses.
    CProcessMagazzino::ReleaseChildListaArticoli(m_pLista);
    m_pCarrello.reset();
    m_pDocumento.reset();
}

bool CDlgCarrello2::OnEventPreLoad() {
    m_tabCtrl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return true;
}

bool CDlgCarrello2::OnEventLoad() {
    if (!m_pSorgente)
        return false;
    // The copy starts without lines: those of the document stay out of this cart.
    m_pDocumento.reset(m_pSorgente->Clone());
    if (CDomainDettaglioDocumento* righe = m_pDocumento->Ref_DETTAGLIO())
        righe->RemoveAll();
    m_pCarrello.reset(
        CProcessMagazzino::GetChildCarrello(this, GetDatabase(), m_pDocumento.get(), m_nIdModulo));
    // Without a cart there is nothing to edit, and the load fails.
    if (!m_pCarrello)
        return false;
    m_pCarrello->SetIdModulo(m_nIdModulo);
    m_pCarrello->SetAzienda(m_pAzienda);
    m_pCarrello->SetIdSocieta(m_pDocumento->Get_ID_SOCIETA());
    m_pCarrello->SetOperation(eOperationInsert);
    m_pCarrello->Create(this);
    // Comes after Create, once the pane has its window to show the document in.
    m_pCarrello->FromDomainToDialog();
    // The catalogue configured for carts, its articles going into this cart at the partner's prices.
    m_pLista = CProcessMagazzino::GetChildListaArticoli(this, GetDatabase(), m_nIdModulo, eTipoCarrelloDefault);
    // The catalogue is optional: without it the dialog has the cart page alone.
    if (m_pLista) {
        // Points into the copy, which therefore has to outlive the catalogue.
        m_pLista->SetCausale(&m_pDocumento->Get_CAUSALE());
        m_pLista->SetOperation(eOperationInsert);
        m_pLista->SetCarrello(m_pCarrello.get());
        m_pLista->SetAzienda(m_pAzienda);
        if (m_pLista->Create(this))
            m_tabCtrl->AddPage(QStringLiteral("Articoli"), m_pLista);
    }
    // Added last, so the articles come first when both pages exist.
    m_tabCtrl->AddPage(QStringLiteral("Carrello"), m_pCarrello.get());
    return true;
}

bool CDlgCarrello2::OnEventPostLoad() {
    setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

bool CDlgCarrello2::OnEventOK() {
    if (m_pCarrello && m_pCarrello->parentWidget()) {
        // Two steps in this order: controls into the pane's members, then members into the
        // document copy.
        m_pCarrello->UpdateData(TRUE);
        m_pCarrello->FromDialogToDomain();
    }
    return true;
}

bool CDlgCarrello2::OnEventCancel() {
    // No is the default button, and only Yes lets the dialog close.
    return AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nAnnullare il documento corrente?"),
                         MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

namespace {
// The dialog as the carts see the catalogue cart.
class CDlgCarrello2Scelta : public IDlgCarrello2 {
public:
    CDlgCarrello2Scelta(QWidget* parent, CDatabase* database, const CDomainDocumento* documento)
        : m_dialogo(parent, database, documento) {}
    void SetAzienda(const CDomainAzienda* azienda) override { m_dialogo.SetAzienda(azienda); }
    void SetIdModulo(int idModulo) override { m_dialogo.SetIdModulo(idModulo); }
    int DoModal() override { return m_dialogo.DoModal(); }
    void GetRighe(CDomainDettaglioDocumento& righe) override {
        // The copy exists only once the dialog has loaded; before that there are no lines to give.
        if (!m_dialogo.GetDocumento())
            return;
        // The target is not emptied first; the lines are added in the order of the cart.
        if (const CDomainDettaglioDocumento* composte = m_dialogo.GetDocumento()->Get_DETTAGLIO())
            for (int i = 0; i < composte->GetSize(); ++i)
                righe.Add(composte->GetAt(i), false);
    }

private:
    // Held as a member, so the copy and its lines are still there for GetRighe after DoModal
    // returns.
    CDlgCarrello2 m_dialogo;
};
} // namespace

void CDlgCarrello2::Registra() {
    CCarrelloDialoghi::RegisterCarrello2(
        [](QWidget* parent, CDatabase* database, const CDomainDocumento* documento) {
            return std::unique_ptr<IDlgCarrello2>(
                std::make_unique<CDlgCarrello2Scelta>(parent, database, documento));
        });
}

void CDlgCarrello2::Rimuovi() {
    // An empty function takes the place of the factory.
    CCarrelloDialoghi::RegisterCarrello2({});
}
