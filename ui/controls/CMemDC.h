#pragma once
// Flicker-free painting: drawing goes to an off-screen picture of the rectangle, which is
// copied to the target in one piece when the object goes away. On a printer the drawing
// goes straight to the target. Use it in place of the target painter:
//
//     QPainter painter(this);
//     CMemDC dc(&painter, &event->rect());
//     dc->drawText(...);
#include <QImage>
#include <QPainter>
#include <QRect>

class CMemDC {
public:
    // rect: the part of the target covered, in the target's logical coordinates; without
    // one the target's clip rectangle, else its whole device. The rectangle starts filled
    // with the target's background.
    explicit CMemDC(QPainter* dc, const QRect* rect = nullptr);
    // Copies the picture to the target (a plain copy of every pixel of the rectangle).
    ~CMemDC();

    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // The painter to draw with: the off-screen one, or the target itself on a printer.
    QPainter* operator->();
    operator QPainter*();
    QPainter& operator*();

private:
    QPainter* Painter();

    QImage m_bitmap;    // the picture drawn on
    QPainter m_memDC;   // painter over the picture
    QPainter* m_pDC;    // the target
    QRect m_rect;       // the rectangle covered, in the target's logical coordinates
    QRect m_deviceRect; // the same in the target's untransformed coordinates
    bool m_bMemDC;
};
