#pragma once
// The device context of the Windows drawing calls, over a Qt paint device: a printer, a
// picture, a PDF writer, a widget, or a picture that stands for the screen. It keeps what the
// reports' measuring and drawing need: the device's resolution and printable offset, the
// mapping mode (MM_LOMETRIC: one logical unit is 0.1 mm, y grows upwards, so a point below
// the origin has a negative y), the selected font and pen, the text and background colours,
// and draws through a QPainter on the device: lines, fills, text in a rectangle with the
// DrawText flags, text at a point (aligned, and rotated by the font's escapement), scaled
// pictures.
//
// Text is measured in logical units with the font's own metrics (fonts are sized in logical
// units, without hinting), so that a text measures alike on every device.
#include "platform/CRect.h"
#include "platform/WinTypes.h"
#include <QColor>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QTransform>
#include <memory>

class CFont;
class QFont;
class QImage;
class QPaintDevice;
class QPainter;

constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;

// GetDeviceCaps indexes.
constexpr int HORZSIZE = 4; // width in millimetres
constexpr int VERTSIZE = 6; // height in millimetres
constexpr int HORZRES = 8;  // width in pixels
constexpr int VERTRES = 10; // height in pixels
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// DrawText flags.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_EDITCONTROL = 0x2000;

// TextOut alignment (SetTextAlign).
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// The metrics of the selected font, in logical units.
struct TEXTMETRIC {
    LONG tmHeight = 0; // ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
};

class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // Draws and measures on the device (not owned). FALSE when it already has one.
    BOOL Attach(QPaintDevice* device);
    // The same, the context owning (and deleting) the device.
    BOOL AttachOwned(std::unique_ptr<QPaintDevice> device);
    // Lets go of the device (an owned one is deleted); the context then has none.
    void DeleteDC();
    // A context that measures as the screen does: a picture with the primary screen's
    // resolution (96 dots per inch without a screen).
    BOOL CreateScreenDC();

    QPaintDevice* GetDevice() const { return m_device; }
    bool IsValid() const { return m_device != nullptr; }

    // Where the printable area starts on the sheet, in device pixels (a printer's unprintable
    // border); zero for other devices. The printing code sets it from the printer.
    void SetPrintableOffset(const QPoint& offset) { m_printableOffset = offset; }
    // The device's sheet size in pixels when it is larger than its printable area (printers).
    void SetPhysicalSize(const QSize& size) { m_physicalSize = size; }

    int GetDeviceCaps(int index) const;

    // The previous mode.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    void DPtoLP(QPoint* point) const;
    void LPtoDP(QPoint* point) const;
    void DPtoLP(QSize* size) const;
    void LPtoDP(QSize* size) const;

    // The previously selected font (null for none: the context's own, DejaVu Sans 28 units).
    CFont* SelectObject(CFont* font);
    CFont* GetCurrentFont() const { return m_font; }
    // The previous pen. Widths are logical units; 0 is one device pixel (the default, black).
    QPen SelectPen(const QPen& pen);
    const QPen& GetCurrentPen() const { return m_pen; }

    // Draws through the caller's painter, whose device becomes the context's (the painter's
    // transformation stays beneath the context's mapping). FALSE when it already has a device.
    BOOL AttachPainter(QPainter* painter);
    // Whether the device is a printer (pictures are then scaled smoothly).
    bool IsPrinting() const;
    // Ends drawing: an own painter ends (a picture can then be read), a caller's painter gets
    // its state back. The next drawing call begins again.
    void ReleasePainter();

    // A print job on a paged device (a printer, a PDF writer): StartDoc begins drawing,
    // StartPage opens a sheet (every page after the first a new one), EndPage ends it, EndDoc
    // ends the job. Each answers above 0 on success and 0 or less when the job cannot go on
    // (EndDoc: when the device could not finish it).
    int StartDoc();
    int StartPage();
    int EndPage();
    int EndDoc();

    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    QColor SetBkColor(const QColor& color);
    QColor GetBkColor() const { return m_bkColor; }
    QColor SetTextColor(const QColor& color);
    QColor GetTextColor() const { return m_textColor; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_textAlign; }

    // Lines with the selected pen, from the current position.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Fills the rectangle (either orientation) with the colour; no pen.
    void FillSolidRect(const CRect& rect, const QColor& color);
    // The same with fractional logical coordinates: the rectangle from (x, y) to
    // (x + width, y + height), either orientation.
    void FillSolidRect(const QRectF& rect, const QColor& color);
    // Draws the picture stretched into the rectangle (either orientation); a negative width or
    // height in device terms mirrors nothing: the rectangle is normalised.
    void DrawImage(const CRect& rect, const QImage& image);

    // The text in the rectangle with the selected font and text colour:
    //   DT_SINGLELINE: one line; DT_VCENTER or DT_BOTTOM place it vertically (on single lines
    //     only, as the vertical flags do);
    //   otherwise line feeds break lines, and DT_WORDBREAK wraps them to the width
    //     (BreakLines); the lines run down from the rectangle's top, one text height apart;
    //   DT_LEFT, DT_CENTER, DT_RIGHT align each line;
    //   the text is clipped to the rectangle unless DT_NOCLIP;
    //   DT_CALCRECT draws nothing and sets the rectangle's bottom to hold the lines.
    // Returns the height of the text in logical units.
    int DrawText(const QString& text, CRect& rect, UINT format);
    // The text at the point, aligned by SetTextAlign, turned by the font's escapement.
    BOOL TextOut(int x, int y, const QString& text);

    // Width and height of the text on one line.
    QSize GetTextExtent(const QString& text) const;
    // How many characters of the text fit in the width (`fit`), and the width of the text.
    BOOL GetTextExtentExPoint(const QString& text, int maxExtent, int* fit, QSize* size = nullptr) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    // The lines a text is drawn in when wrapped to the width: the text is cut at each line
    // feed (carriage returns dropped; an empty line stays a line); each line is cut into
    // pieces of the characters that fit, broken after the last blank within them unless the
    // next character is a blank or the end (the blank begins the next piece), else one
    // character short of what fits; every piece holds at least one character.
    QStringList BreakLines(const QString& text, int width) const;

private:
    int Resolution(bool vertical) const;
    QPainter* Painter();
    void ApplyMapping();
    const QFont& CurrentQFont() const;
    // A logical point in the painter's coordinates (y downwards).
    QPointF Map(int x, int y) const;
    // A logical rectangle in the painter's coordinates, normalised.
    QRectF MapRect(const CRect& rect) const;

    QPaintDevice* m_device = nullptr;
    std::unique_ptr<QPaintDevice> m_owned;
    QPoint m_printableOffset;
    QSize m_physicalSize;
    int m_mapMode = MM_TEXT;
    CFont* m_font = nullptr;
    QPen m_pen;
    int m_bkMode = OPAQUE;
    QColor m_bkColor = Qt::white;
    QColor m_textColor = Qt::black;
    UINT m_textAlign = TA_LEFT | TA_TOP;
    QPoint m_position;
    int m_nJobPages = -1; // pages started in the print job; -1 outside a job
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr; // own or the caller's
    bool m_callerPainter = false;
    QTransform m_callerTransform; // the caller's painter's own, beneath the mapping
    // What the painter was last given, so that unchanged state is not set again.
    const QFont* m_painterFont = nullptr;
    int m_painterPen = 0; // 0 unknown, 1 the selected pen, 2 the text colour
};
