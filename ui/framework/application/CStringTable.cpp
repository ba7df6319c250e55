/*
 * Keeps texts by number in one process-wide hash behind a mutex, so registering and loading may
 * happen on different threads; registering a number again replaces its earlier text.
 */
#include "framework/application/CStringTable.h"

#include <QHash>
#include <QMutex>

namespace {

struct Table {
    QMutex mutex;
    QHash<UINT, QString> texts;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

void CStringTable::Register(UINT id, const QString& text) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    t.texts.insert(id, text);
}

QString CStringTable::Load(UINT id) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    return t.texts.value(id);
}

bool CStringTable::Contains(UINT id) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    return t.texts.contains(id);
}
