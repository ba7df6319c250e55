#pragma once
// The Windows logical font record and font object. A font's height is in the logical units
// of the device context it is drawn on (tenths of a millimetre for the reports' low-metric
// contexts); a negative height is the character height, a positive one the cell height,
// both taken as the pixel size of the Qt font, which the context's drawing scales. The face
// is drawn with its DejaVu family (CFontFaceTable); the record keeps the face as written.
#include "platform/WinTypes.h"
#include <QFont>
#include <QString>

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FF_DONTCARE = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_DONTCARE;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    // At most LF_FACESIZE - 1 characters.
    QString lfFaceName;

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Makes the font from the record; FALSE when the object already holds one.
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    void DeleteObject();
    BOOL GetLogFont(LOGFONT* logFont) const;
    bool IsCreated() const { return m_created; }

    // The Qt font that draws it: DejaVu family, pixel size = |height|, no hinting (so that
    // text measures alike on every device).
    const QFont& GetQFont() const { return m_font; }

    // The Qt font of a record, as CreateFontIndirect makes it.
    static QFont MakeQFont(const LOGFONT& logFont);

private:
    LOGFONT m_logFont;
    QFont m_font;
    bool m_created = false;
};
