/*
 * Looks for a bill on the ticket and calls the deleting procedure only when none is found. A
 * database error in either step is shown to the user and makes Run return false.
 */
#include "restaurant/tickets/CProcessEliminaComanda.h"

#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

const QString CProcessEliminaComanda::kComandaConContoEmesso =
    QStringLiteral("ATTENZIONE!\n\nPer la comanda è già stato emesso un conto:\nnon può essere eliminata.");

CProcessEliminaComanda::~CProcessEliminaComanda() = default;

bool CProcessEliminaComanda::Run() {
    try {
        bool conto = false;
        {
            // The inner block closes the recordset before the message or the deletion.
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams({qlonglong(m_lIdComanda), qlonglong(m_lIdComanda)});
            // A row comes back only for a billed ticket, so not being at EOF means refusal.
            // COALESCE counts a null flag as 0, and the ID is bound twice, once for each
            // placeholder.
            rs.Open("SELECT FIRST 1 1 FROM COMANDA C WHERE C.ID = ? AND (COALESCE(C.F_RICEVUTA, 0) <> 0 OR EXISTS "
                    "(SELECT 1 FROM COMANDA_CONTO CC WHERE CC.ID_COMANDA = ?))",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            conto = !rs.IsEOF();
        }
        if (conto) {
            AfxMessageBox(kComandaConContoEmesso, MB_ICONEXCLAMATION);
            return false;
        }
        GetDatabase()->ExecuteSQL(QStringLiteral("{call P_COMANDA_ELIMINA( ? )}"), {qlonglong(m_lIdComanda)});
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
}
