#pragma once
// Data exchange of the framework's own controls: numeric edits, combo boxes by text, by
// character and by record id, the month picker, and the range check of a typed number.
#include "platform/widgets/CDataExchange.h"

class CDecimalNumEdit;
class CExtComboBox;
class CNumEdit;
class Decimal;

// Loading sets the edit's number; saving reads it.
void DDX_NumEditControl(CDataExchange* pDX, CNumEdit* edit, double& value);
void DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, Decimal& value);
// Saving converts the edit's value to a whole number (a value beyond a long fails the exchange
// with its error shown).
void DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, long& value);
// The member holds the number as text with '.' as decimal separator and no grouping ("1234.5");
// an empty text or one that is no number loads as 0.
void DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, QString& value);

// Saving gives the selected item's text (empty when none); loading selects the first item whose
// text begins with the value, case ignored, and keeps the selection when none does.
void DDX_ComboControl(CDataExchange* pDX, CExtComboBox* combo, QString& value);
// Items whose data word's low byte is a character: loading selects the first item of the value's
// first character (none for an empty value or when no item has it); saving gives that one
// character, or an empty text when nothing (or an item with character 0) is selected.
void DDX_CBDataCharControl(CDataExchange* pDX, CExtComboBox* combo, QString& value);
// Items whose data word is a record id: loading selects the first item of the value, or clears
// the selection; saving copies the selected item's id and keeps the value when none is selected.
void DDX_CBDataLongControl(CDataExchange* pDX, CExtComboBox* combo, long& value);

// A month picker ("MM/yyyy"): loading shows the first day of the month (a year or month that
// makes no date shows the picker's "no date"); saving gives year and month, or -1 and -1 when
// the picker holds no date (its minimum shown as its special value text).
void DDX_DateTimeCtrl_AnnoMese(CDataExchange* pDX, QDateTimeEdit* picker, long& year, long& month);

// The range check of a number kept as text (read as atof reads it).
void DDV_MinMaxDouble(CDataExchange* pDX, const QString& text, double minVal, double maxVal);
