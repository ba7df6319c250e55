/*
 * Moves values between the controls of a window and its member variables, in the direction given
 * by m_bSaveAndValidate: true reads the controls, false fills them. Run builds the exchange object
 * and calls the window's exchange function, which calls a DDX_ function for a control and then the
 * DDV_ checks on its value. The DDX_ functions record their control in the exchange object, so a
 * failed conversion or check can put the focus back on it. Fail leaves the whole exchange by
 * throwing, and Run turns that into false.
 */
#include "platform/widgets/CDataExchange.h"

#include "platform/CExceptionReport.h"
#include "platform/COleDateTime.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <cmath>
#include <limits>

namespace {

const char* const kParseInt = "Immettere un numero intero.";
const char* const kParseReal = "Immettere un numero.";
const char* const kMaxChars = "Immettere al massimo %1 caratteri.";
const char* const kRangeInt = "Immettere un numero intero compreso tra %1 e %2.";
const char* const kRangeReal = "Immettere un numero compreso tra %1 e %2.";
const char* const kRangeDate = "Immettere una data compresa tra %1 e %2.";

QString tr(const char* text) {
    return QString::fromUtf8(text);
}

QLocale italian() {
    QLocale l(QLocale::Italian, QLocale::Italy);
    // Numbers are written with a decimal comma and no thousands points, so 1234.5 shows as
    // "1234,5".
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

QString formatReal(double value) {
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 shows as
    // "0,3".
    return italian().toString(value, 'g', std::numeric_limits<double>::digits10);
}

// A whole number as the user types it ("1.234" is 1234), within the bounds.
bool parseInteger(const QString& text, long long minVal, long long maxVal, long long& out) {
    QString invariant;
    // A point still present in the invariant text is the decimal point: "1.234" arrives as 1234
    // and passes, while "1,5" arrives as 1.5 and is refused.
    if (!CLocaleService::ParseTypedNumber(text, &invariant) || invariant.contains(u'.'))
        return false;
    bool ok = false;
    const long long v = invariant.toLongLong(&ok);
    // Text beyond the range of long long clears ok, so overflow is refused like any other bad
    // input, and out keeps its old value.
    if (!ok || v < minVal || v > maxVal)
        return false;
    out = v;
    return true;
}

// The largest whole part a typed number may have: the one of the system's decimal numbers.
constexpr QLatin1String kLargestWhole("79228162514264337593543950335");
constexpr int kLargestScale = 28;

// Why an invariant number text cannot be a double member without changing: more significant
// digits than a double keeps, a whole part beyond the system's numbers, more decimals than
// they take. Empty when it can.
QString realRefusal(const QString& invariant) {
    // The checks work on the digits as text, because a conversion to double would already have
    // rounded them. For "-0012.3400" the whole part becomes "12", the fraction "34" and the
    // significant digits "1234", so it is accepted.
    QString digits = invariant;
    if (digits.startsWith(u'-'))
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > kLargestScale)
        return QStringLiteral("Il numero ha troppi decimali: al massimo %1.").arg(kLargestScale);
    // Zeros at either end only place the decimal point and cost no precision: "0.00012" and
    // "1200000" both count as the two digits "12".
    QString significant = whole + fraction;
    while (significant.startsWith(u'0'))
        significant.remove(0, 1);
    while (significant.endsWith(u'0'))
        significant.chop(1);
    // With leading zeros gone, a longer whole part is a larger number, and at equal length text
    // order is numeric order. The last test refuses more than 15 significant digits, such as
    // 1234567890.123456.
    if (whole.size() > kLargestWhole.size() || (whole.size() == kLargestWhole.size() && whole > kLargestWhole) ||
        significant.size() > std::numeric_limits<double>::digits10)
        return QString::fromUtf8("Il numero è troppo lungo.");
    return {};
}

// A number as the user types it ("1.234,50" is 1234.5); a number the member cannot hold as
// typed is refused with *refusal set.
bool parseReal(const QString& text, double& out, QString* refusal = nullptr) {
    QString invariant;
    if (!CLocaleService::ParseTypedNumber(text, &invariant))
        return false;
    // This must come before the conversion, which would round silently: 12345678901234567 would be
    // stored as 12345678901234568.
    const QString tooLong = realRefusal(invariant);
    if (!tooLong.isEmpty()) {
        // The refusal stays empty when the text is not a number at all, and the caller then shows
        // its general message.
        if (refusal)
            *refusal = tooLong;
        return false;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(invariant, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

void textOfInteger(CDataExchange* pDX, QLineEdit* edit, long long& value, long long minVal,
                   long long maxVal) {
    // Serves both int and long members: the callers pass the limits of their own type, which makes
    // their cast back from long long lossless.
    pDX->PrepareEditCtrl(edit);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // Fail throws, so the assignment below is reached only with a parsed number and a bad
        // entry leaves the member as it was.
        if (!parseInteger(edit->text(), minVal, maxVal, v))
            pDX->Fail(tr(kParseInt));
        value = v;
    } else {
        edit->setText(QString::number(value));
    }
}

// The member holds 0 for unchecked, 1 for checked and 2 for partially checked. Buttons other than
// QCheckBox have no third state: they show 2 as checked and save it back as 1.
void checkState(CDataExchange* pDX, QAbstractButton* box, long& value) {
    pDX->PrepareCtrl(box);
    auto* check = qobject_cast<QCheckBox*>(box);
    if (pDX->m_bSaveAndValidate) {
        if (check)
            value = check->checkState() == Qt::Checked            ? 1
                    : check->checkState() == Qt::PartiallyChecked ? 2
                                                                  : 0;
        else
            value = box->isChecked() ? 1 : 0;
        return;
    }
    // An unknown state is reset in the member as well, not just on the button.
    if (value < 0 || value > 2)
        value = 0;
    if (check) {
        // The third state is turned on when a value needs it, and later loads do not turn it off.
        if (value == 2)
            check->setTristate(true);
        check->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
    } else {
        box->setChecked(value != 0);
    }
}

void comboString(CDataExchange* pDX, QComboBox* combo, QString& value, Qt::MatchFlags match) {
    pDX->PrepareCtrl(combo);
    if (pDX->m_bSaveAndValidate) {
        // An editable combo gives whatever was typed, listed or not; a fixed list gives the
        // selected item's text, or an empty string when nothing is selected.
        value = combo->isEditable()
                    ? combo->currentText()
                    : (combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString());
        return;
    }
    // An empty value must skip the search, because every item starts with the empty string and the
    // first one would be selected.
    const int index = value.isEmpty() ? -1 : combo->findText(value, match);
    combo->setCurrentIndex(index);
    // Text that matches no item is still shown in an editable combo. It is set after the index,
    // since a change of index rewrites the edit line.
    if (index < 0 && combo->isEditable())
        combo->setEditText(value);
}

} // namespace

// --- CDataExchange -----------------------------------------------------------------------

CDataExchange::CDataExchange(QWidget* window, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(window) {}

// Must be called before the control's value is read or checked, because Fail uses the control
// recorded last. For the same reason a DDV_ check belongs right after the DDX_ call of its value.
QWidget* CDataExchange::PrepareCtrl(QWidget* control) {
    m_lastControl = control;
    m_lastIsEdit = false;
    return control;
}

// As PrepareCtrl, but Fail will also select the control's text so that the user can type over it.
QWidget* CDataExchange::PrepareEditCtrl(QWidget* control) {
    m_lastControl = control;
    m_lastIsEdit = true;
    return control;
}

// Shows the message first and moves the focus afterwards, once the box is closed. It does not
// return, because the Fail it ends with throws.
void CDataExchange::Fail(const QString& message) {
    MessageBoxRequest request;
    request.text = message;
    request.type = MB_OK | MB_ICONEXCLAMATION;
    request.parent = m_pDlgWnd;
    CMessageBoxService::Show(request);
    Fail();
}

void CDataExchange::Fail() {
    if (QWidget* control = m_lastControl) {
        control->setFocus(Qt::OtherFocusReason);
        if (m_lastIsEdit) {
            if (auto* line = qobject_cast<QLineEdit*>(control))
                line->selectAll();
            else if (auto* text = qobject_cast<QTextEdit*>(control))
                text->selectAll();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
                plain->selectAll();
            else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
                spin->selectAll();
        }
    }
    // This exception means that the user has already been told, so Run catches it without showing
    // anything more.
    throw CUserException{};
}

// A buddy label anywhere in the window wins over a form layout's row label. Gives null when
// neither exists.
QLabel* CDataExchange::FindLabel(const QWidget* control) {
    if (!control)
        return nullptr;
    for (QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    // Looks at the control and then at its direct parent, which covers a field that sits with a
    // button inside a small container widget placed in the form row. The window itself is not
    // tried as a field.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (auto* form = parent ? qobject_cast<QFormLayout*>(parent->layout()) : nullptr) {
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(w))))
                return label;
        }
        if (w != control)
            break; // only the field itself or the widget that holds it as one field
    }
    return nullptr;
}

bool CDataExchange::Run(QWidget* window, bool saveAndValidate,
                        const std::function<void(CDataExchange*)>& exchange) {
    CDataExchange dx(window, saveAndValidate);
    try {
        // Members are written one by one as the exchange proceeds, so those handled before a
        // failure keep their new values even though the result is false.
        exchange(&dx);
    } catch (const CUserException&) {
        return false;
    } catch (...) {
        // A database error, a number out of range, anything the exchange raised: shown, and
        // the exchange failed.
        CExceptionReport::Show(window);
        return false;
    }
    return true;
}

// --- Texts -------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, QString& value) {
    pDX->PrepareEditCtrl(edit);
    if (pDX->m_bSaveAndValidate)
        value = edit->text();
    else
        edit->setText(value);
}

// Multi-line edits: the same plain-text exchange for both kinds.
template <class TEdit> static void plainTextExchange(CDataExchange* pDX, TEdit* edit, QString& value) {
    pDX->PrepareEditCtrl(edit);
    if (pDX->m_bSaveAndValidate)
        value = edit->toPlainText();
    else
        edit->setPlainText(value);
}

void DDX_Text(CDataExchange* pDX, QTextEdit* edit, QString& value) { plainTextExchange(pDX, edit, value); }

void DDX_Text(CDataExchange* pDX, QPlainTextEdit* edit, QString& value) { plainTextExchange(pDX, edit, value); }

void DDX_Text(CDataExchange* pDX, QLabel* label, QString& value) {
    pDX->PrepareCtrl(label);
    if (pDX->m_bSaveAndValidate)
        value = label->text();
    else
        label->setText(value);
}

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, int& value) {
    long long v = value;
    // In a save a bad number leaves by exception here, before the member is assigned. In a load v
    // comes back unchanged.
    textOfInteger(pDX, edit, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, long& value) {
    long long v = value;
    textOfInteger(pDX, edit, v, std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
    value = static_cast<long>(v);
}

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, double& value) {
    pDX->PrepareEditCtrl(edit);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        QString refusal;
        if (!parseReal(edit->text(), v, &refusal))
            pDX->Fail(refusal.isEmpty() ? tr(kParseReal) : refusal);
        value = v;
    } else {
        edit->setText(formatReal(value));
    }
}

void DDX_Text(CDataExchange* pDX, QSpinBox* spin, int& value) {
    pDX->PrepareEditCtrl(spin);
    if (pDX->m_bSaveAndValidate) {
        // Takes over text still being typed, which value() might not reflect yet.
        spin->interpretText();
        value = spin->value();
    } else {
        spin->setValue(value);
    }
}

void DDX_Text(CDataExchange* pDX, QSpinBox* spin, long& value) {
    int v = static_cast<int>(value);
    DDX_Text(pDX, spin, v);
    // In a load the value comes back through the int unchanged; in a save it is the number in the
    // spin box.
    value = v;
}

void DDX_Text(CDataExchange* pDX, QDoubleSpinBox* spin, double& value) {
    pDX->PrepareEditCtrl(spin);
    if (pDX->m_bSaveAndValidate) {
        spin->interpretText();
        value = spin->value();
    } else {
        spin->setValue(value);
    }
}

// --- Buttons -----------------------------------------------------------------------------

void DDX_Check(CDataExchange* pDX, QAbstractButton* box, int& value) {
    long v = value;
    checkState(pDX, box, v);
    value = static_cast<int>(v);
}

void DDX_Check(CDataExchange* pDX, QAbstractButton* box, long& value) {
    checkState(pDX, box, value);
}

void DDX_Check(CDataExchange* pDX, QAbstractButton* box, bool& value) {
    long v = value ? 1 : 0;
    checkState(pDX, box, v);
    // A partially checked box has state 2 and therefore counts as true.
    value = v != 0;
}

void DDX_Radio(CDataExchange* pDX, const QList<QAbstractButton*>& group, int& value) {
    // value(0) gives null for an empty group, where at(0) would not be allowed; Fail then has no
    // control to focus.
    pDX->PrepareCtrl(group.value(0));
    if (pDX->m_bSaveAndValidate) {
        // The member is the zero-based position of the checked button in the group, and -1 when
        // none is checked.
        value = -1;
        for (qsizetype i = 0; i < group.size(); ++i) {
            if (group.at(i)->isChecked()) {
                value = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    // Exclusive groups refuse to uncheck their last checked button: lift it while setting.
    for (qsizetype i = 0; i < group.size(); ++i) {
        QAbstractButton* b = group.at(i);
        const bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        // A value that is no position in the group, such as -1, leaves all its buttons unchecked.
        b->setChecked(i == value);
        b->setAutoExclusive(exclusive);
    }
}

// --- Combo boxes -------------------------------------------------------------------------

void DDX_CBIndex(CDataExchange* pDX, QComboBox* combo, int& index) {
    // The items must be in the combo before a load, since an index outside the list clears the
    // selection. The member itself is not changed then.
    pDX->PrepareCtrl(combo);
    if (pDX->m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_CBString(CDataExchange* pDX, QComboBox* combo, QString& value) {
    // Matches on the start of the item text, ignoring case: "un" selects the first of "Uno" and
    // "Undici".
    comboString(pDX, combo, value, Qt::MatchStartsWith);
}

void DDX_CBStringExact(CDataExchange* pDX, QComboBox* combo, QString& value) {
    // Matches the whole item text, again ignoring case, so "un" does not select "Uno".
    comboString(pDX, combo, value, Qt::MatchFixedString);
}

void DDX_CBData(CDataExchange* pDX, QComboBox* combo, long& value) {
    pDX->PrepareCtrl(combo);
    if (pDX->m_bSaveAndValidate) {
        // Without a selection the member keeps its value, unlike DDX_CBIndex, which stores -1.
        if (combo->currentIndex() >= 0)
            value = static_cast<long>(combo->currentData().toLongLong());
        return;
    }
    int index = -1;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        // An item without data would read as 0, so the validity test keeps it from being selected
        // for the value 0.
        if (data.isValid() && data.toLongLong() == value) {
            index = i;
            break;
        }
    }
    combo->setCurrentIndex(index);
}

// --- Other controls ----------------------------------------------------------------------

void DDX_Slider(CDataExchange* pDX, QAbstractSlider* slider, int& value) {
    // The slider limits a loaded value to its own range; the member changes only at the next save.
    pDX->PrepareCtrl(slider);
    if (pDX->m_bSaveAndValidate)
        value = slider->value();
    else
        slider->setValue(value);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, QDateTimeEdit* picker, QDateTime& value) {
    pDX->PrepareCtrl(picker);
    // A picker shows its special text in place of its minimum, so with such a text the minimum
    // stands for "no date". Without one the minimum is an ordinary date and is saved as such.
    const bool hasNone = !picker->specialValueText().isEmpty();
    if (pDX->m_bSaveAndValidate) {
        if (hasNone && picker->dateTime() == picker->minimumDateTime())
            value = QDateTime();
        else
            value = picker->dateTime();
    } else {
        picker->setDateTime(value.isValid() ? value : picker->minimumDateTime());
    }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, QDateTimeEdit* picker, COleDateTime& value) {
    // Any status other than valid is loaded as "no date".
    QDateTime dt = value.GetStatus() == COleDateTime::valid ? value.ToQDateTime() : QDateTime();
    DDX_DateTimeCtrl(pDX, picker, dt);
    // A load must stop here, or the caller's value would be rewritten and an invalid status turned
    // into null.
    if (!pDX->m_bSaveAndValidate)
        return;
    if (dt.isValid()) {
        value = COleDateTime(dt);
    } else {
        value = COleDateTime();
        value.SetStatus(COleDateTime::null);
    }
}

// --- Checks ------------------------------------------------------------------------------

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars) {
    // In a load the limit goes to the line edit recorded last, so typing stops at it; other kinds
    // of control are checked only in the save.
    if (!pDX->m_bSaveAndValidate) {
        if (auto* edit = qobject_cast<QLineEdit*>(pDX->LastControl()))
            edit->setMaxLength(maxChars);
        return;
    }
    if (value.size() > maxChars)
        pDX->Fail(tr(kMaxChars).arg(maxChars));
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    DDV_MinMaxLong(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    // Both bounds are allowed values. A load is not checked, so a member already out of range can
    // still be shown and corrected.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        pDX->Fail(tr(kRangeInt).arg(minVal).arg(maxVal));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    // The bounds in the message are written as the edits show numbers, for instance "0,5".
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        pDX->Fail(tr(kRangeReal).arg(formatReal(minVal), formatReal(maxVal)));
}

void DDV_MinMaxDateTime(CDataExchange* pDX, const COleDateTime& value, const COleDateTime& minVal,
                        const COleDateTime& maxVal) {
    // A missing date passes, so this check does not make the field mandatory.
    if (!pDX->m_bSaveAndValidate || value.GetStatus() != COleDateTime::valid)
        return;
    if (value < minVal || value > maxVal) {
        const QString fmt = QStringLiteral("%d/%m/%Y");
        pDX->Fail(tr(kRangeDate).arg(minVal.Format(fmt), maxVal.Format(fmt)));
    }
}
