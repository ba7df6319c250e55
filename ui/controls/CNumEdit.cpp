/*
 * Keeps a double and its grouped text in step with the window. Setting a value formats it and
 * shows the text; a change of the window text runs the other way, through Text_To_Number into
 * m_value and back into m_text. Gaining the focus shows the ungrouped form, losing it reads the
 * window and shows the grouped form again. Update and RebuildTexts are virtual, so a derived edit
 * can show a text of its own.
 */
#include "controls/CNumEdit.h"

#include <QLocale>
#include <algorithm>

CNumEdit::CNumEdit(QWidget* parent) : CNumericEditBase(parent) {
    RebuildTexts();
    setText(m_text);
}

CNumEdit::~CNumEdit() = default;

void CNumEdit::Init(double value, int decimals, bool negative) {
    Set_Data(value, decimals, negative);
    Update();
}

void CNumEdit::Set_Data(double value, int decimals, bool negative) {
    m_value = value;
    m_decimals = std::clamp(decimals, 0, 100);
    m_negative = negative;
    RebuildTexts();
}

void CNumEdit::Set_Number(double value) {
    m_value = value;
    Update();
}

QString CNumEdit::Get_Number_Text() {
    Get_EditCtrl_Text();
    return m_text;
}

void CNumEdit::RebuildTexts() {
    m_text = Number_To_Text(m_value);
}

void CNumEdit::Update() {
    // The text is rebuilt before it is shown, because a changed window text comes back through
    // OnTextChange and is read into m_value. With two decimals, 1.239 is shown as "1,24" and the
    // value then becomes 1.24.
    RebuildTexts();
    setText(m_text);
}

void CNumEdit::Get_EditCtrl_Text() {
    m_value = Text_To_Number(text());
    RebuildTexts();
}

void CNumEdit::Set_EditCtrl_Text(const QString& text) {
    setText(text.isEmpty() ? m_text : text);
}

QString CNumEdit::Number_To_Text(double value, bool group) const {
    QString s = QLocale::c().toString(value, 'f', m_decimals);
    s.replace(u'.', m_decimalSeparator);
    return group ? InsertThousands(s) : s;
}

double CNumEdit::Text_To_Number(const QString& text) const {
    QString s = text;
    // The thousands separators go first, since the digit loop would stop at one: "1.234,5" becomes
    // "1234,5" and is handed on as "1234.5".
    s.remove(m_thousandsSeparator);
    // The C library's reading of the leading number: blanks, a sign, digits, the decimal
    // separator and digits, an exponent; what follows is ignored.
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s.at(i).isSpace())
        ++i;
    QString number;
    if (i < n && (s.at(i) == u'-' || s.at(i) == u'+'))
        number += s.at(i++);
    bool digits = false;
    while (i < n && s.at(i) >= u'0' && s.at(i) <= u'9') {
        number += s.at(i++);
        digits = true;
    }
    if (i < n && s.at(i) == m_decimalSeparator) {
        number += u'.';
        ++i;
        while (i < n && s.at(i) >= u'0' && s.at(i) <= u'9') {
            number += s.at(i++);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (s.at(j) == u'-' || s.at(j) == u'+'))
            exponent += s.at(j++);
        const qsizetype first = j;
        while (j < n && s.at(j) >= u'0' && s.at(j) <= u'9')
            exponent += s.at(j++);
        // An exponent counts only when it has digits, so "12e" reads as 12 while "12e2" reads as
        // 1200.
        if (j > first)
            number += exponent;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0.0;
}

void CNumEdit::OnSetFocus() {
    if (isReadOnly()) {
        Update();
        return;
    }
    setText(Number_To_Text(m_value, false));
    // After a click the selection is left alone, because the mouse handler places the caret.
    if (!m_mouseFocus)
        selectAll();
}

void CNumEdit::OnKillFocus() {
    // The window is read before Update rewrites it: "1234,5" gives 1234.5, shown with two decimals
    // as "1.234,50".
    Get_EditCtrl_Text();
    Update();
}

void CNumEdit::OnTextChange() {
    Get_EditCtrl_Text();
    emit changed();
}
