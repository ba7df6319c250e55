#pragma once
// Accelerator tables: keys that send a command id to a window, known by resource number.
// The framework's tables are built in: 107, the list windows' (F2 insert 100, F3 modify 101,
// F4 show 102, F6 delete 103, F5 refresh 104, F7 print 105), and 108, the search views' (the
// same and F8 clear filters 107). Libraries register their own tables at load.
//
// A window loads a table with Load. One key dispatch serves every loaded table: a key pressed
// while the focus is inside a window goes to the innermost window around the focus whose table
// has the key and whose command handler handles it (returns true); a key that window's table
// lacks, or whose command it does not handle, goes on to the window that hosts it (an embedded
// list dialog's host form, then the form's view, up to the top-level window, whose own actions,
// the main menu's for instance, come last). Keys never cross into another top-level window.
// An exception raised by a command is shown (CExceptionReport); the key counts as handled.
// The loaded table is a child of the window; deleting it (DestroyAcceleratorTable) removes
// its keys.
#include "platform/WinTypes.h"
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class QWidget;

class CAcceleratorTable : public QObject {
    Q_OBJECT
public:
    struct ACCEL {
        QKeySequence key;
        UINT cmd;
    };
    // Runs the command; false when the window does not handle it (the key goes to the host).
    using CommandHandler = std::function<bool(UINT)>;

    static constexpr UINT IDR_LIST_ACCELERATORS = 107;
    static constexpr UINT IDR_SEARCH_ACCELERATORS = 108;

    ~CAcceleratorTable() override;

    // Adds or replaces the table resource `id`.
    static void Register(UINT id, const QList<ACCEL>& entries);
    static bool Contains(UINT id);
    // The entries of the table resource; empty when unknown.
    static QList<ACCEL> GetEntries(UINT id);

    // The table `id` loaded for the window; a table the window had loaded before stops
    // answering (delete it). Null when the table is unknown or there is no window.
    static CAcceleratorTable* Load(UINT id, QWidget* window, CommandHandler handler);
    // The table loaded for the window; null when none.
    static CAcceleratorTable* Of(const QWidget* window);

    UINT GetID() const { return m_nID; }
    const QList<ACCEL>& Entries() const { return m_entries; }
    QWidget* Window() const { return m_window; }
    // The command of the key in this table; 0 when it has none.
    UINT CommandOf(const QKeySequence& key) const;
    // Runs the command through the window's handler; false when not handled.
    bool Run(UINT cmd);

private:
    CAcceleratorTable(UINT id, const QList<ACCEL>& entries, QWidget* window, CommandHandler handler);

    UINT m_nID;
    QList<ACCEL> m_entries;
    QWidget* m_window;
    CommandHandler m_handler;
};

using HACCEL = CAcceleratorTable*;
