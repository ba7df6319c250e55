#pragma once
// The in-place text editor: one line (edit kind 1, scrolling sideways as the user types)
// or five rows that wrap and scroll down (edit kind 2); it writes the typed text.
#include "controls/CDorvoListEditableChildCtrl.h"
#include <QPlainTextEdit>

class CDorvoListEditableCtrlEditBox : public CDorvoListEditableChild<QPlainTextEdit> {
public:
    CDorvoListEditableCtrlEditBox(QWidget* parent, CDorvoListEditableCtrl* list, int row, int column,
                                  bool multiLine, Qt::Alignment alignment);
    ~CDorvoListEditableCtrlEditBox() override;

    bool IsMultiLine() const { return m_multiLine; }
    QString GetText() const { return toPlainText(); }

protected:
    bool ReadResult(QString& text, DWORD& data) override;
    // A single line stays one line: pasted line breaks become blanks.
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool m_multiLine;
};
