/*
 * Puts a currency mark in front of the number that the base class formats while the edit has no
 * focus, and takes it off again before the base class reads the text. The stored symbol serves
 * both directions, so a change of symbol must be followed by a new display.
 */
#include "controls/CDecimalCurrencyEdit.h"

#include "platform/LocaleService.h"

CDecimalCurrencyEdit::CDecimalCurrencyEdit(QWidget* parent) : CDecimalNumEdit(parent) {
    const QString symbol = CLocaleService::CurrencySymbol(LOCALE_SYSTEM_DEFAULT);
    m_currencySymbol = symbol.isEmpty() ? QChar(u' ') : symbol.at(0);
    // The base constructor's own Update could not reach this class's override, so the zero is
    // formatted again with the symbol.
    Update(false);
}

CDecimalCurrencyEdit::~CDecimalCurrencyEdit() = default;

void CDecimalCurrencyEdit::Init(const Decimal& value, int precision, bool negative, QChar symbol) {
    // Set before the base Init, which ends by formatting the text with it.
    if (!symbol.isNull())
        m_currencySymbol = SymbolFromCharacter(symbol);
    CDecimalNumEdit::Init(value, precision, negative);
}

void CDecimalCurrencyEdit::Set_Currency_Symbol(QChar symbol) {
    m_currencySymbol = SymbolFromCharacter(symbol);
    Update(false);
}

QString CDecimalCurrencyEdit::Number_To_Text_WithoutFocus(const Decimal& value) const {
    QString s = CDecimalNumEdit::Number_To_Text_WithoutFocus(value);
    // The symbol goes after a minus sign: "-5,00" becomes "-€ 5,00". A negative value whose text
    // carries no minus takes it at position 0.
    const int at = value.IsNegative() && s.startsWith(u'-') ? 1 : 0;
    s.insert(at, QString(m_currencySymbol) + u' ');
    return s;
}

Decimal CDecimalCurrencyEdit::Text_To_Number_WithoutFocus(const QString& text) const {
    return CDecimalNumEdit::Text_To_Number_WithoutFocus(StripMarks(text));
}

QString CDecimalCurrencyEdit::StripMarks(const QString& text) const {
    return WithoutCurrency(text, m_currencySymbol);
}
