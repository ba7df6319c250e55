/*
 * Decodes zip records from raw bytes at fixed offsets, checking each record's signature before
 * using its fields. The Le functions assemble the numbers and ReadAt fetches exact byte ranges.
 * For an entry, ParseEntry comes first; when UsesZip64 then says so, the caller reads the extra
 * field and ApplyZip64 replaces the all-ones values.
 */
#include "prodb/CZipRecords.h"
#include <QFile>
#include <limits>

namespace {
constexpr quint32 kAllOnes32 = 0xFFFFFFFFu;
} // namespace

quint16 CZipRecords::Le16(const char* p) {
    // The quint8 casts stop a signed char from spreading its sign bit: bytes 0x34 0x12 give
    // 0x1234.
    return static_cast<quint16>(quint8(p[0]) | quint8(p[1]) << 8);
}

quint32 CZipRecords::Le32(const char* p) {
    return quint32(Le16(p)) | quint32(Le16(p + 2)) << 16;
}

quint64 CZipRecords::Le64(const char* p) {
    return quint64(Le32(p)) | quint64(Le32(p + 4)) << 32;
}

bool CZipRecords::ReadAt(QFile& file, quint64 offset, char* data, qint64 size) {
    // The range test comes first because a larger offset would turn negative in the cast. A short
    // read counts as failure.
    return offset <= quint64(std::numeric_limits<qint64>::max()) && file.seek(static_cast<qint64>(offset)) &&
           file.read(data, size) == size;
}

bool CZipRecords::ReadDirectory(QFile& file, Directory& directory) {
    const qint64 length = file.size();
    char end[22];
    // The end record is taken from the last 22 bytes and the locator from the 20 before it:
    // offsets 978 and 958 in a 1000-byte file.
    if (length < qint64(sizeof end) || !ReadAt(file, quint64(length) - sizeof end, end, sizeof end) ||
        Le32(end) != 0x06054b50u)
        return false;
    directory.size = Le32(end + 12);
    directory.offset = Le32(end + 16);
    if (directory.offset != kAllOnes32 && directory.size != kAllOnes32)
        return true;
    char locator[20];
    char end64[56];
    if (length < qint64(sizeof end + sizeof locator) ||
        !ReadAt(file, quint64(length) - sizeof end - sizeof locator, locator, sizeof locator) ||
        Le32(locator) != 0x07064b50u || !ReadAt(file, Le64(locator + 8), end64, sizeof end64) ||
        Le32(end64) != 0x06064b50u)
        return false;
    directory.size = Le64(end64 + 40);
    directory.offset = Le64(end64 + 48);
    return true;
}

bool CZipRecords::Entry::UsesZip64() const {
    return size == kAllOnes32 || compressedSize == kAllOnes32 || localOffset == kAllOnes32 || disk64;
}

bool CZipRecords::ParseEntry(const char* fixed, Entry& entry) {
    if (Le32(fixed) != 0x02014b50u)
        return false;
    entry.madeBy = Le16(fixed + 4);
    entry.flag = Le16(fixed + 8);
    entry.method = Le16(fixed + 10);
    entry.crc = Le32(fixed + 16);
    entry.compressedSize = Le32(fixed + 20);
    entry.size = Le32(fixed + 24);
    entry.nameLength = Le16(fixed + 28);
    entry.extraLength = Le16(fixed + 30);
    entry.commentLength = Le16(fixed + 32);
    entry.disk64 = Le16(fixed + 34) == 0xFFFFu;
    entry.localOffset = Le32(fixed + 42);
    return true;
}

// On false the entry may be partly updated, so the caller must drop it.
bool CZipRecords::ApplyZip64(const QByteArray& extra, Entry& entry) {
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint16 id = Le16(extra.constData() + at);
        const quint16 length = Le16(extra.constData() + at + 2);
        const char* p = extra.constData() + at + 4;
        // A block that claims more bytes than remain ends the search as if no zip64 field were
        // there.
        if (at + 4 + length > extra.size())
            break;
        if (id == 1) {
            const char* end = p + length;
            for (quint64* value : {&entry.size, &entry.compressedSize, &entry.localOffset}) {
                // Values that fit in 32 bits take no room in the field: if only localOffset is all
                // ones, it is the first 8 bytes.
                if (*value != kAllOnes32)
                    continue;
                if (end - p < 8)
                    return false;
                *value = Le64(p);
                p += 8;
            }
            return true;
        }
        at += 4 + length;
    }
    return !entry.disk64;
}

bool CZipRecords::LocalDataStart(const char* local, quint64& start) {
    if (Le32(local) != 0x04034b50u)
        return false;
    // The lengths come from the local header itself: a 5-byte name and 28 extra bytes give 30 + 5
    // + 28 = 63.
    start = quint64(kLocalSize) + Le16(local + 26) + Le16(local + 28);
    return true;
}
