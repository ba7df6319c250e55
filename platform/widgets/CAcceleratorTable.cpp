#include "platform/widgets/CAcceleratorTable.h"

#include <QMap>
#include <QShortcut>
#include <QWidget>

namespace {

QMap<UINT, QList<CAcceleratorTable::ACCEL>>& tables() {
    static QMap<UINT, QList<CAcceleratorTable::ACCEL>> map = [] {
        const QList<CAcceleratorTable::ACCEL> list{
            {QKeySequence(Qt::Key_F2), 100}, {QKeySequence(Qt::Key_F3), 101}, {QKeySequence(Qt::Key_F4), 102},
            {QKeySequence(Qt::Key_F6), 103}, {QKeySequence(Qt::Key_F5), 104}, {QKeySequence(Qt::Key_F7), 105},
        };
        QList<CAcceleratorTable::ACCEL> search = list;
        search.append({QKeySequence(Qt::Key_F8), 107});
        QMap<UINT, QList<CAcceleratorTable::ACCEL>> m;
        m.insert(CAcceleratorTable::IDR_LIST_ACCELERATORS, list);
        m.insert(CAcceleratorTable::IDR_SEARCH_ACCELERATORS, search);
        return m;
    }();
    return map;
}

} // namespace

CAcceleratorTable::CAcceleratorTable(UINT id, const QList<ACCEL>& entries, QWidget* window,
                                     CommandHandler handler)
    : QObject(window), m_nID(id), m_entries(entries) {
    for (const ACCEL& entry : entries) {
        auto* shortcut = new QShortcut(entry.key, window);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const UINT cmd = entry.cmd;
        connect(shortcut, &QShortcut::activated, this, [handler, cmd] { handler(cmd); });
        m_shortcuts.append(shortcut);
    }
}

CAcceleratorTable::~CAcceleratorTable() {
    for (const QPointer<QShortcut>& shortcut : std::as_const(m_shortcuts))
        delete shortcut.data();
}

void CAcceleratorTable::Register(UINT id, const QList<ACCEL>& entries) {
    tables().insert(id, entries);
}

bool CAcceleratorTable::Contains(UINT id) {
    return tables().contains(id);
}

QList<CAcceleratorTable::ACCEL> CAcceleratorTable::GetEntries(UINT id) {
    return tables().value(id);
}

CAcceleratorTable* CAcceleratorTable::Load(UINT id, QWidget* window, CommandHandler handler) {
    if (!window || !handler || !Contains(id))
        return nullptr;
    return new CAcceleratorTable(id, GetEntries(id), window, std::move(handler));
}
