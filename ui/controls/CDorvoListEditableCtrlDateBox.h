#pragma once
// The in-place date editor: a date box (with its calendar) or a time box; a box that may
// be left empty has a check box in front, cleared for no value. It writes
// "%d/%m/%Y %H:%M:%S" when it keeps the time, "%d/%m/%Y" otherwise, and an empty text
// when it has no value.
#include "controls/CDorvoListEditableChildCtrl.h"
#include <QDateTimeEdit>

class COleDateTime;
class QCheckBox;

class CDorvoListEditableCtrlDateBox : public CDorvoListEditableChild<QDateTimeEdit> {
public:
    // timeFormat: the box shows the time; allowNone: it may have no value; keepsTime: the
    // written text has the time too (always with the time format).
    CDorvoListEditableCtrlDateBox(QWidget* parent, CDorvoListEditableCtrl* list, int row, int column,
                                  bool timeFormat, bool allowNone, bool keepsTime);
    ~CDorvoListEditableCtrlDateBox() override;

    // The value; a null value clears the check box of a box that allows none.
    void SetTime(const COleDateTime& value);
    COleDateTime GetTime() const;
    void SetNull();
    bool IsNull() const;
    bool IsTimeFormat() const { return m_timeFormat; }
    QCheckBox* GetCheckBox() const { return m_check; }

protected:
    bool ReadResult(QString& text, DWORD& data) override;
    void ClosePopup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void calendarClosed();

    bool m_timeFormat;
    bool m_keepsTime;
    QCheckBox* m_check = nullptr;
};
