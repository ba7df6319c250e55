#pragma once
// How long a test waits for the event it expects before it takes it as never coming: far
// beyond what any machine needs, however loaded, so that only a hang reaches it. A test waits
// for the event, then asserts what happened; how soon it came is a figure of the benchmarks.
#include "platform/ServeEventsUntil.h"
#include <QElapsedTimer>
#include <QThread>
#include <functional>

constexpr int kHangLimitMs = 15 * 60 * 1000;

// Waits, without serving events, until `done` holds, looking again every `pollMs`; false when
// the limit passed first.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = kHangLimitMs, int pollMs = 2) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(limitMs))
            return done();
        QThread::msleep(static_cast<unsigned long>(pollMs));
    }
    return true;
}

// Waits, serving this thread's events asleep while none comes (ServeEventsUntil), until `done`
// holds; false when `limitMs` passed first (a `done` that never holds lets the events run for
// `limitMs`). `done` is looked at after each event and at least every `pollMs`.
inline bool WaitServingEvents(const std::function<bool()>& done, int limitMs = kHangLimitMs, int pollMs = 5) {
    QElapsedTimer clock;
    clock.start();
    bool held = false;
    ServeEventsUntil([&] { return (held = done()) || clock.elapsed() > limitMs; }, pollMs);
    return held;
}
