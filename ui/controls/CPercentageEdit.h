#pragma once
// The floating number edit of rates: "%" right after the grouped number ("12,50%").
#include "controls/CNumEdit.h"

class CPercentageEdit : public CNumEdit {
    Q_OBJECT

public:
    explicit CPercentageEdit(QWidget* parent = nullptr);
    ~CPercentageEdit() override;

    QString Get_Percentage_Text();

    void Update() override;
    void Set_EditCtrl_Text(const QString& text) override;

protected:
    void RebuildTexts() override;
    QString StripMarks(const QString& text) const override;

    QString m_percentageText;
};
