#include "platform/testing/TestPython.h"
#include "prodb/CUnzipper.h"
#include "prodb/CZipper.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray sample(qsizetype size) {
    QByteArray data;
    QRandomGenerator random(7);
    while (data.size() < size)
        data += "riga " + QByteArray::number(random.bounded(100000)) + " Caffè €\n";
    data.truncate(size);
    return data;
}

QByteArray readBack(const QString& path, int index = 0) {
    CUnzipper zip;
    QByteArray out;
    if (!zip.OpenZip(path) || !zip.ReadMember(index, [&](const char* d, qint64 n) {
            out.append(d, n);
            return true;
        }))
        return "<not whole>";
    return out;
}

// A tool of the system (scripts/install-deps installs its package) run to its end: its
// standard output, or "<failed>" with what it wrote to its standard error.
QByteArray runTool(const QString& tool, const QStringList& args) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return "<failed> " + tool.toUtf8() + " is not installed (scripts/install-deps)";
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "<failed> " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

// The size a member lists with and the bytes read from it, streamed by pieces: -1 when the
// read failed or did not end whole with its checksum.
std::pair<qint64, qint64> listedAndRead(const QString& path) {
    CUnzipper zip;
    QList<CUnzipper::Member> members;
    if (!zip.OpenZip(path) || !zip.Members(members) || members.size() != 1 || !zip.OpenMember(0))
        return {-1, -1};
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = zip.Read(buffer.data(), buffer.size());
        if (n < 0)
            return {members[0].size, -1};
        if (n == 0)
            return {members[0].size, total};
        total += n;
    }
}

// The central directory's and the local header's sizes of an archive's members as Python's
// zipfile reads them: "name size compressed local-size local-compressed" a line; the local
// values from the local header's zip64 field when it has one.
const char* const kZipInfoScript = R"PY(
import struct, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[1], "rb") as f:
    for i in z.infolist():
        f.seek(i.header_offset)
        h = f.read(30)
        csize, usize, n, e = struct.unpack("<IIHH", h[18:30])
        f.read(n)
        extra = f.read(e)
        while len(extra) >= 4:
            kind, length = struct.unpack("<HH", extra[:4])
            if kind == 1:
                values = struct.unpack("<QQ", extra[4:20])
                usize, csize = values[0] if usize == 0xFFFFFFFF else usize, values[1] if csize == 0xFFFFFFFF else csize
            extra = extra[4 + length:]
        print(i.filename, i.file_size, i.compress_size, usize, csize)
)PY";

} // namespace

// A member streamed in pieces, deflated on one thread or in parallel blocks, reads back
// whole with its checksum; sizes around the block size and an empty member included.
TEST(Zip, StreamedMembersReadBackWhole) {
    QTemporaryDir dir;
    for (const bool parallel : {false, true})
        for (const qsizetype size : {qsizetype(0), qsizetype(1000), qsizetype(1 << 20), qsizetype((7 << 20) / 2)}) {
            SCOPED_TRACE(QString("%1 %2").arg(parallel).arg(size).toStdString());
            const QByteArray data = sample(size);
            const QString path = dir.filePath("a.zip");
            CZipper zip;
            ASSERT_TRUE(zip.OpenZip(path));
            ASSERT_TRUE(zip.OpenMember("dati.fbk", 1, parallel));
            for (qsizetype at = 0; at < data.size(); at += 300000)
                ASSERT_TRUE(zip.WriteMember(data.constData() + at, qMin<qsizetype>(300000, data.size() - at)));
            ASSERT_TRUE(zip.CloseMember());
            ASSERT_TRUE(zip.CloseZip());
            CUnzipper check;
            QList<CUnzipper::Member> members;
            ASSERT_TRUE(check.OpenZip(path) && check.Members(members));
            ASSERT_EQ(members.size(), 1);
            EXPECT_EQ(members[0].name, "dati.fbk");
            EXPECT_EQ(members[0].size, size);
            check.CloseZip();
            EXPECT_TRUE(readBack(path) == data);
        }
}

// A damaged archive never reads as whole.
TEST(Zip, DamagedMemberIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.zip");
    CZipper zip;
    ASSERT_TRUE(zip.OpenZip(path));
    const QByteArray data = sample(3 << 20);
    ASSERT_TRUE(zip.OpenMember("dati.fbk", 1, true));
    ASSERT_TRUE(zip.WriteMember(data.constData(), data.size()));
    ASSERT_TRUE(zip.CloseZip());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(f.size() / 2);
    const char byte = f.peek(1).at(0);
    f.write(QByteArray(1, char(byte ^ 0x55)));
    f.close();
    EXPECT_EQ(readBack(path), QByteArray("<not whole>"));
}

// A member past 4 GB (4 GiB + 1 MiB of zeros, written as the backup writes, in parallel
// blocks) lists with its size and reads whole, streamed; the archive's zip64 records are what
// Info-ZIP's and Python's readers expect.
TEST(Zip, MemberPast4GBListsAndReadsWithItsSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("grande.zip");
    const qint64 size = (qint64(4) << 30) + (1 << 20);
    {
        CZipper zip;
        ASSERT_TRUE(zip.OpenZip(path));
        ASSERT_TRUE(zip.OpenMember("dati.fbk", 1, true));
        const QByteArray zeros(1 << 20, '\0');
        for (qint64 at = 0; at < size; at += zeros.size())
            ASSERT_TRUE(zip.WriteMember(zeros.constData(), zeros.size()));
        ASSERT_TRUE(zip.CloseMember());
        ASSERT_TRUE(zip.CloseZip());
    }
    EXPECT_EQ(listedAndRead(path), std::make_pair(size, size));

    const QByteArray listed = runTool("unzip", {"-l", path});
    EXPECT_TRUE(listed.contains(QByteArray::number(size) + "  ")) << listed.constData();
    const QByteArray info = runTool("zipinfo", {"-v", path});
    EXPECT_TRUE(info.contains("uncompressed size:                              " + QByteArray::number(size) +
                              " bytes"))
        << info.constData();
    // Made on Unix, readable and writable by its owner alone, as every member the zipper writes.
    EXPECT_TRUE(info.contains("Unix file attributes (100600 octal):            -rw-------")) << info.constData();
    const QByteArray python = runTool(TestPython(), {"-c", kZipInfoScript, path});
    const QList<QByteArray> fields = python.trimmed().split(' ');
    ASSERT_EQ(fields.size(), 5) << python.constData();
    EXPECT_EQ(fields[0], "dati.fbk");
    EXPECT_EQ(fields[1].toLongLong(), size);
    EXPECT_EQ(fields[3].toLongLong(), size) << "the local header's size";
    EXPECT_EQ(fields[4], fields[2]) << "the local header's compressed size";
    EXPECT_EQ(fields[2].toLongLong(), QFileInfo(path).size() - 30 - 8 - 20 - (46 + 8 + 12) - 22);
}

// Members whose directory keeps their sizes in the zip64 field though they are smaller: one
// written by Info-ZIP with zip64 forced, one of 2 GiB written by Python's zipfile (zip64 from
// 2 GiB on). Each lists and reads with its real size.
TEST(Zip, SmallerMembersInZip64FormReadTheirRealSize) {
    QTemporaryDir dir;
    const QByteArray data = sample(300000);
    {
        QFile f(dir.filePath("dati.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
    }
    const QString forced = dir.filePath("forzato.zip");
    ASSERT_FALSE(runTool("zip", {"-j", "-q", "-fz", forced, dir.filePath("dati.txt")}).startsWith("<failed>"));
    ASSERT_TRUE(runTool("zipinfo", {"-v", forced}).contains("ID 0x0001 (PKWARE 64-bit sizes)"))
        << "the archive keeps its size in the zip64 field";
    EXPECT_EQ(listedAndRead(forced), std::make_pair(qint64(data.size()), qint64(data.size())));
    EXPECT_TRUE(readBack(forced) == data);

    const QString python = dir.filePath("python.zip");
    const qint64 size = qint64(2) << 30;
    ASSERT_EQ(runTool(TestPython(), {"-c", R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    with z.open("dati.fbk", "w", force_zip64=True) as f:
        for i in range(2048):
            f.write(bytes(1 << 20))
)PY",
                                      python}),
              QByteArray());
    ASSERT_TRUE(runTool("zipinfo", {"-v", python}).contains("ID 0x0001 (PKWARE 64-bit sizes)"));
    EXPECT_EQ(listedAndRead(python), std::make_pair(size, size));
}

// A zip64 member whose directory is off by a byte in its size, or in its checksum, never reads
// as whole; nor does one whose compressed data ends early.
TEST(Zip, Zip64MemberThatDisagreesWithItsDirectoryIsRefused) {
    QTemporaryDir dir;
    const QByteArray data = sample(300000);
    {
        QFile f(dir.filePath("dati.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
    }
    const QString good = dir.filePath("forzato.zip");
    ASSERT_FALSE(runTool("zip", {"-j", "-q", "-fz", good, dir.filePath("dati.txt")}).startsWith("<failed>"));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray archive = in.readAll();
    const qsizetype central = archive.lastIndexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    // The zip64 field in the directory's entry: its first value is the member's size.
    const auto le16 = [&](qsizetype at) { return quint8(archive[at]) | quint8(archive[at + 1]) << 8; };
    qsizetype extra = central + 46 + le16(central + 28);
    const qsizetype end = extra + le16(central + 30);
    while (extra < end && le16(extra) != 1)
        extra += 4 + le16(extra + 2);
    ASSERT_LT(extra, end);
    const auto add = [](QByteArray& a, qsizetype at, int delta) { a[at] = char(quint8(a[at]) + delta); };
    const struct {
        const char* what;
        std::function<void(QByteArray&)> change;
    } cases[] = {
        {"size one byte more", [&](QByteArray& a) { add(a, extra + 4, +1); }},
        {"size one byte less", [&](QByteArray& a) { add(a, extra + 4, -1); }},
        {"checksum", [&](QByteArray& a) { add(a, central + 16, +1); }},
        // The compressed data said to end halfway: the stream is cut short.
        {"cut short", [&](QByteArray& a) {
             const quint32 half = (quint32(le16(central + 20)) | quint32(le16(central + 22)) << 16) / 2;
             for (int i = 0; i < 4; ++i)
                 a[central + 20 + i] = char(half >> (8 * i));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray changed = archive;
        c.change(changed);
        const QString path = dir.filePath("cambiato.zip");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(changed) == changed.size());
        out.close();
        EXPECT_EQ(listedAndRead(path).second, -1);
        EXPECT_EQ(readBack(path), QByteArray("<not whole>"));
    }
}
