/*
 * Shows the sector tree and hands the chosen node back through members. OnEventLoad fills the tree
 * and opens its root; OnEventOK checks the selection against the sector switch and only then
 * copies ID, type and names, which the caller reads once the dialog is confirmed.
 */
#include "partners/tables/CDlgSelezioneSettoreSottosettore.h"

#include "framework/dialogs/ButtonRows.h"
#include "partners/tables/CSettoreTreeCtrl.h"
#include "platform/MessageBox.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSelezioneSettoreSottosettore, CDorvoDialog)

CDlgSelezioneSettoreSottosettore::CDlgSelezioneSettoreSottosettore(QWidget* parent, CDatabase* database)
    : CDorvoDialog(5560, parent, database) {
    setWindowTitle(QStringLiteral("Selezione settore / sottosettore"));
    auto* layout = new QVBoxLayout(this);
    m_tree = new CSettoreTreeCtrl(this);
    layout->addWidget(m_tree, 1);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnDblclkSelTreeSettore(); });
}

CDlgSelezioneSettoreSottosettore::~CDlgSelezioneSettoreSottosettore() {
    OnDestroy();
}

void CDlgSelezioneSettoreSottosettore::OnDestroy() {
    // Signals are blocked first, so that removing the items does not report selection changes to
    // handlers while the dialog is being torn down.
    m_tree->blockSignals(true);
    m_tree->DeleteAllItems();
}

bool CDlgSelezioneSettoreSottosettore::OnEventPreLoad() {
    // The tree grows with the dialog (its layout stretch).
    return true;
}

bool CDlgSelezioneSettoreSottosettore::OnEventLoad() {
    m_tree->Init(GetDatabase());
    if (HTREEITEM root = m_tree->topLevelItem(0)) {
        m_tree->setCurrentItem(root); // loads every sector and subsector
        root->setExpanded(true);
    }
    return true;
}

bool CDlgSelezioneSettoreSottosettore::OnEventOK() {
    HTREEITEM item = m_tree->GetSelectedItem();
    // 255 stands for no selection. It matches no node type, so the subsector test below also turns
    // away a null item, and item can be used freely after the checks.
    const BYTE type = item ? m_tree->GetItemType(item) : 255;
    if (m_nSelezioneSettore) {
        if (!item || type == CSettoreTreeCtrl::TypeRoot) {
            AfxMessageBox(QStringLiteral("Selezionare prima un settore/sottosettore o premere Annulla"),
                          MB_ICONEXCLAMATION);
            return false;
        }
    } else if (type != CSettoreTreeCtrl::TypeSottosettore) {
        AfxMessageBox(QStringLiteral("Selezionare prima un sottosettore o premere Annulla"),
                      MB_ICONEXCLAMATION);
        return false;
    }
    m_lId = long(m_tree->GetItemId(item));
    m_nTipoSelezione = type;
    // Both names are emptied first, so that choosing a sector leaves no subsector name from an
    // earlier choice.
    m_strNomeSettore.clear();
    m_strNomeSottosettore.clear();
    if (type == CSettoreTreeCtrl::TypeSettore) {
        m_strNomeSettore = item->text(0);
    } else if (type == CSettoreTreeCtrl::TypeSottosettore) {
        m_strNomeSottosettore = item->text(0);
        if (item->parent())
            m_strNomeSettore = item->parent()->text(0);
    }
    return true;
}

// Only a subsector confirms on double click. A sector needs the OK button even when the switch
// allows it, which leaves double click free for opening and closing branches.
void CDlgSelezioneSettoreSottosettore::OnDblclkSelTreeSettore() {
    if (m_tree->GetSelectedItemType() == CSettoreTreeCtrl::TypeSottosettore)
        OnOK();
}
