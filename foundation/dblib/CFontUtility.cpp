#include "dblib/CFontUtility.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

namespace {

// a x b / c with a 64-bit product, rounded half away from zero.
int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const long long num = std::llabs(product);
    const long long den = std::llabs(static_cast<long long>(c));
    const long long q = (num + den / 2) / den;
    return static_cast<int>(negative ? -q : q);
}

} // namespace

CFontUtility::~CFontUtility() = default;

int CFontUtility::ScreenLogPixelsY() {
    if (QGuiApplication::instance() != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const int dpi = qRound(screen->logicalDotsPerInchY());
            if (dpi > 0)
                return dpi;
        }
    }
    return 96;
}

int CFontUtility::GetFontPointSize(int height) {
    return std::abs(MulDiv(height, 72, ScreenLogPixelsY()));
}

int CFontUtility::GetFontHeight(int points) {
    return std::abs(MulDiv(points, ScreenLogPixelsY(), 72));
}

QString CFontUtility::GetFontDescription(const QFont& font) {
    // A font given in pixels is converted like a height; one given in points is taken as it is.
    const int points = font.pointSize() > 0 ? font.pointSize() : GetFontPointSize(font.pixelSize());
    QString text = QStringLiteral("%1, %2").arg(font.family()).arg(points);
    if (font.weight() == QFont::Bold)
        text += QStringLiteral(", Grassetto");
    if (font.italic())
        text += QStringLiteral(", Corsivo");
    return text;
}

QString CFontUtility::GetFontName(const QFont& font) {
    return font.family();
}
