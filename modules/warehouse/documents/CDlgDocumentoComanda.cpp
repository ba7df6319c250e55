/*
 * Runs the two restaurant order dialogs on top of the shared document dialog: one to add, modify
 * or show an order, one to reverse it. Each creates its own cart on the document it was given and
 * puts it in the middle of the window, in a tab beside the article catalogue or alone. On saving,
 * the helpers in order_dialogs check the cart, write its lines into the document and recompute the
 * totals, and only then does the base class save. The cart must therefore exist before any load or
 * save event is handled.
 */
#include "warehouse/documents/CDlgDocumentoComanda.h"

#include "warehouse/articles/IChildListaArticoli.h"

#include "framework/messages/CMessageBoxUtility.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CChildDlgCarrelloComanda.h"
#include "warehouse/documents/CChildDlgCarrelloStornoComanda.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgDocumentoComanda, CDlgDocumentoBase)
IMPLEMENT_DYNAMIC(CDlgDocumentoStornoComanda, CDlgDocumentoBase)

const QString CDlgDocumentoComanda::kDocumentoVuoto =
    QStringLiteral("ATTENZIONE!!\nIl documento è vuoto\nImpossibile salvare un documento vuoto");
const QString CDlgDocumentoStornoComanda::kNessunoStorno =
    QStringLiteral("ATTENZIONE!!\nNon è stata indicata alcuna quantità da stornare\n"
                   "Digitare nella colonna \"Storno\" la quantità da stornare delle voci scelte");

namespace order_dialogs {

// The order has lines; otherwise the user is told.
bool carrelloPieno(QWidget* dialog, CChildDlgCarrello* carrello) {
    // A missing cart counts as an empty one. Callers rely on this: after a true result they use
    // the pointer without testing it again.
    if (carrello && !carrello->IsDettaglioEmpty())
        return true;
    CMessageBoxUtility::AfxMessageBox(dialog, CDlgDocumentoComanda::kDocumentoVuoto, MB_ICONEXCLAMATION);
    return false;
}

// The cart's lines into the order and its totals recomputed before the base saves it.
bool prepara(QWidget* dialog, CChildDlgCarrello* carrello, CDomainDocumento& documento) {
    // This test comes first because the next step dereferences the cart.
    if (!carrelloPieno(dialog, carrello))
        return false;
    carrello->FromDialogToDomain();
    // The totals follow the lines: computed before the cart is written back, they would describe
    // the lines the document held earlier.
    documento.Ricalcola_TOTALI();
    return true;
}

// The reversal: the lines whose "Storno" quantity the user typed. None typed reverses nothing,
// and such a reversal is neither saved nor reported as done: the user is told and the dialog
// stays open.
bool preparaStorno(QWidget* dialog, CChildDlgCarrello* carrello, CDomainDocumento& documento) {
    if (!prepara(dialog, carrello, documento))
        return false;
    // The test is on the document, not on the cart. A cart showing 3 rows with no quantity typed
    // passes carrelloPieno, yet leaves 0 lines in the document once prepara has written it.
    const CDomainDettaglioDocumento* righe = documento.Get_DETTAGLIO();
    if (righe && righe->GetSize() > 0)
        return true;
    CMessageBoxUtility::AfxMessageBox(dialog, CDlgDocumentoStornoComanda::kNessunoStorno, MB_ICONEXCLAMATION);
    return false;
}

} // namespace order_dialogs

CDlgDocumentoComanda::CDlgDocumentoComanda(QWidget* parent, CDatabase* database, CDomainDocumento& documento)
    : CDlgDocumentoBase(IDD, parent, database, documento), m_tabCtrl(new CDorvoTabCtrl(this)) {
    CDialogItem::SetID(m_tabCtrl, 8519);
    m_tabCtrl->setMinimumSize(640, 320);
    auto* box = static_cast<QVBoxLayout*>(layout());
    // Position 1 of the base's layout may hold a spacer that would compete with the tabs for
    // height. takeAt hands the item over to the caller, so it is deleted here; anything other than
    // a spacer stays and moves down one place.
    if (QLayoutItem* item = box->itemAt(1); item && item->spacerItem())
        delete box->takeAt(1);
    box->insertWidget(1, m_tabCtrl, 1);
}

CDlgDocumentoComanda::~CDlgDocumentoComanda() {
    // The catalogue pane goes back to CProcessMagazzino, which supplied it, instead of being
    // deleted here. This body runs before the base's members are destroyed, so the cart the pane
    // was given still exists at this point. The pointer is null if no pane was obtained.
    CProcessMagazzino::ReleaseChildListaArticoli(m_pListaArticoli);
}

int CDlgDocumentoComanda::AllocaCarrello() {
    m_pCarrello = std::make_unique<CChildDlgCarrelloComanda>(this, GetDatabase(), &m_Documento);
    // The restaurant catalogue pane, where the catalogue panes are built.
    m_pListaArticoli =
        CProcessMagazzino::GetChildListaArticoli(this, GetDatabase(), m_nIdModulo, eTipoCarrelloComanda);
    // The operation is set before Create, so the cart window is built already knowing whether it
    // inserts, modifies or shows.
    m_pCarrello->SetOperation(GetOperation());
    return m_pCarrello->Create(this);
}

bool CDlgDocumentoComanda::OnEventPreLoad() {
    if (!CDlgDocumentoBase::OnEventPreLoad())
        return false;
    // Outside view mode the restaurant catalogue comes first, its articles going into the cart.
    if (m_pListaArticoli && GetOperation() != eOperationView) {
        // The pane gets its operation and its target cart before its window is created. If Create
        // fails no page is added, and the dialog works with the cart page alone, as it does in
        // view mode.
        m_pListaArticoli->SetOperation(GetOperation());
        m_pListaArticoli->SetCarrello(m_pCarrello.get());
        if (m_pListaArticoli->Create(this))
            m_tabCtrl->AddPage(QStringLiteral("Articoli"), m_pListaArticoli);
    }
    m_tabCtrl->AddPage(QStringLiteral("Carrello"), m_pCarrello.get());
    return true;
}

bool CDlgDocumentoComanda::OnEventPostLoad() {
    if (!CDlgDocumentoBase::OnEventPostLoad())
        return false;
    // The flag is added to the current state, so the other window state bits are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

bool CDlgDocumentoComanda::ControllaCarrello() {
    return order_dialogs::carrelloPieno(this, m_pCarrello.get());
}

bool CDlgDocumentoComanda::OnEventNew() {
    // The && keeps the base's save from running when the cart is empty: the false result goes back
    // to the caller and nothing is written.
    return order_dialogs::prepara(this, m_pCarrello.get(), m_Documento) && CDlgDocumentoBase::OnEventNew();
}

bool CDlgDocumentoComanda::OnEventUpdate() {
    return order_dialogs::prepara(this, m_pCarrello.get(), m_Documento) && CDlgDocumentoBase::OnEventUpdate();
}

// ---- the reversal -------------------------------------------------------------------------

CDlgDocumentoStornoComanda::CDlgDocumentoStornoComanda(QWidget* parent, CDatabase* database,
                                                       CDomainDocumento& documento)
    : CDlgDocumentoBase(IDD, parent, database, documento) {}

CDlgDocumentoStornoComanda::~CDlgDocumentoStornoComanda() = default;

int CDlgDocumentoStornoComanda::AllocaCarrello() {
    m_pCarrello = std::make_unique<CChildDlgCarrelloStornoComanda>(this, GetDatabase(), &m_Documento);
    m_pCarrello->SetOperation(GetOperation());
    // A cart that can't be created returns 0 before the layout is touched.
    if (!m_pCarrello->Create(this))
        return 0;
    auto* box = static_cast<QVBoxLayout*>(layout());
    if (QLayoutItem* item = box->itemAt(1); item && item->spacerItem())
        delete box->takeAt(1);
    // The layout only places the cart; m_pCarrello goes on owning it. As a member it is destroyed
    // before the QWidget base deletes its children, so the cart is not deleted twice.
    box->insertWidget(1, m_pCarrello.get(), 1);
    return 1;
}

bool CDlgDocumentoStornoComanda::OnEventPostLoad() {
    if (!CDlgDocumentoBase::OnEventPostLoad())
        return false;
    setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

bool CDlgDocumentoStornoComanda::ControllaCarrello() {
    return order_dialogs::carrelloPieno(this, m_pCarrello.get());
}

bool CDlgDocumentoStornoComanda::OnEventNew() {
    // Same order as in the order dialog, with the extra condition that at least one line is left
    // to reverse.
    return order_dialogs::preparaStorno(this, m_pCarrello.get(), m_Documento) && CDlgDocumentoBase::OnEventNew();
}

bool CDlgDocumentoStornoComanda::OnEventUpdate() {
    return order_dialogs::preparaStorno(this, m_pCarrello.get(), m_Documento) && CDlgDocumentoBase::OnEventUpdate();
}
