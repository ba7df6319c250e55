/*
 * Draws a photo inside a box frame and reports left clicks on it through a callback. SetPhoto
 * stores the state that both the painting and the click test read.
 */
#include "warehouse/classification/CClassificationPhotoFrame.h"

#include "dblib/CDorvoImageHelper.h"

#include <QMouseEvent>
#include <QPainter>

CClassificationPhotoFrame::CClassificationPhotoFrame(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setMinimumSize(160, 160);
}

void CClassificationPhotoFrame::SetPhoto(const QString& path, bool shown) {
    m_strPath = path;
    m_bShown = shown;
    if (shown)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void CClassificationPhotoFrame::paintEvent(QPaintEvent* event) {
    // The base class paints the border first; the image then stays 2 pixels inside it.
    QFrame::paintEvent(event);
    if (!m_bShown || m_strPath.isEmpty())
        return;
    QPainter painter(this);
    QSize size;
    CDorvoImageHelper::ShowProportionalImage(&painter, m_strPath, rect().adjusted(2, 2, -2, -2), size, 0);
}

void CClassificationPhotoFrame::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Qt also delivers the release when the pointer was dragged off the frame, hence the position
    // test. Calling an empty onClick would throw.
    if (event->button() == Qt::LeftButton && m_bShown &&
        rect().adjusted(2, 2, -2, -2).contains(event->position().toPoint()) && onClick)
        onClick();
}
