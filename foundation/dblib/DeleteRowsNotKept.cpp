/*
 * Reads the owner's keys first, works out in memory which of them are no longer kept, then deletes
 * those in batches. An empty keep list therefore deletes every row found for the owner, and no
 * DELETE runs when all the keys found are kept.
 */
#include "dblib/DeleteRowsNotKept.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDatabase.h"
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace db_rows {

namespace {
constexpr int kKeysPerStatement = 500; // well below the engine's list limit
}

void DeleteRowsNotKept(CDatabase* database, const QString& table, const QString& keyColumn,
                       const QString& ownerColumn, long owner, const QList<long>& keep) {
    const QSet<long> kept(keep.begin(), keep.end());
    QList<long> gone;
    {
        CODBCRecordset rs(database);
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                   .arg(keyColumn, table, ownerColumn, QString::number(owner))
                                   .toUtf8();
        rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long key = rs.GetLong(0);
            if (!kept.contains(key))
                gone.append(key);
        }
        rs.Close();
    }
    std::sort(gone.begin(), gone.end());
    // 1,200 keys go out as three statements, of 500, 500 and 200.
    for (qsizetype from = 0; from < gone.size(); from += kKeysPerStatement) {
        QStringList keys;
        for (qsizetype i = from; i < std::min(gone.size(), from + kKeysPerStatement); ++i)
            keys << QString::number(gone.at(i));
        // The owner is tested again, so a row that has passed to another owner since the read is
        // left alone.
        database->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 IN (%4)")
                                 .arg(table, ownerColumn, keyColumn, keys.join(QLatin1Char(','))),
                             {qlonglong(owner)});
    }
}

} // namespace db_rows
