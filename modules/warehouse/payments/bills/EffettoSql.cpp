/*
 * Gives the payment processes their database helpers. The two write wrappers nest: Registrazione
 * surrounds a whole operation, and an instalment follow-up inside it runs through TuttoONiente. An
 * error in the inner one is reported there and comes out as false, which makes the outer one take
 * back everything.
 */
#include "EffettoSql.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include <QComboBox>
#include <QStringList>

namespace effetto_sql {

// The null is typed as a 64-bit integer: 15 binds 15, while 0 and -1 bind NULL.
QVariant Key(long id) {
    return id > 0 ? QVariant(qlonglong(id)) : QVariant(QMetaType(QMetaType::LongLong));
}

// Rows are appended, so entries the caller added before, such as a blank choice, stay on top.
void RiempiCombo(QWidget* owner, QComboBox* combo, CDatabase* db, const QString& sql, const QVariantList& values) {
    try {
        CSqlStatement rows(db, sql);
        rows.Open(values);
        while (rows.Next())
            combo->addItem(rows.Value(1).toString(), rows.Value(0).toLongLong());
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(owner, e);
    }
}

} // namespace effetto_sql

#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcessClass.h"

// The writes have no result of their own, so they must throw CDBException to be undone.
bool effetto_sql::TuttoONiente(CProcessClass& process, const std::function<void()>& scritture) {
    try {
        return CAllOrNothingWrite::Run(process.GetDatabase(), [&] {
            scritture();
            return true;
        });
    } catch (const CDBException& e) {
        process.ReportError(e);
        return false;
    }
}

#include "platform/MessageBox.h"

bool effetto_sql::Registrazione(CProcessClass& process, const std::function<bool()>& passi) {
    bool ok = false;
    try {
        ok = CAllOrNothingWrite::Run(process.GetDatabase(), passi);
    } catch (const CDBException& e) {
        process.ReportError(e);
    }
    // Reached by a step's false as well as by an exception, so a database error shows its own text
    // first and then this notice.
    if (!ok)
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl pagamento non è stato registrato: nessuna modifica è stata "
                                     "salvata."),
                      MB_ICONEXCLAMATION | MB_OK);
    return ok;
}
