#pragma once
// The fields of a form: its edits and the "..." button that opens a choice beside one.
class CDataExchange;
class QLineEdit;
class QPushButton;
class QString;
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

// A code (a key) in an upper-case edit: shown as the edit shows it ("a b" as "A B"), and
// taken back unchanged while the edit shows it so, so that a row stored with small letters
// (an imported code) is still read and written by its key; any other text is the new code.
bool IsCodeShown(const QString& shown, const QString& code);
void DDX_UpperCaseCode(CDataExchange* pDX, QLineEdit* edit, QString& code);

} // namespace FormFields
