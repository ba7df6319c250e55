/*
 * Opens the schedule dialog for the schedule processes, either directly or starting from a single
 * instalment, whose parent schedule is then looked up and loaded first.
 */
#include "warehouse/payments/schedules/ProcessiScadenzario.h"

#include "platform/MessageBox.h"
#include "data/warehouse/CDomainScadenza.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"

namespace processi_scadenzario {

int ApriDialogo(QWidget* parent, CDatabase* db, CDomainScadenzario& s, EDorvoWindowOperation op,
                int operazioneScadenza, long idScadenza) {
    CDlgScadenzario dlg(parent, db, s);
    dlg.SetOperation(op);
    dlg.SetScadenzaOperation(operazioneScadenza, idScadenza);
    return dlg.DoModal();
}

bool ApriConComando(QWidget* parent, CDatabase* db, CDomainScadenza& scadenza, int comando,
                    CDomainScadenzario& s) {
    if (!scadenza.DB_Load())
        return false;
    // The instalment must be loaded before this line, because its row supplies the schedule's key;
    // the caller's `s` is overwritten with that schedule even if the dialog is then cancelled.
    s.Set_ID(scadenza.Get_ID_SCADENZARIO());
    if (!s.DB_Load())
        return false;
    return ApriDialogo(parent, db, s, eOperationModify, comando, scadenza.Get_ID()) == IDOK;
}

} // namespace processi_scadenzario
