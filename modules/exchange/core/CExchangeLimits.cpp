/*
 * Gives a transfer its ceilings and the free space of a folder. Read starts from the defaults of
 * the class and lets each usable setting replace one; FreeBytes asks the file system directly.
 * Both clamp to the largest qint64 instead of wrapping.
 */
#include "exchange/core/CExchangeLimits.h"
#include "framework/application/CRegistryAdministrator.h"
#include <QFile>
#include <QLocale>
#include <cerrno>
#include <limits>
#include <sys/statvfs.h>

const char* const CExchangeLimits::kMaxDownloadMB = "ExchangeMaxDownloadMB";
const char* const CExchangeLimits::kMaxArchiveMB = "ExchangeMaxArchiveMB";
const char* const CExchangeLimits::kMaxArchiveEntryMB = "ExchangeMaxArchiveEntryMB";
const char* const CExchangeLimits::kMaxArchiveEntries = "ExchangeMaxArchiveEntries";
const char* const CExchangeLimits::kMaxCompressionRatio = "ExchangeMaxCompressionRatio";

namespace {

// The setting's whole number times `unit` (at most the largest size), or `value` as it was.
void readSetting(CRegistryAdministrator* registry, const char* name, qint64 unit, qint64& value) {
    QString text;
    // Without a registry or the setting, `value` keeps the default the caller put there.
    if (!registry || !registry->GetApplicationStringValue(QString::fromLatin1(name), text))
        return;
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return;
    // The division tests for overflow before multiplying: with kMB as unit, 3 gives 3145728, while
    // anything above 8796093022207 gives the largest qint64.
    value = n > std::numeric_limits<qint64>::max() / unit ? std::numeric_limits<qint64>::max() : n * unit;
}

} // namespace

CExchangeLimits CExchangeLimits::Read(CRegistryAdministrator* registry) {
    CExchangeLimits l;
    readSetting(registry, kMaxDownloadMB, kMB, l.m_nMaxDownloadBytes);
    readSetting(registry, kMaxArchiveMB, kMB, l.m_nMaxArchiveBytes);
    readSetting(registry, kMaxArchiveEntryMB, kMB, l.m_nMaxArchiveEntryBytes);
    readSetting(registry, kMaxArchiveEntries, 1, l.m_nMaxArchiveEntries);
    readSetting(registry, kMaxCompressionRatio, 1, l.m_nMaxCompressionRatio);
    return l;
}

QString CExchangeLimits::MB(qint64 bytes) {
    // The Italian locale writes a decimal comma: 1572864 bytes read "1,5".
    return QLocale(QLocale::Italian, QLocale::Italy).toString(double(bytes) / double(kMB), 'f', 1);
}

qint64 CExchangeLimits::FreeBytes(const QString& folder, QString* why) {
    struct statvfs fs {};
    // An empty name counts as a missing folder without asking the system; otherwise errno is taken
    // right after the failed call.
    const int failed = folder.isEmpty() ? ENOENT
                       : ::statvfs(QFile::encodeName(folder).constData(), &fs) != 0 ? errno
                                                                                   : 0;
    if (failed) {
        if (why)
            *why = failed == ENOENT || failed == ENOTDIR
                       ? QStringLiteral("lo spazio libero in %1 non si legge: la cartella non esiste.").arg(folder)
                       : QStringLiteral("lo spazio libero in %1 non si legge.").arg(folder);
        return -1;
    }
    // What a writer without the reserved blocks of the superuser may take.
    unsigned long long bytes = 0;
    // Blocks times block size may exceed 64 bits or qint64; either way the answer is the largest
    // qint64, never a negative number that would read as failure.
    if (__builtin_mul_overflow(static_cast<unsigned long long>(fs.f_bavail),
                               static_cast<unsigned long long>(fs.f_frsize), &bytes) ||
        bytes > static_cast<unsigned long long>(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(bytes);
}
