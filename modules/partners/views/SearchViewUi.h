#pragma once
// What the partner search windows lay out alike: the title row the search frame fills, the
// row of its command buttons, the found count and a caption beside its field.
#include <QString>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace SearchViewUi {

// The icon (109) and the title (110) of `view`, in a row added to `layout`.
void AddTitle(QWidget* view, QBoxLayout* layout);
// A row of the seven command buttons (100-105, 107) of `view`, then a stretch.
QHBoxLayout* NewCommandRow(QWidget* view);
// "Trovati:" (111) and the count `found` at the end of `row`.
void AddFound(QWidget* view, QBoxLayout* row, QLabel* found);
// The caption `text` (id `labelId` when not 0) at (row, column) of `grid`, its field beside it.
QLabel* AddLabelled(QWidget* view, QGridLayout* grid, int row, int column, const QString& text,
                    QWidget* field, int labelId = 0);

} // namespace SearchViewUi
