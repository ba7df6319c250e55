/*
 * Lets the user pick a postal zone from a tree or, with the geographic switch on, any node below
 * the root. OnEventLoad fills the tree and opens its root, and OnEventOK validates the selection
 * before copying ID, type and name to the members.
 */
#include "partners/tables/CDlgSelezioneZonaPostale.h"

#include "framework/dialogs/ButtonRows.h"
#include "partners/tables/CZonaPostaleTreeCtrl.h"
#include "platform/MessageBox.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSelezioneZonaPostale, CDorvoDialog)

CDlgSelezioneZonaPostale::CDlgSelezioneZonaPostale(QWidget* parent, CDatabase* database)
    : CDorvoDialog(5537, parent, database) {
    setWindowTitle(QStringLiteral("Selezione zona postale"));
    auto* layout = new QVBoxLayout(this);
    m_tree = new CZonaPostaleTreeCtrl(this);
    layout->addWidget(m_tree, 1);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnDblclkSelTreeZonaPostale(); });
}

CDlgSelezioneZonaPostale::~CDlgSelezioneZonaPostale() {
    // Blocked before the items go, so that clearing the tree triggers no selection handlers during
    // destruction.
    m_tree->blockSignals(true);
    m_tree->DeleteAllItems();
}

bool CDlgSelezioneZonaPostale::OnEventPreLoad() {
    // The tree grows with the dialog (its layout stretch).
    return true;
}

bool CDlgSelezioneZonaPostale::OnEventLoad() {
    // The sort string has to be set before Init, so that it is already in place when the tree
    // starts to fill.
    m_tree->SetItemSortString(m_strItemSortString);
    m_tree->Init(GetDatabase());
    if (HTREEITEM root = m_tree->topLevelItem(0)) {
        m_tree->setCurrentItem(root);
        root->setExpanded(true);
    }
    return true;
}

bool CDlgSelezioneZonaPostale::OnEventOK() {
    HTREEITEM item = m_tree->GetSelectedItem();
    // With nothing selected the type is 255, which is no postal zone, so both branches reject a
    // null item before it is used below.
    const BYTE type = item ? m_tree->GetItemType(item) : 255;
    if (m_nSelezioneGeografica) {
        if (!item || type == CZonaPostaleTreeCtrl::TypeRoot) {
            AfxMessageBox(QStringLiteral("Selezionare prima una zona geografica o premere Annulla"), MB_ICONEXCLAMATION);
            return false;
        }
    } else if (type != CZonaPostaleTreeCtrl::TypeZonaPostale) {
        AfxMessageBox(QStringLiteral("Selezionare prima una zona postale o premere Annulla"), MB_ICONEXCLAMATION);
        return false;
    }
    m_lId = long(m_tree->GetItemId(item));
    m_nTipoSelezione = type;
    m_strNome = item->text(0);
    return true;
}

// Double click confirms a postal zone only; the other nodes are confirmed with OK, if the switch
// admits them.
void CDlgSelezioneZonaPostale::OnDblclkSelTreeZonaPostale() {
    if (m_tree->GetSelectedItemType() == CZonaPostaleTreeCtrl::TypeZonaPostale)
        OnOK();
}
