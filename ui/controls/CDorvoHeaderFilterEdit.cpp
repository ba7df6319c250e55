/*
 * Turns the keys and the focus loss of the filter edit into one single answer to the header.
 * Enter, Tab and Escape only hand the focus back; the focus-out event that follows calls finish(),
 * which reports the text and removes the edit.
 */
#include "controls/CDorvoHeaderFilterEdit.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListColumnInfo.h"

#include <QKeyEvent>

CDorvoHeaderFilterEdit::CDorvoHeaderFilterEdit(CDorvoHeaderCtrl* header, int column)
    : QLineEdit(header), m_header(header), m_column(column) {
    setObjectName(QStringLiteral("filterEdit"));
    setFont(header->font());
    setFrame(true);
}

bool CDorvoHeaderFilterEdit::event(QEvent* event) {
    // Tab ends the edit instead of moving through the dialog's controls.
    if (event->type() == QEvent::KeyPress) {
        // Tab has to be caught here, because QWidget::event uses it to move the focus before
        // keyPressEvent would see it.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (m_header)
                m_header->setFocus(Qt::OtherFocusReason);
            else
                finish();
            return true;
        }
    }
    // Enter, Escape and Delete belong to the edit, not to the dialog around it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            // Accepting the override makes Qt deliver the key to this widget as an ordinary key
            // press instead of triggering a shortcut.
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QLineEdit::event(event);
}

void CDorvoHeaderFilterEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Set before the focus moves, because setFocus runs focusOutEvent, and so finish(), before
        // it returns.
        m_cancelled = true;
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_header)
            m_header->setFocus(Qt::OtherFocusReason);
        if (hasFocus()) // the header could not take it
            finish();
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CDorvoHeaderFilterEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    finish();
}

void CDorvoHeaderFilterEdit::finish() {
    // Losing the focus and hiding can both lead here, so only the first call reports.
    if (m_reported)
        return;
    m_reported = true;
    const QString typed = text();
    if (m_header) {
        const int answer = m_header->OnFilterChange(m_column, m_cancelled ? nullptr : &typed);
        if (answer != 0 && !m_cancelled) {
            if (CDorvoListColumnInfo* info = m_header->GetColumnInfo(m_column))
                info->m_filterText = typed;
            m_header->viewport()->update();
        }
    }
    hide();
    // Deletion waits for the event loop, since this runs inside the edit's own event handlers.
    deleteLater();
}
