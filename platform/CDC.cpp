#include "platform/CDC.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QScreen>
#include <cmath>

namespace {

// a × b / c rounded half away from zero, as the Windows MulDiv.
long mulDiv(long a, long b, long c) {
    if (c == 0)
        return 0;
    return std::lround(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c));
}

} // namespace

CDC::CDC() = default;

CDC::~CDC() = default;

BOOL CDC::Attach(QPaintDevice* device) {
    if (m_device || !device)
        return FALSE;
    m_device = device;
    return TRUE;
}

BOOL CDC::AttachOwned(std::unique_ptr<QPaintDevice> device) {
    if (m_device || !device)
        return FALSE;
    m_owned = std::move(device);
    m_device = m_owned.get();
    return TRUE;
}

void CDC::DeleteDC() {
    m_device = nullptr;
    m_owned.reset();
    m_font = nullptr;
    m_printableOffset = QPoint();
    m_physicalSize = QSize();
}

BOOL CDC::CreateScreenDC() {
    double dpi = 96.0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            dpi = screen->logicalDotsPerInchY();
    }
    auto picture = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    picture->setDotsPerMeterX(dotsPerMeter);
    picture->setDotsPerMeterY(dotsPerMeter);
    return AttachOwned(std::move(picture));
}

int CDC::Resolution(bool vertical) const {
    if (!m_device)
        return 0;
    return vertical ? m_device->logicalDpiY() : m_device->logicalDpiX();
}

int CDC::GetDeviceCaps(int index) const {
    if (!m_device)
        return 0;
    switch (index) {
    case LOGPIXELSX:
        return Resolution(false);
    case LOGPIXELSY:
        return Resolution(true);
    case HORZRES:
        return m_device->width();
    case VERTRES:
        return m_device->height();
    case HORZSIZE:
        return m_device->widthMM();
    case VERTSIZE:
        return m_device->heightMM();
    case PHYSICALWIDTH:
        return m_physicalSize.isValid() ? m_physicalSize.width() : m_device->width();
    case PHYSICALHEIGHT:
        return m_physicalSize.isValid() ? m_physicalSize.height() : m_device->height();
    case PHYSICALOFFSETX:
        return m_printableOffset.x();
    case PHYSICALOFFSETY:
        return m_printableOffset.y();
    default:
        return 0;
    }
}

int CDC::SetMapMode(int mode) {
    const int previous = m_mapMode;
    if (mode == MM_TEXT || mode == MM_LOMETRIC)
        m_mapMode = mode;
    return previous;
}

void CDC::DPtoLP(QPoint* point) const {
    if (!point || m_mapMode != MM_LOMETRIC)
        return;
    point->setX(static_cast<int>(mulDiv(point->x(), 254, Resolution(false))));
    point->setY(static_cast<int>(-mulDiv(point->y(), 254, Resolution(true))));
}

void CDC::LPtoDP(QPoint* point) const {
    if (!point || m_mapMode != MM_LOMETRIC)
        return;
    point->setX(static_cast<int>(mulDiv(point->x(), Resolution(false), 254)));
    point->setY(static_cast<int>(-mulDiv(point->y(), Resolution(true), 254)));
}

void CDC::DPtoLP(QSize* size) const {
    if (!size || m_mapMode != MM_LOMETRIC)
        return;
    size->setWidth(static_cast<int>(mulDiv(size->width(), 254, Resolution(false))));
    size->setHeight(static_cast<int>(mulDiv(size->height(), 254, Resolution(true))));
}

void CDC::LPtoDP(QSize* size) const {
    if (!size || m_mapMode != MM_LOMETRIC)
        return;
    size->setWidth(static_cast<int>(mulDiv(size->width(), Resolution(false), 254)));
    size->setHeight(static_cast<int>(mulDiv(size->height(), Resolution(true), 254)));
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* previous = m_font;
    m_font = font;
    return previous;
}
