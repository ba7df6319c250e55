/*
 * Buffers the drawing for a target painter. The constructor works out the device rectangle and
 * opens a second painter over an image with the target's settings; the destructor ends that
 * painter and copies the image back. For a printer no image is made and the accessors hand out the
 * target itself. The target is held by pointer, so it must outlive this object.
 */
#include "controls/CMemDC.h"

#include <QPaintDevice>
#include <QTransform>

namespace {

// The target's clip rectangle in its logical coordinates; its whole device without a clip.
QRect ClipBox(QPainter* dc) {
    if (dc->hasClipping())
        return dc->clipBoundingRect().toAlignedRect();
    const QPaintDevice* device = dc->device();
    if (device == nullptr)
        return {};
    // Without a clip the device size is mapped back to logical units: under a scale of 2, a 200 by
    // 100 device gives 100 by 50. A transform that has no inverse leaves the plain device size.
    bool invertible = false;
    const QTransform toLogical = dc->combinedTransform().inverted(&invertible);
    const QRect whole(0, 0, device->width(), device->height());
    return invertible ? toLogical.mapRect(whole) : whole;
}

} // namespace

CMemDC::CMemDC(QPainter* dc, const QRect* rect)
    : m_pDC(dc), m_rect(rect != nullptr ? *rect : ClipBox(dc)),
      m_bMemDC(dc->device() == nullptr || dc->device()->devType() != QInternal::Printer) {
    if (!m_bMemDC) {
        m_pDC->fillRect(m_rect, m_pDC->background());
        return;
    }
    const QTransform transform = m_pDC->combinedTransform();
    m_deviceRect = transform.mapRect(m_rect);
    const qreal ratio = m_pDC->device() != nullptr ? m_pDC->device()->devicePixelRatioF() : 1.0;
    // An empty rectangle still gets a picture, so that drawing always has somewhere to go.
    const QSize pixels = m_deviceRect.isEmpty() ? QSize(1, 1) : m_deviceRect.size() * ratio;
    m_bitmap = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_bitmap.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels, which would show through a translucent background.
    m_bitmap.fill(Qt::transparent);
    m_memDC.begin(&m_bitmap);
    // The target's coordinates, moved so that the rectangle's corner is the picture's origin.
    m_memDC.setTransform(transform * QTransform::fromTranslate(-m_deviceRect.x(), -m_deviceRect.y()));
    m_memDC.setFont(m_pDC->font());
    m_memDC.setPen(m_pDC->pen());
    m_memDC.setBrush(m_pDC->brush());
    m_memDC.setBackground(m_pDC->background());
    m_memDC.setBackgroundMode(m_pDC->backgroundMode());
    m_memDC.setLayoutDirection(m_pDC->layoutDirection());
    m_memDC.setRenderHints(m_pDC->renderHints());
    m_memDC.fillRect(m_rect, m_pDC->background());
}

CMemDC::~CMemDC() {
    if (!m_bMemDC)
        return;
    m_memDC.end();
    if (m_deviceRect.isEmpty() || !m_pDC->isActive())
        return;
    m_pDC->save();
    // The rectangle is already in device coordinates, so the transform has to go before the copy.
    // Source mode replaces the target's pixels, alpha included, and the save and restore keep
    // these settings from the caller.
    m_pDC->resetTransform();
    m_pDC->setOpacity(1.0);
    m_pDC->setCompositionMode(QPainter::CompositionMode_Source);
    m_pDC->drawImage(m_deviceRect.topLeft(), m_bitmap);
    m_pDC->restore();
}

QPainter* CMemDC::Painter() {
    return m_bMemDC ? &m_memDC : m_pDC;
}

QPainter* CMemDC::operator->() {
    return Painter();
}

CMemDC::operator QPainter*() {
    return Painter();
}

QPainter& CMemDC::operator*() {
    return *Painter();
}
