#pragma once
// The in-place number editor: a decimal edit opened on the cell's invariant text (as many
// decimals as the text has after its '.', negative values allowed); it writes the value
// as invariant text, or an empty text for an emptied box of a column that keeps empty
// cells empty (data types 4 and 14).
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListEditableChildCtrl.h"

class CDorvoListEditableCtrlNumlEditBox : public CDorvoListEditableChild<CDecimalNumEdit> {
public:
    CDorvoListEditableCtrlNumlEditBox(QWidget* parent, CDorvoListEditableCtrl* list, int row, int column,
                                      bool keepEmpty);
    ~CDorvoListEditableCtrlNumlEditBox() override;

    bool IsKeepEmpty() const { return m_keepEmpty; }
    // The starting value from the cell's text; an empty cell of a keep-empty column opens empty.
    void InitFromCell(const QString& cellText);

protected:
    bool ReadResult(QString& text, DWORD& data) override;
    void OnSetFocus() override;

private:
    bool m_keepEmpty;
    bool m_openEmpty = false;
};
