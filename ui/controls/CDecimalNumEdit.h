#pragma once
// The number edit of the forms: it holds a Decimal (never a double), always rounded to its
// precision, shows it grouped in thousands with exactly that many decimals while it does
// not have the focus ("1.234,50") and plain for typing while it has it ("1234,50").
// What the user types is read by the one rule for typed numbers (TypedNumber): a text that
// is no number, has more decimals than the edit takes or does not fit is refused whole: the
// edit keeps the text, Refusal() says why in Italian (the data exchange fails with it, and the
// edit shows it when the user moves on), and the value is the one the edit held before the
// typing began, never one read from a part of the text. The parent hears the change notice
// only when the value changed.
#include "controls/CNumericEditBase.h"
#include "dblib/Decimal.h"

class CDecimalNumEdit : public CNumericEditBase {
    Q_OBJECT

public:
    explicit CDecimalNumEdit(QWidget* parent = nullptr);
    ~CDecimalNumEdit() override;

    // Stores the settings, rounds the value to the precision (0-28) and shows it.
    void Init(const Decimal& value, int precision, bool negative);
    void Set_Data(const Decimal& value, int precision, bool negative);
    // Rounds to the precision and shows.
    void Set_Number(const Decimal& value);
    const Decimal& Get_Number() const { return m_value; }
    int Get_Precision() const { return m_decimals; }
    // These two only store.
    void Set_Precision(int precision);
    // The decimals a typed value may have when more than those shown (the list cells: a
    // quantity shown as the cell holds it); Init and Set_Precision set both alike.
    void Set_TypedDecimals(int decimals);
    // Empty while the text is a value the edit takes; else the Italian message that refuses it.
    const QString& Refusal() const { return m_refusal; }
    void Set_NegativeValues(bool negative) { m_negative = negative; }

    // fromWindow: the window text read into the value (typing or display form by the
    // focus), rounded to the precision; otherwise the value formatted into the window.
    void Update(bool fromWindow);

    QString Number_To_Text_WithFocus(const Decimal& value) const;
    Decimal Text_To_Number_WithFocus(const QString& text) const;
    virtual Decimal Text_To_Number_WithoutFocus(const QString& text) const;
    virtual QString Number_To_Text_WithoutFocus(const Decimal& value) const;

protected:
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnTextChange() override;
    void focusOutEvent(QFocusEvent* event) override;
    // Shows the refusal of a text the user left behind; an editor that reports refusals
    // itself does nothing here.
    virtual void ReportRefusal();
    bool ChecksRemainingText() const override { return true; }
    bool TypesFreely() const override { return true; }
    bool AcceptsText(const QString& text) const override;

    // Round3 to the precision; a value whose padding would not fit keeps its scale.
    void roundToPrecision(Decimal& value) const;

    Decimal m_value;
    // The value last shown in the window's own form: what the edit holds while the text
    // typed over it is refused.
    Decimal m_committed;
    QString m_text;
    int m_typedDecimals = 2;
    QString m_refusal;
};
