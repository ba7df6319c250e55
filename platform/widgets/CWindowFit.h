#pragma once
// The one rule by which every window of the program fits its screen, applied by the window
// bases when a window shows (dialogs, form views, MDI child frames):
//   - a window never opens larger than the screen's available area: it opens at its preferred
//     size bounded by that area (never below its smallest layout, even when a size was given
//     before it shows), and when even its smallest layout does not fit, its contents move into
//     a scroll area that fits while the rows of command buttons that open and close its layout
//     stay in view;
//   - a list inside a form shows at least kMinListRows rows and takes the form's spare height;
//   - list columns and read-only fields are at least as wide as their title and the longest
//     value shown, a cell's check box counted (at most the width of the area), a list of a
//     few columns at least as wide as they are, and a window at least as wide as its title
//     (its smallest width too).
#include <QMargins>
#include <QRect>

class QAbstractItemView;
class QTableView;
class QWidget;

class CWindowFit {
public:
    CWindowFit() = delete;

    static constexpr int kMinListRows = 5;
    // Room of a column title besides its text: the margins and the sort mark.
    static constexpr int kHeaderTextRoom = 32;
    // Room of a cell besides its text.
    static constexpr int kCellTextRoom = 12;
    // Room of a title bar besides its text: the window's icon and buttons.
    static constexpr int kTitleTextRoom = 120;
    // Rows measured for the widths of a column: the first ones of a long list (their widest
    // texts by the advances of their characters, measured whole).
    static constexpr int kMeasuredRows = 1000;

    // The screen's available area for the window (its own screen, else the primary one).
    static QRect AvailableArea(const QWidget* window);
    // The decoration around the window's client area: the real one once the window has a
    // native frame, else an estimate of a title bar and borders.
    static QMargins FrameMargins(const QWidget* window);

    // Fits a top-level window before it shows: lists, columns, fields, then its size inside
    // the screen's available area (contents scrolled when they cannot shrink enough).
    static void FitWindow(QWidget* window);
    // After the window has shown: a frame that still lies outside the area is moved (and
    // shrunk) into it.
    static void KeepOnScreen(QWidget* window);
    // Fits a widget that fills a given area (a form view in its MDI frame): lists, columns,
    // fields, and a scroll area when its smallest layout exceeds `area`.
    static void FitContents(QWidget* widget, const QSize& area);

    // Every list of the window at least kMinListRows rows high and stretched in its layouts.
    static void FitLists(QWidget* window);
    // The height of the list that shows `rows` rows with its header and frame.
    static int ListHeightForRows(const QAbstractItemView* view, int rows);
    // Widens the visible columns of the table to their titles and longest values, each at
    // most maxWidth wide; a column never gets narrower.
    static void FitColumns(QTableView* view, int maxWidth);
    // Read-only line edits at least as wide as the text they show, at most maxWidth.
    static void FitFields(QWidget* window, int maxWidth);
    // The width a frame needs to show the window's title whole.
    static int TitleWidth(const QWidget* window);

    // Moves the window's layout into a scroll area that fills the window; false when the
    // window has no layout or was wrapped already.
    static bool WrapInScrollArea(QWidget* window);
};
