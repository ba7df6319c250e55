// Reading every member of a zip archive of many small members, as an extraction does: the
// seconds and the central-directory entries read for 1,000, 4,000 and 20,000 members, and the
// microseconds per member, which stay level when the reading is linear. Best of three runs.
// Prints "name: value" lines.
#include "prodb/CUnzipper.h"
#include "prodb/CZipper.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = dir.isValid();
    for (const int count : {1000, 4000, 20000}) {
        const QString path = dir.filePath(QStringLiteral("a%1.zip").arg(count));
        CZipper zip;
        ok = ok && zip.OpenZip(path);
        for (int i = 0; ok && i < count; ++i) {
            const QByteArray data = QByteArray::number(i);
            ok = zip.OpenMember(QStringLiteral("d%1/f%2.txt").arg(i % 10).arg(i)) &&
                 zip.WriteMember(data.constData(), data.size()) && zip.CloseMember();
        }
        ok = zip.CloseZip() && ok;
        double best = 1e9;
        qint64 entries = 0;
        for (int round = 0; ok && round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            CUnzipper unzip;
            QList<CUnzipper::Member> members;
            ok = unzip.OpenZip(path) && unzip.Members(members) && members.size() == count;
            qint64 bytes = 0;
            for (int i = 0; ok && i < members.size(); ++i)
                ok = unzip.ReadMember(i, [&](const char*, qint64 n) {
                    bytes += n;
                    return true;
                });
            best = std::min(best, t.nsecsElapsed() / 1e9);
            entries = unzip.EntriesRead();
        }
        std::printf("members_%d_seconds: %.3f\n", count, best);
        std::printf("members_%d_entries_read: %lld\n", count, static_cast<long long>(entries));
        std::printf("members_%d_us_per_member: %.1f\n", count, best * 1e6 / count);
    }
    if (!ok)
        std::fprintf(stderr, "failed\n");
    return ok ? 0 : 1;
}
