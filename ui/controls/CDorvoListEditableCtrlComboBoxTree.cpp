#include "controls/CDorvoListEditableCtrlComboBoxTree.h"

CDorvoListEditableCtrlComboBoxTree::CDorvoListEditableCtrlComboBoxTree(QWidget* parent,
                                                                       CDorvoListEditableCtrl* list, int row,
                                                                       int column)
    : CDorvoListEditableChild<CExtComboBoxTree>(parent, list, row, column) {}

CDorvoListEditableCtrlComboBoxTree::~CDorvoListEditableCtrlComboBoxTree() = default;

bool CDorvoListEditableCtrlComboBoxTree::ReadResult(QString& text, DWORD& data) {
    const int item = GetCurSel();
    if (item == CB_ERR)
        return false;
    GetLBText(item, text);
    if (text.isNull())
        text = QStringLiteral("");
    data = GetItemData(item);
    return true;
}

void CDorvoListEditableCtrlComboBoxTree::OnReflectedNotify(int code) {
    CExtComboBoxTree::OnReflectedNotify(code);
    // Escape in the tree ends the choice with a cancel (a click on a node's expand button
    // too, but the tree stays open then and a later choice counts).
    if (code == CBN_SELENDCANCEL)
        m_dismissed = true;
    else if (code == CBN_SELENDOK)
        m_dismissed = false;
    if (code == CBN_CLOSEUP) {
        if (m_dismissed)
            m_cancelled = TRUE;
        ReturnFocus();
    }
}

void CDorvoListEditableCtrlComboBoxTree::ClosePopup() {
    GetTreeCtrl().Close();
}
