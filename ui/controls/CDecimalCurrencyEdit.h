#pragma once
// The decimal edit of amounts: without the focus the currency symbol and a blank stand in
// front of the grouped number ("€ 1.234,50", "-€ 1.234,50").
#include "controls/CDecimalNumEdit.h"

class CDecimalCurrencyEdit : public CDecimalNumEdit {
    Q_OBJECT

public:
    explicit CDecimalCurrencyEdit(QWidget* parent = nullptr);
    ~CDecimalCurrencyEdit() override;

    // As CDecimalNumEdit::Init; a non-zero symbol replaces the current one first.
    void Init(const Decimal& value, int precision, bool negative, QChar symbol = QChar());
    QChar Get_Currency_Symbol() const { return m_currencySymbol; }
    // Stores and shows.
    void Set_Currency_Symbol(QChar symbol);

    Decimal Text_To_Number_WithoutFocus(const QString& text) const override;
    QString Number_To_Text_WithoutFocus(const Decimal& value) const override;

protected:
    QString StripMarks(const QString& text) const override;

    QChar m_currencySymbol;
};
