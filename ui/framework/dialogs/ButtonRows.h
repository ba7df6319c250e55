#pragma once
// The rows of buttons at the bottom of a form or a list window.
class QBoxLayout;
class QWidget;

namespace ButtonRows {

// OK (the default button) and Cancel at the bottom of a form or list.
void AddOkCancel(QWidget* dialog, QBoxLayout* layout);
// The list's command buttons 100 (insert) to 105 (print).
void AddListCommands(QWidget* dialog, QBoxLayout* layout);

} // namespace ButtonRows
