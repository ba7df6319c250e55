/*
 * Answers the time from one shared, mutex-guarded state that is either running (the real clocks
 * plus offsetMs) or fixed (fixedNow and fixedTick). SetNow enters the fixed state, Advance moves
 * whichever is active, and Reset returns to running with no offset.
 */
#include "platform/CClock.h"

#include <QElapsedTimer>
#include <QMutex>

namespace {

struct ClockState {
    QMutex mutex;
    QElapsedTimer sinceStart; // monotonic
    bool fixed = false;
    QDateTime fixedNow;
    qint64 fixedTick = 0;
    qint64 offsetMs = 0; // Advance on the real clock

    ClockState() { sinceStart.start(); }
};

// Built on the first call, which is also when the tick count starts from zero.
ClockState& state() {
    static ClockState s;
    return s;
}

} // namespace

QDateTime CClock::Now() {
    ClockState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.fixed)
        return s.fixedNow;
    const QDateTime now = QDateTime::currentDateTime();
    return s.offsetMs ? now.addMSecs(s.offsetMs) : now;
}

void CClock::SetNow(const QDateTime& fixed) {
    ClockState& s = state();
    QMutexLocker lock(&s.mutex);
    // Freezes the tick only on entering the fixed state: 5000 ms elapsed with an offset of 200
    // stays 5200, and a second SetNow changes just the date.
    if (!s.fixed)
        s.fixedTick = s.sinceStart.elapsed() + s.offsetMs;
    s.fixed = true;
    s.fixedNow = fixed;
}

void CClock::Advance(qint64 ms) {
    ClockState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.fixed) {
        s.fixedNow = s.fixedNow.addMSecs(ms);
        s.fixedTick += ms;
    } else {
        s.offsetMs += ms;
    }
}

void CClock::Reset() {
    ClockState& s = state();
    QMutexLocker lock(&s.mutex);
    s.fixed = false;
    s.fixedNow = QDateTime();
    s.fixedTick = 0;
    s.offsetMs = 0;
}

qint64 CClock::TickCount() {
    ClockState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.fixed ? s.fixedTick : s.sinceStart.elapsed() + s.offsetMs;
}
