// The embedded engine keeps every acknowledged row when a writer is killed during its
// commits: a writer committing one row per transaction through a recordset is killed with
// SIGKILL a few dozen times, in two runs of their own (crash_writes does the same 1,000 times
// as a benchmark).
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One run of crash_writes: the writer killed `kills` times on a database of the run's own.
void expectNoRowLost(int kills) {
    QProcess run;
    run.setProcessChannelMode(QProcess::SeparateChannels);
    run.start(CORVA_CRASH_WRITES, {"--kills", QString::number(kills)});
    ASSERT_TRUE(run.waitForFinished(280000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString() << err.toStdString();
    for (const QString& line : {QStringLiteral("kills: %1").arg(kills), QStringLiteral("writer_failures: 0"),
                                QStringLiteral("lost_rows: 0"), QStringLiteral("duplicated_rows: 0"),
                                QStringLiteral("index_misses: 0"), QStringLiteral("validation_errors: 0")})
        EXPECT_TRUE(out.contains(line + QLatin1Char('\n'))) << line.toStdString() << "\n"
                                                            << out.toStdString();
    EXPECT_FALSE(out.contains("acknowledged_rows: 0\n"));
}

} // namespace

// Twelve kills each: two CTest entries that run side by side.
TEST(Durability, KilledWritersLoseNoAcknowledgedRow) {
    expectNoRowLost(12);
}

TEST(Durability, KilledWritersLoseNoAcknowledgedRowOnAnotherDatabase) {
    expectNoRowLost(12);
}
