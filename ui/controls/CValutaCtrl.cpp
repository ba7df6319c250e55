/*
 * Shows a whole amount with the currency mark and grouped digits while the field is idle, and the
 * bare digits while it is being edited. Group and Ungroup convert between the two forms; the focus
 * events and the window text functions are built on them. A text change also refreshes m_string
 * with the ungrouped text.
 */
#include "controls/CValutaCtrl.h"

#include <QFocusEvent>
#include <algorithm>
#include <cstring>

namespace {

constexpr QChar kMark(0x00A3); // the currency mark, "£"

} // namespace

CValutaCtrl::CValutaCtrl(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_string = Ungroup(text); });
}

CValutaCtrl::~CValutaCtrl() = default;

QString CValutaCtrl::Group(const QString& text) {
    // Ungrouping first makes the call repeatable: "£ 1.234" comes out as it went in. An empty text
    // becomes "£ 0".
    const QString plain = Ungroup(text);
    if (plain.isEmpty())
        return QString(kMark) + QStringLiteral(" 0");
    // A "." before every group of three counted from the right; a leading sign stays in
    // front of the digits.
    const qsizetype sign = plain.startsWith(u'-') ? 1 : 0;
    QString grouped = plain.left(sign);
    const qsizetype digits = plain.size() - sign;
    for (qsizetype i = 0; i < digits; ++i) {
        // For "-1234567" the seven digits get a "." before the second and the fifth, giving "£
        // -1.234.567". The test on i keeps six digits from starting with one.
        if (i > 0 && (digits - i) % 3 == 0)
            grouped += u'.';
        grouped += plain.at(sign + i);
    }
    return QString(kMark) + u' ' + grouped;
}

QString CValutaCtrl::Ungroup(const QString& text) {
    QString plain = text;
    // Full stops are taken as grouping, so the text has no decimal part in this form.
    plain.remove(u' ');
    plain.remove(u'.');
    plain.remove(kMark);
    return plain;
}

void CValutaCtrl::SetWindowText(const QString& text) {
    setText(Group(text));
}

void CValutaCtrl::GetWindowText(QString& text) const {
    text = Ungroup(this->text());
}

int CValutaCtrl::GetWindowText(char* buffer, int size) const {
    if (!buffer || size <= 0)
        return 0;
    const QByteArray bytes = Ungroup(text()).toLocal8Bit();
    // One byte is kept for the terminator, so a size of 5 holds at most four bytes; the count
    // returned leaves the terminator out.
    int n = static_cast<int>(std::min<qsizetype>(bytes.size(), size - 1));
    // A cut never splits a character.
    while (n > 0 && n < bytes.size() && (static_cast<unsigned char>(bytes.at(n)) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

void CValutaCtrl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!isReadOnly())
        setText(Ungroup(text()));
}

void CValutaCtrl::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A field left empty therefore shows "£ 0", and "0" when it is next entered.
    if (!isReadOnly())
        setText(Group(text()));
}
