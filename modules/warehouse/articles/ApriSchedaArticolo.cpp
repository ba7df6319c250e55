#include "warehouse/articles/ApriSchedaArticolo.h"

#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"

#include <QString>

bool ApriSchedaArticolo(QWidget*, CDatabase*, const QString&) {
    // The article card window is not part of this version yet.
    AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
    return false;
}
