/*
 * Edits a date or a time in a list cell and hands it back as text. In a box with a check box,
 * having no value is stored as the minimum date and time, so the box's own dateTime is the one
 * state that SetNull, IsNull and GetTime share. A change of that value updates the check box, and
 * a click on the check box changes the value. The calendar is a window of its own, so its hiding
 * is watched to decide whether the edit is over.
 */
#include "controls/CDorvoListEditableCtrlDateBox.h"

#include "platform/COleDateTime.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

CDorvoListEditableCtrlDateBox::CDorvoListEditableCtrlDateBox(QWidget* parent, CDorvoListEditableCtrl* list,
                                                             int row, int column, bool timeFormat,
                                                             bool allowNone, bool keepsTime)
    : CDorvoListEditableChild<QDateTimeEdit>(parent, list, row, column), m_timeFormat(timeFormat),
      m_keepsTime(keepsTime || timeFormat) {
    setDisplayFormat(timeFormat ? QStringLiteral("HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
    if (!timeFormat) {
        setCalendarPopup(true);
        // The calendar closing with the focus gone elsewhere ends the edit.
        if (QCalendarWidget* calendar = calendarWidget())
            calendar->window()->installEventFilter(this);
    }
    if (allowNone) {
        // No value: the minimum, shown as a blank; the check box tells which.
        setSpecialValueText(QStringLiteral(" "));
        m_check = new QCheckBox(this);
        // A click on the check box must not take the focus away from the date field.
        m_check->setFocusPolicy(Qt::NoFocus);
        m_check->setChecked(true);
        lineEdit()->setTextMargins(m_check->sizeHint().width() + 2, 0, 0, 0);
        // The clicked signal comes from the user's action and not from setChecked, so the update
        // of the check box below does not come back here and overwrite the date.
        connect(m_check, &QCheckBox::clicked, this, [this](bool checked) {
            if (checked)
                setDateTime(COleDateTime::GetCurrentTime().ToQDateTime());
            else
                SetNull();
        });
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { m_check->setChecked(!IsNull()); });
    }
}

CDorvoListEditableCtrlDateBox::~CDorvoListEditableCtrlDateBox() = default;

void CDorvoListEditableCtrlDateBox::SetTime(const COleDateTime& value) {
    if (value.GetStatus() == COleDateTime::null) {
        SetNull();
        return;
    }
    const QDateTime time = value.ToQDateTime();
    // A value that converts to no valid date leaves the box as it was.
    if (time.isValid())
        setDateTime(time);
}

COleDateTime CDorvoListEditableCtrlDateBox::GetTime() const {
    if (IsNull()) {
        COleDateTime none;
        none.SetStatus(COleDateTime::null);
        return none;
    }
    return COleDateTime(dateTime());
}

void CDorvoListEditableCtrlDateBox::SetNull() {
    if (m_check)
        setDateTime(minimumDateTime());
}

// Without a check box the minimum is an ordinary value and never counts as null.
bool CDorvoListEditableCtrlDateBox::IsNull() const {
    return m_check && dateTime() == minimumDateTime();
}

bool CDorvoListEditableCtrlDateBox::ReadResult(QString& text, DWORD& data) {
    data = 0;
    const COleDateTime value = GetTime();
    // With the time kept, a value can read "05/03/2024 14:30:00", otherwise "05/03/2024". No value
    // is still a result, so the text is empty but not null.
    text = value.GetStatus() == COleDateTime::null
               ? QStringLiteral("")
               : value.Format(m_keepsTime ? QStringLiteral("%d/%m/%Y %H:%M:%S") : QStringLiteral("%d/%m/%Y"));
    return true;
}

bool CDorvoListEditableCtrlDateBox::eventFilter(QObject* watched, QEvent* event) {
    // The check waits for the event loop, so that the focus change that goes with the closing is
    // over. With this as its context, the call is dropped if the editor is destroyed first.
    if (event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] { calendarClosed(); });
    return CDorvoListEditableChild<QDateTimeEdit>::eventFilter(watched, event);
}

void CDorvoListEditableCtrlDateBox::calendarClosed() {
    QWidget* focus = QApplication::focusWidget();
    QWidget* calendar = calendarWidget() ? calendarWidget()->window() : nullptr;
    // Walking up the parents also finds the focus in a child, such as the line edit or a button of
    // the calendar.
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (w == this || w == calendar)
            return;
    // The calendar closed and the focus is elsewhere: the edit ends as on losing the focus.
    if (isVisible())
        EndEdit();
}

void CDorvoListEditableCtrlDateBox::resizeEvent(QResizeEvent* event) {
    CDorvoListEditableChild<QDateTimeEdit>::resizeEvent(event);
    if (m_check) {
        const QSize size = m_check->sizeHint();
        // Centred vertically: a box 24 high with a check box 16 high gives y = 4.
        m_check->setGeometry(3, (height() - size.height()) / 2, size.width(), size.height());
    }
}

void CDorvoListEditableCtrlDateBox::ClosePopup() {
    if (QCalendarWidget* calendar = calendarWidget())
        calendar->window()->hide();
}
