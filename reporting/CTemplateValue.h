#pragma once
// How the report templates' attribute texts read as values: the grammar leaves every
// attribute as text, and these readers give a number, a flag or a colour from any text.
#include <QColor>
#include <QString>

class CTemplateValue {
public:
    CTemplateValue() = delete;

    // The leading decimal integer (blanks, an optional sign, digits): "12abc" is 12; 0 when
    // there is none; kept within the int range.
    static int Integer(const QString& text);
    // The leading decimal number ("." as separator): "2.5cm" is 2.5; 0 when there is none.
    static double Real(const QString& text);
    // True only for the exact text "yes" ("Yes" is false).
    static bool FlagYes(const QString& text) { return text == QLatin1String("yes"); }
    // False only for the exact text "no" (absent and "No" are true).
    static bool FlagNo(const QString& text) { return text != QLatin1String("no"); }
    // Six hexadecimal digits, two each for red, green and blue; a character that is no
    // hexadecimal digit, or a missing one, counts as 0 ("#FF0000" is 0F, F0, 00).
    static QColor Color(const QString& text);
};
