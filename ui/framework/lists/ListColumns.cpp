/*
 * Turns rows of a static column table into list columns. The span overload of Insert walks the
 * table, and the single-column one builds on Info, then sets the fields that Info leaves at their
 * defaults.
 */
#include "framework/lists/ListColumns.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"

namespace ListColumns {

CDorvoListColumnInfo Info(int column, const QString& title, int format, int width, int type) {
    CDorvoListColumnInfo info;
    // The mask names the fields that count as filled in; one set below without its flag would be
    // ignored, as in the Windows list control.
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
    info.fmt = format;
    info.cx = width;
    info.iSubItem = column;
    info.iOrder = column;
    info.m_title = title;
    info.m_type = CDorvoListColumnInfo::EType(type);
    return info;
}

void Insert(CDorvoListCtrl& list, int column, const SListColumn& description) {
    CDorvoListColumnInfo info =
        Info(column, QString::fromUtf8(description.title), description.format, description.width, description.type);
    info.m_fontStyle = description.bold ? CDorvoListColumnInfo::FontBold : 0;
    info.m_editType = CDorvoListColumnInfo::EEditType(description.editType);
    info.m_visible = description.visible ? 1 : 0;
    info.m_removable = description.removable ? 1 : 0;
    list.InsertColumn(column, info);
}

void Insert(CDorvoListCtrl& list, std::span<const SListColumn> columns) {
    // The index becomes position, subitem and order alike; an empty table inserts nothing.
    for (int c = 0; c < int(columns.size()); ++c)
        Insert(list, c, columns[c]);
}

} // namespace ListColumns
