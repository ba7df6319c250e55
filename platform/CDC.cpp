/*
 * Measures and draws text, lines, fills and pictures in logical units on a Qt paint device. A
 * device is attached first; the first drawing call, or StartDoc, then makes a QPainter through
 * Painter(), unless AttachPainter supplied one. ApplyMapping puts the unit scale into the
 * painter's transformation, while Map and MapRect flip the y axis. Fonts, pens and colours are
 * only stored when selected and reach the painter at the next drawing call, with m_painterFont and
 * m_painterPen remembering what it already has. Wrapping, measuring and drawing share the same
 * font metrics.
 */
#include "platform/CDC.h"

#include "platform/CFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// a × b / c rounded half away from zero, as the Windows MulDiv.
long mulDiv(long a, long b, long c) {
    // Resolution() is 0 while no device is attached and DPtoLP divides by it, so a zero divisor
    // has to give an answer here.
    if (c == 0)
        return 0;
    return std::lround(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c));
}

} // namespace

CDC::CDC() = default;

CDC::~CDC() {
    ReleasePainter();
}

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
    // The painter has to end before its device goes, so this comes ahead of the reset that deletes
    // an owned device. Map mode, pen and colours survive.
    ReleasePainter();
    m_device = nullptr;
    m_owned.reset();
    m_font = nullptr;
    m_printableOffset = QPoint();
    m_physicalSize = QSize();
}

BOOL CDC::CreateScreenDC() {
    double dpi = 96.0;
    // primaryScreen() needs a QGuiApplication; under a plain QCoreApplication, or with none at
    // all, the 96 dpi default stays.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            dpi = screen->logicalDotsPerInchY();
    }
    auto picture = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage keeps its resolution in whole dots per metre: 96 / 0.0254 = 3779.5 becomes 3780,
    // which reads back as 96 dpi.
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
        // A default QSize is invalid, so until SetPhysicalSize is called the sheet counts as being
        // as large as the device itself.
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
    // An unsupported mode is ignored, and the caller still gets the current one back.
    if (mode == MM_TEXT || mode == MM_LOMETRIC)
        m_mapMode = mode;
    if (m_mapMode != previous)
        ApplyMapping();
    return previous;
}

void CDC::DPtoLP(QPoint* point) const {
    if (!point || m_mapMode != MM_LOMETRIC)
        return;
    // An inch is 254 tenths of a millimetre. At 300 dpi the device point (300, 300) becomes (254,
    // -254), the sign change turning y upwards.
    point->setX(static_cast<int>(mulDiv(point->x(), 254, Resolution(false))));
    point->setY(static_cast<int>(-mulDiv(point->y(), 254, Resolution(true))));
}

void CDC::LPtoDP(QPoint* point) const {
    if (!point || m_mapMode != MM_LOMETRIC)
        return;
    // The inverse of DPtoLP, but both round to whole units, so a round trip can lose detail: at
    // 600 dpi pixel 1 is 0.42 units, becomes 0 and comes back as 0.
    point->setX(static_cast<int>(mulDiv(point->x(), Resolution(false), 254)));
    point->setY(static_cast<int>(-mulDiv(point->y(), Resolution(true), 254)));
}

void CDC::DPtoLP(QSize* size) const {
    if (!size || m_mapMode != MM_LOMETRIC)
        return;
    // A size has no direction, so unlike a point its height keeps its sign.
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
    // The font is not owned and must outlive its selection. The painter is not touched here;
    // DrawText and TextOut pick the font up when they draw.
    m_font = font;
    return previous;
}

// ---------------------------------------------------------------------------------------
// Drawing

namespace {

// The context's own font while none is selected.
const QFont& defaultFont() {
    // Built once, at first use. CurrentQFont hands out a reference to it and DrawText compares
    // font addresses, so it needs a lasting object rather than a temporary.
    static const QFont font = [] {
        LOGFONT lf;
        lf.lfHeight = -28;
        lf.lfWeight = FW_NORMAL;
        lf.lfFaceName = QStringLiteral("DejaVu Sans");
        return CFont::MakeQFont(lf);
    }();
    return font;
}

bool isBlank(QChar c) {
    // Only the plain space counts: tabs and no-break spaces offer no place to wrap.
    return c == QLatin1Char(' ');
}

// A line wrapped to the width: its pieces, each marked when it continues the line.
struct Piece {
    QString text;
    bool continuation = false;
};

} // namespace

QSize CDC::GetTextExtent(const QString& text) const {
    const QFontMetricsF fm(CurrentQFont());
    // Fractions round up so that the text fits in the reported size: an advance of 10.2 gives 11.
    return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(text))), static_cast<int>(std::ceil(fm.height())));
}

BOOL CDC::GetTextExtentExPoint(const QString& text, int maxExtent, int* fit, QSize* size) const {
    const QFontMetricsF fm(CurrentQFont());
    if (size)
        *size = QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(text))),
                      static_cast<int>(std::ceil(fm.height())));
    if (fit) {
        // The longest prefix whose width is within the extent.
        qsizetype low = 0;
        // Binary search, relying on a longer prefix not being narrower. With five characters of 10
        // units and an extent of 34, it tries 3 (30, fits), then 4 (40, too wide), and ends at 3.
        // When not even one character fits, the answer is 0.
        qsizetype high = text.size();
        while (low < high) {
            // Rounding up keeps the search moving: with low 3 and high 4 it tries 4, where
            // rounding down would try 3 again for ever.
            const qsizetype mid = (low + high + 1) / 2;
            if (fm.horizontalAdvance(text.left(mid)) <= maxExtent + 1e-6)
                low = mid;
            else
                high = mid - 1;
        }
        *fit = static_cast<int>(low);
    }
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
    if (!metrics)
        return FALSE;
    const QFont& font = CurrentQFont();
    const QFontMetricsF fm(font);
    metrics->tmAscent = std::lround(fm.ascent());
    metrics->tmDescent = std::lround(fm.descent());
    // Summed from the rounded parts so that height is exactly ascent plus descent: 10.4 and 3.4
    // give 10 + 3 = 13, though 13.8 alone would round to 14.
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    // pixelSize() is -1 for a font sized in points; it then counts as 0, and the whole height is
    // reported as leading.
    metrics->tmInternalLeading = std::max<LONG>(0, metrics->tmHeight - std::max(0, font.pixelSize()));
    metrics->tmExternalLeading = std::lround(std::max(0.0, fm.leading()));
    metrics->tmAveCharWidth = std::lround(fm.averageCharWidth());
    metrics->tmMaxCharWidth = std::lround(fm.maxWidth());
    return TRUE;
}

namespace {

// Cuts the text at line feeds, then takes from each line as much as GetTextExtentExPoint says
// fits. The pieces of a line joined together give that line again, blanks included. DrawText and
// BreakLines both use it, so the two agree on where lines break.
std::vector<Piece> breakText(const QString& text, int width, const CDC& dc) {
    std::vector<Piece> pieces;
    QString all = text;
    all.remove(QLatin1Char('\r'));
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            // An empty line would never enter the loop below, so it gets its piece here and keeps
            // its height in the drawn text.
            pieces.push_back({QString(), false});
            continue;
        }
        qsizetype pos = 0;
        bool continuation = false;
        while (pos < line.size()) {
            const QString rest = line.mid(pos);
            int fit = 0;
            dc.GetTextExtentExPoint(rest, width, &fit);
            qsizetype take = 0;
            // This test also keeps rest.at(fit) in the next one inside the string.
            if (fit >= rest.size()) {
                take = rest.size();
            } else if (fit > 0 && isBlank(rest.at(fit))) {
                take = fit; // the blank begins the next piece
            } else {
                // Back to the last blank within what fits (one at the piece's start does not
                // count: breaking there would give an empty piece), else one character short.
                qsizetype blank = -1;
                for (qsizetype i = fit - 1; i > 0; --i) {
                    if (isBlank(rest.at(i))) {
                        blank = i;
                        break;
                    }
                }
                // When six characters of "aaa bbb ccc" fit, the last blank among them is at 3, so
                // "aaa" is taken and " bbb ccc" remains. Without a blank, "abcdefgh" with five
                // fitting yields "abcd". The minimum of 1 makes the loop end even when the width
                // is zero.
                take = blank > 0 ? blank : std::max<qsizetype>(1, fit - 1);
            }
            pieces.push_back({rest.left(take), continuation});
            pos += take;
            continuation = true;
        }
    }
    return pieces;
}

} // namespace

QStringList CDC::BreakLines(const QString& text, int width) const {
    QStringList lines;
    // Continuation pieces keep their leading blanks here, whereas DrawText removes them before
    // drawing.
    for (const Piece& piece : breakText(text, width, *this))
        lines << piece.text;
    return lines;
}

const QFont& CDC::CurrentQFont() const {
    // A selected CFont that has not been created yet counts as none.
    return m_font && m_font->IsCreated() ? m_font->GetQFont() : defaultFont();
}

QPen CDC::SelectPen(const QPen& pen) {
    QPen previous = m_pen;
    m_pen = pen;
    // Marks the painter's pen as unknown, so the next LineTo sets the new one; otherwise it would
    // go on drawing with the old pen.
    m_painterPen = 0;
    return previous;
}

int CDC::SetBkMode(int mode) {
    const int previous = m_bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_bkMode = mode;
    return previous;
}

QColor CDC::SetBkColor(const QColor& color) {
    QColor previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

QColor CDC::SetTextColor(const QColor& color) {
    QColor previous = m_textColor;
    m_textColor = color;
    // Text is drawn with the painter's pen, so a new colour invalidates that pen just as SelectPen
    // does.
    m_painterPen = 0;
    return previous;
}

UINT CDC::SetTextAlign(UINT align) {
    const UINT previous = m_textAlign;
    m_textAlign = align;
    return previous;
}

BOOL CDC::AttachPainter(QPainter* painter) {
    if (m_device || !painter || !painter->isActive())
        return FALSE;
    m_device = painter->device();
    m_painter = painter;
    m_callerPainter = true;
    // Saved before anything is changed, so that the restore() in ReleasePainter gives the caller
    // its own state back.
    painter->save();
    // Read before ApplyMapping alters it. Each later mapping is built from this copy, so changing
    // the map mode repeatedly does not pile up scales.
    m_callerTransform = painter->worldTransform();
    ApplyMapping();
    return TRUE;
}

bool CDC::IsPrinting() const {
    return m_device && m_device->devType() == QInternal::Printer;
}

// Begins drawing on demand. It returns null without a device or when the device refuses to begin,
// and members are set only after success, so a later call can try again.
QPainter* CDC::Painter() {
    if (m_painter)
        return m_painter;
    if (!m_device)
        return nullptr;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_device))
        return nullptr;
    m_ownPainter = std::move(painter);
    m_painter = m_ownPainter.get();
    m_callerTransform = QTransform();
    ApplyMapping();
    return m_painter;
}

int CDC::StartDoc() {
    // The cast rejects a missing or unpaged device, and StartPage's static_cast relies on this
    // check.
    if (m_nJobPages >= 0 || !dynamic_cast<QPagedPaintDevice*>(m_device))
        return -1;
    if (!Painter() || !m_painter->isActive())
        return -1;
    m_nJobPages = 0;
    return 1;
}

int CDC::StartPage() {
    if (m_nJobPages < 0 || !m_painter)
        return -1;
    // Beginning the painter in StartDoc already opened the first sheet, so newPage() is called
    // from the second page on; calling it for the first would leave a blank sheet in front.
    if (m_nJobPages > 0 && !static_cast<QPagedPaintDevice*>(m_device)->newPage())
        return -1;
    ++m_nJobPages;
    return 1;
}

int CDC::EndPage() {
    // Nothing is sent here: a sheet is finished by the newPage() of the next StartPage or by
    // EndDoc. This only tells whether the job can go on.
    return m_nJobPages > 0 && m_painter && m_painter->isActive() ? 1 : -1;
}

int CDC::EndDoc() {
    if (m_nJobPages < 0)
        return -1;
    m_nJobPages = -1;
    if (m_callerPainter || !m_ownPainter)
        return -1;
    // Ending the painter completes the output, so its result is the job's result. With m_painter
    // cleared below, a later drawing call begins a new painter.
    const bool ended = m_ownPainter->end();
    m_ownPainter.reset();
    m_painter = nullptr;
    m_painterFont = nullptr;
    m_painterPen = 0;
    return ended ? 1 : -1;
}

void CDC::ApplyMapping() {
    if (!m_painter)
        return;
    QTransform mapping;
    // At 300 dpi, 254 units span 300 pixels. The y scale stays positive because a negative one
    // would mirror the glyphs; Map changes the sign of the coordinates instead.
    if (m_mapMode == MM_LOMETRIC)
        mapping.scale(Resolution(false) / 254.0, Resolution(true) / 254.0);
    // Qt applies the left factor first: logical units become pixels, then the caller's own
    // transformation acts on them.
    m_painter->setWorldTransform(mapping * m_callerTransform);
    // Lines and fills as the Windows drawing calls make them; text smoothed.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painterFont = nullptr;
    m_painterPen = 0;
}

void CDC::ReleasePainter() {
    if (m_callerPainter) {
        // Pairs with the save() in AttachPainter. The caller's painter is not ended, only handed
        // back.
        if (m_painter)
            m_painter->restore();
        m_callerPainter = false;
        m_device = nullptr; // the device was the caller's painter's
    } else if (m_ownPainter) {
        m_ownPainter->end();
        m_ownPainter.reset();
    }
    m_painter = nullptr;
    m_painterFont = nullptr;
    m_painterPen = 0;
}

QPointF CDC::Map(int x, int y) const {
    return m_mapMode == MM_LOMETRIC ? QPointF(x, -y) : QPointF(x, y);
}

QRectF CDC::MapRect(const CRect& rect) const {
    const QPointF a = Map(rect.left, rect.top);
    const QPointF b = Map(rect.right, rect.bottom);
    // In MM_LOMETRIC a top of -100 and a bottom of -300 become 100 and 300. A rectangle given the
    // other way round would get a negative height, which normalising turns positive.
    return QRectF(a, b).normalized();
}

void CDC::MoveTo(int x, int y) {
    m_position = QPoint(x, y);
}

void CDC::LineTo(int x, int y) {
    QPainter* p = Painter();
    const QPoint from = m_position;
    // The position moves even when nothing can be drawn, so a chain of LineTo calls keeps its
    // corners.
    m_position = QPoint(x, y);
    if (!p)
        return;
    if (m_painterPen != 1) {
        p->setPen(m_pen);
        m_painterPen = 1;
    }
    p->drawLine(Map(from.x(), from.y()), Map(x, y));
}

void CDC::FillSolidRect(const CRect& rect, const QColor& color) {
    if (QPainter* p = Painter())
        p->fillRect(MapRect(rect), color);
}

void CDC::FillSolidRect(const QRectF& rect, const QColor& color) {
    QPainter* p = Painter();
    if (!p)
        return;
    // Map takes whole numbers, so the corners are converted here to keep their fractions. In
    // MM_LOMETRIC a height of 20 from y -100 reaches up to -80, which is 80 to 100 for the
    // painter.
    const QPointF a = m_mapMode == MM_LOMETRIC ? QPointF(rect.left(), -rect.top()) : rect.topLeft();
    const QPointF b = m_mapMode == MM_LOMETRIC ? QPointF(rect.right(), -rect.bottom()) : rect.bottomRight();
    p->fillRect(QRectF(a, b).normalized(), color);
}

void CDC::DrawImage(const CRect& rect, const QImage& image) {
    QPainter* p = Painter();
    if (!p || image.isNull())
        return;
    const bool smooth = IsPrinting();
    // Set on every call, since the hint stays on the painter from one picture to the next.
    p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p->drawImage(MapRect(rect), image);
}

int CDC::DrawText(const QString& text, CRect& rect, UINT format) {
    const QFont& font = CurrentQFont();
    const QFontMetricsF fm(font);
    const double lineHeight = fm.height();
    const QRectF box = MapRect(rect);
    const bool single = (format & DT_SINGLELINE) != 0;

    std::vector<Piece> pieces;
    if (single) {
        pieces.push_back({text, false});
    } else if (format & DT_WORDBREAK) {
        // The rectangle may be given right to left, so the wrapping width is its absolute value.
        pieces = breakText(text, rect.Width() < 0 ? -rect.Width() : rect.Width(), *this);
    } else {
        QString all = text;
        all.remove(QLatin1Char('\r'));
        for (const QString& line : all.split(QLatin1Char('\n')))
            pieces.push_back({line, false});
    }
    // Rounded once for the whole block: three lines of 16.3 give 49, not 3 × 17 = 51.
    const int height = static_cast<int>(std::ceil(lineHeight * static_cast<double>(pieces.size())));
    // Answered before Painter() is called, so measuring alone does not begin drawing on the
    // device.
    if (format & DT_CALCRECT) {
        // Down means smaller y in MM_LOMETRIC: a top of -100 and a height of 49 give a bottom of
        // -149.
        rect.bottom = m_mapMode == MM_LOMETRIC ? rect.top - height : rect.top + height;
        return height;
    }
    QPainter* p = Painter();
    if (!p)
        return height;
    if (m_painterFont != &font) {
        p->setFont(font);
        m_painterFont = &font;
    }
    if (m_painterPen != 2) {
        p->setPen(m_textColor);
        m_painterPen = 2;
    }
    const int horizontal = (format & DT_CENTER)  ? Qt::AlignHCenter
                           : (format & DT_RIGHT) ? Qt::AlignRight
                                                 : Qt::AlignLeft;
    const bool clip = (format & DT_NOCLIP) == 0;
    if (single) {
        const int vertical = (format & DT_VCENTER)  ? Qt::AlignVCenter
                             : (format & DT_BOTTOM) ? Qt::AlignBottom
                                                    : Qt::AlignTop;
        const int flags = horizontal | vertical | Qt::TextSingleLine | (clip ? 0 : Qt::TextDontClip);
        if (m_bkMode == OPAQUE) {
            // The background covers only the area the text takes up, not the whole rectangle, and
            // is cut to the rectangle when the text is clipped.
            const QRectF used = p->boundingRect(box, flags, text);
            p->fillRect(clip ? used.intersected(box) : used, m_bkColor);
        }
        p->drawText(box, flags, text);
        return height;
    }
    p->save();
    // Intersecting keeps a clip the painter already had; replacing it could let text out of the
    // caller's area.
    if (clip)
        p->setClipRect(box, Qt::IntersectClip);
    double top = box.top();
    for (const Piece& piece : pieces) {
        QString line = piece.text;
        if (piece.continuation) {
            // The blank that began a wrapped piece is not drawn.
            qsizetype blanks = 0;
            while (blanks < line.size() && isBlank(line.at(blanks)))
                ++blanks;
            line.remove(0, blanks);
        }
        const QRectF lineBox(box.left(), top, box.width(), lineHeight);
        // The painter's clip already bounds the whole block, so single lines are not clipped again
        // to their own box.
        const int flags = horizontal | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        if (m_bkMode == OPAQUE && !line.isEmpty())
            p->fillRect(p->boundingRect(lineBox, flags, line), m_bkColor);
        p->drawText(lineBox, flags, line);
        top += lineHeight;
    }
    p->restore();
    // restore() puts back the saved state, so font and pen count as unknown and are set afresh by
    // the next call.
    m_painterFont = nullptr;
    m_painterPen = 0;
    return height;
}

BOOL CDC::TextOut(int x, int y, const QString& text) {
    QPainter* p = Painter();
    if (!p)
        return FALSE;
    const QFont& font = CurrentQFont();
    const QFontMetricsF fm(font);
    LOGFONT lf;
    const int escapement = m_font && m_font->GetLogFont(&lf) ? static_cast<int>(lf.lfEscapement) : 0;
    const double width = fm.horizontalAdvance(text);
    double dx = 0;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so all its bits are compared, and before
    // TA_RIGHT; a plain bit test would take centred text for right-aligned.
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (m_textAlign & TA_RIGHT)
        dx = -width;
    double dy = fm.ascent(); // the reference point is the text's top
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8) and has to be tested first. drawText places
    // the baseline, so no shift is needed for it.
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (m_textAlign & TA_BOTTOM)
        dy = -fm.descent();
    p->save();
    // Moving the origin to the reference point first makes the text turn about that point, with dx
    // and dy measured along the turned line.
    p->translate(Map(x, y));
    // The escapement turns counter-clockwise in tenths of a degree; y runs downwards here.
    if (escapement != 0)
        p->rotate(-escapement / 10.0);
    p->setFont(font);
    if (m_bkMode == OPAQUE)
        p->fillRect(QRectF(dx, dy - fm.ascent(), width, fm.height()), m_bkColor);
    p->setPen(m_textColor);
    p->drawText(QPointF(dx, dy), text);
    p->restore();
    m_painterFont = nullptr;
    m_painterPen = 0;
    return TRUE;
}
