/*
 * Fills a column descriptor from a plain list-view record and works out how many decimals its
 * numbers may have.
 */
#include "controls/CDorvoListColumnInfo.h"

CDorvoListColumnInfo::CDorvoListColumnInfo(const LVCOLUMN& column) {
    *this = column;
}

CDorvoListColumnInfo& CDorvoListColumnInfo::operator=(const LVCOLUMN& column) {
    // The cast assigns the record part alone; without it this operator would call itself.
    static_cast<LVCOLUMN&>(*this) = column;
    m_type = eNone;
    m_editType = eEditNone;
    m_editCallback = nullptr;
    m_fontStyle = 0;
    m_decimals = -1;
    m_keepEmpty = false;
    m_title = column.pszText;
    m_removable = 1;
    m_visible = 1;
    m_filterText.clear();
    return *this;
}

int CDorvoListColumnInfo::TypedDecimals() const {
    // Zero is a choice too; only a negative value falls back to the type.
    if (m_decimals >= 0)
        return m_decimals;
    switch (m_type) {
    case eInteger:
    case eLire:
        return 0;
    case eEuro:
    case eCurrency:
    case ePercent:
        return 2;
    default:
        return 28; // any a Decimal holds
    }
}
