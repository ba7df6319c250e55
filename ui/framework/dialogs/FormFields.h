#pragma once
// The fields of a form: its edits and the "..." button that opens a choice beside one.
class QLineEdit;
class QPushButton;
class QWidget;

namespace FormFields {

// An edit of at most maxLength characters (0: no limit); upper: typed letters become capitals.
QLineEdit* NewEdit(QWidget* parent, int maxLength, bool upper, bool readOnly = false);
// The same edit with its control id (CDialogItem).
QLineEdit* NewEditWithId(QWidget* parent, int id, int maxLength, bool upper, bool readOnly = false);
// Paints an edit as a mandatory choice: RGB(235, 231, 254).
void PaintMandatoryChoice(QLineEdit* edit, bool on = true);
// A "..." button.
QPushButton* NewPickButton(QWidget* parent);

} // namespace FormFields
