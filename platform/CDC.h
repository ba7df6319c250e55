#pragma once
// The device context of the Windows drawing calls, over a Qt paint device: a printer, a
// picture, a PDF writer, or a picture that stands for the screen. It keeps what the
// reports' measuring and drawing need: the device's resolution and printable offset, the
// mapping mode (MM_LOMETRIC: one logical unit is 0.1 mm, y grows upwards, so a point below
// the origin has a negative y) and the selected font.
#include "platform/WinTypes.h"
#include <QPoint>
#include <QSize>
#include <memory>

class CFont;
class QPaintDevice;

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

    // The previously selected font (null for none).
    CFont* SelectObject(CFont* font);
    CFont* GetCurrentFont() const { return m_font; }

private:
    int Resolution(bool vertical) const;

    QPaintDevice* m_device = nullptr;
    std::unique_ptr<QPaintDevice> m_owned;
    QPoint m_printableOffset;
    QSize m_physicalSize;
    int m_mapMode = MM_TEXT;
    CFont* m_font = nullptr;
};
