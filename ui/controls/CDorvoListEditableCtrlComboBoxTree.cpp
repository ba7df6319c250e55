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
    if (code == CBN_CLOSEUP)
        ReturnFocus();
}

void CDorvoListEditableCtrlComboBoxTree::ClosePopup() {
    GetTreeCtrl().Close();
}
