/*
 * Keeps one opened image for the current path and paints it over the label while showing is
 * switched on. Path and switch are independent, so they can be set in either order, and each
 * schedules a repaint.
 */
#include "controls/CFotoPreview.h"

#include "dblib/CDorvoImageHelper.h"

#include <QImage>
#include <QPainter>

IMPLEMENT_DYNCREATE(CFotoPreview, CObject)

CFotoPreview::CFotoPreview(QWidget* parent) : QLabel(parent) {}

CFotoPreview::~CFotoPreview() {
    CDorvoImageHelper::CloseImage(m_pImage);
}

void CFotoPreview::SetFotoPath(const QString& path) {
    m_strFotoPath = path;
    // Cleared first, so a failed open leaves 0 x 0 instead of the previous picture's size; the
    // path is kept even then.
    m_sizeFoto = QSize(0, 0);
    CDorvoImageHelper::CloseImage(m_pImage);
    m_pImage = CDorvoImageHelper::OpenImage(path);
    if (m_pImage != nullptr)
        m_sizeFoto = m_pImage->size();
    update();
}

void CFotoPreview::SetShowFoto(int show) {
    m_bShowFoto = show;
    update();
}

QString CFotoPreview::GetFotoPath() const {
    return m_strFotoPath;
}

QSize CFotoPreview::GetFotoSize() const {
    return m_sizeFoto;
}

void CFotoPreview::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (m_bShowFoto == 0 || m_pImage == nullptr)
        return;
    QPainter painter(this);
    QSize size;
    CDorvoImageHelper::ShowProportionalImage(&painter, m_pImage, rect(), size, 0.0f);
}
