#pragma once
// Accelerator tables: keys that send a command id to a window, known by resource number.
// The framework's tables are built in: 107, the list windows' (F2 insert 100, F3 modify 101,
// F4 show 102, F6 delete 103, F5 refresh 104, F7 print 105), and 108, the search views' (the
// same and F8 clear filters 107). Libraries register their own tables at load.
//
// A window loads a table with Load: while the focus is inside the window, each key of the
// table runs the window's command handler with the key's command id. The loaded table is a
// child of the window; deleting it (DestroyAcceleratorTable) removes its keys.
#include "platform/WinTypes.h"
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QShortcut;
class QWidget;

class CAcceleratorTable : public QObject {
    Q_OBJECT
public:
    struct ACCEL {
        QKeySequence key;
        UINT cmd;
    };
    using CommandHandler = std::function<void(UINT)>;

    static constexpr UINT IDR_LIST_ACCELERATORS = 107;
    static constexpr UINT IDR_SEARCH_ACCELERATORS = 108;

    ~CAcceleratorTable() override;

    // Adds or replaces the table resource `id`.
    static void Register(UINT id, const QList<ACCEL>& entries);
    static bool Contains(UINT id);
    // The entries of the table resource; empty when unknown.
    static QList<ACCEL> GetEntries(UINT id);

    // The table `id` loaded for the window; null when the table is unknown or there is no window.
    static CAcceleratorTable* Load(UINT id, QWidget* window, CommandHandler handler);

    UINT GetID() const { return m_nID; }
    const QList<ACCEL>& Entries() const { return m_entries; }

private:
    CAcceleratorTable(UINT id, const QList<ACCEL>& entries, QWidget* window, CommandHandler handler);

    UINT m_nID;
    QList<ACCEL> m_entries;
    QList<QPointer<QShortcut>> m_shortcuts; // children of the window
};

using HACCEL = CAcceleratorTable*;
