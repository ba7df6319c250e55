/*
 * Edits the text of a cell in a plain text box that the constructor sets up either for one line or
 * for several. ReadResult hands back the whole text, and pasted text passes through
 * insertFromMimeData on its way in.
 */
#include "controls/CDorvoListEditableCtrlEditBox.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextOption>

CDorvoListEditableCtrlEditBox::CDorvoListEditableCtrlEditBox(QWidget* parent, CDorvoListEditableCtrl* list,
                                                             int row, int column, bool multiLine,
                                                             Qt::Alignment alignment)
    : CDorvoListEditableChild<QPlainTextEdit>(parent, list, row, column), m_multiLine(multiLine) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Tab moves the focus on instead of putting a tab character into the cell's text.
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    if (multiLine) {
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        option.setWrapMode(QTextOption::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The option changed above is a copy, so alignment and wrap mode take effect only once it is
    // set back.
    document()->setDefaultTextOption(option);
}

CDorvoListEditableCtrlEditBox::~CDorvoListEditableCtrlEditBox() = default;

bool CDorvoListEditableCtrlEditBox::ReadResult(QString& text, DWORD& data) {
    text = toPlainText();
    // An emptied box is a result too; a null text would tell the owner of a cancelled edit.
    if (text.isNull())
        text = QStringLiteral("");
    data = 0;
    return true;
}

void CDorvoListEditableCtrlEditBox::insertFromMimeData(const QMimeData* source) {
    if (m_multiLine || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    // A run of line breaks becomes a single blank: "a", two line breaks and "b" give "a b".
    text.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    insertPlainText(text);
}
