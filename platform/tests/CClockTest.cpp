/*
 * Checks the clock the programs read: it follows the machine's time until a case fixes or moves
 * it, and once fixed it stands still, tick count included, until advanced. What is set holds for
 * the whole process, so the fixture puts the real clock back after each case, even one stopped by
 * a failed ASSERT.
 */
#include "platform/CClock.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

class CClockTest : public ::testing::Test {
protected:
    void TearDown() override { CClock::Reset(); }
};

} // namespace

TEST_F(CClockTest, FollowsTheRealClockUntilSet) {
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = CClock::Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime());

    qint64 last = CClock::TickCount();
    for (int i = 0; i < 1000; ++i) {
        const qint64 tick = CClock::TickCount();
        ASSERT_GE(tick, last);
        last = tick;
    }
}

TEST_F(CClockTest, SetAdvanceAndReset) {
    const QDateTime fixed(QDate(2024, 2, 28), QTime(23, 59, 0));
    CClock::SetNow(fixed);
    const qint64 tick = CClock::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(CClock::Now(), fixed);
    EXPECT_EQ(CClock::TickCount(), tick);

    CClock::Advance(90 * 1000);
    // 23:59:00 plus 90 seconds passes midnight into 29 February, as 2024 is a leap year.
    EXPECT_EQ(CClock::Now(), QDateTime(QDate(2024, 2, 29), QTime(0, 0, 30)));
    EXPECT_EQ(CClock::TickCount(), tick + 90 * 1000);

    // Worker threads read the same time.
    QDateTime seen;
    std::thread([&] { seen = CClock::Now(); }).join();
    EXPECT_EQ(seen, QDateTime(QDate(2024, 2, 29), QTime(0, 0, 30)));

    CClock::Reset();
    EXPECT_GT(CClock::Now().date().year(), 2024 - 1);
    EXPECT_LE(qAbs(CClock::Now().msecsTo(QDateTime::currentDateTime())), 1000);
}

TEST_F(CClockTest, AdvanceMovesTheRealClock) {
    CClock::Advance(3600 * 1000);
    const qint64 ahead = QDateTime::currentDateTime().msecsTo(CClock::Now());
    // The second either way allows for the time between the two clock readings.
    EXPECT_GE(ahead, 3600 * 1000 - 1000);
    EXPECT_LE(ahead, 3600 * 1000 + 1000);
}
