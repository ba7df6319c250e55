#pragma once
// "Now" for the whole system: the real clock, or a time that tests set and move.
#include <QDateTime>

class CClock {
public:
    static QDateTime Now();
    // From now on Now() answers `fixed` (moved only by Advance) and TickCount() stands still.
    static void SetNow(const QDateTime& fixed);
    // Moves Now() and TickCount() forward by `ms` (backwards when negative).
    static void Advance(qint64 ms);
    // Back to the real clock.
    static void Reset();
    // Milliseconds from a fixed start; monotonic unless the clock was set.
    static qint64 TickCount();
};
