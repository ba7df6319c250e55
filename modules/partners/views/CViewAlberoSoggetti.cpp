/*
 * Runs a search form around a partner tree supplied by the derived class: the text fields and the
 * agent combo feed the tree's criteria object, and the tree does the searching. OnEventInitForm
 * fills the criteria before it binds the tree to the database; OnEventLoad then starts a search or
 * continues the last one, judged by the texts it remembers. The agent filters the tree's content
 * instead, so a change of agent reloads the root at once. Printing goes to an owned print view
 * that works on the same tree.
 */
#include "partners/views/CViewAlberoSoggetti.h"

#include "controls/CBaseTreeCtrl.h"
#include "framework/application/CPartnerEditorHost.h"
#include "framework/dialogs/FormFields.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/SearchViewLayout.h"
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/PartnerSearchText.h"
#include "partners/partners/PartnerTreeDialogs.h"
#include "partners/partners/PartnerTreeQuery.h"
#include "partners/views/CTreePrintView.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CViewAlberoSoggetti, CDorvoSearchFormView)

namespace partner_explorer_view {

QLineEdit* Edit(QWidget* parent, int id, int maxLength) {
    QLineEdit* edit = FormFields::NewEditWithId(parent, id, maxLength, true);
    PartnerFormUi::PaintOptional(edit);
    return edit;
}

} // namespace partner_explorer_view

CViewAlberoSoggetti::CViewAlberoSoggetti(UINT idd, CBaseTreeCtrl* tree, CPartnerTreeCriteria* criteria,
                                         BYTE tipoAzienda, const int (&ids)[7])
    : CDorvoSearchFormView(idd), m_pTree(tree), m_pCriteria(criteria), m_nTipoAzienda(tipoAzienda) {
    // The tree loads itself when the view opens; the search waits for the user.
    SetLoadOnInitialUpdate(false);
    // The view becomes the tree's Qt parent and so deletes it. Child widgets go in QWidget's
    // destructor, after this class's own, which is why that one can still use m_pTree.
    tree->setParent(this);
    CDialogItem::SetID(tree, ids[0]);
    m_editCodice = partner_explorer_view::Edit(this, ids[1], 11);
    m_editRagioneSociale = partner_explorer_view::Edit(this, ids[2], 100);
    m_editPartitaIva = partner_explorer_view::Edit(this, ids[3], 11);
    m_editCodiceFiscale = partner_explorer_view::Edit(this, ids[4], 16);
    m_lblAgente = new QLabel(QStringLiteral("Agente"), this);
    CDialogItem::SetID(m_lblAgente, ids[5]);
    m_comboAgente = PartnerTreeDialogs::NewCombo(this, ids[6]);
    // The agent filter stays hidden until OnEventInitForm finds a document and fills the combo.
    m_lblAgente->hide();
    m_comboAgente->hide();

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        SearchViewLayout::AddLabelled(this, grid, row, column, text, field);
    };
    labelled(0, 0, QStringLiteral("Codice"), m_editCodice);
    labelled(0, 2, QStringLiteral("Ragione sociale"), m_editRagioneSociale);
    labelled(1, 0, QStringLiteral("Partita IVA"), m_editPartitaIva);
    labelled(1, 2, QStringLiteral("Codice Fiscale"), m_editCodiceFiscale);
    grid->addWidget(m_lblAgente, 2, 0);
    grid->addWidget(m_comboAgente, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    layout->addLayout(grid);
    auto* buttons = SearchViewLayout::NewCommandRow(this);
    layout->addLayout(buttons);
    // The tree grows with the window.
    layout->addWidget(tree, 1);

    const auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The activated signal comes only from a user's choice, so the setCurrentIndex calls in
    // OnEventInitForm and OnEventResetFilters do not lead back into OnSelchangeAgente.
    connect(m_comboAgente, &QComboBox::activated, this, guard([this] { OnSelchangeAgente(); }));
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Guarded returns a callable, invoked here on the spot because the item has to be captured
        // for each double click.
        CExceptionReport::Guarded(this, [this, item] { OnDblclkTree(item); })();
    });
    m_printView = std::make_unique<CTreePrintView>(tree);
}

CViewAlberoSoggetti::~CViewAlberoSoggetti() {
    // The print view goes first, since its destructor may still free DIB arrays through the tree.
    // The tree's signals are blocked while its items go, so that no slot runs on a view already
    // being destroyed.
    m_printView.reset();
    const QSignalBlocker quiet(m_pTree);
    m_pTree->DeleteAllItems();
}

long CViewAlberoSoggetti::GetClienteFornitore() const {
    const CDorvoDocument* document = GetDocument();
    return document ? document->GetModulo() : 0;
}

void CViewAlberoSoggetti::Messaggio(const QString& text) {
    CMessageBoxUtility::AfxMessageBox(this, text, MB_ICONEXCLAMATION);
}

void CViewAlberoSoggetti::OnEventInitForm() {
    if (!GetDocument())
        return;
    m_lblAgente->show();
    m_comboAgente->show();
    PartnerTreeDialogs::CaricaAgente(this, GetDatabase(), m_comboAgente);
    // findData gives -1 for an agent that is not in the list; the first entry is then selected.
    const int agente = m_comboAgente->findData(qlonglong(m_lIdAgente));
    m_comboAgente->setCurrentIndex(agente < 0 ? 0 : agente);
    const long relation = GetClienteFornitore();
    // The relation, the agent and the tree's own settings must be in place before Init binds the
    // tree. A module code other than 1 or 2, say 5, is passed as 0.
    m_pCriteria->SetClienteFornitore(relation == 1 || relation == 2 ? int(relation) : 0);
    m_pCriteria->SetIdAgente(m_lIdAgente);
    PreparaAlbero();
    m_pTree->Init(GetDatabase());
    m_pTree->setCurrentItem(m_pTree->topLevelItem(0));
}

void CViewAlberoSoggetti::OnEventLoad() {
    const QString codice = m_editCodice->text().trimmed();
    const QString ragioneSociale = m_editRagioneSociale->text().trimmed();
    const QString partitaIva = m_editPartitaIva->text().trimmed();
    const QString codiceFiscale = m_editCodiceFiscale->text().trimmed();
    if (codice.isEmpty() && ragioneSociale.isEmpty() && partitaIva.isEmpty() && codiceFiscale.isEmpty()) {
        Messaggio(QStringLiteral("Inserire un valore per almeno un campo di ricerca"));
        return;
    }
    // A code is a number: anything else would search with no condition at all.
    long id = 0;
    // The id stays 0 when the code field is empty. The check comes before the remembered texts
    // change, so a refused code leaves the last search where it was.
    if (!codice.isEmpty() && !PartnerSearchText::ParseCode(codice, id)) {
        Messaggio(QStringLiteral("Il codice del soggetto deve essere un numero intero positivo."));
        m_editCodice->setFocus();
        return;
    }
    bool found;
    // With "Rossi" as the only text, the first press calls Search, the second SearchNext. Once
    // SearchNext returns false, m_bTerminata is set and a further press gives the message without
    // asking the tree. Any changed text takes the other branch and starts over.
    if (m_bCercato && codice == m_strCodice && ragioneSociale == m_strRagioneSociale &&
        partitaIva == m_strPartitaIva && codiceFiscale == m_strCodiceFiscale) {
        found = !m_bTerminata && SearchNext();
    } else {
        m_strCodice = codice;
        m_strRagioneSociale = ragioneSociale;
        m_strPartitaIva = partitaIva;
        m_strCodiceFiscale = codiceFiscale;
        m_bCercato = true;
        m_pCriteria->SetId(id);
        m_pCriteria->SetRagioneSociale(ragioneSociale);
        m_pCriteria->SetPartitaIva(partitaIva);
        m_pCriteria->SetCodiceFiscale(codiceFiscale);
        found = Search();
    }
    m_bTerminata = !found;
    if (!found)
        Messaggio(QStringLiteral("Ricerca terminata"));
}

void CViewAlberoSoggetti::RicaricaRadice() {
    // An empty tree has no root item and nothing to reload.
    if (HTREEITEM root = m_pTree->topLevelItem(0))
        m_pTree->ReloadItem(root);
}

void CViewAlberoSoggetti::OnEventResetFilters() {
    // The remembered texts and both flags are cleared with the search, so typing the same text
    // again starts a new search instead of asking for the next hit.
    SearchStop();
    m_strCodice.clear();
    m_strRagioneSociale.clear();
    m_strPartitaIva.clear();
    m_strCodiceFiscale.clear();
    m_bCercato = false;
    m_bTerminata = false;
    for (QLineEdit* edit : {m_editCodice, m_editRagioneSociale, m_editPartitaIva, m_editCodiceFiscale})
        edit->clear();
    // The combo and the tree agree again: all agents.
    const bool filtrato = m_pCriteria->GetIdAgente() > 0;
    m_lIdAgente = -1;
    m_comboAgente->setCurrentIndex(m_comboAgente->count() > 0 ? 0 : -1);
    // The old agent was read into filtrato before this line overwrites it; a tree that had no
    // agent filter is spared the reload.
    m_pCriteria->SetIdAgente(-1);
    if (filtrato)
        RicaricaRadice();
}

void CViewAlberoSoggetti::OnEventNew() {
    const long relation = GetClienteFornitore();
    const long id = CPartnerEditorHost::Insert(this, relation == 1 || relation == 2 ? int(relation) : 0);
    // Without a positive id there is no new partner, and the tree stays as it is.
    if (id <= 0)
        return;
    InsertAzienda(id);
    PartnerTreeDialogs::ApriAzienda(static_cast<unsigned long>(id));
}

void CViewAlberoSoggetti::OnEventView() {
    HTREEITEM item = m_pTree->GetSelectedItem();
    // The type is tested before the id is used: the id of another kind of node is not a partner's.
    if (item && m_pTree->GetItemType(item) == m_nTipoAzienda)
        PartnerTreeDialogs::ApriAzienda(m_pTree->GetItemId(item));
}

void CViewAlberoSoggetti::OnDblclkTree(QTreeWidgetItem* item) {
    if (item && m_pTree->GetItemType(item) == m_nTipoAzienda)
        PartnerTreeDialogs::ApriAzienda(m_pTree->GetItemId(item));
}

void CViewAlberoSoggetti::OnEventDelete() {
    CDlgEliminaAzienda::EliminaAziendaSelezionata(this, GetDatabase(), m_pTree, m_nTipoAzienda);
}

void CViewAlberoSoggetti::OnEventPrint() {
    m_printView->OnCmdMsg(ID_FILE_PRINT_PREVIEW);
}

bool CViewAlberoSoggetti::OnCmdMsg(UINT nID) {
    // Both print commands are taken here, before the base class sees them, so that they act on the
    // tree.
    if (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_PREVIEW)
        return m_printView->OnCmdMsg(nID);
    return CDorvoSearchFormView::OnCmdMsg(nID);
}

void CViewAlberoSoggetti::OnSelchangeAgente() {
    m_lIdAgente = PartnerTreeDialogs::Valore(m_comboAgente);
    // The criteria must hold the new agent before the root is loaded again.
    m_pCriteria->SetIdAgente(m_lIdAgente);
    RicaricaRadice();
}

void CViewAlberoSoggetti::OnDestroy() {
    {
        // The inner block lifts the signal blocking before the base class's OnDestroy runs. The
        // destructor empties the tree as well, which covers a view deleted without passing through
        // here.
        const QSignalBlocker quiet(m_pTree);
        m_pTree->DeleteAllItems();
    }
    CDorvoSearchFormView::OnDestroy();
}
