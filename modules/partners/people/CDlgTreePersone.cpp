/*
 * Shows a tree of people grouped under letters, below a row of buttons and an embedded search
 * pane. The constructor makes the widgets and leaves an empty placeholder; OnEventLoad puts the
 * search pane there and initialises the tree. SelectPersona goes from the root to a letter and
 * then to a person, and makes that person the current item. Depending on m_nSelectOnDblClick, a
 * partner is opened by selection or by double click.
 */
#include "partners/people/CDlgTreePersone.h"

#include "controls/ImageStrip.h"
#include "partners/partners/PartnerTreeDialogs.h"
#include "partners/people/CDlgRicercaPersonaXNome.h"
#include "partners/people/CPersoneTreeCtrl.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDialogItem.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTreePersone, CDorvoChildDialog)

CDlgTreePersone::CDlgTreePersone(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(5496, parent, database) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    m_btnRicerca = PartnerTreeDialogs::NewToolButton(this, 6047, buttons);
    m_btnReload = PartnerTreeDialogs::NewToolButton(this, 6068, buttons);
    m_btnLoadAll = PartnerTreeDialogs::NewToolButton(this, 6069, buttons);
    m_btnReload->setToolTip(QStringLiteral("Ricarica l'elemento selezionato"));
    m_btnLoadAll->setToolTip(QStringLiteral("Carica tutto"));
    buttons->addStretch();
    layout->addLayout(buttons);
    m_placeholder = new QWidget(this);
    CDialogItem::SetID(m_placeholder, 6299);
    new QVBoxLayout(m_placeholder);
    m_placeholder->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_placeholder);
    m_Tree = new CPersoneTreeCtrl(this);
    CDialogItem::SetID(m_Tree, 6048);
    m_Tree->setHeaderHidden(true);
    layout->addWidget(m_Tree, 1);

    m_menuRicerca = new QMenu(QStringLiteral("Menù ricerca persona"), this);
    m_menuRicerca->addAction(QStringLiteral("Ricerca per &nome"));
    m_menuRicerca->addSeparator();
    m_menuRicerca->addAction(QStringLiteral("&Chiudi menù"));

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The point (width, 0) is the button's top right corner, so the menu opens beside the button
    // and does not cover it.
    connect(m_btnRicerca, &QPushButton::clicked, this,
            [this] { m_menuRicerca->popup(m_btnRicerca->mapToGlobal(QPoint(m_btnRicerca->width(), 0))); });
    connect(m_btnReload, &QPushButton::clicked, this, guard([this] {
                if (HTREEITEM item = m_Tree->GetSelectedItem())
                    m_Tree->ReloadItem(item);
            }));
    connect(m_btnLoadAll, &QPushButton::clicked, this, guard([this] {
                m_Tree->LoadAll(m_Tree->topLevelItemCount() ? m_Tree->topLevelItem(0) : nullptr);
            }));
    connect(m_Tree, &CPersoneTreeCtrl::SelChanged, this, [this](HTREEITEM item) { OnTreeSelChanged(item); });
    connect(m_Tree, &QTreeWidget::itemDoubleClicked, this, guard([this] { OnTreeDblClick(); }));
}

CDlgTreePersone::~CDlgTreePersone() {
    // Blocks SelChanged while the items go, so that OnTreeSelChanged cannot open a partner during
    // destruction.
    const QSignalBlocker quiet(m_Tree);
    m_Tree->DeleteAllItems();
}

bool CDlgTreePersone::OnEventLoad() {
    // The search pane is made on the first load only; a further load reuses it.
    if (!m_ricerca) {
        m_ricerca = new CDlgRicercaPersonaXNome(this, GetDatabase());
        m_ricerca->Create(5501, this);
        m_ricerca->setParent(this);
        // The layout makes the placeholder the pane's parent, and Qt hides a widget when its
        // parent changes, so show() has to follow.
        m_placeholder->layout()->addWidget(m_ricerca);
        m_ricerca->show();
    }
    PartnerTreeDialogs::SetButtonImages({m_btnRicerca, m_btnLoadAll, m_btnReload}, {0, 1, 2});
    m_Tree->Init(GetDatabase());
    if (m_Tree->topLevelItemCount())
        m_Tree->setCurrentItem(m_Tree->topLevelItem(0));
    return true;
}

void CDlgTreePersone::OnTreeSelChanged(HTREEITEM item) {
    if (!m_nSelectOnDblClick && item)
        PartnerTreeDialogs::ApriAzienda(m_Tree->GetItemId(item));
}

void CDlgTreePersone::OnTreeDblClick() {
    HTREEITEM item = m_Tree->GetSelectedItem();
    // Only a person item opens here; a letter's id is a character code, not a partner's id.
    if (m_nSelectOnDblClick && item && m_Tree->GetItemType(item) == CPersoneTreeCtrl::TypePersona)
        PartnerTreeDialogs::ApriAzienda(m_Tree->GetItemId(item));
}

void CDlgTreePersone::SelectPersona(UINT, const QString& cognome, const QString& nome) {
    HTREEITEM root = m_Tree->topLevelItemCount() ? m_Tree->topLevelItem(0) : nullptr;
    if (!root)
        return;
    // Letter items carry the character's code as their id: the item for R has id 82. The type is
    // compared too, since a person's id could be the same number.
    const QChar iniziale = CPersoneTreeCtrl::Iniziale(cognome);
    HTREEITEM lettera = m_Tree->FindItem(
        root,
        CBaseTreeCtrl::CFindItem(CBaseTreeCtrl::CFindItem::CompareId | CBaseTreeCtrl::CFindItem::CompareType,
                                 iniziale.unicode(), CPersoneTreeCtrl::TypeCarattere, {}));
    if (!lettera)
        return;
    // A letter not yet loaded is made current before the search below looks among its items.
    if (!m_Tree->GetItemLoadStatus(lettera))
        m_Tree->setCurrentItem(lettera);
    lettera->setExpanded(true);
    HTREEITEM persona = m_Tree->FindItem(
        lettera, CBaseTreeCtrl::CFindItem(
                     CBaseTreeCtrl::CFindItem::CompareType | CBaseTreeCtrl::CFindItem::CompareLabel, 0,
                     CPersoneTreeCtrl::TypePersona, cognome + QLatin1Char(' ') + nome));
    // If no label matches, the letter stays open and the current item is left as it is; the tree
    // still gets the focus.
    if (persona)
        m_Tree->setCurrentItem(persona);
    m_Tree->setFocus();
}
