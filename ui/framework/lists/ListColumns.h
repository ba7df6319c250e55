#pragma once
// The columns of a list from a table: a window lists its columns once, in their order, and
// inserts them with one call.
#include <span>

class CDorvoListColumnInfo;
class CDorvoListCtrl;
class QString;

struct SListColumn {
    const char* title; // UTF-8
    int format;        // LVCFMT_*
    int width;
    int type; // CDorvoListColumnInfo::EType
    bool bold = false;
    int editType = 0; // CDorvoListColumnInfo::EEditType (editable lists)
    bool visible = true;
    bool removable = true;
};

namespace ListColumns {

// The description of the list's column `column`, at its own place in the order: shown,
// removable, not edited in place, in the list's plain font.
CDorvoListColumnInfo Info(int column, const QString& title, int format, int width, int type);
// Inserts one column at `column`.
void Insert(CDorvoListCtrl& list, int column, const SListColumn& description);
// Inserts the columns at 0, 1, ... in the table's order, each at its own place in the order.
void Insert(CDorvoListCtrl& list, std::span<const SListColumn> columns);

} // namespace ListColumns
