/*
 * Filters what goes into a number field and times its switch between typing and display form. Key
 * presses are checked singly by ValidateChar; clipboard, dropped and composed text goes through
 * PasteText, which runs the same check on a copy of the text before it touches the window. The
 * focus handlers call OnSetFocus and OnKillFocus of the derived class, and a focus gained by mouse
 * is held back until the click has been located in the old text.
 */
#include "controls/CNumericEditBase.h"

#include "platform/LocaleService.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

CNumericEditBase::CNumericEditBase(QWidget* parent) : QLineEdit(parent) {
    m_thousandsSeparator = CLocaleService::GroupSeparator(LOCALE_USER_DEFAULT);
    m_decimalSeparator = CLocaleService::DecimalSeparator(LOCALE_USER_DEFAULT);
    // No context menu (its Paste would pass by the filter).
    setContextMenuPolicy(Qt::NoContextMenu);
    // OnTextChange is pure virtual here, so the text must not be set before the derived
    // constructor runs.
    connect(this, &QLineEdit::textChanged, this, [this] { OnTextChange(); });
}

CNumericEditBase::~CNumericEditBase() = default;

QString CNumericEditBase::StripMarks(const QString& text) const {
    return text;
}

bool CNumericEditBase::AcceptsText(const QString&) const {
    return true;
}

void CNumericEditBase::selection(int* start, int* end) const {
    if (hasSelectedText()) {
        *start = selectionStart();
        *end = selectionEnd();
    } else {
        *start = *end = cursorPosition();
    }
}

bool CNumericEditBase::Validate_Char(QChar& c) const {
    int start = 0;
    int end = 0;
    selection(&start, &end);
    return ValidateChar(c, text(), start, end);
}

bool CNumericEditBase::ValidateChar(QChar& c, const QString& text, int selStart, int selEnd) const {
    if (TypesFreely())
        return true;
    auto acceptable = [this](QChar ch) {
        // Control characters pass, so that backspace gets through; a minus needs m_negative.
        return ch.unicode() < 32 || isDigit(ch) || (ch == u'-' && m_negative);
    };
    if (m_decimals <= 0) {
        if (!acceptable(c))
            return false;
    } else if (c == u'.') {
        // The replacement is written to the caller's character, which is then the one to insert.
        c = m_decimalSeparator;
    } else if (c != m_decimalSeparator && !acceptable(c)) {
        return false;
    }

    const bool remaining = ChecksRemainingText();
    const QString t = remaining ? text.left(selStart) + text.mid(selEnd) : text;
    // On an empty text the position checks are skipped, so a minus or a decimal separator may come
    // first.
    if (t.isEmpty())
        return true;
    if (c == m_decimalSeparator && t.contains(m_decimalSeparator))
        return false;
    if (c == m_decimalSeparator && selStart == 0 && !remaining)
        return false;
    if (c == u'-' && (t.contains(u'-') || selStart != 0))
        return false;
    if (c != u'\b') {
        const int s = static_cast<int>(t.indexOf(m_decimalSeparator));
        if (s >= 0) {
            // With two decimals, "12,34" has its separator at 2 and both decimals typed. A digit
            // is refused at positions 3 and 4 because the decimals are full, and at 5 because it
            // lies beyond them; at 0 to 2 it still goes into the whole part.
            const int decimalsTyped = static_cast<int>(t.size()) - s - 1;
            if (selStart > s + m_decimals)
                return false;
            if (selStart > s && selStart < t.size() && decimalsTyped >= m_decimals)
                return false;
        }
    }
    return true;
}

bool CNumericEditBase::PasteText(const QString& pasted) {
    // Marks and outer blanks are dropped first, since the grouping pattern must match the whole
    // piece.
    QString piece = StripMarks(pasted).trimmed();
    // A number as an Italian user writes it, "1.234" or "1.234,50", is read ungrouped.
    const QString dec = QRegularExpression::escape(QString(m_decimalSeparator));
    const QString thou = QRegularExpression::escape(QString(m_thousandsSeparator));
    const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(%1\\d{3})+(%2\\d*)?$").arg(thou, dec));
    // With "." and "," as separators, "1.234" becomes "1234". "1.5" has no group of three, so its
    // full stop stays and the filter turns it into a decimal separator, giving "1,5".
    if (grouped.match(piece).hasMatch())
        piece.remove(m_thousandsSeparator);

    QString result = text();
    int start = 0;
    int end = 0;
    selection(&start, &end);
    QString inserted;
    bool ok = !piece.isEmpty() && !isReadOnly();
    for (qsizetype i = 0; ok && i < piece.size(); ++i) {
        QChar c = piece.at(i);
        // Control characters are refused here because ValidateChar lets them pass. Each character
        // is checked against the result so far, so a second decimal separator within the piece is
        // caught.
        ok = c.unicode() >= 32 && ValidateChar(c, result, start, end);
        if (ok) {
            result = result.left(start) + c + result.mid(end);
            // The first character replaces the selection; the following ones go in at the caret
            // behind it.
            start = end = start + 1;
            inserted += c;
        }
    }
    if (!ok || !AcceptsText(result)) {
        QApplication::beep();
        return false;
    }
    // The window changes only here, once the whole piece has passed. The text inserted is the
    // filtered one, and it takes the place of the selection.
    insert(inserted);
    return true;
}

QString CNumericEditBase::InsertThousands(QString text) const {
    // A group needs at least four digits before the decimal separator, and a leading minus takes
    // one more place. This keeps "-123" from becoming "-.123".
    const int threshold = text.startsWith(u'-') ? 5 : 4;
    qsizetype p = text.indexOf(m_decimalSeparator);
    if (p < 0)
        p = text.size();
    // Works from right to left, so an insertion never shifts a place still to be visited:
    // "1234567,89" has p at 7, then 4, then 1, and becomes "1.234.567,89".
    while (p >= threshold) {
        p -= 3;
        text.insert(p, m_thousandsSeparator);
    }
    return text;
}

// --- Events ---------------------------------------------------------------------------------

void CNumericEditBase::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys held with Ctrl, Alt or Meta, and delete (127), are not filtered, so shortcuts and
    // editing keys reach QLineEdit.
    const bool character = !typed.isEmpty() && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127 &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character && !isReadOnly()) {
        // One key event can carry several characters; they are accepted or refused together.
        if (typed.size() > 1) {
            PasteText(typed);
            event->accept();
            return;
        }
        QChar c = typed.at(0);
        // The numeric keypad's full stop types the decimal separator.
        if ((event->modifiers() & Qt::KeypadModifier) && (c == u'.' || c == u','))
            c = m_decimalSeparator;
        int start = 0;
        int end = 0;
        selection(&start, &end);
        if (!ValidateChar(c, text(), start, end) || !AcceptsText(text().left(start) + c + text().mid(end))) {
            QApplication::beep();
            event->accept();
            return;
        }
        // The event still carries the typed character, so a copy with the replaced one goes to
        // QLineEdit and its accepted state is passed back.
        if (c != typed.at(0)) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(c),
                               event->isAutoRepeat(), static_cast<quint16>(event->count()));
            QLineEdit::keyPressEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CNumericEditBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept(); // no context menu
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    // The caret goes where the click was in the text the user saw, counted in the
    // characters that stay when the text changes form.
    const QString before = text();
    const int noted = cursorPositionAt(event->position().toPoint());
    m_mouseFocus = true;
    // Brings in the typing form before QLineEdit handles the press. The position above had to be
    // taken first, because it refers to the old text.
    flushSetFocus();
    QLineEdit::mousePressEvent(event);
    if (text().size() != before.size()) {
        int count = 0;
        // In "1.234,50" a click before the 4 is position 4; the full stop is not counted, so the
        // caret goes to 3 in "1234,50".
        for (int i = 0; i < noted && i < before.size(); ++i) {
            const QChar c = before.at(i);
            if (isDigit(c) || c == u'-' || c == m_decimalSeparator)
                ++count;
        }
        setCursorPosition(count);
    }
}

void CNumericEditBase::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button's paste of the selection passes the filter too.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CNumericEditBase::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason) {
        // The click that gave the focus is handled next: the typing form comes with it, so
        // that the caret lands where the user clicked.
        m_mouseFocus = true;
        m_pendingSetFocus = true;
        // The timer covers a mouse focus without a press, such as the one dropEvent sets. The
        // pending flag lets only the first of press and timer act.
        QTimer::singleShot(0, this, [this] { flushSetFocus(); });
        return;
    }
    OnSetFocus();
}

void CNumericEditBase::flushSetFocus() {
    if (!m_pendingSetFocus)
        return;
    m_pendingSetFocus = false;
    if (hasFocus())
        OnSetFocus();
}

void CNumericEditBase::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Cleared so that a timer still waiting does not bring the typing form back after the focus
    // has left.
    m_pendingSetFocus = false;
    m_mouseFocus = false;
    if (!isReadOnly())
        OnKillFocus();
}

void CNumericEditBase::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Moving the caret also clears the selection, so the text goes in at the drop point and
    // replaces nothing.
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (PasteText(event->mimeData()->text())) {
        event->acceptProposedAction();
        setFocus(Qt::MouseFocusReason);
    } else {
        event->ignore();
    }
}

void CNumericEditBase::inputMethodEvent(QInputMethodEvent* event) {
    // Composed text is typed text: it passes the filter; nothing is composed in place.
    if (!event->commitString().isEmpty())
        PasteText(event->commitString());
    event->accept();
}
