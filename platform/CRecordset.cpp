#include "platform/CRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CLongBinary.h"
#include "platform/COleDateTime.h"
#include "platform/CSqlTranslator.h"
#include "platform/CTime.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <cfloat>
#include <climits>
#include <cstring>

IMPLEMENT_DYNAMIC(CRecordset, CObject)

namespace {

constexpr long kPseudoNullLong = LONG_MIN;
constexpr long long kPseudoNullBigInt = LLONG_MIN;
constexpr BOOL kPseudoNullBool = 2;
constexpr time_t kPseudoNullTime = LLONG_MIN;

TIMESTAMP_STRUCT invalidTimestamp() { return TIMESTAMP_STRUCT{0, 0, 0, 65535, 65535, 65535, 0}; }

template <typename T> QByteArray rawBytes(const T& v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof(T));
}
template <typename T> void fromRaw(const QVariant& v, T& out) {
    const QByteArray b = v.toByteArray();
    if (b.size() == sizeof(T))
        std::memcpy(static_cast<void*>(&out), b.constData(), sizeof(T));
}

QVariant typedNull(CFieldExchange::Kind kind) {
    switch (kind) {
    case CFieldExchange::kText:
        return QVariant(QMetaType::fromType<QString>());
    case CFieldExchange::kLong:
    case CFieldExchange::kBigInt:
        return QVariant(QMetaType::fromType<qlonglong>());
    case CFieldExchange::kShort:
    case CFieldExchange::kInt:
    case CFieldExchange::kBool:
    case CFieldExchange::kByte:
        return QVariant(QMetaType::fromType<int>());
    case CFieldExchange::kDouble:
    case CFieldExchange::kSingle:
        return QVariant(QMetaType::fromType<double>());
    case CFieldExchange::kTimestamp:
    case CFieldExchange::kOleDate:
    case CFieldExchange::kTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    case CFieldExchange::kBinary:
    case CFieldExchange::kLongBinary:
        return QVariant(QMetaType::fromType<QByteArray>());
    }
    return {};
}

qlonglong toInteger(const QVariant& v) {
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return n;
    return static_cast<qlonglong>(v.toDouble());
}

QDateTime toDateTime(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default: {
        const QString s = v.toString().trimmed();
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
        return dt;
    }
    }
}

// The parts of a date, time or timestamp value. A date (midnight) or a time (on 30/12/1899)
// goes straight into the parts: making a local date-time of it first would ask the time-zone
// rules for every row, and a midnight skipped by a daylight-saving change would become 01:00.
TIMESTAMP_STRUCT toTimestamp(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) {
        const QDate d = v.toDate();
        if (!d.isValid() || d.year() < 1 || d.year() > 32767)
            return TIMESTAMP_STRUCT{0, 0, 0, 0, 0, 0, 0};
        return TIMESTAMP_STRUCT{static_cast<short>(d.year()), static_cast<unsigned short>(d.month()),
                                static_cast<unsigned short>(d.day()), 0, 0, 0, 0};
    }
    if (v.typeId() == QMetaType::QTime) {
        const QTime t = v.toTime();
        if (!t.isValid())
            return TIMESTAMP_STRUCT{0, 0, 0, 0, 0, 0, 0};
        return TIMESTAMP_STRUCT{1899,
                                12,
                                30,
                                static_cast<unsigned short>(t.hour()),
                                static_cast<unsigned short>(t.minute()),
                                static_cast<unsigned short>(t.second()),
                                static_cast<unsigned int>(t.msec()) * 1000000u};
    }
    return ToTimestampStruct(toDateTime(v));
}

// A NUMERIC or DECIMAL column's text with exactly `scale` decimals.
QString exactNumeric(const QVariant& v, int scale) {
    QString s;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'f', scale);
    s = v.toString().trimmed();
    if (s.isEmpty())
        return s;
    bool negative = s.startsWith('-');
    if (negative)
        s.remove(0, 1);
    if (s.startsWith('.'))
        s.prepend('0');
    qsizetype dot = s.indexOf('.');
    if (dot < 0) {
        if (scale > 0)
            s += '.' + QString(scale, '0');
    } else {
        const qsizetype decimals = s.size() - dot - 1;
        if (decimals < scale)
            s += QString(scale - decimals, '0');
    }
    return negative ? '-' + s : s;
}

short sqlTypeOf(const QSqlField& f) {
    const int scale = f.precision();
    switch (f.metaType().id()) {
    case QMetaType::QString:
        return f.length() > 32765 * 4 ? SQL_LONGVARCHAR : SQL_VARCHAR;
    case QMetaType::Int:
        if (scale > 0)
            return SQL_NUMERIC;
        return f.length() == 2 ? SQL_SMALLINT : SQL_INTEGER;
    case QMetaType::LongLong:
        return scale > 0 ? SQL_NUMERIC : SQL_BIGINT;
    case QMetaType::Double:
        return scale > 0 ? SQL_NUMERIC : SQL_DOUBLE;
    case QMetaType::Float:
        return SQL_REAL;
    case QMetaType::QDate:
        return SQL_DATE;
    case QMetaType::QTime:
        return SQL_TIME;
    case QMetaType::QDateTime:
        return SQL_TIMESTAMP;
    case QMetaType::QByteArray:
        return SQL_LONGVARBINARY;
    case QMetaType::Bool:
        return SQL_BIT;
    default:
        return SQL_UNKNOWN_TYPE;
    }
}

QString quoted(const QString& plainUpper) {
    return '"' + QString(plainUpper).replace('"', QStringLiteral("\"\"")) + '"';
}

// The relation a SELECT or a bare name reads, upper-case; empty when it is not one table.
QString relationOf(const QString& source) {
    QString s = source.trimmed();
    if (s.isEmpty() || s.startsWith('{'))
        return {};
    auto plainName = [](QString n) {
        n = n.trimmed();
        if (n.startsWith('[') && n.endsWith(']'))
            return n.mid(1, n.size() - 2).toUpper();
        if (n.startsWith('"') && n.endsWith('"'))
            return n.mid(1, n.size() - 2);
        return n.toUpper();
    };
    if (!s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        for (QChar c : s)
            if (c.isSpace() || c == ',' || c == '(')
                return {};
        return plainName(s);
    }
    // SELECT ... FROM name [alias] [WHERE|ORDER|GROUP ...]: one table only.
    const QString upper = s.toUpper();
    int depth = 0;
    bool inQuote = false;
    qsizetype from = -1;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        const QChar c = upper[i];
        if (c == '\'')
            inQuote = !inQuote;
        if (inQuote)
            continue;
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && upper.mid(i, 6) == QLatin1String(" FROM ") ) {
            from = i + 6;
            break;
        }
    }
    if (from < 0)
        return {};
    const QString rest = s.mid(from).trimmed();
    const QStringList words = rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.first().contains(',') || words.first().contains('('))
        return {};
    for (int i = 1; i < words.size() && i < 4; ++i) {
        const QString w = words[i].toUpper();
        if (w.startsWith(',') || w == QLatin1String("JOIN") || w == QLatin1String("INNER") ||
            w == QLatin1String("LEFT") || w == QLatin1String("RIGHT") || w == QLatin1String("FULL") ||
            w == QLatin1String("CROSS") || w == QLatin1String("NATURAL") || words[i - 1].endsWith(','))
            return {};
        if (w == QLatin1String("WHERE") || w == QLatin1String("ORDER") || w == QLatin1String("GROUP") ||
            w == QLatin1String("ROWS") || w == QLatin1String("PLAN"))
            break;
    }
    return plainName(words.first());
}

// EXECUTE PROCEDURE gives at most one row, its output values (the driver would repeat that
// row for ever): 1 when it has columns, 0 when it has none; -1 for any other statement.
long procedureRowLimit(const QString& sql, int columns) {
    if (!sql.trimmed().startsWith(QLatin1String("EXECUTE PROCEDURE"), Qt::CaseInsensitive))
        return -1;
    return columns > 0 ? 1 : 0;
}

} // namespace

CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database) {}

CRecordset::~CRecordset() { Close(); }

QString CRecordset::GetDefaultConnect() { return QStringLiteral("ODBC;DSN="); }
QString CRecordset::GetDefaultSQL() { return {}; }
void CRecordset::DoFieldExchange(CFieldExchange*) {}

void CRecordset::ThrowDBException(long retCode, const QString& statement) {
    Q_UNUSED(statement);
    throw CDBException(retCode, QStringLiteral("Errore del database (codice %1).").arg(retCode));
}

void CRecordset::runExchange(UINT operation) {
    CFieldExchange fx(operation, this);
    DoFieldExchange(&fx);
}

void CRecordset::describe() {
    m_columns.clear();
    m_params.clear();
    m_byPointer.clear();
    runExchange(CFieldExchange::Name);
    m_rebind = false;
}

void CRecordset::fixup() {
    if (m_rebind)
        describe();
    if (m_columns.size() > m_columnCount)
        throw CDBException(-1, QStringLiteral("Il recordset collega %1 colonne ma l'interrogazione ne restituisce %2.")
                                   .arg(m_columns.size())
                                   .arg(m_columnCount));
    runExchange(CFieldExchange::Fixup);
    m_noRow = false;
}

BOOL CRecordset::Open(UINT openType, const char* sql, DWORD options) {
    if (m_open)
        Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        throw CDBException(-1, QStringLiteral("La connessione al database non è aperta."));
    m_openType = openType == useDefaultType ? m_nDefaultType : openType;
    if (m_openType != forwardOnly)
        m_openType = snapshot;
    m_options = options;
    m_source = sql ? QString::fromUtf8(sql) : GetDefaultSQL();
    m_editMode = noMode;
    describe();
    m_table = relationOf(m_source);
    execute();
    m_open = true;
    m_current = -1;
    m_bof = m_eof = false;
    Move(1, SQL_FETCH_NEXT);
    return TRUE;
}

void CRecordset::Close() {
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
    m_writeQueries.clear();
    m_rows.clear();
    m_deleted.clear();
    m_fwdRow.clear();
    m_rowCount = 0;
    m_current = -1;
    m_bof = m_eof = true;
    m_open = false;
    m_editMode = noMode;
}

QString CRecordset::buildSelect(const QString& source) {
    QString sql = source.trimmed();
    if (sql.startsWith('{'))
        return sql;
    if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        // Exact numerics are turned into text around the whole statement (exactSelect), so
        // that a sort on such a column sorts the numbers, not their text.
        QStringList cols;
        for (const Field& f : m_columns)
            cols << f.sqlName;
        sql = QStringLiteral("SELECT ") + (cols.isEmpty() ? QStringLiteral("*") : cols.join(QStringLiteral(", "))) +
              QStringLiteral(" FROM ") + sql;
    }
    if (!m_strFilter.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + m_strFilter;
    if (!m_strSort.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_strSort;
    return sql;
}

void CRecordset::bindParams(QSqlQuery& q) const {
    for (const Field& p : m_params)
        if (p.fieldType == CFieldExchange::inputParam || p.fieldType == CFieldExchange::inoutParam)
            q.addBindValue(bindValue(p));
    for (const QVariant& v : m_filterParams)
        q.addBindValue(v);
}

void CRecordset::readOutputParams(QSqlQuery& q) {
    int column = 0;
    for (Field& p : m_params) {
        if (p.fieldType != CFieldExchange::outputParam && p.fieldType != CFieldExchange::inoutParam)
            continue;
        const QVariant v = column < q.record().count() ? q.value(column) : QVariant();
        ++column;
        p.null = v.isNull();
        if (p.null)
            setMember(p, QVariant());
        else
            fromEngine(p, v, -1);
    }
}

void CRecordset::execute() {
    m_strSQL = m_pDatabase->TranslateSQL(buildSelect(m_source));
    m_rows.clear();
    m_deleted.clear();
    m_fwdRow.clear();
    m_rowCount = 0;
    m_writeQueries.clear();
    m_query = std::make_unique<QSqlQuery>(m_pDatabase->Connection());
    m_query->setForwardOnly(true);
    auto run = [this](const QString& sql) {
        if (!m_query->prepare(sql)) {
            CDBException e = CDatabase::MakeException(m_query->lastError());
            m_query.reset();
            throw e;
        }
        bindParams(*m_query);
        if (!m_query->exec()) {
            CDBException e = CDatabase::MakeException(m_query->lastError());
            m_query.reset();
            throw e;
        }
    };
    run(m_strSQL);
    m_record = m_query->record();
    const QString exact = exactSelect(m_strSQL, m_record);
    if (!exact.isEmpty()) {
        m_query->finish();
        run(exact);
    }
    m_columnCount = m_record.count();
    m_numericScale.fill(-1, m_columnCount);
    for (int i = 0; i < m_columnCount; ++i) {
        const QSqlField f = m_record.field(i);
        if (sqlTypeOf(f) == SQL_NUMERIC)
            m_numericScale[i] = f.precision();
    }
    bool hasOutput = false;
    for (const Field& p : m_params)
        hasOutput |= p.fieldType == CFieldExchange::outputParam || p.fieldType == CFieldExchange::inoutParam;
    if (hasOutput) {
        if (m_query->isSelect() && m_query->next())
            readOutputParams(*m_query);
        m_query->finish();
        m_query.reset();
        m_columnCount = m_columns.isEmpty() ? 0 : m_columnCount;
        return;
    }
    if (!m_query->isSelect()) {
        m_query.reset();
        return;
    }
    if (m_openType == snapshot) {
        const int n = m_columnCount;
        const long limit = procedureRowLimit(m_strSQL, n);
        while ((limit < 0 || m_rowCount < limit) && m_query->next()) {
            for (int c = 0; c < n; ++c)
                m_rows.append(m_query->value(c));
            ++m_rowCount;
        }
        throwIfFetchFailed();
        m_deleted.fill(false, m_rowCount);
        m_query->finish();
        m_query.reset();
    }
}

// The driver reads NUMERIC and DECIMAL values stored in 64 bits through a double, which
// loses the digits past the fifteenth. A SELECT that returns such columns is read again
// through an outer SELECT that has the engine turn them into exact text; the description
// of the columns stays the statement's own. Empty when no column needs it.
QString CRecordset::exactSelect(const QString& sql, const QSqlRecord& rec) {
    const QString trimmed = sql.trimmed();
    if (!trimmed.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
        trimmed.contains(QLatin1String("WITH LOCK"), Qt::CaseInsensitive))
        return {};
    QStringList outer, inner;
    bool wide = false;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        const QString c = QStringLiteral("\"C%1\"").arg(i + 1);
        inner << c;
        const QString alias = f.name().isEmpty() ? QString() : QStringLiteral(" AS ") + quoted(f.name());
        // Stored in 64 bits: the driver gives the storage length (8) of an expression and
        // the declared precision (10 to 18) of a table column.
        if (sqlTypeOf(f) == SQL_NUMERIC && (f.length() == 8 || f.length() > 9) && f.precision() > 0) {
            wide = true;
            outer << QStringLiteral("CAST(%1 AS VARCHAR(24))").arg(c) + alias;
        } else {
            outer << c + alias;
        }
    }
    if (!wide)
        return {};
    return QStringLiteral("SELECT %1 FROM (%2) AS \"CORVA_R\" (%3)")
        .arg(outer.join(QStringLiteral(", ")), sql, inner.join(QStringLiteral(", ")));
}

// A row that cannot be fetched is an error, not the end of the rows.
void CRecordset::throwIfFetchFailed() {
    if (!m_query || !m_query->lastError().isValid())
        return;
    CDBException e = CDatabase::MakeException(m_query->lastError());
    m_query.reset();
    throw e;
}

bool CRecordset::fetchForward() {
    const long limit = procedureRowLimit(m_strSQL, m_columnCount);
    if (!m_query || (limit >= 0 && m_rowCount >= limit) || !m_query->next()) {
        if (m_query) {
            throwIfFetchFailed();
            m_query->finish();
            m_query.reset();
        }
        return false;
    }
    m_fwdRow.resize(m_columnCount);
    for (int c = 0; c < m_columnCount; ++c)
        m_fwdRow[c] = m_query->value(c);
    ++m_rowCount;
    return true;
}

const QVariant& CRecordset::CurrentValue(int index) const {
    static const QVariant none;
    if (index < 0 || index >= m_columnCount)
        return none;
    if (m_openType == forwardOnly)
        return index < m_fwdRow.size() ? m_fwdRow[index] : none;
    if (m_current < 0 || m_current >= m_rowCount)
        return none;
    return m_rows[m_current * m_columnCount + index];
}

void CRecordset::Move(long rows, WORD fetchType) {
    if (!m_open)
        throw CDBException(-1, QStringLiteral("Il recordset non è aperto."));
    m_editMode = noMode;
    if (m_openType == forwardOnly) {
        const bool atStart = m_current < 0;
        const bool next = fetchType == SQL_FETCH_NEXT || (fetchType == SQL_FETCH_RELATIVE && rows == 1) ||
                          (fetchType == SQL_FETCH_FIRST && atStart);
        if (!next)
            throw CDBException(-1, QStringLiteral("Operazione non consentita: il recordset si legge solo in avanti."));
        if (m_eof && !atStart)
            throw CDBException(-1, QStringLiteral("Impossibile spostarsi oltre la fine del recordset."));
        if (fetchForward()) {
            ++m_current;
            m_bof = m_eof = false;
            fixup();
        } else {
            if (atStart)
                m_bof = true;
            m_eof = true;
        }
        return;
    }

    auto nextLive = [this](long from, int step) {
        long i = from;
        while (i >= 0 && i < m_rowCount && m_deleted[i])
            i += step;
        return i;
    };
    long target = m_current;
    switch (fetchType) {
    case SQL_FETCH_NEXT:
        if (m_eof)
            throw CDBException(-1, QStringLiteral("Impossibile spostarsi oltre la fine del recordset."));
        target = nextLive(m_current + 1, 1);
        break;
    case SQL_FETCH_PRIOR:
        if (m_bof)
            throw CDBException(-1, QStringLiteral("Impossibile spostarsi prima dell'inizio del recordset."));
        target = nextLive(m_current - 1, -1);
        break;
    case SQL_FETCH_FIRST:
        target = nextLive(0, 1);
        break;
    case SQL_FETCH_LAST:
        target = nextLive(m_rowCount - 1, -1);
        break;
    case SQL_FETCH_ABSOLUTE:
        target = rows > 0 ? rows - 1 : m_rowCount + rows;
        break;
    case SQL_FETCH_RELATIVE:
    default:
        target = m_current + rows;
        if (rows > 0)
            target = nextLive(target, 1);
        else if (rows < 0)
            target = nextLive(target, -1);
        break;
    }
    if (m_rowCount == 0) {
        m_bof = m_eof = true;
        m_current = -1;
        return;
    }
    if (target >= m_rowCount) {
        m_eof = true;
        m_bof = false;
        m_current = m_rowCount;
        return;
    }
    if (target < 0) {
        m_bof = true;
        m_eof = false;
        m_current = -1;
        return;
    }
    m_current = target;
    m_bof = m_eof = false;
    fixup();
}

long CRecordset::GetRecordCount() const { return m_rowCount; }

BOOL CRecordset::IsDeleted() const {
    return m_openType != forwardOnly && m_current >= 0 && m_current < m_rowCount && m_deleted[m_current];
}

BOOL CRecordset::CanUpdate() const {
    return m_open && m_openType != forwardOnly && !(m_options & readOnly) && !m_table.isEmpty();
}

void CRecordset::checkWritable(const char* operation) const {
    if (!m_open)
        throw CDBException(-1, QStringLiteral("Il recordset non è aperto."));
    if (!CanUpdate())
        throw CDBException(-1, QStringLiteral("%1 non consentito: il recordset è di sola lettura.")
                                   .arg(QString::fromLatin1(operation)));
}

CRecordset::Field* CRecordset::findField(const void* value) {
    auto it = m_byPointer.constFind(value);
    if (it == m_byPointer.constEnd())
        return nullptr;
    return *it >= 0 ? &m_columns[*it] : &m_params[-1 - *it];
}

const CRecordset::Field* CRecordset::findField(const void* value) const {
    return const_cast<CRecordset*>(this)->findField(value);
}

QVariant CRecordset::memberValue(const Field& f) const {
    switch (f.kind) {
    case CFieldExchange::kText:
        return *static_cast<const QString*>(f.value);
    case CFieldExchange::kLong:
        return qlonglong(*static_cast<const long*>(f.value));
    case CFieldExchange::kShort:
        return int(*static_cast<const short*>(f.value));
    case CFieldExchange::kInt:
        return *static_cast<const int*>(f.value);
    case CFieldExchange::kBigInt:
        return qlonglong(*static_cast<const long long*>(f.value));
    case CFieldExchange::kBool:
        return int(*static_cast<const BOOL*>(f.value));
    case CFieldExchange::kByte:
        return uint(*static_cast<const BYTE*>(f.value));
    case CFieldExchange::kDouble:
        return *static_cast<const double*>(f.value);
    case CFieldExchange::kSingle:
        return *static_cast<const float*>(f.value);
    case CFieldExchange::kTimestamp:
        return rawBytes(*static_cast<const TIMESTAMP_STRUCT*>(f.value));
    case CFieldExchange::kOleDate:
        return rawBytes(*static_cast<const COleDateTime*>(f.value));
    case CFieldExchange::kTime:
        return rawBytes(*static_cast<const CTime*>(f.value));
    case CFieldExchange::kBinary:
        return *static_cast<const QByteArray*>(f.value);
    case CFieldExchange::kLongBinary:
        return static_cast<const CLongBinary*>(f.value)->m_data;
    }
    return {};
}

// Restores a member from memberValue(), or clears it to its null reading when `v` is invalid.
void CRecordset::setMember(Field& f, const QVariant& v) {
    const bool clear = !v.isValid();
    switch (f.kind) {
    case CFieldExchange::kText:
        *static_cast<QString*>(f.value) = clear ? QString() : v.toString();
        break;
    case CFieldExchange::kLong:
        *static_cast<long*>(f.value) = clear ? 0 : static_cast<long>(v.toLongLong());
        break;
    case CFieldExchange::kShort:
        *static_cast<short*>(f.value) = clear ? 0 : static_cast<short>(v.toInt());
        break;
    case CFieldExchange::kInt:
        *static_cast<int*>(f.value) = clear ? 0 : v.toInt();
        break;
    case CFieldExchange::kBigInt:
        *static_cast<long long*>(f.value) = clear ? 0 : v.toLongLong();
        break;
    case CFieldExchange::kBool:
        *static_cast<BOOL*>(f.value) = clear ? 0 : v.toInt();
        break;
    case CFieldExchange::kByte:
        *static_cast<BYTE*>(f.value) = clear ? 0 : static_cast<BYTE>(v.toUInt());
        break;
    case CFieldExchange::kDouble:
        *static_cast<double*>(f.value) = clear ? 0.0 : v.toDouble();
        break;
    case CFieldExchange::kSingle:
        *static_cast<float*>(f.value) = clear ? 0.0f : v.toFloat();
        break;
    case CFieldExchange::kTimestamp:
        if (clear)
            *static_cast<TIMESTAMP_STRUCT*>(f.value) = invalidTimestamp();
        else
            fromRaw(v, *static_cast<TIMESTAMP_STRUCT*>(f.value));
        break;
    case CFieldExchange::kOleDate:
        if (clear) {
            auto* d = static_cast<COleDateTime*>(f.value);
            d->m_dt = 0.0;
            d->SetStatus(COleDateTime::null);
        } else {
            fromRaw(v, *static_cast<COleDateTime*>(f.value));
        }
        break;
    case CFieldExchange::kTime:
        if (clear)
            *static_cast<CTime*>(f.value) = CTime(time_t(0));
        else
            fromRaw(v, *static_cast<CTime*>(f.value));
        break;
    case CFieldExchange::kBinary:
        *static_cast<QByteArray*>(f.value) = clear ? QByteArray() : v.toByteArray();
        break;
    case CFieldExchange::kLongBinary:
        static_cast<CLongBinary*>(f.value)->SetData(clear ? QByteArray() : v.toByteArray());
        break;
    }
}

// A value read from the engine into the member.
void CRecordset::fromEngine(Field& f, const QVariant& v, int column) {
    switch (f.kind) {
    case CFieldExchange::kText: {
        QString& s = *static_cast<QString*>(f.value);
        const int scale = column >= 0 && column < m_numericScale.size() ? m_numericScale[column] : -1;
        if (scale >= 0)
            s = exactNumeric(v, scale);
        else if (v.typeId() == QMetaType::QDateTime)
            s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else if (v.typeId() == QMetaType::QDate)
            s = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        else if (v.typeId() == QMetaType::QByteArray)
            s = QString::fromUtf8(v.toByteArray());
        else
            s = v.toString();
        break;
    }
    case CFieldExchange::kLong:
        *static_cast<long*>(f.value) = static_cast<long>(toInteger(v));
        break;
    case CFieldExchange::kShort:
        *static_cast<short*>(f.value) = static_cast<short>(toInteger(v));
        break;
    case CFieldExchange::kInt:
        *static_cast<int*>(f.value) = static_cast<int>(toInteger(v));
        break;
    case CFieldExchange::kBigInt:
        *static_cast<long long*>(f.value) = toInteger(v);
        break;
    case CFieldExchange::kBool:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            *static_cast<BOOL*>(f.value) = !s.isEmpty() && (s[0] == 'T' || s[0] == '1');
        } else {
            *static_cast<BOOL*>(f.value) = v.toBool();
        }
        break;
    case CFieldExchange::kByte:
        *static_cast<BYTE*>(f.value) = static_cast<BYTE>(toInteger(v));
        break;
    case CFieldExchange::kDouble:
        *static_cast<double*>(f.value) = v.toDouble();
        break;
    case CFieldExchange::kSingle:
        *static_cast<float*>(f.value) = v.toFloat();
        break;
    case CFieldExchange::kTimestamp:
        *static_cast<TIMESTAMP_STRUCT*>(f.value) = toTimestamp(v);
        break;
    case CFieldExchange::kOleDate:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QTime) {
            const TIMESTAMP_STRUCT ts = toTimestamp(v);
            COleDateTime& date = *static_cast<COleDateTime*>(f.value);
            if (ts.year == 0)
                date.SetStatus(COleDateTime::invalid);
            else
                date.SetDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
        } else {
            *static_cast<COleDateTime*>(f.value) = COleDateTime(toDateTime(v));
        }
        break;
    case CFieldExchange::kTime:
        *static_cast<CTime*>(f.value) = CTime(toDateTime(v));
        break;
    case CFieldExchange::kBinary:
        *static_cast<QByteArray*>(f.value) = v.toByteArray();
        break;
    case CFieldExchange::kLongBinary:
        static_cast<CLongBinary*>(f.value)->SetData(v.toByteArray());
        break;
    }
}

// The "not set" value of each kind, in the form of memberValue(); invalid for a byte,
// which has no spare value.
static QVariant pseudoNull(CFieldExchange::Kind kind) {
    switch (kind) {
    case CFieldExchange::kText:
        return QString();
    case CFieldExchange::kLong:
        return qlonglong(kPseudoNullLong);
    case CFieldExchange::kShort:
        return int(SHRT_MIN);
    case CFieldExchange::kInt:
        return int(INT_MIN);
    case CFieldExchange::kBigInt:
        return qlonglong(kPseudoNullBigInt);
    case CFieldExchange::kBool:
        return int(kPseudoNullBool);
    case CFieldExchange::kByte:
        return {};
    case CFieldExchange::kDouble:
        return -DBL_MAX;
    case CFieldExchange::kSingle:
        return -FLT_MAX;
    case CFieldExchange::kTimestamp:
        return rawBytes(invalidTimestamp());
    case CFieldExchange::kOleDate: {
        COleDateTime d(0.0);
        d.SetStatus(COleDateTime::null);
        return rawBytes(d);
    }
    case CFieldExchange::kTime:
        return rawBytes(CTime(kPseudoNullTime));
    case CFieldExchange::kBinary:
    case CFieldExchange::kLongBinary:
        return QByteArray();
    }
    return {};
}

bool CRecordset::isPseudoNull(const Field& f) const {
    switch (f.kind) {
    case CFieldExchange::kByte:
        return false;
    case CFieldExchange::kTimestamp: {
        const auto* ts = static_cast<const TIMESTAMP_STRUCT*>(f.value);
        return ts->year == 0 && ts->month == 0 && ts->day == 0;
    }
    case CFieldExchange::kOleDate:
        return static_cast<const COleDateTime*>(f.value)->GetStatus() == COleDateTime::null;
    default:
        return memberValue(f) == pseudoNull(f.kind);
    }
}

void CRecordset::setPseudoNull(Field& f) { setMember(f, pseudoNull(f.kind)); }

// The member as a value for the engine; throws when it cannot be written.
QVariant CRecordset::bindValue(const Field& f) const {
    if (f.null)
        return typedNull(f.kind);
    auto invalidDate = [&f]() {
        return CDBException(-1, QStringLiteral("Il campo %1 contiene una data non valida.").arg(f.column));
    };
    switch (f.kind) {
    case CFieldExchange::kText: {
        const QString& s = *static_cast<const QString*>(f.value);
        if (s.isEmpty())
            return typedNull(f.kind);
        if (f.maxLength > 0 && s.size() > f.maxLength)
            throw CDBException(-1, QStringLiteral("Il testo del campo %1 è lungo %2 caratteri: il massimo è %3.")
                                       .arg(f.column)
                                       .arg(s.size())
                                       .arg(f.maxLength));
        return s;
    }
    case CFieldExchange::kLong: {
        const long v = *static_cast<const long*>(f.value);
        if (v == kPseudoNullLong)
            return typedNull(f.kind);
        if (v >= INT_MIN && v <= INT_MAX)
            return int(v);
        return qlonglong(v);
    }
    case CFieldExchange::kShort:
    case CFieldExchange::kInt:
    case CFieldExchange::kBigInt:
    case CFieldExchange::kBool:
    case CFieldExchange::kByte:
    case CFieldExchange::kDouble:
    case CFieldExchange::kSingle:
        if (isPseudoNull(f))
            return typedNull(f.kind);
        return memberValue(f);
    case CFieldExchange::kTimestamp: {
        const auto& ts = *static_cast<const TIMESTAMP_STRUCT*>(f.value);
        if (isPseudoNull(f))
            return typedNull(f.kind);
        const QDateTime dt = ToQDateTime(ts);
        if (!dt.isValid())
            throw invalidDate();
        return dt;
    }
    case CFieldExchange::kOleDate: {
        const auto& d = *static_cast<const COleDateTime*>(f.value);
        if (d.GetStatus() == COleDateTime::null)
            return typedNull(f.kind);
        const QDateTime dt = d.ToQDateTime();
        if (d.GetStatus() != COleDateTime::valid || !dt.isValid())
            throw invalidDate();
        return dt;
    }
    case CFieldExchange::kTime: {
        const auto& t = *static_cast<const CTime*>(f.value);
        if (isPseudoNull(f))
            return typedNull(f.kind);
        return t.ToQDateTime();
    }
    case CFieldExchange::kBinary:
        return *static_cast<const QByteArray*>(f.value);
    case CFieldExchange::kLongBinary:
        return static_cast<const CLongBinary*>(f.value)->m_data;
    }
    return {};
}

void CRecordset::storeFields() {
    for (Field& f : m_columns) {
        f.saved = memberValue(f);
        f.savedNull = f.null;
        f.dirty = false;
    }
}

void CRecordset::restoreFields() {
    for (Field& f : m_columns) {
        setMember(f, f.saved);
        f.null = f.savedNull;
        f.dirty = false;
    }
}

void CRecordset::AddNew() {
    checkWritable("Inserimento");
    if (m_editMode == addnew)
        restoreFields();
    storeFields();
    for (Field& f : m_columns) {
        setPseudoNull(f);
        f.null = true;
        f.dirty = false;
    }
    m_editMode = addnew;
}

void CRecordset::Edit() {
    checkWritable("Modifica");
    if (m_bof || m_eof || IsDeleted())
        throw CDBException(-1, QStringLiteral("Nessun record corrente da modificare."));
    if (m_editMode == addnew)
        restoreFields();
    storeFields();
    m_editMode = edit;
}

void CRecordset::CancelUpdate() {
    if (m_editMode == noMode)
        return;
    restoreFields();
    m_editMode = noMode;
}

QSqlQuery& CRecordset::cachedQuery(const QString& sql) {
    if (m_writeSerial != m_pDatabase->TransactionSerial()) {
        m_writeQueries.clear(); // prepared in another transaction
        m_writeSerial = m_pDatabase->TransactionSerial();
    }
    auto it = m_writeQueries.find(sql);
    if (it != m_writeQueries.end())
        return **it;
    auto q = std::make_shared<QSqlQuery>(m_pDatabase->Connection());
    if (!q->prepare(sql))
        throw CDatabase::MakeException(q->lastError());
    m_writeQueries.insert(sql, q);
    return *q;
}

// The condition that addresses the current row, with its values appended to `binds`.
QString CRecordset::keyWhere(QVariantList& binds, bool& limitOne) {
    const CDatabase::RelationInfo& rel = m_pDatabase->Relation(m_table);
    QVector<int> keys;
    limitOne = false;
    auto indexOf = [this](const QString& column) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].column == column)
                return i;
        return -1;
    };
    const QStringList& declared = rel.isView ? rel.viewKey : rel.primaryKey;
    if (!declared.isEmpty()) {
        for (const QString& k : declared) {
            const int i = indexOf(k);
            if (i < 0) {
                keys.clear();
                break;
            }
            keys << i;
        }
    }
    if (keys.isEmpty()) {
        const int id = indexOf(QStringLiteral("ID"));
        if (id >= 0)
            keys << id;
    }
    if (keys.isEmpty()) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].kind != CFieldExchange::kBinary && m_columns[i].kind != CFieldExchange::kLongBinary)
                keys << i;
        limitOne = true;
    }
    QStringList parts;
    for (int i : keys) {
        const QVariant& old = CurrentValue(i);
        const QString name = quoted(m_columns[i].column);
        if (old.isNull()) {
            parts << name + QStringLiteral(" IS NULL");
        } else {
            parts << name + QStringLiteral(" = ") + placeholder(m_columns[i]);
            binds << old;
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

// A text written to a wide NUMERIC column travels as text, so that the engine converts it
// exactly (the driver would pass it through a double).
QString CRecordset::placeholder(const Field& f) {
    if (f.kind == CFieldExchange::kText && m_pDatabase->Relation(m_table).wideNumeric.contains(f.column))
        return QStringLiteral("CAST(? AS VARCHAR(40))");
    return QStringLiteral("?");
}

BOOL CRecordset::Update() {
    if (m_editMode == noMode)
        throw CDBException(-1, QStringLiteral("Aggiornamento senza inserimento o modifica in corso."));
    checkWritable("Aggiornamento");
    const bool adding = m_editMode == addnew;
    runExchange(adding ? CFieldExchange::MarkForAddNew : CFieldExchange::MarkForUpdate);

    QStringList names;
    QStringList marks;
    QVariantList values;
    QVector<int> written;
    for (int i = 0; i < m_columns.size(); ++i) {
        const Field& f = m_columns[i];
        if (!f.dirty)
            continue;
        names << quoted(f.column);
        marks << placeholder(f);
        values << bindValue(f);
        written << i;
    }
    if (names.isEmpty()) {
        if (adding)
            restoreFields();
        m_editMode = noMode;
        return FALSE;
    }

    QString sql;
    QVariantList binds = values;
    if (adding) {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        bool limitOne = false;
        QStringList sets;
        for (int k = 0; k < names.size(); ++k)
            sets << names[k] + QStringLiteral(" = ") + marks[k];
        const QString where = keyWhere(binds, limitOne);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(m_table), sets.join(QStringLiteral(", ")), where);
        if (limitOne)
            sql += QStringLiteral(" ROWS 1");
    }
    QSqlQuery& q = cachedQuery(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    if (!adding && q.numRowsAffected() == 0)
        throw CDBException(-1, QStringLiteral("Nessun record aggiornato: il record è stato eliminato o modificato "
                                              "da un altro utente."));
    q.finish();

    if (adding) {
        restoreFields();
    } else {
        // The snapshot keeps the row as written.
        for (int k = 0; k < written.size(); ++k)
            m_rows[m_current * m_columnCount + written[k]] = values[k];
        fixup();
    }
    m_editMode = noMode;
    return TRUE;
}

void CRecordset::Delete() {
    checkWritable("Eliminazione");
    if (m_bof || m_eof || IsDeleted())
        throw CDBException(-1, QStringLiteral("Nessun record corrente da eliminare."));
    QVariantList binds;
    bool limitOne = false;
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table), keyWhere(binds, limitOne));
    if (limitOne)
        sql += QStringLiteral(" ROWS 1");
    QSqlQuery& q = cachedQuery(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    if (q.numRowsAffected() == 0)
        throw CDBException(-1, QStringLiteral("Nessun record eliminato: il record non esiste più."));
    q.finish();
    m_deleted[m_current] = true;
    m_editMode = noMode;
}

BOOL CRecordset::Requery() {
    if (!m_open)
        throw CDBException(-1, QStringLiteral("Il recordset non è aperto."));
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
    m_editMode = noMode;
    execute();
    m_current = -1;
    m_bof = m_eof = false;
    Move(1, SQL_FETCH_NEXT);
    return TRUE;
}

void CRecordset::SetFieldNull(void* field, BOOL null) {
    if (field == nullptr) {
        for (Field& f : m_columns) {
            if (null)
                setPseudoNull(f);
            f.null = null;
            f.dirty = true;
        }
        return;
    }
    Field* f = findField(field);
    if (!f)
        return;
    if (null)
        setPseudoNull(*f);
    f->null = null;
    f->dirty = true;
}

BOOL CRecordset::IsFieldNull(const void* field) const {
    const Field* f = findField(field);
    return f && f->null;
}

void CRecordset::SetFieldDirty(void* field, BOOL dirty) {
    if (field == nullptr) {
        for (Field& f : m_columns)
            f.dirty = dirty;
        return;
    }
    if (Field* f = findField(field))
        f->dirty = dirty;
}

BOOL CRecordset::IsFieldDirty(const void* field) const {
    const Field* f = findField(field);
    return f && f->dirty;
}

BOOL CRecordset::IsFieldNullable(const void* field) {
    const Field* f = findField(field);
    if (!f)
        return TRUE;
    const QString relation = m_table.isEmpty() ? relationOf(m_source) : m_table;
    if (!relation.isEmpty() && m_pDatabase) {
        const CDatabase::RelationInfo& rel = m_pDatabase->Relation(relation);
        auto it = rel.nullable.constFind(f->column);
        if (it != rel.nullable.constEnd())
            return *it;
    }
    const int i = m_record.indexOf(f->column);
    if (i >= 0)
        return m_record.field(i).requiredStatus() != QSqlField::Required;
    return TRUE;
}

int CRecordset::columnIndex(const char* name) const {
    const QString n = QString::fromUtf8(name).toUpper();
    for (int i = 0; i < m_record.count(); ++i)
        if (m_record.fieldName(i).toUpper() == n)
            return i;
    return -1;
}

void CRecordset::GetODBCFieldInfo(short index, CODBCFieldInfo& info) const {
    if (index < 0 || index >= m_record.count())
        throw CDBException(-1, QStringLiteral("Indice di colonna %1 non valido.").arg(index));
    const QSqlField f = m_record.field(index);
    info.m_strName = f.name();
    info.m_nSQLType = sqlTypeOf(f);
    info.m_nScale = static_cast<short>(f.precision() > 0 ? f.precision() : 0);
    switch (info.m_nSQLType) {
    case SQL_NUMERIC:
        info.m_nPrecision = f.length() >= 8 ? 18 : (f.length() == 4 ? 9 : 4);
        break;
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
        info.m_nPrecision = static_cast<unsigned long>(f.length() > 0 ? f.length() / 4 : 0);
        break;
    case SQL_SMALLINT:
        info.m_nPrecision = 5;
        break;
    case SQL_INTEGER:
        info.m_nPrecision = 10;
        break;
    case SQL_BIGINT:
        info.m_nPrecision = 19;
        break;
    case SQL_DOUBLE:
        info.m_nPrecision = 15;
        break;
    default:
        info.m_nPrecision = static_cast<unsigned long>(f.length() > 0 ? f.length() : 0);
        break;
    }
    info.m_nNullability = f.requiredStatus() == QSqlField::Required   ? SQL_NO_NULLS
                          : f.requiredStatus() == QSqlField::Optional ? SQL_NULLABLE
                                                                      : SQL_NULLABLE_UNKNOWN;
}

void CRecordset::GetODBCFieldInfo(const char* name, CODBCFieldInfo& info) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw CDBException(-1, QStringLiteral("Colonna %1 non trovata.").arg(QString::fromUtf8(name)));
    GetODBCFieldInfo(static_cast<short>(i), info);
}

void CRecordset::GetFieldValue(short index, CDBVariant& value) const {
    if (index < 0 || index >= m_record.count())
        throw CDBException(-1, QStringLiteral("Indice di colonna %1 non valido.").arg(index));
    value.Clear();
    const QVariant& v = CurrentValue(index);
    if (v.isNull())
        return;
    const short type = sqlTypeOf(m_record.field(index));
    switch (type) {
    case SQL_SMALLINT:
        value.m_dwType = DBVT_SHORT;
        value.m_iVal = static_cast<short>(v.toInt());
        break;
    case SQL_INTEGER:
        value.m_dwType = DBVT_LONG;
        value.m_lVal = static_cast<long>(v.toLongLong());
        break;
    case SQL_DOUBLE:
        value.m_dwType = DBVT_DOUBLE;
        value.m_dblVal = v.toDouble();
        break;
    case SQL_REAL:
        value.m_dwType = DBVT_SINGLE;
        value.m_fltVal = v.toFloat();
        break;
    case SQL_BIT:
        value.m_dwType = DBVT_BOOL;
        value.m_boolVal = v.toBool();
        break;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
        value.m_dwType = DBVT_DATE;
        value.m_pdate = new TIMESTAMP_STRUCT(toTimestamp(v));
        break;
    case SQL_LONGVARBINARY:
        value.m_dwType = DBVT_BINARY;
        value.m_pbinary = new CLongBinary;
        value.m_pbinary->SetData(v.toByteArray());
        break;
    case SQL_NUMERIC:
        value.m_dwType = DBVT_STRING;
        value.m_pstring = new QString(exactNumeric(v, m_numericScale.value(index, 0)));
        break;
    default:
        value.m_dwType = DBVT_STRING;
        value.m_pstring = new QString(v.toString());
        break;
    }
}

void CRecordset::GetFieldValue(const char* name, CDBVariant& value) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw CDBException(-1, QStringLiteral("Colonna %1 non trovata.").arg(QString::fromUtf8(name)));
    GetFieldValue(static_cast<short>(i), value);
}
