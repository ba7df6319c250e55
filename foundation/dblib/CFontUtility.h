#pragma once
// Font heights and point sizes at the screen's vertical resolution, and the Italian
// description of a font ("Arial, 10, Grassetto, Corsivo").
#include <QString>

class QFont;

class CFontUtility {
public:
    virtual ~CFontUtility();

    // |height| x 72 / (logical pixels per inch), rounded to the nearest.
    static int GetFontPointSize(int height);
    // |points| x (logical pixels per inch) / 72, rounded to the nearest.
    static int GetFontHeight(int points);
    // "%s, %d" of face and point size, then ", Grassetto" for a bold weight (exactly 700)
    // and ", Corsivo" for an italic font.
    static QString GetFontDescription(const QFont& font);
    static QString GetFontName(const QFont& font);

protected:
    CFontUtility() = default;

private:
    // Logical pixels per inch of the screen, vertically (96 without a screen).
    static int ScreenLogPixelsY();
};
