#include "controls/CDorvoThumbListCtrl2NumlEditBox.h"

#include "controls/CDorvoThumbListCtrl2.h"
#include "dblib/DecimalException.h"
#include "dblib/TypedNumber.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"

#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr long kInvariant = 127;

// Decimals written after the first '.' of an invariant text.
int DecimalsOf(const QString& text) {
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    int n = 0;
    for (qsizetype i = point + 1; i < text.size() && text.at(i).isDigit(); ++i)
        ++n;
    return n;
}

} // namespace

CDorvoThumbListCtrl2NumlEditBox::CDorvoThumbListCtrl2NumlEditBox(CDorvoThumbListCtrl2* list, int item, int subItem,
                                                                 bool keepEmpty)
    : QLineEdit(list->viewport()), m_list(list), m_item(item), m_subItem(subItem), m_keepEmpty(keepEmpty) {
    setObjectName(QStringLiteral("1"));
    setFrame(true);
    setFont(list->font());
    setMaxLength(40);
    // No filter: the text is read whole by the one rule for typed numbers.

    const QString cell = list->GetItemText(item, subItem).trimmed();
    m_precision = DecimalsOf(cell);
    try {
        m_value = Decimal(cell, kInvariant);
        m_value.Round3(m_precision);
    } catch (const DecimalException&) {
        m_value = Decimal(0);
    }
    setText(cell.isEmpty() && keepEmpty ? QString() : m_value.ToString2(LOCALE_SYSTEM, false));
}

CDorvoThumbListCtrl2NumlEditBox::~CDorvoThumbListCtrl2NumlEditBox() = default;

void CDorvoThumbListCtrl2NumlEditBox::Abandon() {
    m_closing = true;
    m_list = nullptr;
}

bool CDorvoThumbListCtrl2NumlEditBox::event(QEvent* event) {
    // Tab and Backtab stay with the box instead of moving the focus along the dialog.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->accept();
            ReturnFocus();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CDorvoThumbListCtrl2NumlEditBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Decimal value; !(m_keepEmpty && text().trimmed().isEmpty()) && !ReadValue(value, &m_refusal)) {
            // Refused: the box stays open on the text, with the message.
            m_holding = true;
            AfxMessageBox(m_refusal, MB_ICONEXCLAMATION);
            m_holding = false;
            setFocus(Qt::OtherFocusReason);
            event->accept();
            return;
        }
        m_confirmed = true;
        event->accept();
        ReturnFocus();
        return;
    case Qt::Key_Escape:
        m_cancelled = true;
        event->accept();
        ReturnFocus();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept(); // the list does not move under the box
        return;
    default:
        break;
    }
    // The numeric keypad's full stop types the decimal separator; the other one groups.
    if (event->text() == QStringLiteral(".") && (event->modifiers() & Qt::KeypadModifier)) {
        insert(QStringLiteral(","));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    event->accept(); // no key goes on to the dialog
}

void CDorvoThumbListCtrl2NumlEditBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
        ReturnFocus();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void CDorvoThumbListCtrl2NumlEditBox::ReturnFocus() {
    if (m_list)
        m_list->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

bool CDorvoThumbListCtrl2NumlEditBox::ReadValue(Decimal& value, QString* message) const {
    // By the one rule for typed numbers; an emptied box is 0.
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        value = Decimal(0);
        return true;
    }
    return TypedNumber(DECIMAL_MAX_SCALE, true).Read(typed, &value, message);
}

void CDorvoThumbListCtrl2NumlEditBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_closing || m_holding)
        return;
    m_closing = true;
    if (!m_cancelled && m_list) {
        if (m_keepEmpty && text().trimmed().isEmpty()) {
            m_list->SetItemText(m_item, m_subItem, QString());
        } else if (Decimal value; ReadValue(value, &m_refusal)) {
            m_value = value;
            m_list->SetItemText(m_item, m_subItem, value.ToString2(kInvariant, false));
        } else {
            // Refused: the cell keeps its value, and the message says why.
            m_confirmed = false;
            QTimer::singleShot(0, [message = m_refusal] { AfxMessageBox(message, MB_ICONEXCLAMATION); });
        }
    }
    // Closed once the focus change is over, as a posted close would.
    QMetaObject::invokeMethod(this, &CDorvoThumbListCtrl2NumlEditBox::Close, Qt::QueuedConnection);
}

void CDorvoThumbListCtrl2NumlEditBox::Close() {
    hide();
    if (m_confirmed && !m_cancelled && m_list)
        m_list->OnButton2Pressed(m_item);
    deleteLater();
}
