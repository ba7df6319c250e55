/*
 * Edits a list cell through a drop-down list and builds the text to write back from the cells of
 * the chosen item. Opening the list puts an event filter on its view, closing it gives the focus
 * back, and ReadResult takes text and data word from the current selection.
 */
#include "controls/CDorvoListEditableCtrlComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

CDorvoListEditableCtrlComboBox::CDorvoListEditableCtrlComboBox(QWidget* parent, CDorvoListEditableCtrl* list,
                                                               int row, int column)
    : CDorvoListEditableChild<CExtComboBox>(parent, list, row, column) {}

CDorvoListEditableCtrlComboBox::~CDorvoListEditableCtrlComboBox() = default;

// Empty cells add no blank of their own: the cells "A", "" and "B" give "A B".
QString CDorvoListEditableCtrlComboBox::ResultText(int index) const {
    QString text;
    for (int cell = 0; cell < GetItemCellCount(index); ++cell) {
        const QString part = GetItemText(index, cell);
        if (part.isEmpty())
            continue;
        if (!text.isEmpty())
            text += u' ';
        text += part;
    }
    // An item without text gives an empty string, not a null one, because a null text tells the
    // owner that the edit was cancelled.
    return text.isNull() ? QStringLiteral("") : text;
}

bool CDorvoListEditableCtrlComboBox::ReadResult(QString& text, DWORD& data) {
    const int selected = GetCurSel();
    // With nothing selected, text and data stay untouched.
    if (selected < 0)
        return false;
    text = ResultText(selected);
    data = GetItemData(selected);
    return true;
}

void CDorvoListEditableCtrlComboBox::OnReflectedNotify(int code) {
    CExtComboBox::OnReflectedNotify(code);
    if (code == CBN_DROPDOWN)
        view()->installEventFilter(this);
    if (code == CBN_CLOSEUP)
        ReturnFocus();
}

bool CDorvoListEditableCtrlComboBox::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the dropped list leaves the cell as it was.
    if (watched == view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_cancelled = TRUE;
    return CExtComboBox::eventFilter(watched, event);
}

void CDorvoListEditableCtrlComboBox::ClosePopup() {
    if (view()->isVisible())
        QComboBox::hidePopup();
}
