#include "warehouse/articles/ApriSchedaArticolo.h"

#include "warehouse/articles/CDlgArticolo.h"

#include <QString>

bool ApriSchedaArticolo(QWidget* owner, CDatabase* database, const QString& code) {
    CDlgArticolo scheda(owner, database);
    scheda.SetOperation(eOperationModify);
    scheda.SetCodiceArticolo(code);
    return scheda.DoModal() == IDOK;
}
