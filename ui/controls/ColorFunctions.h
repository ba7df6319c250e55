#pragma once
// Scaling a colour's red, green and blue channels (hot and pressed looks of headers and tabs).
#include "controls/ListViewTypes.h"
#include <QColor>

// The factor is kept within 0..1 (1 for anything not below 1 and for a non-number, 0 for
// anything not above 0); each channel is multiplied by it and truncated.
COLORREF DarkerColor(COLORREF colour, float factor);
// A factor not above 1 counts as 1; each channel is multiplied, truncated and capped at 255.
COLORREF LighterColor(COLORREF colour, float factor);

// The colour of a COLORREF (0x00BBGGRR) and back.
inline QColor ColorFromRef(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF ColorToRef(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}
