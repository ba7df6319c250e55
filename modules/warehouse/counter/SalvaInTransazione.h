#pragma once
// The save of a counter form's domain object in one controlled transaction of its own.
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include <QString>

namespace counter_save {

// Runs `scrivi` (the object's write: false for a refusal) in a forced controlled transaction
// of `dialog`. A refusal or a database error undoes it, puts the object's id back to what it
// was (the next OK inserts anew) and is shown: the error, or `rifiuto` when it is not empty.
template <class Dialog, class Oggetto, class Scrivi>
bool SalvaInTransazione(Dialog& dialog, Oggetto& oggetto, Scrivi scrivi, const QString& rifiuto = QString()) {
    const long idPrima = oggetto.Get_ID();
    try {
        dialog.BeginControlledTrans(true);
        if (!scrivi()) {
            dialog.RollbackControlledTrans(true);
            oggetto.Set_ID(idPrima);
            if (!rifiuto.isEmpty())
                dialog.AfxMessageBox(rifiuto, MB_ICONERROR);
            return false;
        }
        dialog.CommitControlledTrans(true);
        return true;
    } catch (const CDBException& e) {
        try {
            dialog.RollbackControlledTrans(true);
        } catch (const CDBException&) {
        }
        oggetto.Set_ID(idPrima);
        dialog.AfxMessageBox(e);
        return false;
    }
}

} // namespace counter_save
