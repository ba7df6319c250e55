/*
 * Asks for confirmation and deletes one movement by its ID, reporting to the caller whether its
 * row should be removed.
 */
#include "warehouse/containers/ContainerMovementDelete.h"

#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

namespace ContainerMovementDelete {

bool Elimina(QWidget* owner, CDatabase* database, long id, const QString& causale, const QString& numero) {
    if (CMessageBoxUtility::AfxMessageBox(
            owner, QStringLiteral("Eliminare il movimento vuoti \n<%1>\nnumero \n<%2>?").arg(causale, numero),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    try {
        // The number of deleted rows is not checked, so an ID that no longer exists also ends in
        // true.
        database->ExecuteSQL(QStringLiteral("DELETE FROM DOCUMENTO_VUOTO WHERE ID = ?"), {qlonglong(id)});
    } catch (CDBException& e) {
        // Must come before the message, which shows the exception's text after ExplainConstraint
        // has had it.
        database->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        CMessageBoxUtility::AfxMessageBox(owner, e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

} // namespace ContainerMovementDelete
