#pragma once
// The decimal edit of rates: without the focus "%" follows the grouped number ("12,50%").
#include "controls/CDecimalNumEdit.h"

class CDecimalPercentageEdit : public CDecimalNumEdit {
    Q_OBJECT

public:
    explicit CDecimalPercentageEdit(QWidget* parent = nullptr);
    ~CDecimalPercentageEdit() override;

    Decimal Text_To_Number_WithoutFocus(const QString& text) const override;
    QString Number_To_Text_WithoutFocus(const Decimal& value) const override;

protected:
    QString StripMarks(const QString& text) const override;
};
