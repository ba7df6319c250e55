#pragma once
// The columns of a list from a table: a window lists its columns once, in their order, and
// inserts them with one call.
#include <span>

class CDorvoListCtrl;

struct SListColumn {
    const char* title; // UTF-8
    int format;        // LVCFMT_*
    int width;
    int type; // CDorvoListColumnInfo::EType
    bool bold = false;
};

namespace ListColumns {

// Inserts the columns at 0, 1, ... in the table's order, each at its own place in the order.
void Insert(CDorvoListCtrl& list, std::span<const SListColumn> columns);

} // namespace ListColumns
