#include "EffettoSql.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QComboBox>
#include <QSqlError>
#include <QStringList>

namespace effetto_sql {

CStatement::CStatement(CDatabase* db, const QString& sql) : m_query(db->Connection()) {
    if (!m_query.prepare(sql))
        throw CDatabase::MakeException(m_query.lastError());
}

int CStatement::Run(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_query.exec())
        throw CDatabase::MakeException(m_query.lastError());
    return m_query.numRowsAffected();
}

QVariant Key(long id) {
    return id > 0 ? QVariant(qlonglong(id)) : QVariant(QMetaType(QMetaType::LongLong));
}

void RiempiCombo(QWidget* owner, QComboBox* combo, CDatabase* db, const QString& sql, const QVariantList& values) {
    QSqlQuery q(db->Connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        DbErrorBox::ShowText(owner, CDatabase::MakeException(q.lastError()));
        return;
    }
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0).toLongLong());
}

QString Markers(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

} // namespace effetto_sql

#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcessClass.h"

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
    if (!ok)
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl pagamento non è stato registrato: nessuna modifica è stata "
                                     "salvata."),
                      MB_ICONEXCLAMATION | MB_OK);
    return ok;
}
