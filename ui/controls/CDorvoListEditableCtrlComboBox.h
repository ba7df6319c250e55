#pragma once
// The in-place combo editor, filled by the owner when the edit begins: it writes the
// chosen item's non-empty cells joined by one blank, and the item's data word. Closing
// its drop-down list ends the edit; no item chosen, or Escape in the list, counts as
// cancelled.
#include "controls/CDorvoListEditableChildCtrl.h"
#include "controls/CExtComboBox.h"

class CDorvoListEditableCtrlComboBox : public CDorvoListEditableChild<CExtComboBox> {
public:
    CDorvoListEditableCtrlComboBox(QWidget* parent, CDorvoListEditableCtrl* list, int row, int column);
    ~CDorvoListEditableCtrlComboBox() override;

    // The text the editor writes for an item.
    QString ResultText(int index) const;

protected:
    bool ReadResult(QString& text, DWORD& data) override;
    void ClosePopup() override;
    bool WritesData() const override { return true; }
    void OnReflectedNotify(int code) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
