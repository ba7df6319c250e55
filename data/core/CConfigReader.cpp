#include "core/CConfigReader.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

CDatabase* g_applicationDatabase = nullptr;

} // namespace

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
    return ToInt(GetParam(database, key));
}

int CConfigReader::ToInt(const QString& text) {
    const long value = std::strtol(text.toUtf8().constData(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

QHash<QString, QString> CConfigReader::GetParams(CDatabase* database, const QStringList& keys) {
    QHash<QString, QString> values;
    if (!database || !database->IsOpen() || keys.isEmpty())
        return values;
    QStringList marks;
    for (qsizetype i = 0; i < keys.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(database->Connection());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT CHIAVE, VALORE FROM CONFIGURAZIONE WHERE CHIAVE IN (") +
                   marks.join(QStringLiteral(", ")) + QStringLiteral(")")))
        throw CDatabase::MakeException(q.lastError());
    for (const QString& key : keys)
        q.addBindValue(key);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    while (q.next())
        values.insert(q.value(0).toString(), q.value(1).toString());
    if (q.lastError().isValid())
        throw CDatabase::MakeException(q.lastError());
    return values;
}

QString CConfigReader::GetParam(const QString& key) {
    return GetParam(g_applicationDatabase, key);
}

int CConfigReader::GetParamAsInt(const QString& key) {
    return GetParamAsInt(g_applicationDatabase, key);
}

void CConfigReader::SetApplicationDatabase(CDatabase* database) {
    g_applicationDatabase = database;
}

CDatabase* CConfigReader::GetApplicationDatabase() {
    return g_applicationDatabase;
}
