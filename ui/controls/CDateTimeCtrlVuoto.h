#pragma once
// A date-time picker that may hold no value: a check box before the picker says whether there
// is one (unchecked: "none", the picker greyed). Data exchange uses a COleDateTime: a null or
// invalid value leaves the box unchecked, and an unchecked box gives a null value back.
#include <QWidget>

#include <QDate>
#include <QList>

class COleDateTime;
class CDataExchange;
class QCheckBox;
class QDateTime;
class QDateTimeEdit;
class QLineEdit;

class CDateTimeCtrlVuoto : public QWidget {
    Q_OBJECT
public:
    explicit CDateTimeCtrlVuoto(QWidget* parent = nullptr);
    ~CDateTimeCtrlVuoto() override;

    // The display format of the picker ("ddd dd/MM/yyyy HH:mm").
    void SetFormat(const QString& format);
    // A valid value checks the box and shows it; any other empties the control.
    void SetTime(const COleDateTime& value);
    // The value shown, or a null value when the box is unchecked.
    void GetTime(COleDateTime& value) const;
    // The picker keeps its date and time; the box says there is none.
    void SetNone();
    bool IsNone() const;

    // The display of a day ("dd MMMM yyyy") or of a month ("MMMM yyyy").
    void SetDayDisplay();
    void SetMonthDisplay();
    // The day shown, or a null date when the box is unchecked; a valid date checks the box
    // and shows it (at the start of the day), a null one empties the control.
    QDate GetDate() const;
    void SetDate(const QDate& day);
    // Days from 1 January to 31 December of the year only.
    void SetYearRange(int year);
    // The pickers' ranges follow the year typed in `yearEdit` each time it loses the focus;
    // a text that is no year changes nothing.
    static void FollowYear(QLineEdit* yearEdit, const QList<CDateTimeCtrlVuoto*>& pickers);
    // The year of a text (blanks aside), 1 to 9999; false for any other text.
    static bool YearOf(const QString& text, int& year);

    QCheckBox* CheckBox() const { return m_check; }
    QDateTimeEdit* Picker() const { return m_picker; }

signals:
    // The user checked or unchecked the box or changed the date or the time.
    void changed();

private:
    QCheckBox* m_check;
    QDateTimeEdit* m_picker;
    int m_setting = 0;
};

// Loading shows the value (a null one as "none"); saving reads it back.
void DDX_DateTimeCtrl(CDataExchange* pDX, CDateTimeCtrlVuoto* control, COleDateTime& value);
