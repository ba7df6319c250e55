/*
 * Adds a second text, the grouped number with "%", to the number edit and shows that one whenever
 * the display form is due.
 */
#include "controls/CPercentageEdit.h"

CPercentageEdit::CPercentageEdit(QWidget* parent) : CNumEdit(parent) {
    // The base constructor can only reach its own RebuildTexts and shows the number without "%",
    // so the text is shown again here.
    Update();
}

CPercentageEdit::~CPercentageEdit() = default;

QString CPercentageEdit::Get_Percentage_Text() {
    Get_EditCtrl_Text();
    return m_percentageText;
}

void CPercentageEdit::RebuildTexts() {
    CNumEdit::RebuildTexts();
    m_percentageText = m_text + u'%';
}

void CPercentageEdit::Update() {
    RebuildTexts();
    setText(m_percentageText);
}

void CPercentageEdit::Set_EditCtrl_Text(const QString& text) {
    setText(text.isEmpty() ? m_percentageText : text);
}

QString CPercentageEdit::StripMarks(const QString& text) const {
    QString s = text;
    // The filter would refuse a pasted "%" and with it the whole piece.
    s.remove(u'%');
    return s;
}
