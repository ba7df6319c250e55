#pragma once
// The window timers of the GUI kit (SetTimer, KillTimer, OnTimer) for a widget: numbered by
// the window's own ids over Qt's timers. The window's OnTimer runs guarded: a timer whose
// OnTimer raises an exception is stopped (it would fail again at every tick) and the error
// shown (CExceptionReport); the window goes on.
#include "platform/WinTypes.h"
#include <QHash>
#include <functional>

class QTimerEvent;
class QWidget;

class CWndTimers {
public:
    // Starts (or restarts) timer `id` of the window every `ms` milliseconds; returns id.
    UINT_PTR Set(QWidget* window, UINT_PTR id, UINT ms);
    // Stops timer `id`; false when it did not run.
    bool Kill(QWidget* window, UINT_PTR id);
    // When the event is one of these timers: onTimer(id) (guarded) and true.
    bool Dispatch(QWidget* window, QTimerEvent* event, const std::function<void(UINT_PTR)>& onTimer);

private:
    QHash<UINT_PTR, int> m_qtTimers; // window's id -> Qt's id
};
