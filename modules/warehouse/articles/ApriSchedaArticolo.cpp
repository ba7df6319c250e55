/*
 * Runs the article card modally; the short overload forwards to the long one as a modify with no
 * module.
 */
#include "warehouse/articles/ApriSchedaArticolo.h"

#include "warehouse/articles/CDlgArticolo.h"

#include <QString>

bool ApriSchedaArticolo(QWidget* owner, CDatabase* database, const QString& code) {
    return ApriSchedaArticolo(owner, database, code, eOperationModify, -1);
}

bool ApriSchedaArticolo(QWidget* owner, CDatabase* database, const QString& code, int operation, int idModulo,
                        QString* saved) {
    // Tested before the cast: operation 0 or 5 returns false with no dialog built.
    if (operation < eOperationInsert || operation > eOperationNew)
        return false;
    CDlgArticolo scheda(owner, database, idModulo);
    scheda.SetOperation(EDorvoWindowOperation(operation));
    if (!code.isEmpty())
        scheda.SetCodiceArticolo(code);
    if (scheda.DoModal() != IDOK)
        return false;
    // After a cancel the caller's string is left untouched.
    if (saved)
        *saved = scheda.GetCodiceArticolo();
    return true;
}
