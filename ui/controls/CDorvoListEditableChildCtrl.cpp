/*
 * Decides when an in-place cell edit ends and reports its outcome to the list at most once. Enter,
 * Tab and Escape push the focus back to the list; the editor's resulting focus loss runs
 * BeginFinish, the control's own handling, then Finish. EndEdit takes that role when the list did
 * not get the focus. The finished and refusing flags keep nested focus changes from ending an edit
 * twice or too early.
 */
#include "controls/CDorvoListEditableChildCtrl.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

CDorvoListEditableChildCtrl::CDorvoListEditableChildCtrl(QWidget* window, CDorvoListEditableCtrl* list,
                                                         int row, int column)
    : m_row(row), m_column(column), m_window(window), m_list(list) {
    if (list)
        window->setFont(list->font());
}

CDorvoListEditableChildCtrl::~CDorvoListEditableChildCtrl() = default;

CDorvoListEditableCtrl* CDorvoListEditableChildCtrl::GetListCtrl() const {
    return m_list;
}

bool CDorvoListEditableChildCtrl::KeepsEdit(QFocusEvent* event) const {
    // The editor's own pop-ups (drop-down list, tree, calendar) are its children.
    auto owned = [this](QWidget* w) {
        for (; w; w = w->parentWidget())
            if (w == m_window)
                return true;
        return false;
    };
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != m_window && owned(focus))
        return true;
    // With no active pop-up, or one outside the editor, this is false and the edit ends.
    return event->reason() == Qt::PopupFocusReason && owned(QApplication::activePopupWidget());
}

namespace {

bool isEditKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CDorvoListEditableChildCtrl::HandleEvent(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isEditKey(static_cast<QKeyEvent*>(event)->key())) {
        // The keys are the editor's, not the dialog's shortcuts.
        event->accept();
        return true;
    }
    // QWidget::event would spend Tab on moving the focus before keyPressEvent saw it, so it is
    // caught here.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return HandleKeyPress(key);
    }
    return false;
}

bool CDorvoListEditableChildCtrl::HandleKeyPress(QKeyEvent* event) {
    if (!isEditKey(event->key()))
        return false;
    if (event->key() == Qt::Key_Escape)
        m_cancelled = TRUE;
    event->accept();
    // Escape skips the refusal check, so an unacceptable value can still be abandoned.
    if (!m_cancelled && RefusesResult())
        return true;
    ReturnFocus();
    return true;
}

void CDorvoListEditableChildCtrl::ReturnFocus() {
    if (m_list)
        m_list->setFocus(Qt::OtherFocusReason);
    // The list could not take the focus (or its window is not active): the edit ends
    // all the same.
    if (!m_list || !m_list->hasFocus())
        EndEdit();
}

void CDorvoListEditableChildCtrl::ShowRefusal(const QString& message) {
    // The message box takes the focus; without the flag, BeginFinish would end the edit behind it.
    m_refusing = true;
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    m_refusing = false;
    if (m_window)
        m_window->setFocus(Qt::OtherFocusReason);
}

void CDorvoListEditableChildCtrl::EndEdit() {
    if (m_finished)
        return;
    m_hasResult = ReadResult(m_text, m_data);
    Finish();
}

bool CDorvoListEditableChildCtrl::BeginFinish(QFocusEvent* event) {
    if (m_finished || m_refusing || KeepsEdit(event))
        return false;
    m_hasResult = ReadResult(m_text, m_data);
    return true;
}

void CDorvoListEditableChildCtrl::Finish() {
    if (m_finished)
        return;
    // Set before the pop-up closes and the list is called, since either may move the focus and
    // re-enter.
    m_finished = true;
    ClosePopup();
    // A missing result is reported like Escape: the list gets a null text pointer.
    const bool cancelled = m_cancelled || !m_hasResult;
    if (m_list)
        m_list->FinishCellEdit(this, cancelled ? nullptr : &m_text, m_data, WritesData());
}
