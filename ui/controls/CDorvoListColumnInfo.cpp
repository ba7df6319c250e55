#include "controls/CDorvoListColumnInfo.h"

CDorvoListColumnInfo::CDorvoListColumnInfo(const LVCOLUMN& column) {
    *this = column;
}

CDorvoListColumnInfo& CDorvoListColumnInfo::operator=(const LVCOLUMN& column) {
    static_cast<LVCOLUMN&>(*this) = column;
    m_type = eNone;
    m_editType = eEditNone;
    m_editCallback = nullptr;
    m_fontStyle = 0;
    m_title = column.pszText;
    m_removable = 1;
    m_visible = 1;
    m_filterText.clear();
    return *this;
}
