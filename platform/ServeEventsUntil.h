#pragma once
// Waiting on this thread for something another thread finishes, while serving this thread's
// events (the other thread may ask this one for something meanwhile).
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// Serves this thread's events until `done` holds. The thread sleeps while no event comes (a
// pass of processEvents returns at once when none is pending: a loop of them keeps a core
// busy), and looks at `done` after each event and at least every `pollMs`, for a condition
// another thread changes without sending one.
inline void ServeEventsUntil(const std::function<bool()>& done, int pollMs = 20) {
    QTimer wake;
    wake.start(pollMs);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
