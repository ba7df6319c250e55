#include "framework/dbtools/CFirebirdTool.h"
#include "platform/testing/CTestDatabase.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The engine's own validation (what gfix -v -full does) passes a sound database and
// reports a damaged one.
TEST(FirebirdTool, ValidationFindsADamagedDatabase) {
    QTemporaryDir dir;
    const QString sound = dir.filePath("sano.fdb");
    ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), sound));
    QFile::setPermissions(sound, QFile::ReadOwner | QFile::WriteOwner);
    const CFirebirdTool::Result ok = CFirebirdTool::ValidateLocal(sound, "SYSDBA", {});
    EXPECT_TRUE(ok.finished);
    EXPECT_EQ(ok.exitCode, 0) << ok.output.toStdString();
    EXPECT_FALSE(ok.output.toLower().contains("error")) << ok.output.toStdString();
    // The engine lets the file go: another process opens it at once.
    const CFirebirdTool::Result other = CFirebirdTool::Run(CFirebirdTool::Find("gfix"), {"-v", "-full", sound},
                                                           CFirebirdTool::Environment("SYSDBA", {}), 60000);
    EXPECT_EQ(other.exitCode, 0) << other.output.toStdString();

    const QString damaged = dir.filePath("rotto.fdb");
    ASSERT_TRUE(QFile::copy(sound, damaged));
    QFile::setPermissions(damaged, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Pages past the header: overwritten with a pattern that is no page at all.
    for (qint64 at = f.size() / 3; at < f.size() / 3 + 8 * 16384 && at < f.size(); at += 4096) {
        f.seek(at);
        f.write(QByteArray(4096, '\x5a'));
    }
    f.close();
    const CFirebirdTool::Result bad = CFirebirdTool::ValidateLocal(damaged, "SYSDBA", {});
    EXPECT_TRUE(bad.exitCode != 0 || bad.output.toLower().contains("error")) << bad.output.toStdString();
}

namespace {

// A tool that writes without end (a hostile file can make gbak do so) is gathered up to a
// bound, and what is kept is its tail, where the error is told; with its standard output
// streamed, its error output is bounded the same way.
TEST(FirebirdTool, AToolsMessagesKeepTheirTail) {
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "error output beside a stream" : "merged output");
        const QString script = streamed ? "head -c 3000000 /dev/zero | tr '\\0' x >&2; echo ERRORE FINALE >&2"
                                        : "head -c 3000000 /dev/zero | tr '\\0' x; echo ERRORE FINALE";
        qint64 streamedBytes = 0;
        const CFirebirdTool::Sink sink = [&](const char*, qint64 n) {
            streamedBytes += n;
            return true;
        };
        const CFirebirdTool::Result r =
            CFirebirdTool::Run("/bin/sh", {"-c", script}, QProcessEnvironment::systemEnvironment(), 60000,
                               streamed ? sink : CFirebirdTool::Sink());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_LE(r.output.size(), CFirebirdTool::kOutputLimit);
        EXPECT_TRUE(r.output.endsWith("ERRORE FINALE\n")) << r.output.right(100).toStdString();
    }
}

} // namespace
