#pragma once
// The image lists of the controls: a bitmap strip cut into equally wide images, with the
// mask colour made transparent (RGB(0, 128, 128), the colour the system's bitmaps use).
#include "controls/ListViewTypes.h"
#include <QList>
#include <QPixmap>

constexpr COLORREF kImageMaskColour = RGB(0, 128, 128);

// The images of `width` x `height` pixels, left to right; a strip narrower than one image,
// or an empty size, gives none. A strip lower than `height` leaves the rest transparent.
QList<QPixmap> SplitImageStrip(const QPixmap& strip, int width, int height, COLORREF mask = kImageMaskColour);
// The strip of the bitmap resource `bitmapId` (CDorvoImageHelper::ResourcePath(id, "RT_BITMAP")),
// cut the same way; none when there is no such resource.
QList<QPixmap> LoadImageStrip(UINT bitmapId, int width, int height, COLORREF mask = kImageMaskColour);
// The image with its opaque pixels blended half and half with the colour (a selected look).
QPixmap BlendImage50(const QPixmap& image, const QColor& colour);
