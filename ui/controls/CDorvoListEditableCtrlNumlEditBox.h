#pragma once
// The in-place number editor: a decimal edit opened on the cell's invariant text (shown with
// as many decimals as the text has, negative values allowed), taking as many typed decimals
// as the column holds; it writes the value as invariant text, or an empty text for an
// emptied box of a column that keeps empty cells empty (data types 4 and 14). A typed text
// the rule for typed numbers refuses is never written: Enter and Tab show the message and
// the box stays open on the text; a focus lost elsewhere leaves the cell as it was and shows
// the message.
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListEditableChildCtrl.h"

class CDorvoListEditableCtrlNumlEditBox : public CDorvoListEditableChild<CDecimalNumEdit> {
public:
    CDorvoListEditableCtrlNumlEditBox(QWidget* parent, CDorvoListEditableCtrl* list, int row, int column,
                                      bool keepEmpty);
    ~CDorvoListEditableCtrlNumlEditBox() override;

    bool IsKeepEmpty() const { return m_keepEmpty; }
    // The starting value from the cell's text; an empty cell of a keep-empty column opens empty.
    void InitFromCell(const QString& cellText, int columnDecimals);

protected:
    bool ReadResult(QString& text, DWORD& data) override;
    bool RefusesResult() override;
    void OnSetFocus() override;
    // The box reports a refused text itself (ReadResult, RefusesResult).
    void ReportRefusal() override {}

private:
    bool m_keepEmpty;
    bool m_openEmpty = false;
};
