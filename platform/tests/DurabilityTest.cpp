// The embedded engine keeps every acknowledged row when a writer is killed during its
// commits: a writer committing one row per transaction through a recordset is killed with
// SIGKILL a few dozen times (crash_writes does the same 1,000 times as a benchmark).
#include <QProcess>
#include <gtest/gtest.h>

TEST(Durability, KilledWritersLoseNoAcknowledgedRow) {
    QProcess run;
    run.setProcessChannelMode(QProcess::SeparateChannels);
    run.start(CORVA_CRASH_WRITES, {"--kills", "24"});
    ASSERT_TRUE(run.waitForFinished(280000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString() << err.toStdString();
    for (const char* line : {"kills: 24", "writer_failures: 0", "lost_rows: 0", "duplicated_rows: 0",
                             "index_misses: 0", "validation_errors: 0"})
        EXPECT_TRUE(out.contains(QLatin1String(line) + QLatin1Char('\n'))) << line << "\n" << out.toStdString();
    EXPECT_FALSE(out.contains("acknowledged_rows: 0\n"));
}
