/*
 * Reads a Firebird database directly through the client API and turns column values into SQL
 * literals. CGrubSnapshot borrows the connection handle from the Qt driver and holds a read-only
 * transaction; a CGrubCursor prepares and runs one query inside it. Each Fetch overwrites the
 * cursor's column buffers, which AppendLiteral and Text then read for the current row. The
 * connection must outlive the snapshot and the snapshot its cursors, because they share plain
 * handles and pointers.
 */
#include "manager/dump/CGrubReader.h"

#include "platform/CDBException.h"
#include "platform/CDatabase.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDriver>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <ibase.h>

namespace {

// An error has 1 in the first slot and a code other than zero in the second. A vector that carries
// only warnings has zero there and counts as success.
bool grubFailed(const ISC_STATUS* status) {
    return status[0] == 1 && status[1] != 0;
}

CDBException grubError(const ISC_STATUS* status) {
    return CDatabase::EngineException(isc_sqlcode(status), CDatabase::StatusText(status));
}

constexpr int kUtf8 = 4;       // the connection's character set
constexpr int kOctets = 1;     // bytes, no character set
constexpr int kUnicodeFss = 3; // the system tables' names

// Column lengths come in bytes at the widest character: a CHAR(10) in UTF8 reports 40, and 40 / 4
// gives back the 10.
int grubBytesPerChar(int charset) {
    switch (charset) {
    case kUtf8:
        return 4;
    case kUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

template <class T> T grubRead(const char* p) {
    T value;
    // Copied instead of cast, as the position in the buffer need not be aligned for T.
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The first `chars` characters of UTF-8 text (a CHAR's padding beyond its declared length).
qsizetype grubUtf8Prefix(const char* p, qsizetype size, qsizetype chars) {
    qsizetype i = 0;
    while (i < size && chars > 0) {
        const auto c = static_cast<unsigned char>(p[i]);
        // The first byte of a character tells its length, so the text must begin on a character
        // boundary. A CHAR(3) holding "à" arrives as 12 bytes; after 2 + 1 + 1 bytes three
        // characters are counted and the result is 4.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        --chars;
    }
    // A sequence cut off at the end could carry the count past the buffer.
    return qMin(i, size);
}

// Copies whole stretches and doubles each quote. For O'Neil the first stretch is O' with its
// quote, a second quote follows, and the tail Neil is added after the loop, giving 'O''Neil'.
// Empty input gives ''.
void grubAppendQuoted(QByteArray& out, const char* p, qsizetype size) {
    out += '\'';
    const char* end = p + size;
    const char* run = p;
    for (const char* q = p; q < end; ++q) {
        if (*q == '\'') {
            out.append(run, q - run + 1);
            out += '\'';
            run = q + 1;
        }
    }
    out.append(run, end - run);
    out += '\'';
}

void grubAppendHex(QByteArray& out, const char* p, qsizetype size) {
    static const char digits[] = "0123456789ABCDEF";
    out += "X'";
    const qsizetype start = out.size();
    out.resize(start + size * 2);
    // The pointer is taken after the resize, which may move the array's memory.
    char* w = out.data() + start;
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        *w++ = digits[b >> 4];
        *w++ = digits[b & 15];
    }
    out += '\'';
}

bool grubIsControl(unsigned char b) {
    // Bytes from 0x80 up are not control characters here, so a UTF-8 sequence is never split by
    // this test.
    return b < 0x20 || b == 0x7F;
}

bool grubPrintableAscii(const char* p, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (grubIsControl(b) || b > 0x7E)
            return false;
    }
    return true;
}

// The pieces of a UTF-8 text (or of ASCII bytes): runs of characters quoted, at most
// kPieceChars each; runs of control characters in hexadecimal after `introducer` ("_UTF8").
QList<QByteArray> grubTextPieces(const char* p, qsizetype size, const QByteArray& introducer) {
    QList<QByteArray> pieces;
    qsizetype runStart = 0;
    qsizetype chars = 0;
    bool inControls = false;
    const auto flush = [&](qsizetype end) {
        // A change of kind at the very start, or two cuts at one place, would otherwise leave an
        // empty piece.
        if (end == runStart)
            return;
        QByteArray piece;
        if (inControls) {
            piece = introducer + ' ';
            grubAppendHex(piece, p + runStart, end - runStart);
        } else {
            grubAppendQuoted(piece, p + runStart, end - runStart);
        }
        pieces << piece;
        runStart = end;
        chars = 0;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        const bool control = grubIsControl(b);
        if (control != inControls) {
            flush(i);
            inControls = control;
        }
        if (control || (b & 0xC0) == 0x80)
            continue; // a control byte, or the rest of a character
        // Tested on a character's first byte, before it is counted, so the cut falls between
        // characters and never inside one.
        if (chars == CGrubCursor::kPieceChars)
            flush(i);
        ++chars;
    }
    flush(size);
    return pieces;
}

// A text in the character set `charset` (named `name`) as an expression: one quoted literal
// when it is short and has no control character, else pieces joined by "||"; bytes of a
// character set other than UTF-8 that are not plain ASCII in hexadecimal with the set's
// introducer. A BLOB's pieces are joined as a BLOB, which has no limit of length.
void grubAppendText(QByteArray& out, const char* p, qsizetype size, int charset, const QByteArray& name,
                    bool blob) {
    const bool utf8 = charset == kUtf8 || charset == kUnicodeFss;
    // A character set whose name is not known falls back to UTF8 or NONE, so the introducer is
    // never a bare underscore.
    const QByteArray introducer = '_' + (name.isEmpty() ? QByteArray(utf8 ? "UTF8" : "NONE") : name);
    QList<QByteArray> pieces;
    if (utf8 || grubPrintableAscii(p, size)) {
        // The size is in bytes, so a text that passes here certainly has no more than kPieceChars
        // characters. A longer one goes through the pieces and may still come out as a single
        // literal.
        if (size <= CGrubCursor::kPieceChars && (size == 0 || !std::any_of(p, p + size, [](char c) {
                                                     return grubIsControl(static_cast<unsigned char>(c));
                                                 }))) {
            grubAppendQuoted(out, p, size);
            return;
        }
        pieces = grubTextPieces(p, size, introducer);
    } else {
        QByteArray piece = introducer + ' ';
        grubAppendHex(piece, p, size);
        pieces << piece;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i)
            out += " || ";
        // Only the first piece needs the cast, since joining anything to a BLOB gives a BLOB
        // again. mid(1) takes the underscore off the introducer to get the plain name of the
        // character set.
        if (i == 0 && blob && pieces.size() > 1)
            out += "CAST(" + pieces.at(i) + " AS BLOB SUB_TYPE TEXT CHARACTER SET " + introducer.mid(1) + ')';
        else
            out += pieces.at(i);
    }
}

void grubAppendInt(QByteArray& out, qint64 value) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr - buffer);
}

// An unscaled whole number with `scale` decimals, exactly.
void grubAppendScaled(QByteArray& out, qint64 unscaled, int scale) {
    char digits[24];
    const bool negative = unscaled < 0;
    // the magnitude without overflow for the smallest value
    const quint64 magnitude = negative ? quint64(0) - quint64(unscaled) : quint64(unscaled);
    const auto r = std::to_chars(digits, digits + sizeof digits, magnitude);
    QByteArray text(digits, r.ptr - digits);
    if (text.size() <= scale)
        text.prepend(QByteArray(scale - text.size() + 1, '0'));
    text.insert(text.size() - scale, '.');
    if (negative)
        out += '-';
    out += text;
}

// to_chars without a precision gives the shortest text that reads back as the same T, so a float
// must be passed as a float. Infinity and NaN have no literal: NULL is written and false returned.
template <class T> bool grubAppendFloating(QByteArray& out, T value) {
    if (!std::isfinite(value)) {
        out += "NULL";
        return false;
    }
    char buffer[48];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A long text without an exponent would be read as an exact number, which holds at most
    // 18 digits: such a value is written with its exponent.
    const qsizetype length = r.ptr - buffer - (value < 0 ? 1 : 0);
    // 123456789012345680 comes out as 18 characters without an exponent, more than 17, and is
    // written again as 1.2345678901234568e+17. The sign is not counted, while a decimal point is.
    if (length > 17 && std::memchr(buffer, 'e', size_t(r.ptr - buffer)) == nullptr)
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    out.append(buffer, r.ptr - buffer);
    return true;
}

// Takes 0 to 99 and gives two digits, 7 as "07".
void grubAppend2(QByteArray& out, int v) {
    out += char('0' + v / 10);
    out += char('0' + v % 10);
}

void grubAppendDate(QByteArray& out, ISC_DATE date) {
    // The engine counts days from 1858-11-17, the Julian day 2400001.
    const QDate day = QDate::fromJulianDay(qint64(date) + 2400001);
    int year = day.year();
    if (year < 0)
        year = 0;
    char buffer[8];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d", year);
    out.append(buffer, n);
    out += '-';
    grubAppend2(out, day.month());
    out += '-';
    grubAppend2(out, day.day());
}

void grubAppendTime(QByteArray& out, ISC_TIME time) {
    // ten-thousandths of a second since midnight
    const unsigned fraction = time % 10000;
    unsigned seconds = time / 10000;
    grubAppend2(out, int(seconds / 3600));
    out += ':';
    grubAppend2(out, int(seconds / 60 % 60));
    out += ':';
    grubAppend2(out, int(seconds % 60));
    out += '.';
    out += char('0' + fraction / 1000);
    out += char('0' + fraction / 100 % 10);
    out += char('0' + fraction / 10 % 10);
    out += char('0' + fraction % 10);
}

// One column's value and its null flag. The engine's descriptor points into both, so neither may
// move while the cursor is in use.
struct GrubVar {
    std::vector<char> data;
    short null = 0;
};

} // namespace

struct CGrubSnapshot::Impl {
    // A copy of a handle that the Qt connection owns; it is used here but never detached.
    isc_db_handle db = 0;
    isc_tr_handle trans = 0;
    QHash<int, QByteArray> charsets;
    bool charsetsRead = false;
};

CGrubSnapshot::CGrubSnapshot(CDatabase& database) : d(std::make_unique<Impl>()), m_database(database) {
    const QVariant h = database.Connection().driver() ? database.Connection().driver()->handle() : QVariant();
    // The handle comes as an untyped value, so its size is compared before its bytes are read as a
    // database handle.
    if (!database.IsOpen() || !h.isValid() || h.metaType().sizeOf() != sizeof(isc_db_handle))
        throw CDBException(-1, QStringLiteral("Impossibile stabilire la connessione con il database"));
    d->db = *static_cast<const isc_db_handle*>(h.constData());
    // A snapshot that only reads: the engine starts and ends it without writing anything.
    static const char kTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &d->trans, 1, &d->db, static_cast<short>(sizeof kTpb), kTpb);
    if (grubFailed(status)) {
        d->trans = 0;
        throw grubError(status);
    }
}

CGrubSnapshot::~CGrubSnapshot() {
    Rollback();
}

bool CGrubSnapshot::IsActive() const {
    return d->trans != 0;
}

QByteArray CGrubSnapshot::CharsetName(int id) {
    if (!d->charsetsRead && IsActive()) {
        // Set before the query, so the names are read at most once per snapshot. If the query
        // throws, later calls get an empty name and grubAppendText uses its fallback.
        d->charsetsRead = true;
        CGrubCursor names(*this,
                          QStringLiteral("SELECT RDB$CHARACTER_SET_ID, TRIM(RDB$CHARACTER_SET_NAME) FROM "
                                         "RDB$CHARACTER_SETS"));
        while (names.Fetch()) {
            const QString name = names.Text(1);
            // (only a plain name may stand as an introducer)
            const bool plain = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
                return c.unicode() < 0x80 &&
                       (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'));
            });
            if (plain)
                d->charsets.insert(names.Text(0).toInt(), name.toLatin1());
        }
    }
    // An id that is not in the table gives an empty name.
    return d->charsets.value(id);
}

void CGrubSnapshot::Commit() {
    if (!d->trans)
        return;
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &d->trans);
    // A commit that fails is rolled back instead, so the transaction is given up either way; as it
    // only read, no data depends on the outcome.
    if (grubFailed(status))
        Rollback();
    d->trans = 0;
}

void CGrubSnapshot::Rollback() {
    // Makes a second call harmless: the destructor comes here even after Commit or an explicit
    // Rollback.
    if (!d->trans)
        return;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &d->trans);
    d->trans = 0;
}

struct CGrubCursor::Impl {
    CGrubSnapshot* snapshot = nullptr;
    isc_stmt_handle stmt = 0;
    XSQLDA* out = nullptr;
    std::vector<GrubVar> vars;
    bool open = false;

    ~Impl() {
        // Releases only the descriptor's memory, which came from calloc. The statement itself is
        // dropped by CGrubCursor::Close.
        std::free(out);
    }
    // Replaces the descriptor by an empty one with room for n columns. Earlier column data is
    // gone, so the statement has to be described again afterwards.
    XSQLDA* allocate(int n) {
        std::free(out);
        out = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        out->version = SQLDA_VERSION1;
        out->sqln = static_cast<short>(n);
        return out;
    }
    const XSQLVAR& var(int c) const { return out->sqlvar[c]; }
    QByteArray readBlob(int c) const;
};

QByteArray CGrubCursor::Impl::readBlob(int c) const {
    const XSQLVAR& v = var(c);
    ISC_QUAD id = grubRead<ISC_QUAD>(v.sqldata);
    isc_blob_handle blob = 0;
    ISC_STATUS_ARRAY status;
    // The engine hands a text over in the connection's character set by itself.
    isc_open_blob2(status, &snapshot->d->db, &snapshot->d->trans, &blob, &id, 0, nullptr);
    if (grubFailed(status))
        throw grubError(status);
    QByteArray bytes;
    char segment[32768];
    for (;;) {
        unsigned short length = 0;
        // A result of zero means a segment read to its end, isc_segment a part of one that is
        // longer than the buffer; both bring bytes. Anything else ends the loop, the normal end
        // being isc_segstr_eof.
        const ISC_STATUS r = isc_get_segment(status, &blob, &length, sizeof segment, segment);
        if (r != 0 && r != isc_segment)
            break;
        bytes.append(segment, length);
    }
    const bool failedRead = status[1] != 0 && status[1] != isc_segstr_eof && status[1] != isc_segment;
    // Closing has its own status vector so that it does not overwrite a read error that is still
    // to be thrown.
    ISC_STATUS_ARRAY closing;
    isc_close_blob(closing, &blob);
    if (failedRead)
        throw grubError(status);
    return bytes;
}

CGrubCursor::CGrubCursor(CGrubSnapshot& snapshot, const QString& sql) : d(std::make_unique<Impl>()) {
    d->snapshot = &snapshot;
    if (!snapshot.IsActive())
        throw CDBException(-1, QStringLiteral("La transazione di lettura è già terminata."));
    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, &snapshot.d->db, &d->stmt);
    if (grubFailed(status))
        throw grubError(status);
    // Room for 20 columns is a first guess. A table of 35 reports sqld 35 against sqln 20, and the
    // descriptor is then allocated at the right size and filled by a second describe.
    d->allocate(20);
    const QByteArray text = sql.toUtf8();
    isc_dsql_prepare(status, &snapshot.d->trans, &d->stmt, 0, text.constData(), SQL_DIALECT_V6, d->out);
    if (grubFailed(status)) {
        const CDBException e = grubError(status);
        // The destructor does not run for an object whose constructor throws, so the statement has
        // to be dropped here by hand.
        Close();
        throw e;
    }
    if (d->out->sqld > d->out->sqln) {
        const int n = d->out->sqld;
        d->allocate(n);
        isc_dsql_describe(status, &d->stmt, SQL_DIALECT_V6, d->out);
        if (grubFailed(status)) {
            const CDBException e = grubError(status);
            Close();
            throw e;
        }
    }
    const int n = d->out->sqld;
    // Sized once, before any address is taken: growing the vector later would leave sqldata and
    // sqlind pointing at freed memory.
    d->vars.resize(size_t(n));
    for (int c = 0; c < n; ++c) {
        XSQLVAR& v = d->out->sqlvar[c];
        size_t size = size_t(v.sqllen);
        // The lowest bit of sqltype only says that the column can be null, so it is masked off
        // before comparing. A varying text has a two-byte length in front that sqllen does not
        // count.
        if ((v.sqltype & ~1) == SQL_VARYING)
            size += 2;
        d->vars[size_t(c)].data.assign(size + 8, 0);
        v.sqldata = d->vars[size_t(c)].data.data();
        v.sqlind = &d->vars[size_t(c)].null;
        v.sqltype |= 1; // every value may come null (a NULL literal in a view)
    }
    isc_dsql_execute(status, &snapshot.d->trans, &d->stmt, SQL_DIALECT_V6, nullptr);
    if (grubFailed(status)) {
        const CDBException e = grubError(status);
        Close();
        throw e;
    }
    d->open = true;
}

CGrubCursor::~CGrubCursor() {
    Close();
}

void CGrubCursor::Close() {
    // Can be called repeatedly, as GrubTable and the destructor do. The descriptor stays, so the
    // column count and names can still be read after closing.
    if (!d->stmt)
        return;
    ISC_STATUS_ARRAY status;
    isc_dsql_free_statement(status, &d->stmt, DSQL_drop);
    d->stmt = 0;
    d->open = false;
}

int CGrubCursor::ColumnCount() const {
    return d->out ? d->out->sqld : 0;
}

QString CGrubCursor::ColumnName(int column) const {
    const XSQLVAR& v = d->var(column);
    // An expression has no column name of its own, so its alias serves. The names are not ended by
    // a NUL; their lengths are given beside them.
    if (v.sqlname_length > 0)
        return QString::fromUtf8(v.sqlname, v.sqlname_length);
    return QString::fromUtf8(v.aliasname, v.aliasname_length);
}

bool CGrubCursor::Fetch() {
    if (!d->open)
        return false;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS r = isc_dsql_fetch(status, &d->stmt, SQL_DIALECT_V6, d->out);
    // 100 is the engine's code for the end of the rows. The cursor is marked as finished, so a
    // further call returns false without asking the engine again.
    if (r == 100) {
        d->open = false;
        return false;
    }
    if (r != 0 || grubFailed(status))
        throw grubError(status);
    return true;
}

bool CGrubCursor::IsNull(int column) const {
    return d->vars[size_t(column)].null != 0;
}

QString CGrubCursor::Text(int column) const {
    // A null value gives a null QString, which isNull() tells apart from an empty text.
    if (IsNull(column))
        return QString();
    const XSQLVAR& v = d->var(column);
    const char* p = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        return QString::fromUtf8(p + 2, grubRead<ISC_USHORT>(p));
    case SQL_TEXT: {
        // The low byte of the subtype is the character set's id; the collation stands in the byte
        // above it.
        const int charset = v.sqlsubtype & 0xFF;
        // In UTF8 a length of 124 stands for 31 characters. The blanks that pad the value up to
        // those 31 are kept.
        const qsizetype chars = v.sqllen / grubBytesPerChar(charset);
        return QString::fromUtf8(p, grubUtf8Prefix(p, v.sqllen, chars));
    }
    default: {
        QByteArray out;
        // Other types come as their SQL literal, so a date has its quotes and a number is plain
        // digits.
        AppendLiteral(column, out, nullptr);
        return QString::fromUtf8(out);
    }
    }
}

// Appends exactly one expression whatever the outcome, so a caller can count on one value per
// column. False means that NULL stands in for a value with no literal; `problem` then gets the
// reason, if it is not null.
bool CGrubCursor::AppendLiteral(int column, QByteArray& out, QString* problem) const {
    if (IsNull(column)) {
        out += "NULL";
        return true;
    }
    const XSQLVAR& v = d->var(column);
    const char* p = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const int type = v.sqltype & ~1;
        const qint64 value = type == SQL_SHORT  ? grubRead<ISC_SHORT>(p)
                             : type == SQL_LONG ? grubRead<ISC_LONG>(p)
                                                : grubRead<ISC_INT64>(p);
        // A negative scale is the number of decimals: a stored 12345 with scale -2 is written as
        // 123.45.
        if (v.sqlscale < 0)
            grubAppendScaled(out, value, -v.sqlscale);
        else
            grubAppendInt(out, value);
        return true;
    }
    case SQL_BOOLEAN:
        out += *p ? "TRUE" : "FALSE";
        return true;
    case SQL_FLOAT:
        if (grubAppendFloating(out, grubRead<float>(p)))
            return true;
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        if (grubAppendFloating(out, grubRead<double>(p)))
            return true;
        break;
    case SQL_TYPE_DATE:
        out += '\'';
        grubAppendDate(out, grubRead<ISC_DATE>(p));
        out += '\'';
        return true;
    case SQL_TYPE_TIME:
        out += '\'';
        grubAppendTime(out, grubRead<ISC_TIME>(p));
        out += '\'';
        return true;
    case SQL_TIMESTAMP: {
        const auto ts = grubRead<ISC_TIMESTAMP>(p);
        out += '\'';
        grubAppendDate(out, ts.timestamp_date);
        out += ' ';
        grubAppendTime(out, ts.timestamp_time);
        out += '\'';
        return true;
    }
    case SQL_VARYING:
    case SQL_TEXT: {
        const int charset = v.sqlsubtype & 0xFF;
        // A varying text carries its actual length in the first two bytes; a fixed one fills the
        // whole of sqllen.
        const char* text = (v.sqltype & ~1) == SQL_VARYING ? p + 2 : p;
        qsizetype size = (v.sqltype & ~1) == SQL_VARYING ? grubRead<ISC_USHORT>(p) : v.sqllen;
        // Bytes without a character set are written in full, padding included, and need no
        // introducer.
        if (charset == kOctets) {
            grubAppendHex(out, text, size);
            return true;
        }
        if ((v.sqltype & ~1) == SQL_TEXT && grubBytesPerChar(charset) > 1)
            size = grubUtf8Prefix(text, size, v.sqllen / grubBytesPerChar(charset));
        grubAppendText(out, text, size, charset, d->snapshot->CharsetName(charset), false);
        return true;
    }
    case SQL_BLOB: {
        const QByteArray bytes = d->readBlob(column);
        // a text's character set stands in the scale
        const int charset = v.sqlscale & 0xFF;
        // Subtype 1 is text. Other BLOBs, and text declared as plain bytes, go out in hexadecimal.
        if (v.sqlsubtype == 1 && charset != kOctets) {
            grubAppendText(out, bytes.constData(), bytes.size(), charset, d->snapshot->CharsetName(charset),
                           true);
            return true;
        }
        grubAppendHex(out, bytes.constData(), bytes.size());
        return true;
    }
    // Types without a case above, such as arrays, end here.
    default:
        out += "NULL";
        if (problem)
            *problem = QStringLiteral("tipo di dato senza letterale SQL (%1)").arg(v.sqltype & ~1);
        return false;
    }
    // Reached only from the two floating-point cases, after grubAppendFloating has written NULL
    // for an infinity or a NaN.
    if (problem)
        *problem = QStringLiteral("valore in virgola mobile non numerico");
    return false;
}

QString GrubQuoteIdentifier(const QString& name) {
    QString quoted = name;
    // A double quote inside the name is doubled, so A"B becomes "A""B". Quoting also keeps the
    // case of the letters and lets reserved words and blanks stand in a name.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
