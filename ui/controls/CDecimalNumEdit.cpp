#include "controls/CDecimalNumEdit.h"

#include "dblib/DecimalException.h"
#include "dblib/TypedNumber.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"

#include <QFocusEvent>
#include <QTimer>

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
    m_typedDecimals = m_decimals;
    m_negative = negative;
    m_value = value;
    m_refusal.clear();
    roundToPrecision(m_value);
    Update(false);
}

void CDecimalNumEdit::Set_Data(const Decimal& value, int precision, bool negative) {
    Init(value, precision, negative);
}

void CDecimalNumEdit::Set_Number(const Decimal& value) {
    m_value = value;
    m_refusal.clear();
    roundToPrecision(m_value);
    Update(false);
}

void CDecimalNumEdit::Set_Precision(int precision) {
    m_decimals = std::clamp(precision, 0, static_cast<int>(DECIMAL_MAX_SCALE));
    m_typedDecimals = m_decimals;
}

void CDecimalNumEdit::Set_TypedDecimals(int decimals) {
    m_typedDecimals = std::clamp(decimals, 0, static_cast<int>(DECIMAL_MAX_SCALE));
}

void CDecimalNumEdit::Update(bool fromWindow) {
    const bool focus = HasTypingFocus();
    if (fromWindow) {
        // Either form reads by the one rule (grouping is allowed in both); an empty edit is 0.
        const QString typed = StripMarks(text()).trimmed();
        Decimal value(0);
        if (typed.isEmpty() || TypedNumber(m_typedDecimals, m_negative).Read(typed, &value, &m_refusal)) {
            m_refusal.clear();
            // Padded to the decimals shown; never rounded (the rule refused more decimals).
            if (value.scale < m_decimals)
                roundToPrecision(value);
            m_value = value;
        } else {
            // A text that is no number has no value: no caller reads a number made from a
            // part of it.
            m_value = m_committed;
        }
    } else {
        m_refusal.clear();
        m_committed = m_value;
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
    // 0 for a text the rule refuses.
    Decimal value(0);
    TypedNumber(DECIMAL_MAX_SCALE, true).Read(text, &value);
    return value;
}

Decimal CDecimalNumEdit::Text_To_Number_WithoutFocus(const QString& text) const {
    return Text_To_Number_WithFocus(text);
}

bool CDecimalNumEdit::AcceptsText(const QString&) const {
    // Whatever is typed stays as typed; the rule refuses it whole when it is read.
    return true;
}

void CDecimalNumEdit::OnSetFocus() {
    if (isReadOnly())
        return;
    if (m_refusal.isEmpty())
        Update(false);
    if (!m_mouseFocus)
        selectAll();
}

void CDecimalNumEdit::OnKillFocus() {
    Update(true);
    // A refused text stays as the user typed it, to be mended.
    if (m_refusal.isEmpty())
        Update(false);
}

void CDecimalNumEdit::focusOutEvent(QFocusEvent* event) {
    CNumericEditBase::focusOutEvent(event);
    // The user moved on (not a window or pop-up that came in front) from a refused text.
    const Qt::FocusReason reason = event->reason();
    if (m_refusal.isEmpty() || isReadOnly() || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    // Once the focus change is over: a message box inside it would steal the focus midway.
    QTimer::singleShot(0, this, [this] {
        if (!m_refusal.isEmpty() && !hasFocus() && isVisible())
            ReportRefusal();
    });
}

void CDecimalNumEdit::ReportRefusal() {
    AfxMessageBox(m_refusal, MB_ICONEXCLAMATION);
}

void CDecimalNumEdit::OnTextChange() {
    const Decimal before = m_value;
    Update(true);
    if (m_value != before)
        emit changed();
}
