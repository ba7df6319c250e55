#include "prodb/CUnzipper.h"
#include "prodb/CZipper.h"
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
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
