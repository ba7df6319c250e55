#pragma once
// The in-place tree combo editor, filled by the owner when the edit begins: it writes the
// chosen node's text and its record's data word (-1 without a record). Closing the tree
// ends the edit; no node chosen, or Escape in the tree, counts as cancelled.
#include "controls/CDorvoListEditableChildCtrl.h"
#include "controls/CExtComboBoxTree.h"

class CDorvoListEditableCtrlComboBoxTree : public CDorvoListEditableChild<CExtComboBoxTree> {
public:
    CDorvoListEditableCtrlComboBoxTree(QWidget* parent, CDorvoListEditableCtrl* list, int row, int column);
    ~CDorvoListEditableCtrlComboBoxTree() override;

protected:
    bool ReadResult(QString& text, DWORD& data) override;
    void ClosePopup() override;
    bool WritesData() const override { return true; }
    void OnReflectedNotify(int code) override;

private:
    bool m_dismissed = false;
};
