/*
 * Runs a partner tree pane whose two combos filter the tree and whose buttons reload it, load it
 * fully, or add and delete partners. The load events depend on their order: the combos are filled
 * first, then the tree gets its filters and is initialised, then the combos show the filters in
 * force. A later combo choice is stored in the pane, passed to the tree and followed by a reload
 * from the root. Partner nodes open on selection or on double click, depending on one flag.
 */
#include "partners/tables/CDlgTreeGeografiaBase.h"

#include "framework/application/CPartnerEditorHost.h"
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/partners/PartnerTreeDialogs.h"
#include "partners/tables/CGeografiaTreeBase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTreeGeografiaBase, CDorvoChildDialog)

CDlgTreeGeografiaBase::CDlgTreeGeografiaBase(UINT templateId, const Ids& ids, CGeografiaTreeBase* tree,
                                             QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(templateId, parent, database), m_pTree(tree) {
    auto* layout = new QVBoxLayout(this);
    m_comboClienteFornitore = PartnerTreeDialogs::NewCombo(this, ids.relation);
    layout->addWidget(m_comboClienteFornitore);
    auto* agente = new QHBoxLayout;
    m_labelAgente = new QLabel(QStringLiteral("Agente"), this);
    CDialogItem::SetID(m_labelAgente, ids.agentLabel);
    m_comboAgente = PartnerTreeDialogs::NewCombo(this, ids.agent);
    // Hidden in the template, shown when the pane prepares itself.
    m_labelAgente->hide();
    m_comboAgente->hide();
    agente->addWidget(m_labelAgente);
    agente->addWidget(m_comboAgente, 1);
    layout->addLayout(agente);
    auto* buttons = new QHBoxLayout;
    m_btnReload = PartnerTreeDialogs::NewToolButton(this, ids.reload, buttons);
    m_btnLoadAll = PartnerTreeDialogs::NewToolButton(this, ids.loadAll, buttons);
    m_btnAdd = PartnerTreeDialogs::NewToolButton(this, ids.add, buttons);
    m_btnDel = PartnerTreeDialogs::NewToolButton(this, ids.del, buttons);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The tree arrives without this dialog as its parent; from here on Qt deletes it together with
    // the dialog.
    m_pTree->setParent(this);
    CDialogItem::SetID(m_pTree, ids.tree);
    layout->addWidget(m_pTree, 1);

    // Each button and combo handler goes through this wrapper, with the dialog as its context; the
    // two tree signals below are connected directly.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnReload, &QPushButton::clicked, this, guard([this] { OnReloadTree(); }));
    connect(m_btnLoadAll, &QPushButton::clicked, this, guard([this] { OnLoadAll(); }));
    connect(m_btnAdd, &QPushButton::clicked, this, guard([this] { OnAziendaAdd(); }));
    connect(m_btnDel, &QPushButton::clicked, this, guard([this] { OnAziendaDel(); }));
    // QComboBox emits activated for a choice by the user but not for setCurrentIndex, so the
    // selections made in OnEventPostLoad do not reload the tree.
    connect(m_comboClienteFornitore, &QComboBox::activated, this, guard([this] { OnCbnSelchangeClienteFornitore(); }));
    connect(m_comboAgente, &QComboBox::activated, this, guard([this] { OnCbnSelchangeAgente(); }));
    connect(m_pTree, &CGeografiaTreeBase::SelChanged, this, [this](HTREEITEM item) { OnSelchangedTree(item); });
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnDblclkTree(item); });
}

CDlgTreeGeografiaBase::~CDlgTreeGeografiaBase() {
    // Emptying the tree can change its current item. With its signals blocked, no selection
    // handler runs on a dialog that is being destroyed.
    const QSignalBlocker quiet(m_pTree);
    m_pTree->DeleteAllItems();
}

bool CDlgTreeGeografiaBase::OnEventPreLoad() {
    m_labelAgente->show();
    m_comboAgente->show();
    // Both lists must be filled before OnEventPostLoad looks up the current filter values in them.
    CaricaAgente();
    CaricaClienteFornitore();
    return true;
}

bool CDlgTreeGeografiaBase::OnEventLoad() {
    // Images are paired by position, and this list starts with load all, unlike the button row:
    // load all gets 1 and reload gets 2.
    PartnerTreeDialogs::SetButtonImages({m_btnLoadAll, m_btnReload, m_btnAdd, m_btnDel}, {1, 2, 3, 4});
    // Both filters go in before Init and the first selection, since the tree's queries read them
    // when a level loads.
    m_pTree->SetClienteFornitore(m_nClienteFornitore);
    m_pTree->SetIdAgente(m_lIdAgente);
    m_pTree->Init(GetDatabase());
    m_pTree->setCurrentItem(m_pTree->topLevelItem(0));
    m_btnReload->setToolTip(QStringLiteral("Ricarica l'elemento selezionato"));
    m_btnLoadAll->setToolTip(QStringLiteral("Carica tutto"));
    m_btnAdd->setToolTip(QStringLiteral("Inserisci un nuovo soggetto"));
    m_btnDel->setToolTip(QStringLiteral("Elimina il soggetto selezionato"));
    return true;
}

bool CDlgTreeGeografiaBase::OnEventPostLoad() {
    SelezionaAgente();
    SelezionaClienteFornitore();
    return true;
}

void CDlgTreeGeografiaBase::CaricaClienteFornitore() {
    PartnerTreeDialogs::CaricaClienteFornitore(m_comboClienteFornitore);
}

void CDlgTreeGeografiaBase::SelezionaClienteFornitore() {
    // A value missing from the list gives index -1, which leaves the combo with nothing selected.
    m_comboClienteFornitore->setCurrentIndex(m_comboClienteFornitore->findData(qlonglong(m_nClienteFornitore)));
}

void CDlgTreeGeografiaBase::MemorizzaClienteFornitore() {
    m_nClienteFornitore = PartnerTreeDialogs::Valore(m_comboClienteFornitore);
}

void CDlgTreeGeografiaBase::CaricaAgente() {
    PartnerTreeDialogs::CaricaAgente(this, GetDatabase(), m_comboAgente);
}

void CDlgTreeGeografiaBase::SelezionaAgente() {
    const int item = m_comboAgente->findData(qlonglong(m_lIdAgente));
    // An agent id that is not in the list falls back to the first entry: if findData gives -1,
    // index 0 is selected.
    m_comboAgente->setCurrentIndex(item < 0 ? 0 : item);
}

void CDlgTreeGeografiaBase::MemorizzaAgente() {
    m_lIdAgente = PartnerTreeDialogs::Valore(m_comboAgente);
}

void CDlgTreeGeografiaBase::OnCbnSelchangeClienteFornitore() {
    MemorizzaClienteFornitore();
    m_pTree->SetClienteFornitore(m_nClienteFornitore);
    // The filter changes the counts at each level, so the reload starts at the root instead of the
    // selected node.
    m_pTree->ReloadItem(m_pTree->topLevelItem(0));
}

void CDlgTreeGeografiaBase::OnCbnSelchangeAgente() {
    MemorizzaAgente();
    m_pTree->SetIdAgente(m_lIdAgente);
    m_pTree->ReloadItem(m_pTree->topLevelItem(0));
}

void CDlgTreeGeografiaBase::OnReloadTree() {
    // With nothing selected there is nothing to reload.
    if (HTREEITEM item = m_pTree->GetSelectedItem())
        m_pTree->ReloadItem(item);
}

void CDlgTreeGeografiaBase::OnLoadAll() {
    m_pTree->LoadAll(m_pTree->topLevelItem(0));
}

void CDlgTreeGeografiaBase::OnAziendaAdd() {
    // An id of zero or less means there is no new partner to place, and the tree stays as it is.
    const long id = CPartnerEditorHost::Insert(this, 0);
    if (id > 0)
        m_pTree->InsertAzienda(static_cast<unsigned int>(id));
}

void CDlgTreeGeografiaBase::OnAziendaDel() {
    // The partner type is asked of the tree because its number depends on the tree class; the
    // sector tree uses 7.
    CDlgEliminaAzienda::EliminaAziendaSelezionata(this, GetDatabase(), m_pTree, m_pTree->TypeAzienda());
}

void CDlgTreeGeografiaBase::Apri(QTreeWidgetItem* item) {
    PartnerTreeDialogs::ApriAzienda(m_pTree->GetItemId(item));
}

void CDlgTreeGeografiaBase::OnSelchangedTree(QTreeWidgetItem* item) {
    // No type check is needed here: the tree's OnSelChanged tests for a partner node before it
    // emits the signal. The flag test is the opposite of the one in OnDblclkTree, so the two
    // handlers never both open a node.
    if (!m_nSelectOnDblClick && item)
        Apri(item);
}

void CDlgTreeGeografiaBase::OnDblclkTree(QTreeWidgetItem* item) {
    // Qt reports double clicks on any node, so regions and other grouping levels are filtered out
    // here.
    if (m_nSelectOnDblClick && item && m_pTree->GetItemType(item) == m_pTree->TypeAzienda())
        Apri(item);
}
