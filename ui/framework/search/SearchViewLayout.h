#pragma once
// What the search views lay out alike: the title row the search frame fills, the
// row of its command buttons, the found count and a caption beside its field.
#include <QString>

class CDateEdit;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace SearchViewLayout {

// The icon (109) and the title (110) of `view`, in a row added to `layout`.
void AddTitle(QWidget* view, QBoxLayout* layout);
// A row of the seven command buttons (100-105, 107) of `view`, then a stretch.
QHBoxLayout* NewCommandRow(QWidget* view);
// "Trovati:" (111) and the count `found` at the end of `row`.
void AddFound(QWidget* view, QBoxLayout* row, QLabel* found);
// The caption `text` (id `labelId` when not 0) at (row, column) of `grid`, its field beside it.
QLabel* AddLabelled(QWidget* view, QGridLayout* grid, int row, int column, const QString& text,
                    QWidget* field, int labelId = 0);

// A date of the search's period: its edit (id `id`, "dd/MM/yyyy" with the calendar) and the
// check that enables it.
void NewPeriodDate(QWidget* view, int id, CDateEdit*& date, QCheckBox*& check);
// The group `title` with "dal" and "al", each with its check and date, at (row, column) of
// `grid`, `span` columns wide.
void AddPeriod(QWidget* view, QGridLayout* grid, int row, int column, int span, const QString& title,
               QCheckBox* checkDal, CDateEdit* dal, QCheckBox* checkAl, CDateEdit* al);
// The fields of `grid` stretched (columns 1 and 3) and added to `layout`, then the command row
// with the found count, then `list` taking the rest.
void AddGridCommandsAndList(QWidget* view, QBoxLayout* layout, QGridLayout* grid, QLabel* found, QWidget* list);

} // namespace SearchViewLayout
