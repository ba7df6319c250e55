/*
 * Scales the red, green and blue of a colour by a factor that is first forced into the range each
 * function allows.
 */
#include "controls/ColorFunctions.h"

#include <algorithm>

COLORREF DarkerColor(COLORREF colour, float factor) {
    if (!(factor < 1.0f))
        return colour; // a factor of 1 (or a non-number) leaves the colour as it is
    if (!(factor > 0.0f))
        factor = 0.0f;
    auto scale = [factor](int c) { return static_cast<int>(static_cast<float>(c) * factor); };
    return RGB(scale(GetRValue(colour)), scale(GetGValue(colour)), scale(GetBValue(colour)));
}

COLORREF LighterColor(COLORREF colour, float factor) {
    // Written as a negation so that a non-number, which fails the comparison, also becomes 1.
    if (!(factor > 1.0f))
        factor = 1.0f;
    auto scale = [factor](int c) { return std::min(255, static_cast<int>(static_cast<float>(c) * factor)); };
    return RGB(scale(GetRValue(colour)), scale(GetGValue(colour)), scale(GetBValue(colour)));
}
