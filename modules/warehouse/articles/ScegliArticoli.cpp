#include "warehouse/articles/ScegliArticoli.h"

#include "platform/MessageBox.h"

QStringList ScegliArticoli(QWidget*, CDatabase*) {
    // The article search is not part of this version yet.
    AfxMessageBox(QStringLiteral("Funzione non ancora disponibile in questa versione."), MB_ICONINFORMATION);
    return {};
}
