/*
 * Packs the rows of a result into raw memory and turns them back into Qt values. A row is
 * assembled in one scratch buffer, which beginRow or beginRowFrom must fill first; the setters
 * then change it in place, and appendRow or replaceRow copies it into a block and records its
 * address. The readers take a row number and interpret each slot by its column's kind, so the
 * kinds given to setColumns must match the setters used. Reading a NULL slot yields zero or an
 * empty text, and only isNull tells the two apart.
 */
#include "platform/CRecordsetRows.h"
#include "platform/LocalDateTime.h"
#include <QDateTime>
#include <cmath>
#include <cstdlib>
#include <cstring>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr size_t kFirstBlock = 64 * 1024;
constexpr size_t kLargePage = 2 * 1024 * 1024;
constexpr size_t kLargestBlock = 32 * 1024 * 1024;
constexpr quint32 kWide = 0x80000000u; // a text held as UTF-16
// A day is 24 * 60 * 60 * 10000 of these ticks.
constexpr qint64 kTicksPerDay = 864000000; // ten-thousandths of a second
const QDate kEpoch(1858, 11, 17);

// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16.
size_t align8(size_t n) { return (n + 7) & ~size_t(7); }

// Must stay 8 bytes long, since it is copied whole into a column's slot. The offset counts from
// the start of the row, so a row can be copied elsewhere without adjusting it.
struct VarRef {
    quint32 offset;
    quint32 count; // characters of a text (kWide: as UTF-16), bytes of bytes
};

} // namespace

void CRecordsetRows::setColumns(const QVector<Kind>& kinds, const QVector<int>& scales) {
    m_kinds = kinds;
    m_scales = scales;
    // Columns given no scale get 0.
    m_scales.resize(m_kinds.size());
    // With 10 columns the null bits take 2 bytes, padded to 8 so that the slots start aligned; the
    // fixed part is then 8 + 80 = 88 bytes.
    m_headerSize = align8(size_t(m_kinds.size() + 7) / 8);
    m_fixedSize = m_headerSize + 8 * size_t(m_kinds.size());
    m_rows.clear();
    m_blocks.clear();
}

void CRecordsetRows::clear() {
    m_rows.clear();
    // Later blocks are released and the first is filled again from its start, so a forward-only
    // set that clears between rows does not allocate each time.
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    if (!m_blocks.empty())
        m_blocks.front().used = 0;
}

void CRecordsetRows::beginRow() {
    // Zeroed slots matter as well as the null bits: a NULL number reads as 0 and a NULL text as a
    // reference of no characters.
    m_build.assign(m_fixedSize, 0);
    // every column starts NULL
    for (qsizetype i = 0; i < m_kinds.size(); ++i)
        m_build[size_t(i / 8)] |= char(1 << (i % 8));
}

void CRecordsetRows::beginRowFrom(int row) {
    const char* p = rowData(row);
    // A stored row does not record its length, so it is worked out as the furthest end of its
    // texts and bytes. A UTF-16 text of 3 characters at offset 40 ends at 46.
    size_t size = m_fixedSize;
    for (int c = 0; c < m_kinds.size(); ++c) {
        if (m_kinds[c] != kText && m_kinds[c] != kBytes)
            continue;
        VarRef ref;
        std::memcpy(&ref, p + m_headerSize + 8 * c, sizeof ref);
        // Offset 0 means NULL: a value that is set, even an empty one, lies after the fixed part.
        if (ref.offset)
            size = std::max<size_t>(size, ref.offset + (ref.count & ~kWide) * (ref.count & kWide ? 2 : 1));
    }
    m_build.assign(p, p + size);
}

void CRecordsetRows::setNull(int column) {
    m_build[column / 8] |= char(1 << (column % 8));
    // Clearing the slot also drops the reference to an earlier text, which beginRowFrom would
    // otherwise still count in the row's size.
    std::memset(m_build.data() + m_headerSize + 8 * column, 0, 8);
}

void CRecordsetRows::setInt(int column, qint64 value) {
    m_build[column / 8] &= char(~(1 << (column % 8)));
    std::memcpy(m_build.data() + m_headerSize + 8 * column, &value, 8);
}

void CRecordsetRows::setDouble(int column, double value) {
    m_build[column / 8] &= char(~(1 << (column % 8)));
    // The slot keeps the bits of the double as they are; only the column's kind says how to read
    // them back.
    std::memcpy(m_build.data() + m_headerSize + 8 * column, &value, 8);
}

void CRecordsetRows::setStamp(int column, qint64 value) { setInt(column, value); }

void CRecordsetRows::putVar(int column, const void* data, size_t bytes, quint32 count) {
    // Data goes at the end of the row being built. Setting the same column twice leaves the first
    // text's bytes in the row, with the slot pointing to the second. The source must not lie
    // inside the buffer, because the resize may move it.
    size_t offset = m_build.size();
    // UTF-16 text starts at an even offset because textValue reads it in place as QChar; rows
    // themselves start at multiples of 8.
    if (count & kWide)
        offset = (offset + 1) & ~size_t(1);
    m_build.resize(offset + bytes);
    if (bytes)
        std::memcpy(m_build.data() + offset, data, bytes);
    const VarRef ref{static_cast<quint32>(offset), count};
    m_build[column / 8] &= char(~(1 << (column % 8)));
    std::memcpy(m_build.data() + m_headerSize + 8 * column, &ref, sizeof ref);
}

void CRecordsetRows::setText(int column, QStringView text) {
    // One character above 0xFF makes the whole text UTF-16: "è" (0xE8) takes one byte, while "€"
    // (0x20AC) makes every character take two.
    for (QChar c : text)
        if (c.unicode() > 0xFF) {
            putVar(column, text.data(), size_t(text.size()) * 2, static_cast<quint32>(text.size()) | kWide);
            return;
        }
    // every character fits in a byte
    size_t offset = m_build.size();
    m_build.resize(offset + size_t(text.size()));
    char* out = m_build.data() + offset;
    for (QChar c : text)
        *out++ = static_cast<char>(c.unicode());
    const VarRef ref{static_cast<quint32>(offset), static_cast<quint32>(text.size())};
    m_build[size_t(column / 8)] &= char(~(1 << (column % 8)));
    std::memcpy(m_build.data() + m_headerSize + 8 * size_t(column), &ref, sizeof ref);
}

void CRecordsetRows::setTextUtf8(int column, const char* data, qsizetype size) {
    // A byte of 0x80 or more belongs to a multi-byte UTF-8 sequence, so the text has to be
    // decoded. Pure ASCII is the same in Latin-1 and is copied without building a QString.
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80) {
            setText(column, QString::fromUtf8(data, size));
            return;
        }
    putVar(column, data, size_t(size), static_cast<quint32>(size)); // ASCII: a byte a character
}

void CRecordsetRows::setBytes(int column, const char* data, qsizetype size) {
    putVar(column, data, size_t(size), static_cast<quint32>(size));
}

void CRecordsetRows::setValue(int column, const QVariant& v) {
    if (v.isNull()) {
        setNull(column);
        return;
    }
    switch (m_kinds[column]) {
    case kInt:
        // A double is cut toward zero, so 2.7 gives 2.
        setInt(column, v.typeId() == QMetaType::Double ? qint64(v.toDouble()) : v.toLongLong());
        break;
    case kScaled: {
        // exact text ("12.5000") or a number
        const int s = m_scales[column];
        // Works on the decimal digits, to avoid the rounding of a double. With scale 2, "-12.345"
        // splits into 12 and 345, keeps 34, rounds up on the 5 and stores -1235.
        const QString t = v.toString().trimmed();
        bool negative = t.startsWith('-');
        const QString digits = negative ? t.mid(1) : t;
        const qsizetype dot = digits.indexOf('.');
        QString whole = dot < 0 ? digits : digits.left(dot);
        QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
        // A number written with an exponent cannot be split at the dot and goes through a double
        // below.
        bool ok = !frac.contains('e', Qt::CaseInsensitive) && !whole.contains('e', Qt::CaseInsensitive);
        if (ok) {
            // more decimals than the column keeps round half away from zero, as the engine does
            const bool up = frac.size() > s && frac[s] >= '5';
            frac = frac.leftJustified(s, '0', true);
            qint64 n = (whole + frac).toLongLong(&ok);
            if (ok && (!whole.isEmpty() || !frac.isEmpty())) {
                n += up ? 1 : 0;
                setInt(column, negative ? -n : n);
                break;
            }
        }
        setInt(column, qint64(std::llround(v.toDouble() * std::pow(10.0, s))));
        break;
    }
    case kDouble:
        setDouble(column, v.toDouble());
        break;
    case kTimestamp:
    case kDate:
    case kTime: {
        // A time alone is put on the epoch day, so its stamp is just the ticks since midnight:
        // 01:00 gives 36000000.
        QDateTime dt;
        if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (v.typeId() == QMetaType::QTime)
            dt = QDateTime(kEpoch, v.toTime());
        else
            dt = v.toDateTime();
        setStamp(column, fromDateTime(dt));
        break;
    }
    case kText:
        setText(column, v.toString());
        break;
    case kBytes: {
        const QByteArray b = v.toByteArray();
        setBytes(column, b.constData(), b.size());
        break;
    }
    }
}

// One release serves both kinds of block: memory from malloc and from aligned_alloc is freed the
// same way.
void CRecordsetRows::Free::operator()(char* p) const { std::free(p); }

// Blocks grow as the rows do: a small first one for the usual few rows, large ones backed by
// large pages (one page fault for 2 MB instead of 512) for big snapshots.
char* CRecordsetRows::allocate(size_t size) {
    size = align8(size);
    // A row never spans two blocks: when it does not fit, the rest of the current block stays
    // unused. Blocks do not move once allocated, so the row addresses handed out earlier stay
    // valid.
    if (m_blocks.empty() || m_blocks.back().used + size > m_blocks.back().size) {
        Block b;
        // Sizes double from 64 KB up to 32 MB, reaching the large-page size at the sixth block; a
        // row bigger than that gets a block of its own size.
        b.size = m_blocks.empty() ? kFirstBlock : std::min(m_blocks.back().size * 2, kLargestBlock);
        b.size = std::max(b.size, size);
        char* p = nullptr;
        if (b.size >= kLargePage) {
            // aligned_alloc needs a size that is a multiple of the alignment.
            b.size = (b.size + kLargePage - 1) / kLargePage * kLargePage;
            p = static_cast<char*>(std::aligned_alloc(kLargePage, b.size));
#ifdef __linux__
            if (p)
                madvise(p, b.size, MADV_HUGEPAGE);
#endif
        } else {
            p = static_cast<char*>(std::malloc(b.size));
        }
        if (!p)
            throw std::bad_alloc();
        b.data.reset(p);
        m_blocks.push_back(std::move(b));
    }
    Block& b = m_blocks.back();
    char* p = b.data.get() + b.used;
    b.used += size;
    return p;
}

int CRecordsetRows::appendRow() {
    char* p = allocate(m_build.size());
    std::memcpy(p, m_build.data(), m_build.size());
    m_rows.push_back(p);
    return static_cast<int>(m_rows.size()) - 1;
}

// The new version may be longer, so it gets fresh memory and only the row's address changes. The
// old copy keeps its space until the rows are cleared, so repeated replacing makes memory grow.
void CRecordsetRows::replaceRow(int row) {
    char* p = allocate(m_build.size());
    std::memcpy(p, m_build.data(), m_build.size());
    m_rows[row] = p;
}

bool CRecordsetRows::isNull(int row, int column) const {
    return rowData(row)[column / 8] & (1 << (column % 8));
}

qint64 CRecordsetRows::intValue(int row, int column) const {
    qint64 v;
    std::memcpy(&v, rowData(row) + m_headerSize + 8 * column, 8);
    return v;
}

double CRecordsetRows::doubleValue(int row, int column) const {
    switch (m_kinds[column]) {
    case kDouble: {
        double v;
        std::memcpy(&v, rowData(row) + m_headerSize + 8 * column, 8);
        return v;
    }
    case kScaled:
        return double(intValue(row, column)) / std::pow(10.0, m_scales[column]);
    case kInt:
        return double(intValue(row, column));
    default:
        // Other kinds are parsed from their text; one that is no number gives 0.
        return text(row, column).toDouble();
    }
}

qint64 CRecordsetRows::stampValue(int row, int column) const { return intValue(row, column); }

// Valid only for a column set through a text or bytes setter, whose slot holds a reference. The
// result is a copy and outlives the row.
QString CRecordsetRows::textValue(int row, int column) const {
    VarRef ref;
    const char* p = rowData(row);
    std::memcpy(&ref, p + m_headerSize + 8 * column, sizeof ref);
    if (ref.count & kWide)
        return QString(reinterpret_cast<const QChar*>(p + ref.offset), qsizetype(ref.count & ~kWide));
    return QString::fromLatin1(p + ref.offset, qsizetype(ref.count));
}

QChar CRecordsetRows::firstChar(int row, int column) const {
    VarRef ref;
    const char* p = rowData(row);
    std::memcpy(&ref, p + m_headerSize + 8 * column, sizeof ref);
    if ((ref.count & ~kWide) == 0)
        return QChar();
    if (ref.count & kWide) {
        char16_t c;
        std::memcpy(&c, p + ref.offset, sizeof c);
        return QChar(c);
    }
    // Read as unsigned, so that Latin-1 characters from 0x80 up keep their code.
    return QChar(uchar(p[ref.offset]));
}

QByteArray CRecordsetRows::bytes(int row, int column) const {
    // Text comes out as UTF-8 whatever its stored form: "è", held in one byte, gives two.
    if (m_kinds[column] == kText)
        return textValue(row, column).toUtf8();
    VarRef ref;
    const char* p = rowData(row);
    std::memcpy(&ref, p + m_headerSize + 8 * column, sizeof ref);
    return QByteArray(p + ref.offset, qsizetype(ref.count));
}

QString CRecordsetRows::scaledText(qint64 unscaled, int scale) {
    if (scale <= 0)
        return QString::number(unscaled);
    const bool negative = unscaled < 0;
    // the magnitude as unsigned, so that the smallest 64-bit number has one too
    const quint64 magnitude = negative ? quint64(0) - quint64(unscaled) : quint64(unscaled);
    // Padding leaves a digit before the point: -5 with scale 2 becomes "005", then "-0.05".
    QString digits = QString::number(magnitude).rightJustified(scale + 1, '0');
    digits.insert(digits.size() - scale, '.');
    return negative ? '-' + digits : digits;
}

void CRecordsetRows::split(qint64 stamp, QDate& day, QTime& time) {
    // Days round down, also before the epoch, so the time of day is never negative: stamp -10 is
    // day -1 at 23:59:59.999. Ticks below a millisecond are dropped.
    const qint64 days = stamp >= 0 ? stamp / kTicksPerDay : -((-stamp + kTicksPerDay - 1) / kTicksPerDay);
    day = kEpoch.addDays(days);
    time = QTime::fromMSecsSinceStartOfDay(int((stamp - days * kTicksPerDay) / 10));
}

QDateTime CRecordsetRows::toDateTime(qint64 stamp) {
    QDate day;
    QTime time;
    split(stamp, day, time);
    return LocalDateTime(day, time);
}

qint64 CRecordsetRows::fromDateTime(const QDateTime& dt) {
    // Uses the date and time as they read in the value, without converting zones. Days before the
    // epoch are negative while the time is still added, which makes this the inverse of split.
    const qint64 days = kEpoch.daysTo(dt.date());
    return days * kTicksPerDay + qint64(dt.time().msecsSinceStartOfDay()) * 10;
}

// Makes no test for NULL: a NULL whole number gives "0" and a NULL timestamp the epoch, so callers
// that care ask isNull first.
QString CRecordsetRows::text(int row, int column) const {
    switch (m_kinds[column]) {
    case kInt:
        return QString::number(intValue(row, column));
    case kScaled:
        return scaledText(intValue(row, column), m_scales[column]);
    case kDouble:
        // Fifteen digits hide binary noise: 0.1 + 0.2 reads "0.3".
        return QString::number(doubleValue(row, column), 'g', 15);
    case kTimestamp:
        return toDateTime(stampValue(row, column)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case kDate:
        return toDateTime(stampValue(row, column)).date().toString(QStringLiteral("yyyy-MM-dd"));
    case kTime:
        return toDateTime(stampValue(row, column)).time().toString(QStringLiteral("HH:mm:ss"));
    case kText:
        return textValue(row, column);
    case kBytes:
        return QString::fromUtf8(bytes(row, column));
    }
    return {};
}

QVariant CRecordsetRows::value(int row, int column) const {
    // A NULL still carries a type; a scaled column's is text, like its values.
    if (isNull(row, column)) {
        switch (m_kinds[column]) {
        case kInt:
            return QVariant(QMetaType::fromType<qlonglong>());
        case kDouble:
            return QVariant(QMetaType::fromType<double>());
        case kTimestamp:
        case kDate:
        case kTime:
            return QVariant(QMetaType::fromType<QDateTime>());
        case kBytes:
            return QVariant(QMetaType::fromType<QByteArray>());
        default:
            return QVariant(QMetaType::fromType<QString>());
        }
    }
    switch (m_kinds[column]) {
    case kInt:
        return intValue(row, column);
    case kScaled:
        return scaledText(intValue(row, column), m_scales[column]);
    case kDouble:
        return doubleValue(row, column);
    case kTimestamp:
        return toDateTime(stampValue(row, column));
    case kDate:
        return toDateTime(stampValue(row, column)).date();
    case kTime:
        return toDateTime(stampValue(row, column)).time();
    case kText:
        return textValue(row, column);
    case kBytes:
        return bytes(row, column);
    }
    return {};
}

// Counts whole blocks, with the parts not yet used.
size_t CRecordsetRows::memoryUsed() const {
    size_t n = m_rows.capacity() * sizeof(const char*) + m_build.capacity();
    for (const Block& b : m_blocks)
        n += b.size;
    return n;
}
