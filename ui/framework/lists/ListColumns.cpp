#include "framework/lists/ListColumns.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"

namespace ListColumns {

void Insert(CDorvoListCtrl& list, std::span<const SListColumn> columns) {
    for (int c = 0; c < int(columns.size()); ++c) {
        CDorvoListColumnInfo info;
        info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
        info.fmt = columns[c].format;
        info.cx = columns[c].width;
        info.iSubItem = c;
        info.iOrder = c;
        info.m_title = QString::fromUtf8(columns[c].title);
        info.m_type = CDorvoListColumnInfo::EType(columns[c].type);
        info.m_fontStyle = columns[c].bold ? CDorvoListColumnInfo::FontBold : 0;
        list.InsertColumn(c, info);
    }
}

} // namespace ListColumns
