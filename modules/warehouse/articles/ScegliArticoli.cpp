#include "warehouse/articles/ScegliArticoli.h"

#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"

QStringList ScegliArticoli(QWidget*, CDatabase*) {
    // The article search is not part of this version yet.
    AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
    return {};
}
