#pragma once
// What the geography's forms and lists share: their edits, command buttons, columns and the
// way they report a database error.
#include "platform/WinTypes.h"
#include <QList>
#include <QString>
#include <functional>

class CDBException;
class CDorvoListCtrl;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace GeographyUi {

// An edit of at most maxLength characters (0: no limit); upper: typed letters become capitals.
QLineEdit* NewEdit(QWidget* parent, int maxLength, bool upper, bool readOnly = false);
// Paints an edit as a mandatory choice: RGB(235, 231, 254).
void PaintMandatoryChoice(QLineEdit* edit, bool on = true);
// A "..." button.
QPushButton* NewPickButton(QWidget* parent);
// OK and Cancel at the bottom of a form or list.
void AddOkCancel(QWidget* dialog, QBoxLayout* layout);
// The list's command buttons 100 (insert) to 105 (print).
void AddListCommands(QWidget* dialog, QBoxLayout* layout);
// A column of the list: alignment LVCFMT_*, data type CDorvoListColumnInfo::EType, in-cell
// editor CDorvoListColumnInfo::EEditType (editable lists), decimals a typed number may have
// (-1: by the data type).
void InsertColumn(CDorvoListCtrl& list, int column, const QString& title, int width, int format, int type,
                  int editType = 0, int decimals = -1);
// The error's own text in a box with the warning icon, owned by the window (a tree's load
// error gives the caption "ERRORE").
void ShowError(QWidget* owner, const CDBException& e, const QString& caption = QString());

} // namespace GeographyUi
