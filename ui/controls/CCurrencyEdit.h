#pragma once
// The floating number edit of amounts: the currency symbol and a blank in front of the
// grouped number ("€ 1.234,50", "-€ 1.234,50").
#include "controls/CNumEdit.h"

class CCurrencyEdit : public CNumEdit {
    Q_OBJECT

public:
    explicit CCurrencyEdit(QWidget* parent = nullptr);
    ~CCurrencyEdit() override;

    // A null symbol keeps the current one.
    void Init(double value, int decimals, bool negative, QChar symbol);
    void Set_Data(double value, int decimals, bool negative, QChar symbol);
    QString Get_Currency_Text();
    QChar Get_Currency_Symbol() const { return m_currencySymbol; }
    // Stores and shows.
    void Set_Currency_Symbol(QChar symbol);

    void Update() override;
    void Set_EditCtrl_Text(const QString& text) override;
    double Text_To_Number(const QString& text) const override;

protected:
    void RebuildTexts() override;
    QString StripMarks(const QString& text) const override;

    QString m_currencyText;
    QChar m_currencySymbol;
};
