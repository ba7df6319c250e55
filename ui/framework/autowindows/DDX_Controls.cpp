/*
 * Moves values between dialog controls and the caller's variables, in the direction
 * m_bSaveAndValidate gives: true reads the control into the variable, false shows the variable in
 * the control. Each DDX function prepares its control through pDX before reading or changing it.
 * The decimal edits share typedValue, so a refused text fails the exchange before the variable is
 * assigned. The range check at the end touches no control: it turns a text into a number and
 * passes it to the numeric overload.
 */
#include "framework/autowindows/DDX_Controls.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "controls/CNumEdit.h"
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"
#include <QDateTimeEdit>
#include <charconv>
#include <limits>

void DDX_NumEditControl(CDataExchange* pDX, CNumEdit* edit, double& value) {
    pDX->PrepareEditCtrl(edit);
    if (pDX->m_bSaveAndValidate)
        value = edit->Get_Number();
    else
        edit->Set_Number(value);
}

namespace {

// The edit's value as the user typed it; a text the edit refused fails the exchange with its
// message (the edit keeps the text).
const Decimal& typedValue(CDataExchange* pDX, CDecimalNumEdit* edit) {
    if (!edit->Refusal().isEmpty())
        pDX->Fail(edit->Refusal());
    return edit->Get_Number();
}

} // namespace

void DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, Decimal& value) {
    pDX->PrepareEditCtrl(edit);
    if (pDX->m_bSaveAndValidate)
        value = typedValue(pDX, edit);
    else
        edit->Set_Number(value);
}

void DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, long& value) {
    pDX->PrepareEditCtrl(edit);
    if (pDX->m_bSaveAndValidate) {
        const Decimal& typed = typedValue(pDX, edit);
        // A fraction is refused, not rounded: 12.5 differs from its whole part 12 and fails, while
        // 12.00 passes.
        if (typed != typed.Fixed())
            pDX->Fail(QStringLiteral("Immettere un numero intero."));
        // The bounds are compared as Decimal, before the cast, because a long could not hold the
        // excess. They follow the platform's long: 3000000000 fails where it has 32 bits and
        // passes where it has 64.
        if (typed > Decimal(std::numeric_limits<long>::max()) || typed < Decimal(std::numeric_limits<long>::min()))
            pDX->Fail(QStringLiteral("Il numero è troppo lungo."));
        value = static_cast<long>(typed);
    } else {
        edit->Set_Number(Decimal(value));
    }
}

// Both directions use LOCALE_INVARIANT, so a stored text gives the same number back whatever the
// user's regional settings.
void DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, QString& value) {
    pDX->PrepareEditCtrl(edit);
    if (pDX->m_bSaveAndValidate)
        value = typedValue(pDX, edit).ToString2(LOCALE_INVARIANT, false);
    else
        edit->Set_Number(Decimal(value, LOCALE_INVARIANT));
}

void DDX_ComboControl(CDataExchange* pDX, CExtComboBox* combo, QString& value) {
    pDX->PrepareCtrl(combo);
    if (pDX->m_bSaveAndValidate) {
        value.clear();
        if (combo->GetCurSel() >= 0)
            combo->GetLBText(combo->GetCurSel(), value);
        return;
    }
    // Starting from -1 makes the search begin at the first item.
    combo->SelectString(-1, value);
}

void DDX_CBDataCharControl(CDataExchange* pDX, CExtComboBox* combo, QString& value) {
    pDX->PrepareCtrl(combo);
    if (pDX->m_bSaveAndValidate) {
        value.clear();
        const int sel = combo->GetCurSel();
        if (sel >= 0) {
            // Only the low byte counts: a data word of 0x0141 gives 0x41, the letter A. Bytes
            // above 0x7F become the Unicode character of the same number, so 0xE0 gives "à".
            const DWORD ch = combo->GetItemData(sel) & 0xFF;
            if (ch != 0)
                value = QChar(static_cast<char16_t>(ch));
        }
        return;
    }
    int found = -1;
    if (!value.isEmpty()) {
        const char16_t first = value.at(0).unicode();
        for (int i = 0; i < combo->GetCount(); ++i) {
            // The whole 16-bit character is compared with one byte, so a character above U+00FF,
            // such as "€", matches no item.
            if ((combo->GetItemData(i) & 0xFF) == first) {
                found = i;
                break;
            }
        }
    }
    combo->SetCurSel(found);
}

void DDX_CBDataLongControl(CDataExchange* pDX, CExtComboBox* combo, long& value) {
    pDX->PrepareCtrl(combo);
    if (pDX->m_bSaveAndValidate) {
        // The int32_t step restores the sign: a data word of 0xFFFFFFFF must give -1, but would
        // give 4294967295 in a 64-bit long. The search when loading converts in the same way, or
        // negative ids would not be found.
        if (combo->GetCurSel() >= 0)
            value = static_cast<long>(static_cast<int32_t>(combo->GetItemData(combo->GetCurSel())));
        return;
    }
    int found = -1;
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (static_cast<long>(static_cast<int32_t>(combo->GetItemData(i))) == value) {
            found = i;
            break;
        }
    }
    combo->SetCurSel(found);
}

void DDX_DateTimeCtrl_AnnoMese(CDataExchange* pDX, QDateTimeEdit* picker, long& year, long& month) {
    pDX->PrepareCtrl(picker);
    picker->setDisplayFormat(QStringLiteral("MM/yyyy"));
    // Both conditions are needed. Without a special value text the minimum is an ordinary date, so
    // a minimum of 1 January 2000 is then saved as 2000 and 1.
    const bool noDate = !picker->specialValueText().isEmpty() && picker->dateTime() == picker->minimumDateTime();
    if (pDX->m_bSaveAndValidate) {
        if (noDate) {
            year = -1;
            month = -1;
        } else {
            year = picker->date().year();
            month = picker->date().month();
        }
        return;
    }
    // The -1 and -1 saved for "no date" make an invalid QDate, so they load back as the picker's
    // minimum.
    const QDate first(static_cast<int>(year), static_cast<int>(month), 1);
    if (first.isValid())
        picker->setDateTime(QDateTime(first, QTime(0, 0)));
    else
        picker->setDateTime(picker->minimumDateTime());
}

void DDV_MinMaxDouble(CDataExchange* pDX, const QString& text, double minVal, double maxVal) {
    // atof: blanks skipped, the longest leading number, 0 when there is none.
    const QByteArray latin = text.trimmed().toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // std::from_chars accepts no plus sign, so one is stepped over: "+12.5 kg" is checked as 12.5.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    // A text without a number is still checked, as 0, so an empty text lies outside a range of 1
    // to 10.
    if (std::from_chars(begin, end, value).ec != std::errc())
        value = 0;
    DDV_MinMaxDouble(pDX, value, minVal, maxVal);
}
