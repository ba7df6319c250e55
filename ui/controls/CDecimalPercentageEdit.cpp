/*
 * Appends a percent sign to the number shown without the focus and removes it before the base
 * class reads the text.
 */
#include "controls/CDecimalPercentageEdit.h"

CDecimalPercentageEdit::CDecimalPercentageEdit(QWidget* parent) : CDecimalNumEdit(parent) {
    // During the base constructor the override below was not yet in force, so the text is
    // formatted again.
    Update(false);
}

CDecimalPercentageEdit::~CDecimalPercentageEdit() = default;

QString CDecimalPercentageEdit::Number_To_Text_WithoutFocus(const Decimal& value) const {
    return CDecimalNumEdit::Number_To_Text_WithoutFocus(value) + u'%';
}

Decimal CDecimalPercentageEdit::Text_To_Number_WithoutFocus(const QString& text) const {
    return CDecimalNumEdit::Text_To_Number_WithoutFocus(StripMarks(text));
}

QString CDecimalPercentageEdit::StripMarks(const QString& text) const {
    QString s = text;
    s.remove(u'%');
    return s;
}
