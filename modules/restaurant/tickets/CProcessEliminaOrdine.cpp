/*
 * Asks the user, then runs both deletions inside CAllOrNothingWrite so that they stand or fall
 * together. A database error is shown and reported as false, the same result as a refused
 * question.
 */
#include "restaurant/tickets/CProcessEliminaOrdine.h"

#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

const QString CProcessEliminaOrdine::kDomanda = QStringLiteral("Eliminare l'ordinazione selezionata?");

CProcessEliminaOrdine::~CProcessEliminaOrdine() = default;

bool CProcessEliminaOrdine::Run() {
    // An unset ID ends here, before the user is asked about an order that was never chosen.
    if (m_lIdDocumento < 1)
        return false;
    if (AfxMessageBox(kDomanda, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    try {
        return CAllOrNothingWrite::Run(GetDatabase(), [this] {
            GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM COMANDA_ORDINE WHERE ID_ORDINE = ?"),
                                      {qlonglong(m_lIdDocumento)});
            GetDatabase()->ExecuteSQL(QStringLiteral("{call ELIMINA_DOCUMENTO( ? )}"), {qlonglong(m_lIdDocumento)});
            return true;
        });
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
}
