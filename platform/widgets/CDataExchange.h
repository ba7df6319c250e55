#pragma once
// Moves values between a window's members and its controls, both ways, and checks them.
//
// A window describes its bindings once, in its DoDataExchange(CDataExchange* pDX), with the
// DDX_ functions (move a value) and the DDV_ functions (check the value just moved):
//
//     void DoDataExchange(CDataExchange* pDX) override {
//         DDX_Text(pDX, m_editNome, m_strNome);
//         DDV_MaxChars(pDX, m_strNome, 40);
//         DDX_Text(pDX, m_editQuantita, m_nQuantita);
//         DDV_MinMaxInt(pDX, m_nQuantita, 1, 999);
//     }
//
// UpdateData(save) then runs it with CDataExchange::Run. Loading (save false) moves members to
// controls and never fails. Saving (save true) moves controls to members and checks them; the
// first control whose text cannot be read or whose value is out of range shows its message
// (exclamation icon, owned by the window), gets the focus (an edit's text selected) and ends
// the exchange: Run returns false and the members after that control keep their values.
#include "platform/CExceptionReport.h"
#include <QList>
#include <QString>
#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QDateTime;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTextEdit;
class QWidget;
class COleDateTime;

class CDataExchange {
public:
    // Thrown by Fail and caught by Run: the exchange stopped at a control that failed.
    using CUserException = ::CUserException;

    CDataExchange(QWidget* window, bool saveAndValidate);

    // true: controls to members, with checks; false: members to controls.
    bool m_bSaveAndValidate;
    // The window whose controls are exchanged (owner of the messages).
    QWidget* m_pDlgWnd;

    // Names the control that the following checks are about (every DDX_ function does this
    // with its own control); returns it.
    QWidget* PrepareCtrl(QWidget* control);
    QWidget* PrepareEditCtrl(QWidget* control);
    // The control named last; null before the first.
    QWidget* LastControl() const { return m_lastControl; }

    // Shows the message (exclamation icon, owned by the window), then ends the exchange as
    // Fail() does.
    [[noreturn]] void Fail(const QString& message);
    // Gives the focus to the control named last (selecting the whole text of an edit) and ends
    // the exchange as failed. For a caller that has shown its own message.
    [[noreturn]] void Fail();

    // The label of a field: the label whose buddy it is, else its label in the form layout
    // that holds it; null when it has none.
    static QLabel* FindLabel(const QWidget* control);

    // Runs one exchange over the window. Returns false when a control failed; any other
    // exception raised by the exchange (a database error, a number out of range) is shown
    // (CExceptionReport) and also gives false.
    static bool Run(QWidget* window, bool saveAndValidate,
                    const std::function<void(CDataExchange*)>& exchange);

private:
    QWidget* m_lastControl = nullptr;
    bool m_lastIsEdit = false;
};

// --- Texts ------------------------------------------------------------------------------
// Edit control and text. Loading sets the text; saving reads it as it stands.
void DDX_Text(CDataExchange* pDX, QLineEdit* edit, QString& value);
void DDX_Text(CDataExchange* pDX, QTextEdit* edit, QString& value); // plain text
void DDX_Text(CDataExchange* pDX, QPlainTextEdit* edit, QString& value);
// A label (static) shows the value; saving reads its text back.
void DDX_Text(CDataExchange* pDX, QLabel* label, QString& value);

// Edit control and number. Loading writes the number ("1234", "12,5": Italian decimal comma, no
// grouping); saving reads it as the user typed it (CLocaleService::ParseTypedNumber: "1.234" is
// 1234, "1.234,50" is 1234.5, blanks around ignored) and fails with "Immettere un numero
// intero." / "Immettere un numero." when the text is no number (or, for an integer, has
// decimals or lies outside the member's range). A double takes no more than the number a
// double keeps as typed (15 significant digits, within the system's decimal numbers): a
// longer one fails with "Il numero è troppo lungo." instead of being read as another number.
void DDX_Text(CDataExchange* pDX, QLineEdit* edit, int& value);
void DDX_Text(CDataExchange* pDX, QLineEdit* edit, long& value);
void DDX_Text(CDataExchange* pDX, QLineEdit* edit, double& value);

// Spin boxes: the value itself (the box keeps it within its own range).
void DDX_Text(CDataExchange* pDX, QSpinBox* spin, int& value);
void DDX_Text(CDataExchange* pDX, QSpinBox* spin, long& value);
void DDX_Text(CDataExchange* pDX, QDoubleSpinBox* spin, double& value);

// --- Buttons ----------------------------------------------------------------------------
// Check box: 0 unchecked, 1 checked, 2 partly checked (a three-state box). Loading a value
// outside 0-2 stores 0 in the member first and leaves the box unchecked.
void DDX_Check(CDataExchange* pDX, QAbstractButton* box, int& value);
void DDX_Check(CDataExchange* pDX, QAbstractButton* box, long& value);
void DDX_Check(CDataExchange* pDX, QAbstractButton* box, bool& value);
// Radio group: the index of the checked button in the list, -1 for none.
void DDX_Radio(CDataExchange* pDX, const QList<QAbstractButton*>& group, int& value);

// --- Combo boxes --------------------------------------------------------------------------
// The index of the selected item, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, QComboBox* combo, int& index);
// Text. Loading selects the first item whose text begins with the value (case ignored; an
// editable combo takes the value as its text when none does, a list clears its selection);
// saving reads the edit text of an editable combo, else the selected item's text (empty when
// none is selected).
void DDX_CBString(CDataExchange* pDX, QComboBox* combo, QString& value);
// As DDX_CBString, but loading selects only an item whose whole text equals the value (case
// ignored).
void DDX_CBStringExact(CDataExchange* pDX, QComboBox* combo, QString& value);
// By item data (a record id kept as the item's data): loading selects the first item whose
// data equals the value, or clears the selection when none does; saving reads the selected
// item's data and leaves the value as it was when nothing is selected.
void DDX_CBData(CDataExchange* pDX, QComboBox* combo, long& value);

// --- Other controls -----------------------------------------------------------------------
// Slider (track bar) position.
void DDX_Slider(CDataExchange* pDX, QAbstractSlider* slider, int& value);
// Date-time picker. A null COleDateTime is shown as the picker's minimum, which a picker with a
// "special value text" shows as that text (its "no date"); saving that minimum from such a
// picker gives a null value. Saving from any other picker gives a valid value.
void DDX_DateTimeCtrl(CDataExchange* pDX, QDateTimeEdit* picker, COleDateTime& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, QDateTimeEdit* picker, QDateTime& value);

// --- Checks (only while saving; each is about the control named last) ---------------------
// Loading limits the edit to maxChars characters; saving fails with
// "Immettere al massimo %1 caratteri." when the text is longer.
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars);
// "Immettere un numero intero compreso tra %1 e %2."
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
// "Immettere un numero compreso tra %1 e %2." (bounds in the Italian form)
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
// "Immettere una data compresa tra %1 e %2." (dates "%d/%m/%Y"); a null value passes.
void DDV_MinMaxDateTime(CDataExchange* pDX, const COleDateTime& value, const COleDateTime& minVal,
                        const COleDateTime& maxVal);
