#include "exchange/core/CExchangeLimits.h"
#include "framework/application/CRegistryAdministrator.h"
#include <QLocale>
#include <limits>

const char* const CExchangeLimits::kMaxDownloadMB = "ExchangeMaxDownloadMB";
const char* const CExchangeLimits::kMaxArchiveMB = "ExchangeMaxArchiveMB";
const char* const CExchangeLimits::kMaxArchiveEntryMB = "ExchangeMaxArchiveEntryMB";
const char* const CExchangeLimits::kMaxArchiveEntries = "ExchangeMaxArchiveEntries";
const char* const CExchangeLimits::kMaxCompressionRatio = "ExchangeMaxCompressionRatio";

namespace {

// The setting's whole number times `unit` (at most the largest size), or `value` as it was.
void readSetting(CRegistryAdministrator* registry, const char* name, qint64 unit, qint64& value) {
    QString text;
    if (!registry || !registry->GetApplicationStringValue(QString::fromLatin1(name), text))
        return;
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return;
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
    return QLocale(QLocale::Italian, QLocale::Italy).toString(double(bytes) / double(kMB), 'f', 1);
}
