#include "platform/widgets/CAcceleratorTable.h"

#include "platform/CExceptionReport.h"
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QMap>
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

// The loaded tables by window (GUI thread only).
QHash<const QWidget*, CAcceleratorTable*>& loaded() {
    static QHash<const QWidget*, CAcceleratorTable*> map;
    return map;
}

// The one key dispatch. Qt asks the focus widget, before it looks at any shortcut, whether it
// takes a key itself (ShortcutOverride): here the windows around the focus answer from their
// tables, innermost first. A key taken so is then delivered as a key press, which is dropped.
class KeyDispatch : public QObject {
public:
    static void Ensure() {
        static KeyDispatch* dispatch = nullptr;
        if (!dispatch && QCoreApplication::instance()) {
            dispatch = new KeyDispatch(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(dispatch);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (m_taken != QKeyCombination() && key->keyCombination() == m_taken) {
                m_taken = QKeyCombination();
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::ShortcutOverride || loaded().isEmpty())
            return false;
        auto* focus = qobject_cast<QWidget*>(watched);
        if (!focus)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt hands a key no widget took on to the parents of the focus, one after the other:
        // the walk below covered them already for this key, whose command runs once.
        if (event == m_walked && key->timestamp() == m_walkedTime && m_walkedFrom && m_walkedFrom != focus &&
            focus->isAncestorOf(m_walkedFrom))
            return false;
        m_walked = event;
        m_walkedTime = key->timestamp();
        m_walkedFrom = focus;
        const QKeySequence sequence(key->keyCombination());
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            CAcceleratorTable* table = loaded().value(w);
            if (table && w->isEnabled()) {
                if (const UINT cmd = table->CommandOf(sequence); cmd != 0 && table->Run(cmd)) {
                    key->accept();
                    m_taken = key->keyCombination();
                    return true;
                }
            }
            if (w->isWindow())
                break;
        }
        return false;
    }

private:
    explicit KeyDispatch(QObject* parent) : QObject(parent) {}

    QKeyCombination m_taken;
    const QEvent* m_walked = nullptr;
    quint64 m_walkedTime = 0;
    QPointer<QWidget> m_walkedFrom;
};

} // namespace

CAcceleratorTable::CAcceleratorTable(UINT id, const QList<ACCEL>& entries, QWidget* window,
                                     CommandHandler handler)
    : QObject(window), m_nID(id), m_entries(entries), m_window(window), m_handler(std::move(handler)) {
    // A window has one table: a table loaded before stops answering.
    loaded().insert(window, this);
    KeyDispatch::Ensure();
}

CAcceleratorTable::~CAcceleratorTable() {
    if (loaded().value(m_window) == this)
        loaded().remove(m_window);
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

CAcceleratorTable* CAcceleratorTable::Of(const QWidget* window) {
    return loaded().value(window);
}

UINT CAcceleratorTable::CommandOf(const QKeySequence& key) const {
    for (const ACCEL& entry : m_entries) {
        if (entry.key == key)
            return entry.cmd;
    }
    return 0;
}

bool CAcceleratorTable::Run(UINT cmd) {
    bool handled = true; // a command that failed was the window's: it is not passed on
    CExceptionReport::Guard(m_window, [&] { handled = m_handler(cmd); });
    return handled;
}
