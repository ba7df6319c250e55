#include "framework/autowindows/DDX_Decimal.h"

#include "dblib/Decimal.h"
#include "dblib/TypedNumber.h"
#include "platform/LocaleService.h"
#include <QLineEdit>

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, Decimal& value) {
    pDX->PrepareEditCtrl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(value.ToString2(LOCALE_SYSTEM, false));
        return;
    }
    // Any number a Decimal holds, by the one rule for typed numbers.
    Decimal read;
    QString message;
    if (!TypedNumber(DECIMAL_MAX_SCALE, true).Read(edit->text(), &read, &message))
        pDX->Fail(message);
    value = read;
}
