#include "warehouse/articles/ApriSchedaArticolo.h"

#include "platform/MessageBox.h"

#include <QString>

bool ApriSchedaArticolo(QWidget*, CDatabase*, const QString&) {
    // The article card window is not part of this version yet.
    AfxMessageBox(QStringLiteral("Funzione non ancora disponibile in questa versione."), MB_ICONINFORMATION);
    return false;
}
