/*
 * Builds a pane where two combos filter a partner tree, five buttons act on it and one of four
 * search panes is shown above it. The constructor makes the widgets and connects their signals,
 * while the load events do the rest: OnEventPreLoad fills the combos, OnEventLoad makes the search
 * panes and starts the tree, and OnEventPostLoad shows the current filter in the combos. The two
 * filter members are shared state: a choice is stored there, handed to the tree and followed by a
 * reload. Tree events end in Apri, with m_nSelectOnDblClick deciding which of them counts.
 */
#include "partners/partners/CDlgTreeAziende.h"

#include "controls/ImageStrip.h"
#include "core/CAziendaSet.h"
#include "framework/application/CPartnerEditorHost.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/partners/CDlgRicercaAziendaXCodice.h"
#include "partners/partners/CDlgRicercaAziendaXPIva.h"
#include "partners/partners/CDlgRicercaAziendaXRagSoc.h"
#include "partners/partners/CDlgRicercaAziendaXRecapito.h"
#include "partners/partners/PartnerTreeDialogs.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTreeAziende, CDorvoChildDialog)

CDlgTreeAziende::CDlgTreeAziende(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(5494, parent, database) {
    auto* layout = new QVBoxLayout(this);
    m_comboClienteFornitore = PartnerTreeDialogs::NewCombo(this, 6275);
    layout->addWidget(m_comboClienteFornitore);
    auto* agente = new QHBoxLayout;
    m_labelAgente = new QLabel(QStringLiteral("Agente"), this);
    CDialogItem::SetID(m_labelAgente, 6279);
    m_comboAgente = PartnerTreeDialogs::NewCombo(this, 5788);
    agente->addWidget(m_labelAgente);
    agente->addWidget(m_comboAgente, 1);
    layout->addLayout(agente);
    auto* buttons = new QHBoxLayout;
    m_btnRicerca = PartnerTreeDialogs::NewToolButton(this, 6045, buttons);
    m_btnLoadAll = PartnerTreeDialogs::NewToolButton(this, 6055, buttons);
    m_btnReload = PartnerTreeDialogs::NewToolButton(this, 6053, buttons);
    m_btnAdd = PartnerTreeDialogs::NewToolButton(this, 6056, buttons);
    m_btnDel = PartnerTreeDialogs::NewToolButton(this, 6058, buttons);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_placeholder = new QWidget(this);
    CDialogItem::SetID(m_placeholder, 6298);
    // The placeholder needs its own layout from the start, because OnEventLoad adds the search
    // panes through m_placeholder->layout().
    new QVBoxLayout(m_placeholder);
    m_placeholder->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_placeholder);
    m_Tree = new CAziendeTreeCtrl(this);
    CDialogItem::SetID(m_Tree, 6044);
    layout->addWidget(m_Tree, 1);

    m_menuRicerca = new QMenu(QStringLiteral("Menù ricerca "), this);
    // The position of a text is the pane number its entry passes to MostraRicerca, so both must
    // keep the same order: the third text, index 2, opens the VAT number pane.
    const char* const voci[] = {"Ricerca soggetto per &codice", "Ricerca soggetto per ragione &sociale",
                                "Ricerca soggetto per &partita IVA", "Ricerca soggetto per &recapito"};
    for (int i = 0; i < 4; ++i)
        m_menuRicerca->addAction(QString::fromUtf8(voci[i]), this, [this, i] { MostraRicerca(i); });
    m_menuRicerca->addSeparator();
    // This entry has no handler: a popup menu closes by itself when an entry is chosen.
    m_menuRicerca->addAction(QStringLiteral("&Chiudi menù"));

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnRicerca, &QPushButton::clicked, this, [this] {
        // The point (width, 0) is the button's top right corner, so the menu opens beside the
        // button and does not cover it.
        m_menuRicerca->popup(m_btnRicerca->mapToGlobal(QPoint(m_btnRicerca->width(), 0)));
    });
    connect(m_btnLoadAll, &QPushButton::clicked, this, guard([this] { OnLoadAll(); }));
    connect(m_btnReload, &QPushButton::clicked, this, guard([this] { OnReloadTree(); }));
    connect(m_btnAdd, &QPushButton::clicked, this, guard([this] { OnAziendaAdd(); }));
    connect(m_btnDel, &QPushButton::clicked, this, guard([this] { OnAziendaDel(); }));
    // The activated signal comes only from a choice by the user, so setCurrentIndex in
    // OnEventPostLoad does not set off a reload of the tree.
    connect(m_comboClienteFornitore, &QComboBox::activated, this, guard([this] { OnSelchangeClienteFornitore(); }));
    connect(m_comboAgente, &QComboBox::activated, this, guard([this] { OnSelchangeAgente(); }));
    connect(m_Tree, &CAziendeTreeCtrl::SelChanged, this, [this](HTREEITEM item) { OnTreeSelChanged(item); });
    connect(m_Tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnTreeDblClick(item); });
}

CDlgTreeAziende::~CDlgTreeAziende() {
    // Emptying the tree can change its current item. With its signals blocked, OnTreeSelChanged
    // cannot run and ask for a partner to be opened while the pane is being destroyed.
    const QSignalBlocker quiet(m_Tree);
    m_Tree->DeleteAllItems();
}

CDlgRicercaAziendaTesto* CDlgTreeAziende::GetRicerca(int pane) const {
    // Panes 1 to 3 sit at indexes 0 to 2, so pane 2 gives m_ricerche[1]. Pane 0 has another type
    // and its own getter; it gives null here, as does any other number, or a valid one before
    // OnEventLoad.
    return pane >= 1 && pane <= 3 ? m_ricerche[pane - 1] : nullptr;
}

bool CDlgTreeAziende::OnEventPreLoad() {
    m_labelAgente->show();
    m_comboAgente->show();
    m_comboAgente->setEnabled(true);
    // Both combos must be filled before OnEventPostLoad looks up the current filter values among
    // their entries.
    PartnerTreeDialogs::CaricaAgente(this, GetDatabase(), m_comboAgente);
    PartnerTreeDialogs::CaricaClienteFornitore(m_comboClienteFornitore);
    return true;
}

bool CDlgTreeAziende::OnEventLoad() {
    m_ricercaCodice = new CDlgRicercaAziendaXCodice(this, GetDatabase());
    m_ricerche[0] = new CDlgRicercaAziendaXRagSoc(this, GetDatabase());
    m_ricerche[1] = new CDlgRicercaAziendaXPIva(this, GetDatabase());
    m_ricerche[2] = new CDlgRicercaAziendaXRecapito(this, GetDatabase());
    m_placeholder->layout()->addWidget(m_ricercaCodice);
    for (CDlgRicercaAziendaTesto* pane : m_ricerche)
        m_placeholder->layout()->addWidget(pane);
    // All four panes now share the placeholder's layout; this call leaves only the code pane
    // visible.
    MostraRicerca(0);
    PartnerTreeDialogs::SetButtonImages({m_btnRicerca, m_btnLoadAll, m_btnReload, m_btnAdd, m_btnDel}, {0, 1, 2, 3, 4});
    // The filters go in before Init, so that the tree already has them when it receives the
    // database.
    m_Tree->SetClienteFornitore(m_nClienteFornitore);
    m_Tree->SetIdAgente(m_lIdAgente);
    m_Tree->Init(GetDatabase());
    m_Tree->setCurrentItem(m_Tree->topLevelItem(0));
    m_btnReload->setToolTip(QStringLiteral("Ricarica l'elemento selezionato"));
    m_btnLoadAll->setToolTip(QStringLiteral("Carica tutto"));
    m_btnAdd->setToolTip(QStringLiteral("Inserisci un nuovo soggetto"));
    m_btnDel->setToolTip(QStringLiteral("Elimina il soggetto selezionato"));
    return true;
}

bool CDlgTreeAziende::OnEventPostLoad() {
    m_comboClienteFornitore->setCurrentIndex(m_comboClienteFornitore->findData(m_nClienteFornitore));
    // The cast is needed because QVariant has no constructor for long. An agent missing from the
    // list gives -1, and the next line then selects the first entry instead of leaving the combo
    // blank.
    const int agente = m_comboAgente->findData(qlonglong(m_lIdAgente));
    m_comboAgente->setCurrentIndex(agente < 0 ? 0 : agente);
    return true;
}

void CDlgTreeAziende::MostraRicerca(int pane) {
    // The menu exists from the constructor on but the panes only from OnEventLoad, so an earlier
    // call does nothing.
    if (!m_ricercaCodice)
        return;
    m_ricercaCodice->setVisible(pane == 0);
    for (int i = 0; i < 3; ++i)
        m_ricerche[i]->setVisible(pane == i + 1);
}

int CDlgTreeAziende::SelectAzienda(unsigned int id, QString name) {
    if (name.isEmpty()) {
        try {
            CAziendaSet rs(GetDatabase());
            // The filter keeps a placeholder and the id is bound as a parameter, so it never
            // becomes part of the SQL text.
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(id));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            // An id without a row ends here without a message, and the tree is left as it was.
            if (rs.IsEOF())
                return 0;
            name = rs.m_RAGIONESOCIALE;
        } catch (const CDBException& e) {
            // A database error in this lookup is shown to the user and becomes 0, so callers need
            // not catch it.
            CMessageBoxUtility::AfxMessageBox(this, e);
            return 0;
        }
    }
    return m_Tree->SelectAzienda(long(id), name);
}

void CDlgTreeAziende::OnReloadTree() {
    // Without a selected item there is nothing to reload and the click has no effect.
    if (HTREEITEM item = m_Tree->GetSelectedItem())
        m_Tree->ReloadItem(item);
}

void CDlgTreeAziende::OnLoadAll() {
    m_Tree->LoadAll(m_Tree->topLevelItem(0));
}

void CDlgTreeAziende::OnAziendaAdd() {
    const long id = CPartnerEditorHost::Insert(this, 0);
    // Only a result above 0 is taken as the id of a new partner; with any other the tree stays
    // unchanged.
    if (id > 0)
        m_Tree->InsertAzienda(static_cast<unsigned int>(id));
}

void CDlgTreeAziende::OnAziendaDel() {
    CDlgEliminaAzienda::EliminaAziendaSelezionata(this, GetDatabase(), m_Tree, CAziendeTreeCtrl::TypeAzienda);
}

void CDlgTreeAziende::OnSelchangeClienteFornitore() {
    m_nClienteFornitore = PartnerTreeDialogs::Valore(m_comboClienteFornitore);
    // The tree must have the new filter before the reload. The first top-level item is reloaded,
    // whatever item is selected, so that the filter applies to everything under it.
    m_Tree->SetClienteFornitore(m_nClienteFornitore);
    m_Tree->ReloadItem(m_Tree->topLevelItem(0));
}

void CDlgTreeAziende::OnSelchangeAgente() {
    m_lIdAgente = PartnerTreeDialogs::Valore(m_comboAgente);
    m_Tree->SetIdAgente(m_lIdAgente);
    m_Tree->ReloadItem(m_Tree->topLevelItem(0));
}

void CDlgTreeAziende::Apri(QTreeWidgetItem* item) {
    // Both callers have checked that the item is a TypeAzienda, which is why its id can be used as
    // a partner id.
    PartnerTreeDialogs::ApriAzienda(m_Tree->GetItemId(item));
}

void CDlgTreeAziende::OnTreeSelChanged(QTreeWidgetItem* item) {
    // This handler and OnTreeDblClick test the flag in opposite ways, so one partner is not opened
    // by both. The item is null when the selection is cleared.
    if (!m_nSelectOnDblClick && item && m_Tree->GetItemType(item) == CAziendeTreeCtrl::TypeAzienda)
        Apri(item);
}

void CDlgTreeAziende::OnTreeDblClick(QTreeWidgetItem* item) {
    if (m_nSelectOnDblClick && item && m_Tree->GetItemType(item) == CAziendeTreeCtrl::TypeAzienda)
        Apri(item);
}
