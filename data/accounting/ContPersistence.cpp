/*
 * Tells the user that the row to change is gone and nothing was saved.
 */
#include "data/accounting/ContPersistence.h"

namespace cont_persistence {

void AvvisaMancante(const QString& what) {
    CDomainClass::AfxMessageBox(
        QStringLiteral("ATTENZIONE!\n\n%1 non esiste più.\nLe modifiche non sono state salvate.").arg(what),
        MB_ICONEXCLAMATION);
}

} // namespace cont_persistence
