/*
 * Edits one warehouse document in tabbed pages: header with the partner, associated documents,
 * cart and footer. The dialog and its panes work on the same document object. Loading passes the
 * saved partner to the header pane, creates the panes and their tabs, then refreshes the totals.
 * Choosing a partner, changing the cart or picking a payment formula comes back here through
 * signals and listeners, and updates the agent, notes, expenses and totals. On saving, the panes'
 * values are pulled into the document, whose checks either refuse with a jump to the page
 * concerned or ask for confirmation.
 */
#include "warehouse/documents/CDlgDocumento.h"

#include "controls/CCodiceFiscale.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "data/core/CDomainAzienda.h"
#include "dblib/CCoordinateBancarie.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CChildCliente.h"
#include "partners/partners/CChildSpedizione.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CFormulaPagamentoSet.h"
#include "data/warehouse/DomainRows.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CChildDocClienteFornitore.h"
#include "warehouse/documents/CChildDocFondo.h"
#include "warehouse/documents/CChildDocListaDocumenti.h"
#include "warehouse/documents/CChildDocumentoAdditionalInfo.h"
#include "warehouse/documents/CChildFormulaPagamentoDocumento.h"
#include "warehouse/documents/CChildTrasportoDocumento.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QAbstractButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgDocumento, CDlgDocumentoBase)

const QString CDlgDocumento::kPaginaTestata = QStringLiteral("Testata");
// The titles are also the keys of the pages: AddPage registers them, and Pagina passes the same
// text to ActivatePage to jump to one.
const QString CDlgDocumento::kPaginaDocumenti = QStringLiteral("Documenti correlati");
const QString CDlgDocumento::kPaginaCorpo = QStringLiteral("Corpo");
const QString CDlgDocumento::kPaginaFondo = QStringLiteral("Fondo");

namespace document_dialog {

// The partner's six information texts.
const QString& infoAzienda(const CDomainAzienda& azienda, int i) {
    // An index outside 1-5 falls to the sixth text, so the callers' loops must stay within 1-6.
    switch (i) {
    case 1:
        return azienda.Get_INFO1();
    case 2:
        return azienda.Get_INFO2();
    case 3:
        return azienda.Get_INFO3();
    case 4:
        return azienda.Get_INFO4();
    case 5:
        return azienda.Get_INFO5();
    default:
        return azienda.Get_INFO6();
    }
}

// Returns a writable reference with the same numbering as infoAzienda, so one loop can pair the
// partner's text i with the document's text i.
QString& infoDocumento(CDomainDocumento& d, int i) {
    switch (i) {
    case 1:
        return d.Ref_INFO1();
    case 2:
        return d.Ref_INFO2();
    case 3:
        return d.Ref_INFO3();
    case 4:
        return d.Ref_INFO4();
    case 5:
        return d.Ref_INFO5();
    default:
        return d.Ref_INFO6();
    }
}

// A blank or non-numeric parameter becomes 0, because toInt gives 0 when it cannot convert. The
// yes/no options read this way are then off.
int configInt(CDatabase* db, const char* key) {
    return CConfigReader::GetParam(db, QString::fromLatin1(key)).trimmed().toInt();
}

} // namespace document_dialog

namespace ddlg = document_dialog;

// The three panes start without a parent and belong to their unique_ptrs. Creato later relies on
// that missing parent to tell that a pane has not been created yet. The listeners get this dialog
// so they can call back into it.
CDlgDocumento::CDlgDocumento(QWidget* parent, CDatabase* database, CDomainDocumento& documento)
    : CDlgDocumentoBase(IDD, parent, database, documento), m_tabCtrl(new CDorvoTabCtrl(this)),
      m_pChildClienteFornitore(std::make_unique<CChildDocClienteFornitore>(nullptr, database)),
      m_pChildListaDocumenti(std::make_unique<CChildDocListaDocumenti>(nullptr, database)),
      m_pChildFondo(std::make_unique<CChildDocFondo>(nullptr, database)), m_listenerCarrello(this),
      m_listenerFormula(this) {
    CDialogItem::SetID(m_tabCtrl, 8445);
    m_tabCtrl->setMinimumSize(640, 320);
    // The cast is unchecked: the base dialog must have installed a vertical box layout.
    auto* box = static_cast<QVBoxLayout*>(layout());
    // The pages take the place of the space under the header.
    if (QLayoutItem* item = box->itemAt(1); item && item->spacerItem())
        delete box->takeAt(1);
    // Index 1 puts the tabs just under the header, and stretch 1 gives them the spare height.
    box->insertWidget(1, m_tabCtrl, 1);
    // Both panes get the address of the dialog's document before they are created, so the edits on
    // either side concern one object.
    m_pChildClienteFornitore->SetDocumento(&m_Documento);
    m_pChildFondo->SetDocumento(&m_Documento);
}

// The panes go before the QWidget base does. A deleted child leaves its parent's list, so Qt does
// not delete it a second time.
CDlgDocumento::~CDlgDocumento() {
    m_pChildFondo.reset();
    m_pChildListaDocumenti.reset();
    m_pChildClienteFornitore.reset();
}

// Tells whether a pane has been created, by its having a parent. A null pane gives false, so the
// result of the GetChild... casts can be passed directly.
bool CDlgDocumento::Creato(const QWidget* pane) {
    return pane && pane->parentWidget();
}

// The footer keeps this pane under a more general type. The cast gives null when the pane is
// absent or of another class, so callers test the result before use.
CChildDocumentoAdditionalInfo* CDlgDocumento::GetChildInfoAggiuntive() const {
    return dynamic_cast<CChildDocumentoAdditionalInfo*>(m_pChildFondo->m_pChildInfoAggiuntive.get());
}

CChildTrasportoDocumento* CDlgDocumento::GetChildTrasporto() const {
    return dynamic_cast<CChildTrasportoDocumento*>(m_pChildFondo->m_pChildTrasporto.get());
}

// Unlike the transport and information panes, the payment pane sits in the header page.
CChildFormulaPagamentoDocumento* CDlgDocumento::GetChildPagamento() const {
    return dynamic_cast<CChildFormulaPagamentoDocumento*>(m_pChildClienteFornitore->m_ChildPagamento.get());
}

QString CDlgDocumento::GetPaginaAttiva() const {
    QString titolo;
    m_tabCtrl->GetActivePageTitle(titolo);
    return titolo;
}

// A key below 1 means no supplier, and the five descriptive texts are cleared with it so that no
// stale name or address stays behind. With a valid key the texts are left for the caller to write.
void CDlgDocumento::SetIdFornitore(long id) {
    CDomainDocumento& d = m_Documento;
    d.Set_FORN_ID(id);
    if (id >= 1)
        return;
    for (QString* text : {&d.Ref_FORN_RAGIONE_SOCIALE(), &d.Ref_FORN_PARTITA_IVA(),
                          &d.Ref_FORN_CODICE_FISCALE(), &d.Ref_FORN_INDIRIZZO1(), &d.Ref_FORN_INDIRIZZO2()})
        text->clear();
}

// Follows the same rule as SetIdFornitore: -1 or 0 also wipes the billing customer's texts, while
// 1 or more changes the key alone.
void CDlgDocumento::SetIdClienteFatturazione(long id) {
    CDomainDocumento& d = m_Documento;
    d.Set_CLI_FAT_ID(id);
    if (id >= 1)
        return;
    for (QString* text :
         {&d.Ref_CLI_FAT_RAGIONE_SOCIALE(), &d.Ref_CLI_FAT_PARTITA_IVA(), &d.Ref_CLI_FAT_CODICE_FISCALE(),
          &d.Ref_CLI_FAT_INDIRIZZO1(), &d.Ref_CLI_FAT_INDIRIZZO2()})
        text->clear();
}

// ---- the cart -----------------------------------------------------------------------------

int CDlgDocumento::AllocaCarrello() {
    // Any earlier cart is released and the factory chooses the new one from the document and the
    // module. Without a cart the method returns 0, otherwise the result of Create.
    m_pCarrello.reset(CProcessMagazzino::GetChildCarrello(this, GetDatabase(), &m_Documento, m_nIdModulo));
    if (!m_pCarrello)
        return 0;
    m_pCarrello->SetOperation(GetOperation());
    // One listener serves additions, changes and deletions alike, since each of them calls for the
    // same refresh of the totals. It is registered before Create.
    m_pCarrello->m_arrListenerAggiunta.append(&m_listenerCarrello);
    m_pCarrello->m_arrListenerModifica.append(&m_listenerCarrello);
    m_pCarrello->m_arrListenerEliminazione.append(&m_listenerCarrello);
    return m_pCarrello->Create(this);
}

// The cart can change before the footer pane exists; the totals are then left for the call at the
// end of OnEventLoad.
void CDlgDocumento::OnModificaCarrello() {
    if (Creato(m_pChildFondo.get()))
        m_pChildFondo->AggiornaTotali();
}

// Adds the partner to the base settings. The cart receives the address of the partner in the
// header's customer pane, so that pane must already hold the right one when this runs.
void CDlgDocumento::AggiornaImpostazioniCarrello() {
    CDlgDocumentoBase::AggiornaImpostazioniCarrello();
    const CDomainCausaleMagazzino& causale = m_Documento.Get_CAUSALE();
    if (m_pCarrello && (causale.WantCliente() || causale.WantFornitore()))
        m_pCarrello->SetAzienda(&m_pChildClienteFornitore->m_ChildCliente->GetAzienda());
}

void CDlgDocumento::AggiornaImpostazioni() {
    CDlgDocumentoBase::AggiornaImpostazioni();
    AggiornaImpostazioniTab();
}

// ---- loading ------------------------------------------------------------------------------

bool CDlgDocumento::OnEventPreLoad() {
    if (!CDlgDocumentoBase::OnEventPreLoad())
        return false;
    m_tabCtrl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return true;
}

// The customer pane is filled from the document before AggiornaImpostazioniTab creates the pages.
// Each key goes in before its texts, which are the ones saved with the document. If both keys are
// set, the billing customer is written second and prevails.
bool CDlgDocumento::OnEventLoad() {
    if (!CDlgDocumentoBase::OnEventLoad())
        return false;
    CDomainDocumento& d = m_Documento;
    CChildCliente& cliente = *m_pChildClienteFornitore->m_ChildCliente;
    if (d.Get_FORN_ID() > 0) {
        cliente.SetId(d.Get_FORN_ID());
        cliente.SetDocRagioneSociale(d.Get_FORN_RAGIONE_SOCIALE());
        cliente.SetDocPartitaIva(d.Get_FORN_PARTITA_IVA());
        cliente.SetDocCodiceFiscale(d.Get_FORN_CODICE_FISCALE());
        cliente.SetDocIndirizzo1(d.Get_FORN_INDIRIZZO1());
        cliente.SetDocIndirizzo2(d.Get_FORN_INDIRIZZO2());
    }
    if (d.Get_CLI_FAT_ID() > 0) {
        cliente.SetId(d.Get_CLI_FAT_ID());
        cliente.SetDocRagioneSociale(d.Get_CLI_FAT_RAGIONE_SOCIALE());
        cliente.SetDocPartitaIva(d.Get_CLI_FAT_PARTITA_IVA());
        cliente.SetDocCodiceFiscale(d.Get_CLI_FAT_CODICE_FISCALE());
        cliente.SetDocIndirizzo1(d.Get_CLI_FAT_INDIRIZZO1());
        cliente.SetDocIndirizzo2(d.Get_CLI_FAT_INDIRIZZO2());
    }
    // The shipping pane takes its key from the customer pane, so this has to follow the two blocks
    // above.
    if (d.Get_CAUSALE().WantSpedizione()) {
        m_pChildClienteFornitore->m_ChildSpedizione->SetId(cliente.GetId());
        m_pChildClienteFornitore->m_ChildSpedizione->SetDocSpedizione(d.Get_CLI_SPE_INDIRIZZO1());
    }
    // The transport and additional-information panes take the document's fields when they
    // are made (the footer makes them).
    AggiornaImpostazioniTab();
    const EDorvoWindowOperation operation = GetOperation();
    if (operation == eOperationInsert || operation == eOperationNew) {
        // A new document that already has a partner goes through the same steps as a choice by
        // hand. With customer 42 and a causale that wants customers but not suppliers, the key is
        // unchanged, so nothing is asked about the cart; terms, agent, notes and information texts
        // are still filled in.
        if (d.Get_CLI_FAT_ID() >= 1)
            OnDorvoDocumentoSetAzienda(d.Get_CLI_FAT_ID());
        else if (d.Get_FORN_ID() >= 1)
            OnDorvoDocumentoSetAzienda(d.Get_FORN_ID());
    }
    // The totals come last because the footer that shows them is created by
    // AggiornaImpostazioniTab.
    OnModificaCarrello();
    return true;
}

bool CDlgDocumento::OnEventPostLoad() {
    if (!CDlgDocumentoBase::OnEventPostLoad())
        return false;
    const EDorvoWindowOperation operation = GetOperation();
    const bool insert = operation == eOperationInsert || operation == eOperationNew;
    if (insert) {
        if (CChildFormulaPagamentoDocumento* pagamento = GetChildPagamento(); Creato(pagamento))
            pagamento->UpdateData(FALSE);
        ImpostaAgente();
    }
    // The agent is selected from the document, after ImpostaAgente may have replaced it on a new
    // one. An existing document therefore shows its saved agent.
    m_beanAgente->SetID(m_Documento.Get_ID_AGENTE_SEDE_SOCIETA());
    m_beanAgente->Seleziona();
    AggiornaImpostazioniTab();
    // Applies the expenses and note of the initial formula to a new document. An existing one
    // skips this call, which would put the formula's current expenses in place of the saved ones.
    if (insert)
        OnSelchangeFormulaPamaneto(m_Documento.Get_ID_FORMULA_PAGAMENTO());
    setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// Rebuilds the pages and can run many times: on loading, after loading and whenever the settings
// change. The tabs are emptied first, or each pass would add the pages again. The panes themselves
// are created once and reused, so emptying the tabs must leave them alive.
void CDlgDocumento::AggiornaImpostazioniTab() {
    m_tabCtrl->DeleteAllItems();
    const EDorvoWindowOperation operation = GetOperation();

    CChildDocClienteFornitore* testata = m_pChildClienteFornitore.get();
    // This guard also keeps the listener and the signal connection single; repeating them would
    // handle each choice of partner or formula more than once.
    if (!Creato(testata)) {
        testata->SetDatabase(GetDatabase());
        testata->SetOperation(operation);
        testata->Create(CChildDocClienteFornitore::IDD, this);
        if (CChildFormulaPagamentoDocumento* pagamento = GetChildPagamento())
            pagamento->m_arrListener.append(&m_listenerFormula);
        // The queued connection runs the handler from the event loop, after the customer pane has
        // finished emitting. The handler may open message boxes and empty the cart, which should
        // not happen in the middle of the pane's own code.
        connect(
            testata->m_ChildCliente.get(), &CChildCliente::soggettoScelto, this,
            [this](long id) { OnDorvoDocumentoSetAzienda(id); }, Qt::QueuedConnection);
    }
    // Applied on every pass, not just at creation, because the causale may have changed since the
    // last one.
    testata->ApplicaCausale();
    m_tabCtrl->AddPage(kPaginaTestata, testata);

    // The footer is made before the associated documents, which hold it.
    CChildDocFondo* fondo = m_pChildFondo.get();
    if (!Creato(fondo)) {
        fondo->SetDatabase(GetDatabase());
        fondo->SetOperation(operation);
        fondo->Create(CChildDocFondo::IDD, this);
    }
    fondo->ApplicaCausale();

    CChildDocListaDocumenti* documenti = m_pChildListaDocumenti.get();
    // The pane receives the cart and footer pointers on this first pass and not on later ones, so
    // the cart has to be allocated before it.
    if (!Creato(documenti)) {
        documenti->SetDatabase(GetDatabase());
        documenti->SetOperation(operation);
        documenti->SetIdModulo(m_nIdModulo);
        documenti->SetDocumento(&m_Documento);
        documenti->SetCarrello(m_pCarrello.get());
        documenti->SetFondo(fondo);
        documenti->Create(CChildDocListaDocumenti::IDD, this);
    }
    m_tabCtrl->AddPage(kPaginaDocumenti, documenti);

    // The body page appears only when the cart has been created; the other three pages are added
    // regardless.
    if (IsCarrelloCreato())
        m_tabCtrl->AddPage(kPaginaCorpo, m_pCarrello.get());

    // Added here to be the last tab, although the pane was created earlier.
    m_tabCtrl->AddPage(kPaginaFondo, fondo);
}

// ---- the partner --------------------------------------------------------------------------

template <class Change> void CDlgDocumento::CambiaNota(Change change) {
    // Applies a change to the note wherever its current text lives. With the pane on screen, the
    // typed text is pulled in first, or the change would start from an old note and overwrite what
    // the user wrote; the result then goes to both pane and document. Without the pane, the
    // document's note is changed in place.
    CChildDocumentoAdditionalInfo* info = GetChildInfoAggiuntive();
    if (Creato(info)) {
        info->UpdateData(TRUE);
        QString nota = info->GetNote();
        change(nota);
        info->SetNote(nota);
        m_Documento.Set_NOTA(nota);
        info->UpdateData(FALSE);
        return;
    }
    change(m_Documento.Ref_NOTA());
}

// Takes a new partner into the document: the key, then shipping, payment terms, agent, notes,
// information texts and finally the cart. The partner's data are read from the customer pane, not
// looked up by idAzienda, so the pane must already hold that partner.
void CDlgDocumento::OnDorvoDocumentoSetAzienda(long idAzienda) {
    CDomainDocumento& d = m_Documento;
    const CDomainCausaleMagazzino& causale = d.Get_CAUSALE();
    // Offers to delete the lines, since their prices were worked out for the previous partner. An
    // empty cart needs no question, and any answer but Yes keeps the lines as they are.
    const auto chiediSvuota = [this](const QString& chi) {
        if (IsCarrelloEmpty())
            return;
        if (CMessageBoxUtility::AfxMessageBox(
                this,
                QStringLiteral("ATTENZIONE!!! Il %1 è cambiato.\n\nI prezzi applicati potrebbero non essere "
                               "corretti.\n\nEliminare l'intero dettaglio del documento?")
                    .arg(chi),
                MB_ICONEXCLAMATION | MB_YESNO) == IDYES)
            DeleteCarrello();
    };
    // A first choice passes silently: from key 0 to 15 nothing is asked, while from 12 to 15 the
    // question about the lines comes up. The new key is stored whatever the answer.
    if (causale.WantCliente() && d.Get_CLI_FAT_ID() != idAzienda) {
        if (d.Get_CLI_FAT_ID() > 0)
            chiediSvuota(QStringLiteral("cliente"));
        d.Set_CLI_FAT_ID(idAzienda);
        // The opposite partner is cleared together with its texts, so the document does not keep a
        // supplier beside its new customer. The supplier branch does the reverse.
        SetIdFornitore(-1);
    } else if (causale.WantFornitore() && d.Get_FORN_ID() != idAzienda) {
        if (d.Get_FORN_ID() > 0)
            chiediSvuota(QStringLiteral("fornitore"));
        SetIdClienteFatturazione(-1);
        d.Set_FORN_ID(idAzienda);
    }

    CChildDocClienteFornitore& testata = *m_pChildClienteFornitore;
    // The shipping key is set even before the pane is created; reloading its addresses and
    // refreshing the screen need the created pane.
    if (causale.WantSpedizione()) {
        CChildSpedizione& spedizione = *testata.m_ChildSpedizione;
        spedizione.SetId(idAzienda);
        if (Creato(&spedizione)) {
            spedizione.OnEventLoad();
            spedizione.UpdateData(FALSE);
        }
    }
    const CDomainAzienda& azienda = testata.m_ChildCliente->GetAzienda();
    if (CChildFormulaPagamentoDocumento* pagamento = GetChildPagamento(); Creato(pagamento))
        pagamento->OnChangeSoggetto(&azienda);
    ImpostaAgente();
    // ImpostaAgente may leave the agent alone, so the combo is aligned here with whatever the
    // document holds.
    m_beanAgente->SetID(d.Get_ID_AGENTE_SEDE_SOCIETA());
    m_beanAgente->Seleziona();

    const bool soggetto = causale.WantCliente() || causale.WantFornitore();
    // Copies the partner's note only when this option is non-zero and the causale wants a customer
    // or a supplier.
    if (ddlg::configInt(GetDatabase(), "default/documento/notedalsoggetto") != 0) {
        const QString notaSoggetto = soggetto ? azienda.Get_NOTE() : QString();
        CambiaNota([&](QString& nota) {
            if (notaSoggetto.isEmpty())
                return;
            // Yes replaces the note, any other answer appends to it. With "A" in the document and
            // "B" from the partner, Yes gives a line break, "B" and a line break; No gives "A"
            // followed by the same.
            if (!nota.isEmpty() && CMessageBoxUtility::AfxMessageBox(
                                       this,
                                       QStringLiteral("ATTENZIONE!!! Nel documento sono già presenti delle "
                                                      "note.\n\nEliminare l'intero contenuto delle note "
                                                      "del documento?"),
                                       MB_ICONEXCLAMATION | MB_YESNO) == IDYES)
                nota.clear();
            nota = nota + QStringLiteral("\r\n") + notaSoggetto + QStringLiteral("\r\n");
        });
    }
    if (ddlg::configInt(GetDatabase(), "default/documento/infodalsoggetto") != 0) {
        CChildDocumentoAdditionalInfo* info = GetChildInfoAggiuntive();
        if (Creato(info))
            info->UpdateData(TRUE);
        // Fills the blank slots only: if text 1 is empty and text 2 was typed, the partner's text
        // 1 is copied and text 2 stays. The current value comes from the pane when it is on
        // screen, because the typed text may not have reached the document yet.
        for (int i = 1; i <= 6; ++i) {
            const QString valore = soggetto ? ddlg::infoAzienda(azienda, i) : QString();
            QString& campo = ddlg::infoDocumento(d, i);
            const QString attuale = Creato(info) ? info->GetInfo(i) : campo;
            if (valore.isEmpty() || !attuale.isEmpty())
                continue;
            // The partner's text is cut to the length the pane allows, and pane and document get
            // the same shortened value.
            campo = valore.left(CChildDocumentoAdditionalInfo::kMaxInfo);
            if (info)
                info->SetInfo(i, campo);
        }
        if (Creato(info))
            info->UpdateData(FALSE);
    }
    // Comes last so that the cart's settings are renewed with the new partner already in the
    // document.
    AggiornaImpostazioniCarrello();
}

// Proposes the customer's own agent. With a supplier, or a customer without an agent, the
// document's current agent is left untouched.
void CDlgDocumento::ImpostaAgente() {
    const CDomainAzienda& azienda = m_pChildClienteFornitore->m_ChildCliente->GetAzienda();
    if (!m_Documento.Get_CAUSALE().WantCliente() || azienda.Get_AGENTE_ID() <= 0)
        return;
    m_Documento.Set_ID_AGENTE_SEDE_SOCIETA(azienda.Get_AGENTE_ID());
    m_beanAgente->SetID(azienda.Get_AGENTE_ID());
    m_beanAgente->Seleziona();
}

// Brings the formula's collection expenses and optional note into the document. A causale with
// expenses disabled skips both, the note included.
void CDlgDocumento::OnSelchangeFormulaPamaneto(long idFormula) {
    if (m_Documento.Get_CAUSALE().Get_F_ABILITA_SPESE() == 0)
        return;
    try {
        Decimal spese(0);
        QString testo;
        // With no formula, or a key that finds no row, spese stays 0 and testo empty, so the
        // footer's expenses are reset and the note is not touched.
        if (idFormula > 0)
            domain_rows::ReadRows<CFormulaPagamentoSet>(GetDatabase(), QStringLiteral("ID = ?"),
                                                        {qlonglong(idFormula)}, {}, true,
                                                        [&](const CFormulaPagamentoSet& rs) {
                                                            spese = rs.GetSpeseIncasso();
                                                            if (rs.m_F_RIPORTA_IN_NOTE_DOCUMENTO)
                                                                testo = rs.m_NOTE;
                                                        });
        m_pChildFondo->SetSpeseIncasso(spese);
        // The same formula told twice (the partner's terms, then the document's on opening)
        // leaves its note once.
        if (!testo.isEmpty())
            CambiaNota([&](QString& nota) {
                // With the note "Merce" and the text "RB 30", the first call gives "Merce RB 30";
                // the second finds that ending and adds nothing. The comparison looks at the end
                // of the note alone, so a text followed by other words is added again.
                if (!nota.endsWith(QStringLiteral(" ") + testo))
                    nota = nota + QStringLiteral(" ") + testo;
            });
    } catch (const CDBException& e) {
        // A database error in the read skips SetSpeseIncasso, so the footer keeps the expenses it
        // had.
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// ---- exchange and saving ------------------------------------------------------------------

void CDlgDocumento::DoDataExchange(CDataExchange* pDX) {
    // Carries the exchange on to the panes in the same direction as the dialog's own. Panes not
    // yet created, or a missing cart, are skipped.
    CDlgDocumentoBase::DoDataExchange(pDX);
    CDorvoChildDialog* panes[] = {m_pChildClienteFornitore.get(), m_pCarrello.get(), m_pChildFondo.get(),
                                  m_pChildListaDocumenti.get()};
    for (CDorvoChildDialog* pane : panes) {
        if (!Creato(pane))
            continue;
        // UpdateData has to stay on the left of the test: with the operands swapped, the panes
        // would not be filled when data goes to the screen. A refusal counts only while saving,
        // where it fails the whole exchange and points to the pane concerned.
        if (!pane->UpdateData(pDX->m_bSaveAndValidate) && pDX->m_bSaveAndValidate) {
            pDX->PrepareCtrl(pane);
            pDX->Fail();
        }
    }
}

// Gathers the panes' values into the document. Each created pane is first told to read its
// controls, because its getters would otherwise return the values from before the user's last
// edits.
void CDlgDocumento::FromDialogToDomain() {
    CDlgDocumentoBase::FromDialogToDomain();
    CDomainDocumento& d = m_Documento;
    const CDomainCausaleMagazzino& causale = d.Get_CAUSALE();
    CChildDocClienteFornitore& testata = *m_pChildClienteFornitore;
    CChildCliente& cliente = *testata.m_ChildCliente;
    if ((causale.WantFornitore() || causale.WantCliente()) && Creato(&cliente))
        cliente.UpdateData(TRUE);
    if (causale.WantFornitore()) {
        // The key goes first: with no supplier it clears the texts, and the lines below then write
        // those of the pane. The reverse order would lose a name typed without a key.
        SetIdFornitore(cliente.GetId());
        d.Set_FORN_RAGIONE_SOCIALE(cliente.GetDocRagioneSociale());
        d.Set_FORN_PARTITA_IVA(cliente.GetDocPartitaIva());
        d.Set_FORN_CODICE_FISCALE(cliente.GetDocCodiceFiscale());
        d.Set_FORN_INDIRIZZO1(cliente.GetDocIndirizzo1());
        d.Set_FORN_INDIRIZZO2(cliente.GetDocIndirizzo2());
        d.Set_ID_SEDE_AZIENDA_INTESTAZIONE(cliente.GetIdSede());
    }
    if (causale.WantCliente()) {
        // The key comes before the texts for the same reason as with the supplier. Both branches
        // read the same customer pane, so a causale wanting both partners stores the same head
        // office twice.
        SetIdClienteFatturazione(cliente.GetId());
        d.Set_CLI_FAT_RAGIONE_SOCIALE(cliente.GetDocRagioneSociale());
        d.Set_CLI_FAT_PARTITA_IVA(cliente.GetDocPartitaIva());
        d.Set_CLI_FAT_CODICE_FISCALE(cliente.GetDocCodiceFiscale());
        d.Set_CLI_FAT_INDIRIZZO1(cliente.GetDocIndirizzo1());
        d.Set_CLI_FAT_INDIRIZZO2(cliente.GetDocIndirizzo2());
        d.Set_ID_SEDE_AZIENDA_INTESTAZIONE(cliente.GetIdSede());
    }
    if (causale.WantSpedizione()) {
        CChildSpedizione& spedizione = *testata.m_ChildSpedizione;
        if (Creato(&spedizione))
            spedizione.UpdateData(TRUE);
        // Read even when the pane was not created: it then gives back what OnEventLoad or the
        // choice of partner put there.
        d.Set_CLI_SPE_INDIRIZZO1(spedizione.GetDocSpedizione());
        d.Set_ID_SEDE_AZIENDA_SPEDIZIONE(spedizione.GetIdIndirizzo());
    }
    if (causale.WantPagamento())
        if (CChildFormulaPagamentoDocumento* pagamento = GetChildPagamento(); Creato(pagamento))
            pagamento->UpdateData(TRUE);
    if (causale.WantInfoTrasporto())
        if (CChildTrasportoDocumento* trasporto = GetChildTrasporto(); Creato(trasporto)) {
            trasporto->UpdateData(TRUE);
            // A transport without start keeps none (NULL), never a made-up time.
            trasporto->InDocumento(d);
        }
    // The six texts and the note are overwritten from the pane, blanks included, so a text erased
    // on screen is erased in the document too. Without the pane the document keeps its own.
    if (CChildDocumentoAdditionalInfo* info = GetChildInfoAggiuntive(); Creato(info)) {
        info->UpdateData(TRUE);
        d.Set_NOTA(info->GetNote());
        for (int i = 1; i <= 6; ++i)
            ddlg::infoDocumento(d, i) = info->GetInfo(i);
    }
    // The totals saved are those of the lines, discount and expenses saved.
    if (Creato(m_pChildFondo.get()))
        m_pChildFondo->AggiornaTotali();
    else
        d.Ricalcola_TOTALI();
}

// Returns false so that a check can show the page to correct and refuse the save in a single
// return statement.
bool CDlgDocumento::Pagina(const QString& titolo) {
    m_tabCtrl->ActivatePage(titolo);
    return false;
}

// Refusals without appeal come first and the questions after, so the user is not asked to confirm
// a document that cannot be saved anyway. Most tests read the document, which must therefore have
// been filled by FromDialogToDomain.
bool CDlgDocumento::CheckFields() {
    if (!CDlgDocumentoBase::CheckFields())
        return false;
    const CDomainDocumento& d = m_Documento;
    const CDomainCausaleMagazzino& causale = d.Get_CAUSALE();
    const auto avviso = [this](const QString& text, UINT type) {
        return CMessageBoxUtility::AfxMessageBox(this, text, type);
    };
    // A discount outside 0-100 gives negative or inflated totals: refused, never saved.
    const Decimal& sconto = d.Get_SCONTO_EXTRA();
    // The limits themselves are accepted: 0 and 100 pass, -1 and 100.5 are refused.
    if (sconto < Decimal(0) || sconto > Decimal(100)) {
        // This precision serves the text of the message; the test above uses the full value.
        const int precisione = ddlg::configInt(GetDatabase(), "precisione/sconti");
        avviso(QStringLiteral("ATTENZIONE!\n\nLo sconto (%1%) non ha un valore compreso tra 0% e 100%.")
                   .arg(sconto.ToRoundedString(precisione, LOCALE_USER_DEFAULT, false)),
               MB_ICONEXCLAMATION | MB_OK);
        return Pagina(kPaginaFondo);
    }
    if (causale.WantFornitoreObbligatorio() && d.Get_FORN_ID() <= 0) {
        avviso(QStringLiteral("ATTENZIONE!!!\nPer il documento corrente non è stato impostato il fornitore.\n"
                              "È necessario impostare tale campo prima di salvare il documento."),
               MB_ICONSTOP | MB_OK);
        return Pagina(kPaginaTestata);
    }
    if (causale.WantClienteObbligatorio() && d.Get_CLI_FAT_ID() <= 0) {
        avviso(QStringLiteral("ATTENZIONE!!!\nPer il documento corrente non è stato impostato il cliente.\n"
                              "È necessario impostare tale campo prima di salvare il documento."),
               MB_ICONSTOP | MB_OK);
        return Pagina(kPaginaTestata);
    }
    // An address made of spaces counts as missing. The text is taken from the shipping pane, not
    // from the document.
    if (causale.WantSpedizioneObbligatoria() &&
        m_pChildClienteFornitore->m_ChildSpedizione->GetDocSpedizione().trimmed().isEmpty()) {
        avviso(
            QStringLiteral("ATTENZIONE!!!\nPer il documento corrente non è stato impostato l'indirizzo di "
                           "spedizione del cliente.\nÈ necessario impostare tale campo prima di salvare il "
                           "documento."),
            MB_ICONSTOP | MB_OK);
        return Pagina(kPaginaTestata);
    }
    if (CChildDocumentoAdditionalInfo* info = GetChildInfoAggiuntive(); Creato(info) && !info->CheckFields())
        return Pagina(kPaginaFondo);

    const CDomainAzienda& azienda = m_pChildClienteFornitore->m_ChildCliente->GetAzienda();
    if (causale.WantCliente() && d.Get_CLI_FAT_ID() > 0) {
        const QString& partitaIva = d.Get_CLI_FAT_PARTITA_IVA();
        const QString& codiceFiscale = d.Get_CLI_FAT_CODICE_FISCALE();
        if (partitaIva.isEmpty() && codiceFiscale.isEmpty()) {
            // The second button is the default, so pressing Enter answers No and returns to the
            // header page.
            if (avviso(QStringLiteral(
                           "ATTENZIONE!!!\nPer il documento corrente è stato impostato un cliente senza "
                           "partita IVA e Codice Fiscale.\nPotrebbe essere necessario impostare almeno "
                           "uno di questi campi prima di salvare il documento.\n\nContinuare con la "
                           "memorizzazione del documento?"),
                       MB_ICONSTOP | MB_YESNO | MB_DEFBUTTON2) != IDYES)
                return Pagina(kPaginaTestata);
        } else {
            // The conditions are in order so that the question appears only for a number that is
            // present, that the partner's settings want checked and that fails the check. VAT
            // number and tax code are tested separately, so one save can ask about both.
            if (!partitaIva.isEmpty() && azienda.Get_F_CONTROLLA_PARTITA_IVA() &&
                !CCodiceFiscale::CheckPartitaIVA(partitaIva) &&
                avviso(CCodiceFiscale::DomandaPartitaIVA(partitaIva), MB_ICONQUESTION | MB_YESNO) != IDYES)
                return Pagina(kPaginaTestata);
            if (!codiceFiscale.isEmpty() && azienda.Get_F_CONTROLLA_CODICE_FISCALE() &&
                !CCodiceFiscale::CheckCodiceFiscale(codiceFiscale) &&
                avviso(CCodiceFiscale::DomandaCodiceFiscale(codiceFiscale), MB_ICONQUESTION | MB_YESNO) !=
                    IDYES)
                return Pagina(kPaginaTestata);
        }
    }
    // The relationship type is a set of bits: 2 marks a supplier and 1 a customer. A partner with
    // 3 passes both this test and the next; one with 1 on a supplier's document gives 1 & 2 = 0
    // and brings up the question.
    if (causale.WantFornitore() && d.Get_FORN_ID() > 0 && (azienda.Get_F_TIPO_RAPPORTO() & 2) == 0 &&
        avviso(QStringLiteral(
                   "ATTENZIONE!!!\nIl documento non è intestato ad un FORNITORE.\n\nSalvare comunque il "
                   "documento?"),
               MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    if (causale.WantCliente() && d.Get_CLI_FAT_ID() > 0 && (azienda.Get_F_TIPO_RAPPORTO() & 1) == 0 &&
        avviso(QStringLiteral(
                   "ATTENZIONE!!!\nIl documento non è intestato ad un CLIENTE.\n\nSalvare comunque il "
                   "documento?"),
               MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    // An empty document can be saved, but only after an explicit Yes.
    if (IsCarrelloEmpty() &&
        avviso(QStringLiteral(
                   "ATTENZIONE!!!\nIl documento non contiene voci di dettaglio.\nCosì facendo si salverà "
                   "un documento vuoto, cioè senza alcuna voce.\n\nSi desidera salvare questo documento "
                   "vuoto?"),
               MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    // A blank IBAN passes without a question; one that fails validation can still be saved if the
    // user confirms.
    if (causale.WantPagamento() && !d.Get_IBAN().isEmpty() &&
        !CCoordinateBancarie::IsValidIBAN(d.Get_IBAN()) &&
        avviso(QStringLiteral("ATTENZIONE!\n\nIl documento contiene un IBAN NON VALIDO.\nSi desidera salvare "
                              "comunque il documento?"),
               MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return Pagina(kPaginaTestata);
    return true;
}
