/*
 * Cuts bitmap strips into equal images whose mask colour becomes transparent, and tints an image
 * with a colour.
 */
#include "controls/ImageStrip.h"

#include "dblib/CDorvoImageHelper.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

QList<QPixmap> SplitImageStrip(const QPixmap& strip, int width, int height, COLORREF mask) {
    QList<QPixmap> images;
    if (strip.isNull() || width <= 0 || height <= 0)
        return images;
    const QColor maskColour(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    // A remainder narrower than one image is dropped: a strip of 50 pixels cut at 16 gives three
    // images and loses 2 pixels.
    for (int x = 0; x + width <= strip.width(); x += width) {
        QPixmap piece(width, height);
        piece.fill(Qt::transparent);
        QPixmap part = strip.copy(x, 0, width, std::min(height, strip.height()));
        part.setMask(part.createMaskFromColor(maskColour, Qt::MaskInColor));
        QPainter painter(&piece);
        painter.drawPixmap(0, 0, part);
        painter.end();
        images.append(piece);
    }
    return images;
}

QList<QPixmap> LoadImageStrip(UINT bitmapId, int width, int height, COLORREF mask) {
    const QPixmap strip(CDorvoImageHelper::ResourcePath(QString::number(bitmapId), QStringLiteral("RT_BITMAP")));
    return SplitImageStrip(strip, width, height, mask);
}

QPixmap BlendImage50(const QPixmap& image, const QColor& colour) {
    QPixmap blended = image;
    QPainter painter(&blended);
    // SourceAtop keeps the alpha of the image, so transparent pixels stay transparent and only the
    // visible ones take half of the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(0.5);
    painter.fillRect(blended.rect(), colour);
    return blended;
}
