/*
 * Builds the filter group, the buttons and the tree of a contact pane, and links them. Loading
 * initialises the tree first and then fills the combos; filling does not touch the tree's filters.
 * A user's choice in a combo goes through OnCombo, which sends the filters to the tree and reloads
 * its root. Partners are opened either on selection or on double click, as m_nSelectOnDblClick
 * says. The company combo and its button may be null, so code that uses them tests first.
 */
#include "partners/people/CDlgTreeContattiBase.h"

#include "core/CCollaboratoreListSet.h"
#include "core/CSocietaSet.h"
#include "framework/application/CPartnerEditorHost.h"
#include "partners/partners/PartnerTreeDialogs.h"
#include "partners/people/CContattiTreeBase.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTreeContattiBase, CDorvoChildDialog)

namespace {
// A combo's rows after its first item, keeping the chosen id when it is still there; an
// error shows its text, captioned "Errore", and keeps the rows so far.
template <class TSet, class TText>
void Riempi(QWidget* owner, CDatabase* database, QComboBox* combo, const QString& primo, const QString& sort,
            TText text) {
    // The choice is remembered by id, because its row may differ once the set has been read again.
    // An empty combo gives an invalid QVariant, which later selects row 0.
    const QVariant scelto = combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
    const QSignalBlocker quiet(combo);
    combo->clear();
    // Added before the set is opened, so a failed read still leaves this row; its id 0 is what
    // Scelta also returns for no choice.
    combo->addItem(primo, qlonglong(0));
    try {
        TSet rs(database);
        rs.m_strSort = sort;
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->addItem(text(rs), qlonglong(rs.m_ID));
    } catch (const CDBException& e) {
        MessageBoxRequest request;
        request.text = e.m_strError;
        request.caption = QStringLiteral("Errore");
        request.type = MB_OK | MB_ICONWARNING;
        request.parent = owner;
        CMessageBoxService::Show(request);
    }
    // If id 7 was chosen and now stands in row 4, row 4 is selected; if it is gone, findData gives
    // -1 and row 0 is taken.
    const int item = scelto.isValid() ? combo->findData(scelto) : -1;
    combo->setCurrentIndex(item < 0 ? 0 : item);
}

long Scelta(const QComboBox* combo) {
    return combo && combo->currentIndex() >= 0 ? long(combo->currentData().toLongLong()) : 0;
}
} // namespace

CDlgTreeContattiBase::CDlgTreeContattiBase(UINT templateId, const Ids& ids, CContattiTreeBase* tree,
                                           QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(templateId, parent, database), m_pTree(tree),
      m_strTutti(QString::fromUtf8(ids.tutti)) {
    auto* layout = new QVBoxLayout(this);
    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    auto* grid = new QGridLayout(filtro);
    int row = 0;
    auto addRow = [&](const QString& label, QComboBox* combo, QPushButton* button) {
        grid->addWidget(new QLabel(label, filtro), row, 0);
        grid->addWidget(combo, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        ++row;
    };
    // NewToolButton takes a layout, but these buttons belong in the grid, so a temporary one is
    // passed and deleted later; deleting a QLayout does not delete the widgets.
    auto* noLayout = new QHBoxLayout; // the buttons' own row is made below
    // With id 0 the combo and its reload button stay null, and the collaborator takes row 0 of the
    // grid.
    if (ids.societa) {
        m_comboSocieta = PartnerTreeDialogs::NewCombo(filtro, ids.societa);
        m_btnReloadSocieta = PartnerTreeDialogs::NewToolButton(filtro, ids.reloadSocieta, noLayout);
        addRow(QStringLiteral("Società"), m_comboSocieta, m_btnReloadSocieta);
    }
    m_comboCollaboratore = PartnerTreeDialogs::NewCombo(filtro, ids.collaboratore);
    m_btnReloadCollaboratore = PartnerTreeDialogs::NewToolButton(filtro, ids.reloadCollaboratore, noLayout);
    addRow(QString::fromUtf8(ids.collaboratoreLabel), m_comboCollaboratore, m_btnReloadCollaboratore);
    m_comboGiorni = PartnerTreeDialogs::NewCombo(filtro, ids.giorni);
    addRow(QStringLiteral("N° giorni"), m_comboGiorni, nullptr);
    delete noLayout;
    grid->setColumnStretch(1, 1);
    layout->addWidget(filtro);
    auto* buttons = new QHBoxLayout;
    m_btnReload = PartnerTreeDialogs::NewToolButton(this, ids.reload, buttons);
    m_btnLoadAll = PartnerTreeDialogs::NewToolButton(this, ids.loadAll, buttons);
    m_btnNuovo = PartnerTreeDialogs::NewToolButton(this, ids.nuovo, buttons);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The derived class passes a tree made without a parent; from here the pane owns it.
    m_pTree->setParent(this);
    m_pTree->setHeaderHidden(true);
    CDialogItem::SetID(m_pTree, ids.tree);
    layout->addWidget(m_pTree, 1);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnReload, &QPushButton::clicked, this, guard([this] { OnReloadSelected(); }));
    connect(m_btnLoadAll, &QPushButton::clicked, this, guard([this] { OnLoadAll(); }));
    connect(m_btnNuovo, &QPushButton::clicked, this, guard([this] { OnNuovoSoggetto(); }));
    connect(m_btnReloadCollaboratore, &QPushButton::clicked, this, guard([this] { LoadPersonaTp(); }));
    connect(m_comboCollaboratore, &QComboBox::activated, this, guard([this] { OnCombo(); }));
    connect(m_comboGiorni, &QComboBox::activated, this, guard([this] { OnCombo(); }));
    if (m_comboSocieta) {
        connect(m_btnReloadSocieta, &QPushButton::clicked, this, guard([this] { LoadSocieta(); }));
        connect(m_comboSocieta, &QComboBox::activated, this, guard([this] { OnCombo(); }));
    }
    connect(m_pTree, &CContattiTreeBase::SelChanged, this, [this](HTREEITEM item) { OnSelChanged(item); });
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this,
            guard([this](QTreeWidgetItem* item, int) { OnDblClick(item); }));
}

CDlgTreeContattiBase::~CDlgTreeContattiBase() {
    // Removing items can change the selection; with the signals blocked, OnSelChanged is not
    // called and no partner is opened while the pane is being destroyed.
    const QSignalBlocker quiet(m_pTree);
    m_pTree->DeleteAllItems();
}

bool CDlgTreeContattiBase::OnEventLoad() {
    m_pTree->Init(GetDatabase());
    if (m_pTree->topLevelItemCount())
        m_pTree->setCurrentItem(m_pTree->topLevelItem(0));
    LoadPersonaTp();
    if (m_comboSocieta)
        LoadSocieta();
    LoadNumeroGiorni();
    // The reload, load-all and insert images of the tree buttons' strip.
    PartnerTreeDialogs::SetButtonImages({m_btnLoadAll, m_btnReload, m_btnNuovo}, {1, 2, 3});
    // m_btnReloadSocieta is null in a pane without the company filter.
    for (QPushButton* b : {m_btnReloadCollaboratore, m_btnReloadSocieta})
        if (b)
            PartnerTreeDialogs::SetButtonImages({b}, {2});
    m_btnReload->setToolTip(QStringLiteral("Ricarica l'elemento selezionato"));
    m_btnLoadAll->setToolTip(QStringLiteral("Carica tutto"));
    m_btnNuovo->setToolTip(QStringLiteral("Inserisci un nuovo soggetto"));
    return true;
}

void CDlgTreeContattiBase::LoadPersonaTp() {
    Riempi<CCollaboratoreListSet>(
        this, GetDatabase(), m_comboCollaboratore, m_strTutti, QStringLiteral("COGNOME, NOME"),
        [](CCollaboratoreListSet& rs) { return rs.m_COGNOME + QLatin1Char(' ') + rs.m_NOME; });
}

void CDlgTreeContattiBase::LoadSocieta() {
    if (m_comboSocieta)
        Riempi<CSocietaSet>(this, GetDatabase(), m_comboSocieta, QStringLiteral("TUTTE"),
                            QStringLiteral("NOME"), [](CSocietaSet& rs) { return rs.m_NOME; });
}

// Each item carries its number of days as data, and "TUTTI" carries 0. After a fill, row 0 (15
// days) is selected.
void CDlgTreeContattiBase::LoadNumeroGiorni() {
    const QSignalBlocker quiet(m_comboGiorni);
    m_comboGiorni->clear();
    for (int n : {15, 30, 45, 60, 90, 120, 150})
        m_comboGiorni->addItem(QString::number(n), qlonglong(n));
    m_comboGiorni->addItem(QStringLiteral("TUTTI"), qlonglong(0));
    m_comboGiorni->setCurrentIndex(0);
}

// The filters are all set before the single reload, so one reading serves the whole choice. With
// the first collaborator row and the third days row, the tree gets 0 and 45.
void CDlgTreeContattiBase::OnCombo() {
    m_pTree->SetCollaboratore(unsigned(Scelta(m_comboCollaboratore)));
    m_pTree->SetNumeroGiorni(Scelta(m_comboGiorni));
    if (m_comboSocieta)
        m_pTree->SetSocieta(Scelta(m_comboSocieta));
    if (m_pTree->topLevelItemCount())
        m_pTree->ReloadItem(m_pTree->topLevelItem(0));
}

// Without a selection nothing happens. Items of the two types tested below are reloaded
// themselves; another type is replaced by the first top-level item.
void CDlgTreeContattiBase::OnReloadSelected() {
    HTREEITEM item = m_pTree->GetSelectedItem();
    if (!item)
        return;
    // Only the root reads rows: a group is made again by reading the root.
    const BYTE type = m_pTree->GetItemType(item);
    if (type != CContattiTreeBase::TypeAzienda && type != CContattiTreeBase::TypeAziendaContatto)
        item = m_pTree->topLevelItem(0);
    m_pTree->ReloadItem(item);
}

void CDlgTreeContattiBase::OnLoadAll() {
    if (m_pTree->topLevelItemCount())
        m_pTree->LoadAll(m_pTree->topLevelItem(0));
}

void CDlgTreeContattiBase::OnNuovoSoggetto() {
    const long id = CPartnerEditorHost::Insert(this, 0);
    // The signal is sent from the event loop, after the click handler has returned. With this as
    // the context object, Qt drops the call if the pane is destroyed first. An id of 0 or less
    // sends nothing.
    if (id > 0)
        QMetaObject::invokeMethod(
            this, [this, id] { Q_EMIT AziendaInserita(id); }, Qt::QueuedConnection);
}

// Exclusive with OnDblClick through m_nSelectOnDblClick: a double click also selects, and the flag
// keeps one gesture from opening the partner twice.
void CDlgTreeContattiBase::OnSelChanged(HTREEITEM item) {
    if (!m_nSelectOnDblClick && item)
        PartnerTreeDialogs::ApriAzienda(m_pTree->GetItemId(item));
}

void CDlgTreeContattiBase::OnDblClick(HTREEITEM item) {
    if (m_nSelectOnDblClick && item && m_pTree->GetItemType(item) == CContattiTreeBase::TypeAziendaContatto)
        PartnerTreeDialogs::ApriAzienda(m_pTree->GetItemId(item));
}
