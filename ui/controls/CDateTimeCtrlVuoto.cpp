/*
 * Pairs a check box with a date picker so that a date can also be absent: unticked means no value,
 * whatever the disabled picker still shows. Setters raise m_setting while they work, and the two
 * signal handlers emit changed() only when it is zero, so listeners hear the user's edits and not
 * the program's. A small event filter, installed by FollowYear(), ties the range of several
 * pickers to a year typed in another field.
 */
#include "controls/CDateTimeCtrlVuoto.h"

#include "platform/COleDateTime.h"
#include "platform/widgets/CDataExchange.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace {

// The room of the picker's drop-down arrow, its frame and the text's margins.
constexpr int kArrowAndFrame = 40;

} // namespace

CDateTimeCtrlVuoto::CDateTimeCtrlVuoto(QWidget* parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_picker(new QDateTimeEdit(this)) {
    m_check->setToolTip(QStringLiteral("Deselezionare per nessun valore"));
    m_picker->setCalendarPopup(true);
    // Ticking the box for the first time thus offers the current date and time.
    m_picker->setDateTime(COleDateTime::GetCurrentTime().ToQDateTime());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_picker, 1);
    setFocusProxy(m_picker);
    // Runs before the signals are connected, so the picker has to be disabled by SetNone() itself.
    SetNone();
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_picker->setEnabled(on);
        if (m_setting == 0)
            emit changed();
    });
    connect(m_picker, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (m_setting == 0)
            emit changed();
    });
}

CDateTimeCtrlVuoto::~CDateTimeCtrlVuoto() = default;

void CDateTimeCtrlVuoto::SetFormat(const QString& format) {
    m_picker->setDisplayFormat(format);
    // Never narrower than the widest value the format shows (the month names and week days
    // of the year), beside the picker's arrow and frame.
    const QFontMetrics metrics(m_picker->font());
    int widest = 0;
    // Days 22-28 are seven days in a row, so each month is measured with every week day and a
    // two-digit day. The width is taken from the picker's font at this moment; a later change of
    // font needs another call.
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day)
            widest = std::max(widest, metrics.horizontalAdvance(m_picker->locale().toString(
                                          QDateTime(QDate(2000, month, day), QTime(23, 58, 58)), format)));
    m_picker->setMinimumWidth(widest + kArrowAndFrame);
}

// A value that is not valid unticks the box and leaves the picker's earlier date in place, to
// reappear when the user ticks it again.
void CDateTimeCtrlVuoto::SetTime(const COleDateTime& value) {
    ++m_setting;
    const bool valid = value.GetStatus() == COleDateTime::valid;
    if (valid)
        m_picker->setDateTime(value.ToQDateTime());
    m_check->setChecked(valid);
    // Set directly as well, because toggled() is not emitted when the tick does not change.
    m_picker->setEnabled(valid);
    --m_setting;
}

// Without a tick the result has the status null, which SetTime() turns back into no value.
// Otherwise it is exact to the second; milliseconds are dropped.
void CDateTimeCtrlVuoto::GetTime(COleDateTime& value) const {
    if (!m_check->isChecked()) {
        value = COleDateTime();
        value.SetStatus(COleDateTime::null);
        return;
    }
    const QDateTime shown = m_picker->dateTime();
    value = COleDateTime(shown.date().year(), shown.date().month(), shown.date().day(), shown.time().hour(),
                         shown.time().minute(), shown.time().second());
}

void CDateTimeCtrlVuoto::SetNone() {
    ++m_setting;
    m_check->setChecked(false);
    m_picker->setEnabled(false);
    --m_setting;
}

bool CDateTimeCtrlVuoto::IsNone() const {
    return !m_check->isChecked();
}

void CDateTimeCtrlVuoto::SetDayDisplay() {
    SetFormat(QStringLiteral("dd MMMM yyyy"));
}

// The day is hidden, not removed: GetDate() still returns a full date with the picker's own day.
void CDateTimeCtrlVuoto::SetMonthDisplay() {
    SetFormat(QStringLiteral("MMMM yyyy"));
}

QDate CDateTimeCtrlVuoto::GetDate() const {
    return IsNone() ? QDate() : m_picker->date();
}

// An invalid date clears the control, mirroring GetDate(); a valid one is set at midnight.
void CDateTimeCtrlVuoto::SetDate(const QDate& day) {
    if (!day.isValid()) {
        SetNone();
        return;
    }
    SetTime(COleDateTime(day.year(), day.month(), day.day(), 0, 0, 0));
}

void CDateTimeCtrlVuoto::SetYearRange(int year) {
    // A shown date outside the new year is moved to the nearest end of the range, for instance
    // from March 2024 to 1 January 2025, and that must not be reported as a user's change. The
    // tick stays as it is.
    ++m_setting;
    m_picker->setDateRange(QDate(year, 1, 1), QDate(year, 12, 31));
    --m_setting;
}

// On failure the caller's year is left as it was. Blanks around the number are accepted; an empty
// text, "0" and "10000" are refused.
bool CDateTimeCtrlVuoto::YearOf(const QString& text, int& year) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 9999)
        return false;
    year = value;
    return true;
}

namespace {

// Moves the pickers' ranges when the year edit loses the focus.
class CYearFollower : public QObject {
public:
    // Being a child of the edit, the follower is deleted with it, which keeps m_edit valid. The
    // pickers may go earlier, hence the guarded pointers.
    CYearFollower(QLineEdit* edit, const QList<CDateTimeCtrlVuoto*>& pickers) : QObject(edit), m_edit(edit) {
        for (CDateTimeCtrlVuoto* p : pickers)
            m_pickers << p;
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && event->type() == QEvent::FocusOut) {
            int year = 0;
            // A text that is no year leaves the ranges as they were.
            if (CDateTimeCtrlVuoto::YearOf(m_edit->text(), year))
                for (const QPointer<CDateTimeCtrlVuoto>& p : m_pickers)
                    if (p)
                        p->SetYearRange(year);
        }
        // The event is passed on, so the edit still handles its own loss of focus.
        return false;
    }

private:
    QLineEdit* m_edit;
    QList<QPointer<CDateTimeCtrlVuoto>> m_pickers;
};

} // namespace

// The ranges stay unchanged until the edit first loses the focus. A null edit is ignored.
void CDateTimeCtrlVuoto::FollowYear(QLineEdit* yearEdit, const QList<CDateTimeCtrlVuoto*>& pickers) {
    if (yearEdit)
        new CYearFollower(yearEdit, pickers);
}

// Copies from the control to the value when m_bSaveAndValidate is set, and from the value to the
// control otherwise.
void DDX_DateTimeCtrl(CDataExchange* pDX, CDateTimeCtrlVuoto* control, COleDateTime& value) {
    pDX->PrepareCtrl(control);
    if (pDX->m_bSaveAndValidate)
        control->GetTime(value);
    else
        control->SetTime(value);
}
