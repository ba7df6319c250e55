/*
 * Draws a push button from a strip of four equally wide images, one for each state. LoadBitmap
 * maps the strip's standard button colours to the current palette and cuts it up; paintEvent picks
 * an image by state. A list of exactly four images marks the button as loaded, and without it the
 * ordinary push button is drawn.
 */
#include "controls/CMappedBitmapButton.h"

#include "dblib/CDorvoImageHelper.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>

IMPLEMENT_DYNCREATE(CMappedBitmapButton, CObject)

namespace {

// The bitmap with the standard button colours replaced by the palette's.
QImage MapButtonColours(const QImage& bitmap, const QPalette& palette) {
    // With 32 bits a pixel can be compared directly as a QRgb. qRgb sets full opacity, so pixels
    // that are partly transparent keep their colour.
    QImage mapped = bitmap.convertToFormat(QImage::Format_ARGB32);
    const struct {
        QRgb from;
        QRgb to;
    } map[] = {
        {qRgb(0, 0, 0), palette.color(QPalette::ButtonText).rgb()},
        {qRgb(128, 128, 128), palette.color(QPalette::Dark).rgb()},
        {qRgb(192, 192, 192), palette.color(QPalette::Button).rgb()},
        {qRgb(255, 255, 255), palette.color(QPalette::Light).rgb()},
    };
    for (int y = 0; y < mapped.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mapped.scanLine(y));
        for (int x = 0; x < mapped.width(); ++x) {
            for (const auto& m : map) {
                if (line[x] == m.from) {
                    line[x] = m.to;
                    // Stops at the first match, so a replaced colour is not mapped again: black
                    // turned into a white button text would otherwise go on to become the light
                    // colour.
                    break;
                }
            }
        }
    }
    return mapped;
}

} // namespace

CMappedBitmapButton::CMappedBitmapButton(QWidget* parent) : QPushButton(parent) {}

CMappedBitmapButton::~CMappedBitmapButton() = default;

BOOL CMappedBitmapButton::LoadBitmap(UINT id) {
    // Emptied first, so a failed load falls back to the ordinary button instead of keeping old
    // images.
    m_imageList.clear();
    m_nBitmapID = id;
    const QImage bitmap(CDorvoImageHelper::ResourcePath(QString::number(id), QStringLiteral("RT_BITMAP")));
    if (bitmap.isNull())
        return FALSE;
    // A strip 70 pixels wide gives four images of 17, and the last 2 pixels are dropped; below 4
    // pixels there is no image.
    const int width = bitmap.width() / 4;
    if (width < 1)
        return FALSE;
    const QImage mapped = MapButtonColours(bitmap, palette());
    for (int i = 0; i < 4; ++i)
        m_imageList.push_back(mapped.copy(i * width, 0, width, mapped.height()));
    update();
    return TRUE;
}

BOOL CMappedBitmapButton::AutoLoad(UINT id, QWidget* parent, UINT bitmapId) {
    if (parent == nullptr)
        return FALSE;
    setParent(parent);
    setObjectName(QString::number(id));
    // setParent hides a widget, so it must be shown again afterwards.
    show();
    if (!LoadBitmap(bitmapId))
        return FALSE;
    SizeToContent();
    return TRUE;
}

void CMappedBitmapButton::SizeToContent() {
    if (!m_imageList.empty())
        resize(m_imageList.front().size());
}

void CMappedBitmapButton::paintEvent(QPaintEvent* event) {
    if (m_imageList.size() != 4) {
        QPushButton::paintEvent(event);
        return;
    }
    // The order sets the priority: pressed goes before focused, and focused before disabled. The
    // value is also the index into the strip's images.
    EImage state = Normal;
    if (isDown())
        state = Pressed;
    else if (hasFocus())
        state = Focused;
    else if (!isEnabled())
        state = Disabled;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_imageList[state]);
}

void CMappedBitmapButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The images already carry the old palette's colours, so the strip is loaded afresh from
        // its resource.
        if (m_imageList.size() == 4)
            LoadBitmap(m_nBitmapID);
        update();
    }
}
