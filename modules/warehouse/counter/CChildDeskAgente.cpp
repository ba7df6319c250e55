/*
 * Ties a customer pane, an article catalogue and a cart together around one order document,
 * m_Ordine. The constructor builds only frames and buttons; OnEventPreLoad creates the three
 * children on the screen's database, and OnEventLoad gives the order its causal. The cart is
 * handed the address of m_Ordine and the catalogue is handed the cart, so chosen articles travel
 * from catalogue to cart to order. A new customer reaches both through OnDorvoDocumentoSetAzienda.
 * Saving first brings the cart's fields into the order and then works on a copy of it.
 */
#include "warehouse/counter/CChildDeskAgente.h"

#include "partners/partners/CChildClienteSimple.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/articles/IChildListaArticoli.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgCarrello.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNCREATE(CChildDeskAgente, CChildMain)

CChildDeskAgente::CChildDeskAgente(QWidget* parent, CDatabase* database)
    : CChildMain(IDD, parent, database), m_Ordine(database) {
    // Made by name, the screen still loads its order's causal when it is created.
    SetOperation(eOperationModify);
    // Each group box gets an empty layout at once, because OnEventPreLoad adds the customer pane
    // and the catalogue through layout(), which would be null without it.
    m_grpCliente = new QGroupBox(QStringLiteral("Cliente"), this);
    CDialogItem::SetID(m_grpCliente, IDC_GRUPPO_CLIENTE);
    new QVBoxLayout(m_grpCliente);
    m_grpArticoli = new QGroupBox(QStringLiteral("Articoli"), this);
    CDialogItem::SetID(m_grpArticoli, IDC_GRUPPO_ARTICOLI);
    new QVBoxLayout(m_grpArticoli);

    // Auto-default is off because Qt would otherwise let Enter, pressed in a field of an enclosing
    // dialog, click one of these buttons.
    const auto pulsante = [this](const char* testo, int id) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
        CDialogItem::SetID(b, id);
        return b;
    };
    m_btnSalvaOrdine = pulsante("SALVA ORDINE", IDC_SALVA_ORDINE);
    m_btnCarrello = pulsante("CARRELLO", IDC_CARRELLO);
    m_btnAnnullaOrdine = pulsante("ANNULLA ORDINE", IDC_ANNULLA_ORDINE);
    connect(m_btnSalvaOrdine, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedDeskAgenteSalvaOrdine(); }));
    connect(m_btnCarrello, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedDeskAgenteCarrello(); }));
    connect(m_btnAnnullaOrdine, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedDeskAgenteAnnullaOrdine(); }));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_btnSalvaOrdine);
    pulsanti->addWidget(m_btnCarrello);
    pulsanti->addWidget(m_btnAnnullaOrdine);
    pulsanti->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grpCliente);
    // The catalogue stretches with the screen both ways.
    layout->addWidget(m_grpArticoli, 1);
    layout->addLayout(pulsanti);
}

CChildDeskAgente::~CChildDeskAgente() {
    // The catalogue first (it points at the cart), then the cart (it points at the order),
    // then the window that held it.
    CProcessMagazzino::ReleaseChildListaArticoli(m_pListaArticoli);
    // This is done in the body because m_Ordine, a member, is still alive here. Qt deletes
    // leftover child widgets in the base destructor, which runs after the members are gone, and
    // the cart would then point at a destroyed order.
    CProcessMagazzino::ReleaseChildCarrello(m_pCarrello);
    delete m_pDlgCarrello;
    m_pDlgCarrello = nullptr;
    delete m_pCliente;
    m_pCliente = nullptr;
}

// Must run once per screen: it stores new children in the pointers that the destructor releases.
// It returns true even when the cart or the catalogue could not be made.
bool CChildDeskAgente::OnEventPreLoad() {
    CDatabase* database = GetDatabase();
    // The order on the screen's database (the screen may be made before it has one), of the
    // user's company.
    m_Ordine = CDomainDocumentoMagazzino(database);

    m_pCliente = new CChildClienteSimple(this, database);
    m_pCliente->SetOperation(eOperationModify);
    m_pCliente->Create(CChildClienteSimple::IDD, m_grpCliente);
    m_grpCliente->layout()->addWidget(m_pCliente);
    connect(m_pCliente, &CChildClienteSimple::soggettoScelto, this,
            CExceptionReport::Guarded(this, [this] { OnDorvoDocumentoSetAzienda(); }));

    // The cart window, hidden, with the order's cart inside it: the catalogue needs the cart.
    m_pDlgCarrello = new CDlgCarrello(this, database);
    // The cart works on m_Ordine itself, not on a copy, so the order has to be assigned in place
    // above before its address is given away. The result may be null, and the set-up is then
    // skipped.
    m_pCarrello = CProcessMagazzino::GetChildCarrello(this, database, &m_Ordine, ID_MODULO);
    if (m_pCarrello) {
        m_pCarrello->SetModalitaCarrello(true);
        m_pCarrello->SetSaveListState(false);
        m_pCarrello->SetOperation(eOperationInsert);
        m_pCarrello->Create(m_pDlgCarrello);
        m_pCarrello->hide();
        m_pDlgCarrello->SetCarrello(m_pCarrello);
    }

    m_pListaArticoli =
        CProcessMagazzino::GetChildListaArticoli(this, database, ID_MODULO, eTipoCarrelloDefault);
    if (m_pListaArticoli) {
        m_pListaArticoli->SetOpzione(IChildListaArticoli::eGruppoClassificazione1, false);
        m_pListaArticoli->SetOpzione(IChildListaArticoli::eGruppoGestione, false);
        m_pListaArticoli->SetOpzione(IChildListaArticoli::eGruppoOrdine, true);
        m_pListaArticoli->SetCarrello(m_pCarrello);
        // The ribbon's "Mostra Ordine" and "Salva Ordine" act on the screen's order.
        m_pListaArticoli->SetComandiOrdine(
            CExceptionReport::Guarded(this, [this] { OnBnClickedDeskAgenteCarrello(); }),
            CExceptionReport::Guarded(this, [this] { OnBnClickedDeskAgenteSalvaOrdine(); }));
        if (m_pListaArticoli->Create(m_grpArticoli))
            m_grpArticoli->layout()->addWidget(m_pListaArticoli);
        else
            CProcessMagazzino::ReleaseChildListaArticoli(m_pListaArticoli);
    }
    // One message covers either missing child. The screen opens all the same, which is why the
    // button handlers and OnDorvoDocumentoSetAzienda test the pointers they use.
    if (!m_pCarrello || !m_pListaArticoli)
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
    return true;
}

bool CChildDeskAgente::OnEventLoad() {
    // The order takes the customer-order causal with the lowest ID: with 4 and 9 flagged, 4 is
    // used. When none is flagged or the reading fails, -1 goes to SetCausale. The two try blocks
    // are separate so that a failed reading is told and the order's causal is still set.
    long causale = -1;
    try {
        CCausaleSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("F_ORDINE_DA_CLIENTE = 1");
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            causale = rs.m_ID;
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    try {
        m_Ordine.SetCausale(causale);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

void CChildDeskAgente::OnBnClickedDeskAgenteCarrello() {
    if (!m_pDlgCarrello)
        return;
    m_pDlgCarrello->showMaximized();
    m_pDlgCarrello->raise();
    m_pDlgCarrello->activateWindow();
}

void CChildDeskAgente::OnBnClickedDeskAgenteSalvaOrdine() {
    // The cart's fields have to reach m_Ordine before the copy below is made, or the process would
    // receive the order without the latest entries.
    if (m_pCarrello)
        m_pCarrello->FromDialogToDomain();
    CProcessInserisciDocumento processo(this, GetDatabase(), ID_MODULO);
    CDomainDocumento& ordine = *processo.GetDocumento();
    ordine = m_Ordine;
    // An id below 1 means that no stored customer is chosen, -1 also standing for a missing pane.
    // The customer texts are then emptied in the process's document only; m_Ordine keeps its own.
    const long id = m_pCliente ? m_pCliente->GetAzienda().Get_ID() : -1;
    if (id < 1) {
        ordine.Ref_CLI_FAT_RAGIONE_SOCIALE().clear();
        ordine.Ref_CLI_FAT_PARTITA_IVA().clear();
        ordine.Ref_CLI_FAT_CODICE_FISCALE().clear();
        ordine.Ref_CLI_FAT_INDIRIZZO1().clear();
        ordine.Ref_CLI_FAT_INDIRIZZO2().clear();
    }
    ordine.Set_CLI_FAT_ID(id);
    processo.Run();
}

void CChildDeskAgente::OnBnClickedDeskAgenteAnnullaOrdine() {
    if (m_pCarrello)
        m_pCarrello->DeleteDettaglio();
}

long CChildDeskAgente::OnDorvoDocumentoSetAzienda() {
    // The address is that of the pane's current partner, or null without a pane. Cart and
    // catalogue get the same one, so both work for the same customer.
    const CDomainAzienda* azienda = m_pCliente ? &m_pCliente->GetAzienda() : nullptr;
    if (m_pCarrello)
        m_pCarrello->SetAzienda(azienda);
    if (m_pListaArticoli)
        m_pListaArticoli->SetAzienda(azienda);
    return 0;
}
