/*
 * Maps a window's own timer ids to Qt's, so that Dispatch can turn a QTimerEvent back into the id
 * given to Set.
 */
#include "platform/widgets/CWndTimers.h"

#include "platform/CExceptionReport.h"
#include <QTimerEvent>
#include <QWidget>

UINT_PTR CWndTimers::Set(QWidget* window, UINT_PTR id, UINT ms) {
    // An id set again drops its old Qt timer first, which would otherwise keep ticking with no
    // entry here.
    Kill(window, id);
    const int qtId = window->startTimer(static_cast<int>(ms));
    if (qtId == 0)
        return 0;
    m_qtTimers.insert(id, qtId);
    return id;
}

bool CWndTimers::Kill(QWidget* window, UINT_PTR id) {
    const auto it = m_qtTimers.find(id);
    if (it == m_qtTimers.end())
        return false;
    window->killTimer(it.value());
    m_qtTimers.erase(it);
    return true;
}

bool CWndTimers::Dispatch(QWidget* window, QTimerEvent* event, const std::function<void(UINT_PTR)>& onTimer) {
    for (auto it = m_qtTimers.cbegin(); it != m_qtTimers.cend(); ++it) {
        if (it.value() == event->timerId()) {
            // Copied because onTimer may call Set or Kill and invalidate the iterator, which is
            // not touched again before returning.
            const UINT_PTR id = it.key();
            try {
                onTimer(id);
            } catch (...) {
                // It would fail again at every tick, each time with a box of its own: stopped.
                Kill(window, id);
                CExceptionReport::Show(window);
            }
            return true;
        }
    }
    return false;
}
