/*
 * Adds a currency symbol to the number edit by overriding its text steps: RebuildTexts() derives
 * the shown text from the plain number text, and Text_To_Number() strips the symbol again before
 * the base class parses.
 */
#include "controls/CCurrencyEdit.h"

#include "platform/LocaleService.h"

CCurrencyEdit::CCurrencyEdit(QWidget* parent) : CNumEdit(parent) {
    const QString symbol = CLocaleService::CurrencySymbol(LOCALE_USER_DEFAULT);
    // Just the first character of the locale's symbol is kept, or a blank when it has none.
    m_currencySymbol = symbol.isEmpty() ? QChar(u' ') : symbol.at(0);
    Update();
}

CCurrencyEdit::~CCurrencyEdit() = default;

void CCurrencyEdit::Init(double value, int decimals, bool negative, QChar symbol) {
    Set_Data(value, decimals, negative, symbol);
    Update();
}

void CCurrencyEdit::Set_Data(double value, int decimals, bool negative, QChar symbol) {
    if (!symbol.isNull())
        m_currencySymbol = SymbolFromCharacter(symbol);
    CNumEdit::Set_Data(value, decimals, negative);
}

QString CCurrencyEdit::Get_Currency_Text() {
    Get_EditCtrl_Text();
    return m_currencyText;
}

void CCurrencyEdit::Set_Currency_Symbol(QChar symbol) {
    m_currencySymbol = SymbolFromCharacter(symbol);
    Update();
}

void CCurrencyEdit::RebuildTexts() {
    CNumEdit::RebuildTexts();
    m_currencyText = m_text;
    // The symbol goes after the minus sign: "-1.234,50" becomes "-€ 1.234,50".
    m_currencyText.insert(m_value < 0 ? 1 : 0, QString(m_currencySymbol) + u' ');
}

void CCurrencyEdit::Update() {
    RebuildTexts();
    setText(m_currencyText);
}

void CCurrencyEdit::Set_EditCtrl_Text(const QString& text) {
    // An empty text restores the formatted amount.
    setText(text.isEmpty() ? m_currencyText : text);
}

double CCurrencyEdit::Text_To_Number(const QString& text) const {
    return CNumEdit::Text_To_Number(StripMarks(text));
}

QString CCurrencyEdit::StripMarks(const QString& text) const {
    return WithoutCurrency(text, m_currencySymbol);
}
