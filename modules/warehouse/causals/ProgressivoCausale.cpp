/*
 * Shows a company's names in two edits, links counters to causals in the database, and drops the
 * selected row of a list. MostraSocieta handles its own database errors, while Lega lets them
 * through so that the caller can roll back. TogliSelezionato changes only the list and writes
 * nothing to the database.
 */
#include "warehouse/causals/ProgressivoCausale.h"

#include "controls/CDorvoListCtrl.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

#include <QLineEdit>

namespace ProgressivoCausale {

bool MostraSocieta(QWidget* owner, CDatabase* database, long idSocieta, QLineEdit* nome,
                   QLineEdit* ragioneSociale) {
    // Clearing first means that an unknown company or a failed query leaves both edits empty
    // instead of showing the previous company.
    nome->clear();
    ragioneSociale->clear();
    try {
        CODBCRecordset rs(database);
        rs.setFilterParams({qlonglong(idSocieta)});
        rs.Open("SELECT NOME, RAGIONESOCIALE FROM SOCIETA WHERE ID = ?", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF()) {
            nome->setText(rs.GetString(0));
            ragioneSociale->setText(rs.GetString(1));
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return false;
    }
    return true;
}

void Lega(CDatabase* database, const QString& idProgressivo, int anno, long idCausale, long idSocieta) {
    // No handler here: a caught error would let the caller commit a counter without its link.
    database->ExecuteSQL(QStringLiteral("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, "
                                        "ID_CAUSALE, ID_SOCIETA) VALUES (?, ?, ?, ?)"),
                         {idProgressivo, anno, qlonglong(idCausale), qlonglong(idSocieta)});
}

QString GiaAssociato(const QString& idProgressivo) {
    return QStringLiteral("ATTENZIONE!\n\nIl progressivo ") + idProgressivo +
           QStringLiteral(" è già associato a questa causale.\nImpossibile associare lo stesso "
                          "progressivo più di una volta alla\nstessa causale\n");
}

void TogliSelezionato(QWidget* owner, CDorvoListCtrl& list, const QString& avviso) {
    // The search starts before the first row, so with several rows selected only the topmost is
    // dropped; -1 means none is selected.
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        CMessageBoxUtility::AfxMessageBox(owner, avviso, MB_ICONEXCLAMATION);
        return;
    }
    list.DeleteItem(row);
}

} // namespace ProgressivoCausale
