#pragma once
// How much a transfer takes from outside: the size of a download, and of an archive's
// content (in all, per entry, its number of entries, how many times the archive's own size it
// expands to). The defaults lie far beyond what a shop exchanges; each is a key of the
// configuration's section in corvaBiz.ini that raises (or lowers) it:
//   ExchangeMaxDownloadMB        a download, in MB (default 2048)
//   ExchangeMaxArchiveMB         an archive's whole content, in MB (default 4096)
//   ExchangeMaxArchiveEntryMB    one entry of an archive, in MB (default 2048)
//   ExchangeMaxArchiveEntries    the entries of an archive (default 100000)
//   ExchangeMaxCompressionRatio  content over archive size (default 500; only for a content
//                                over 1 MB)
// A value that is not a whole number above 0 leaves the default.
#include <QString>
#include <QtGlobal>

class CRegistryAdministrator;

class CExchangeLimits {
public:
    static constexpr qint64 kMB = 1024 * 1024;

    qint64 m_nMaxDownloadBytes = 2048 * kMB;
    qint64 m_nMaxArchiveBytes = 4096 * kMB;
    qint64 m_nMaxArchiveEntryBytes = 2048 * kMB;
    qint64 m_nMaxArchiveEntries = 100000;
    qint64 m_nMaxCompressionRatio = 500;
    // Content below this size is never refused for its ratio.
    static constexpr qint64 kRatioFloorBytes = kMB;

    static const char* const kMaxDownloadMB;
    static const char* const kMaxArchiveMB;
    static const char* const kMaxArchiveEntryMB;
    static const char* const kMaxArchiveEntries;
    static const char* const kMaxCompressionRatio;

    // The limits of the registry's current configuration.
    static CExchangeLimits Read(CRegistryAdministrator* registry);

    // Bytes as the log shows them: MB with one decimal.
    static QString MB(qint64 bytes);

    // The bytes that may still be written in `folder`, read from the file system of the folder
    // itself (statvfs), not through the mount table, which a chroot or a container may not
    // show; -1 with the reason in `why` when they cannot be read (the folder missing, say).
    static qint64 FreeBytes(const QString& folder, QString* why);
};
