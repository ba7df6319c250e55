#pragma once
// The number edit holding a double: the value shown with a fixed number of decimals,
// grouped in thousands while the edit does not have the focus ("1.234.567,89") and plain
// for typing while it has it ("1234567,89"). Formatting and reading follow the Italian
// locale, never the process's own.
#include "controls/CNumericEditBase.h"

class CNumEdit : public CNumericEditBase {
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* parent = nullptr);
    ~CNumEdit() override;

    // Store the settings and rebuild the text(s); Init also shows the text.
    void Init(double value, int decimals, bool negative);
    void Set_Data(double value, int decimals, bool negative);
    // Stores and shows.
    void Set_Number(double value);
    double Get_Number() const { return m_value; }
    // The number text (grouped, without currency or percent sign), read from the window first.
    QString Get_Number_Text();

    // Rebuilds the text from the value and shows it.
    virtual void Update();
    // Reads the window text into the value and rebuilds the text(s).
    virtual void Get_EditCtrl_Text();
    // Shows the text, or the edit's display text when it is empty.
    virtual void Set_EditCtrl_Text(const QString& text);
    // The leading number of the text once the thousands separators are gone ("12,5%" is
    // 12.5); 0 when none.
    virtual double Text_To_Number(const QString& text) const;

protected:
    // The value with the decimals and, when asked, the thousands separators.
    QString Number_To_Text(double value, bool group = true) const;
    // The number text and the texts of derived edits from the value.
    virtual void RebuildTexts();

    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnTextChange() override;
    bool ChecksRemainingText() const override { return false; }

    double m_value = 0.0;
    QString m_text;
};
