#include "framework/autowindows/DDX_Decimal.h"

#include "dblib/Decimal.h"
#include "platform/LocaleService.h"
#include <QLineEdit>

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, Decimal& value) {
    pDX->PrepareEditCtrl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(value.ToString2(LOCALE_SYSTEM, false));
        return;
    }
    QString invariant;
    Decimal read;
    if (!CLocaleService::ParseTypedNumber(edit->text(), &invariant) || !read.FromString(invariant, LOCALE_INVARIANT))
        pDX->Fail(QStringLiteral("Immettere un numero."));
    value = read;
}
