#pragma once
// A list's columns sized to the list's width: one column (a description) takes the width the
// others leave, and every shown column stays at least as wide as its title. A column's title is
// measured one way, here: in the header's font and in the font the list shows its rows in (which
// it may not have been given yet), whichever is wider, with the header's room.
#include <QFont>
#include <QString>
#include <vector>

class CDorvoListCtrl;

namespace list_column_fit {

// The width a title needs in the list's header.
int TitleWidth(const CDorvoListCtrl& list, const QString& title, const QFont& font);
// The width the title of `column` needs (0 for no such column).
int ColumnTitleWidth(const CDorvoListCtrl& list, int column, const QFont& font);

// The widths a list's shown columns ask for (`wanted`, by column; a column past its end asks
// for the width it has), and the one that takes the rest (`stretch`, which wants at least
// `stretchWanted` besides its title).
struct Columns {
    std::vector<int> wanted;
    int stretch = -1;
    int stretchWanted = 0;
    QFont font;
};

// Sizes the shown columns to the list's viewport, once it has a width: the stretch column takes
// what the others leave; when they leave it less than it wants, they give up what they have
// beyond their titles, each in proportion, down to that.
void FitToWidth(CDorvoListCtrl& list, const Columns& columns);
// The narrowest the list may be laid out: every shown column at its title (or its wanted width
// when narrower), the stretch column at what it wants, the frame and a vertical scroll bar.
int MinimumWidth(const CDorvoListCtrl& list, const Columns& columns);

} // namespace list_column_fit
