#include "core/CConfigReader.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <cstdlib>

QString CConfigReader::GetParam(CDatabase* database, const QString& key) {
    if (!database || !database->IsOpen())
        return {};
    QSqlQuery q(database->Connection());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?")))
        throw CDatabase::MakeException(q.lastError());
    q.addBindValue(key);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    if (q.next())
        return q.value(0).toString();
    if (q.lastError().isValid())
        throw CDatabase::MakeException(q.lastError());
    return {};
}

int CConfigReader::GetParamAsInt(CDatabase* database, const QString& key) {
    const long value = std::strtol(GetParam(database, key).toUtf8().constData(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
