/*
 * Translates a Windows font record into a QFont and keeps the two together. CreateFontIndirect
 * stores its own copy of the record and builds the font from it; a filled object refuses a second
 * creation until DeleteObject has emptied it.
 */
#include "platform/CFont.h"

#include "platform/CFontFaceTable.h"

#include <algorithm>
#include <cstdlib>

QFont CFont::MakeQFont(const LOGFONT& logFont) {
    QFont font(CFontFaceTable::Family(logFont.lfFaceName));
    // Heights -120 and 120 both give 120 pixels; 0 leaves Qt's default size.
    if (logFont.lfHeight != 0)
        font.setPixelSize(static_cast<int>(std::min<long>(std::labs(logFont.lfHeight), 0x7FFFFF)));
    // Qt accepts weights from 1 to 1000, so 1200 becomes 1000.
    const LONG weight =
        logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(logFont.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont || m_created)
        return FALSE;
    m_logFont = *logFont;
    m_logFont.lfFaceName.truncate(LF_FACESIZE - 1);
    m_font = MakeQFont(m_logFont);
    m_created = true;
    return TRUE;
}

void CFont::DeleteObject() {
    m_logFont = LOGFONT();
    m_font = QFont();
    m_created = false;
}

BOOL CFont::GetLogFont(LOGFONT* logFont) const {
    if (!logFont || !m_created)
        return FALSE;
    *logFont = m_logFont;
    return TRUE;
}
