#include "core/CSqlValue.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QSqlError>
#include <QSqlQuery>

QVariant CSqlValue::First(CDatabase* database, const QString& sql, const QVariantList& binds) {
    QSqlQuery q(database->Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw CDatabase::MakeException(q.lastError());
    for (const QVariant& value : binds)
        q.addBindValue(value);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    if (q.next())
        return q.value(0);
    if (q.lastError().isValid())
        throw CDatabase::MakeException(q.lastError());
    return {};
}
