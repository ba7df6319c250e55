/*
 * Shows one image file in a fixed area. SetPhoto loads it and schedules the repaint, and IsDrawn
 * decides both cursor and painting.
 */
#include "manager/catalogues/CFotoCatalogo.h"

#include <QMouseEvent>
#include <QPainter>

CFotoCatalogo::CFotoCatalogo(QWidget* parent) : QWidget(parent) {
    setFixedSize(160, 120);
}

void CFotoCatalogo::SetPhoto(const QString& path, bool shown) {
    // The same path is read again only if its earlier load gave no image.
    if (path != m_strPath || m_image.isNull() != path.isEmpty()) {
        m_strPath = path;
        m_image = path.isEmpty() ? QImage() : QImage(path);
    }
    m_bShown = shown;
    setCursor(IsDrawn() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void CFotoCatalogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!IsDrawn())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), m_image);
}

void CFotoCatalogo::mouseReleaseEvent(QMouseEvent* event) {
    // The click is reported even when no image is drawn.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
    QWidget::mouseReleaseEvent(event);
}
