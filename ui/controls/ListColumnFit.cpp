/*
 * Divides a list's viewport among its visible columns. FitToWidth first adds up what the other
 * columns want and how far they can shrink towards their titles, then gives the stretch column the
 * remainder. MinimumWidth adds up the same floors, so a list given that width can let the stretch
 * column have what it wants.
 */
#include "controls/ListColumnFit.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/widgets/CWindowFit.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

namespace list_column_fit {

namespace {

int wantedWidth(const CDorvoListCtrl& list, const Columns& columns, int column) {
    return column < int(columns.wanted.size()) ? columns.wanted[size_t(column)] : list.GetColumnWidth(column);
}

int stretchWidth(const CDorvoListCtrl& list, const Columns& columns) {
    return std::max(ColumnTitleWidth(list, columns.stretch, columns.font), columns.stretchWanted);
}

bool hasStretch(const CDorvoListCtrl& list, const Columns& columns) {
    return columns.stretch >= 0 && columns.stretch < list.GetColumnCount();
}

} // namespace

int TitleWidth(const CDorvoListCtrl& list, const QString& title, const QFont& font) {
    return std::max(QFontMetrics(list.GetHeaderCtrl()->font()).horizontalAdvance(title),
                    QFontMetrics(font).horizontalAdvance(title)) +
           CWindowFit::kHeaderTextRoom;
}

int ColumnTitleWidth(const CDorvoListCtrl& list, int column, const QFont& font) {
    CDorvoListColumnInfo info;
    if (!list.GetColumn(column, info))
        return 0;
    return TitleWidth(list, info.m_title, font);
}

void FitToWidth(CDorvoListCtrl& list, const Columns& columns) {
    const int d = columns.stretch;
    if (!hasStretch(list, columns) || !list.GetColumnVisible(d))
        return;
    const int room = list.viewport()->width();
    if (room <= 0)
        return;
    struct Column {
        int c, width, least;
    };
    std::vector<Column> others;
    int wanted = 0, spare = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        if (c == d || !list.GetColumnVisible(c))
            continue;
        const int w = wantedWidth(list, columns, c);
        if (w <= 0)
            continue;
        // A column that wants less than its title needs keeps its wanted width, so it adds nothing
        // to spare.
        const int least = std::min(w, ColumnTitleWidth(list, c, columns.font));
        others.push_back({c, w, least});
        wanted += w;
        spare += w - least;
    }
    const int stretchTitle = ColumnTitleWidth(list, d, columns.font);
    const int missing = std::min(spare, std::max(0, stretchWidth(list, columns) - (room - wanted)));
    int used = 0;
    for (Column& o : others) {
        // With widths 100 and 80 that can both shrink to 60, spare is 60; if 30 are missing they
        // give up 20 and 10. The division rounds up so that the shares cover missing, and the min
        // keeps each column at its floor.
        if (missing > 0 && spare > 0)
            o.width -= std::min(o.width - o.least, int((qint64(missing) * (o.width - o.least) + spare - 1) / spare));
        list.SetColumnWidth(o.c, o.width);
        used += o.width;
    }
    // When even the floors do not fit, the stretch column keeps its title width and the columns
    // run past the viewport.
    list.SetColumnWidth(d, std::max(stretchTitle, room - used));
}

int MinimumWidth(const CDorvoListCtrl& list, const Columns& columns) {
    if (!hasStretch(list, columns))
        return 0;
    int width = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        if (!list.GetColumnVisible(c))
            continue;
        if (c == columns.stretch) {
            width += stretchWidth(list, columns);
            continue;
        }
        const int w = wantedWidth(list, columns, c);
        if (w > 0)
            width += std::min(w, ColumnTitleWidth(list, c, columns.font));
    }
    // The scroll bar is counted even while hidden, so its appearing does not take room from the
    // columns.
    return width + 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
}

} // namespace list_column_fit
