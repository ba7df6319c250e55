#include "controls/CDecimalNumEdit.h"

#include "dblib/DecimalException.h"
#include "platform/LocaleService.h"

#include <algorithm>

CDecimalNumEdit::CDecimalNumEdit(QWidget* parent) : CNumericEditBase(parent), m_value(0) {
    // The decimal edits take the separators of the system default locale.
    m_thousandsSeparator = CLocaleService::GroupSeparator(LOCALE_SYSTEM_DEFAULT);
    m_decimalSeparator = CLocaleService::DecimalSeparator(LOCALE_SYSTEM_DEFAULT);
    roundToPrecision(m_value);
    Update(false);
}

CDecimalNumEdit::~CDecimalNumEdit() = default;

void CDecimalNumEdit::roundToPrecision(Decimal& value) const {
    try {
        value.Round3(m_decimals);
    } catch (const DecimalException&) {
        // Only padding with zeros can overflow: the value stays exact with fewer decimals.
    }
}

void CDecimalNumEdit::Init(const Decimal& value, int precision, bool negative) {
    m_decimals = std::clamp(precision, 0, static_cast<int>(DECIMAL_MAX_SCALE));
    m_negative = negative;
    m_value = value;
    roundToPrecision(m_value);
    Update(false);
}

void CDecimalNumEdit::Set_Data(const Decimal& value, int precision, bool negative) {
    Init(value, precision, negative);
}

void CDecimalNumEdit::Set_Number(const Decimal& value) {
    m_value = value;
    roundToPrecision(m_value);
    Update(false);
}

void CDecimalNumEdit::Set_Precision(int precision) {
    m_decimals = std::clamp(precision, 0, static_cast<int>(DECIMAL_MAX_SCALE));
}

void CDecimalNumEdit::Update(bool fromWindow) {
    const bool focus = HasTypingFocus();
    if (fromWindow) {
        m_value = focus ? Text_To_Number_WithFocus(text()) : Text_To_Number_WithoutFocus(text());
        roundToPrecision(m_value);
    } else {
        m_text = focus ? Number_To_Text_WithFocus(m_value) : Number_To_Text_WithoutFocus(m_value);
        setText(m_text);
    }
}

QString CDecimalNumEdit::Number_To_Text_WithFocus(const Decimal& value) const {
    Decimal v = value;
    roundToPrecision(v);
    QString s = v.ToString2(LOCALE_SYSTEM_DEFAULT, false);
    const qsizetype at = s.indexOf(m_decimalSeparator);
    if (at >= 0) {
        const qsizetype decimals = s.size() - at - 1;
        if (decimals < m_decimals)
            s += QString(m_decimals - decimals, u'0');
    } else if (m_decimals >= 1) {
        s += m_decimalSeparator + QString(m_decimals, u'0');
    }
    return s;
}

QString CDecimalNumEdit::Number_To_Text_WithoutFocus(const Decimal& value) const {
    return InsertThousands(Number_To_Text_WithFocus(value));
}

Decimal CDecimalNumEdit::Text_To_Number_WithFocus(const QString& text) const {
    QString s = text;
    s.replace(m_decimalSeparator, u'.');
    if (s == QLatin1String(".") || s == QLatin1String("-") || s == QLatin1String("-."))
        s = QStringLiteral("0");
    Decimal value(0);
    if (!value.FromString(s, LOCALE_INVARIANT))
        value = Decimal(0);
    return value;
}

Decimal CDecimalNumEdit::Text_To_Number_WithoutFocus(const QString& text) const {
    QString s = text;
    s.remove(m_thousandsSeparator);
    return Text_To_Number_WithFocus(s);
}

bool CDecimalNumEdit::AcceptsText(const QString& text) const {
    // A text that would not fit a Decimal would silently read as 0: refused instead.
    QString s = text;
    s.replace(m_decimalSeparator, u'.');
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("-") || s == QLatin1String("-."))
        return true;
    Decimal value;
    return value.FromString(s, LOCALE_INVARIANT);
}

void CDecimalNumEdit::OnSetFocus() {
    if (isReadOnly())
        return;
    Update(false);
    if (!m_mouseFocus)
        selectAll();
}

void CDecimalNumEdit::OnKillFocus() {
    Update(true);
    Update(false);
}

void CDecimalNumEdit::OnTextChange() {
    const Decimal before = m_value;
    Update(true);
    if (m_value != before)
        emit changed();
}
