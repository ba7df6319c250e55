/*
 * Runs a report statement as a forward-only read and turns each change of row into group
 * processing and field text. Open resets the groups, binds the references and opens the row
 * source; the cursor then wraps each move as KeepRow, fetch, OnMoved, the first row included.
 * OnMoved compares the group keys, prints footers and headers, and resets and accumulates the
 * functions. While footers print, m_bReadKeptRow makes GetField and FindField answer from the copy
 * of the previous row. FormatField uses none of this state and only writes a value as text.
 */
#include "reporting/RODBCRecordset.h"

#include "dblib/CCode32.h"
#include "dblib/CDBField.h"
#include "dblib/CEANCode.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "dblib/DecimalException.h"
#include "platform/CReportStatement.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"
#include "platform/LocaleService.h"
#include "platform/SqlTypes.h"
#include "reporting/AmountInWords.h"
#include "reporting/CDREFunction.h"
#include "reporting/CDREGroup.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/RODBCDatasource.h"

#include <QRegularExpression>

// Surrounds each fetch with the owner's group work. Move is an override, so the move onto the
// first row while the base class opens passes through it too.
class RODBCRecordset::CCursor : public CODBCRecordset {
public:
    CCursor(CDatabase* database, RODBCRecordset& owner) : CODBCRecordset(database), m_owner(owner) {}

    void Move(long rows, WORD fetchType) override {
        // The copy has to be taken before the fetch, after which the fields hold the new row.
        m_owner.KeepRow();
        CODBCRecordset::Move(rows, fetchType);
        m_owner.OnMoved();
    }

private:
    RODBCRecordset& m_owner;
};

namespace {

// The number with `decimals` decimals (rounded half away from zero) in Italian, grouped.
QString italianNumber(Decimal value, int decimals) {
    value.Round3(decimals < 0 ? 0 : decimals);
    return value.ToString2(LOCALE_SYSTEM, true);
}

// The amount in words and, with decimals, "/" and its decimal digits ("dodici/05").
QString amountText(Decimal value, int precision) {
    if (precision < 0)
        precision = 0;
    // Rounding comes before the split so that a carry reaches the words: 11.999 at precision 2
    // becomes 12.00, whose whole part is 12.
    value.Round3(precision);
    // A negative amount has no words; its decimals alone would read as another amount.
    if (value.IsNegative() && !value.IsZero())
        return QString();
    const Decimal whole = value.Integer();
    QString words;
    try {
        words = AmountInWords(static_cast<long>(whole));
    } catch (const DecimalException&) {
        // beyond the words' range: no words
    }
    if (precision == 0)
        return words;
    Decimal fraction = value - whole;
    fraction.Round3(precision);
    // For 12.05 the fraction is 0.05; the invariant locale writes it with a point, and what
    // follows the point, "05", goes after the slash with its leading zero.
    const QString digits = fraction.ToString2(LOCALE_INVARIANT, false);
    return words + QLatin1Char('/') + digits.mid(digits.indexOf(QLatin1Char('.')) + 1);
}

// The leading whole number of a text, as the C library reads it ("12abc" is 12).
Decimal leadingInteger(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?\d+))"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? Decimal(m.captured(1), LOCALE_INVARIANT) : Decimal(0);
}

// The leading decimal number of a text ("." as separator; "2.675 kg" is 2.675).
Decimal leadingNumber(const QString& text) {
    // The pattern takes no exponent, so "1e3" reads as 1.
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? Decimal(m.captured(1), LOCALE_INVARIANT) : Decimal(0);
}

QString dueCifre(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The rows of a forward-only cursor on the connection of a report data source.
class RODBCRecordset::COdbcSource : public RODBCRecordset::CRowSource {
public:
    COdbcSource(RODBCDatasource* source, RODBCRecordset& owner) : m_source(source), m_cursor(source, owner) {}
    // Members are destroyed in reverse order, which alone would release m_reading before m_cursor;
    // closing here keeps the cursor first.
    ~COdbcSource() override { Close(); }
    bool CanOpen() override {
        return !m_cursor.IsOpen() && m_source && m_source->CDatabase::IsOpen();
    }
    bool Open(const QString& sql, const QVariantList& values) override {
        // The set runs the statement as written, without its outer blanks.
        const QString statement = sql.trimmed();
        // A template's statement only reads: one SELECT or WITH that moves no sequence and names
        // no routine that may write, checked as the engine will run it.
        const QString refusal = CReportStatement::Refusal(*m_source, statement);
        if (!refusal.isEmpty())
            throw CDBException(-1, refusal);
        // It reads in the data source's read-only snapshot: a statement the connection keeps
        // runs there; any other would run in a transaction of its own, which may write.
        m_reading = m_source->BeginReading();
        const QString text = m_source->TranslateSQL(statement);
        std::shared_ptr<CRecordsetStatement> kept = m_source->KeptRead(text);
        if (!kept) {
            m_reading.reset();
            throw CDBException(-1, QStringLiteral("Istruzione non leggibile nella transazione di sola lettura del "
                                                  "documento: %1")
                                       .arg(statement.left(200)));
        }
        // The statement was fetched only to learn that the connection keeps this text; it is
        // closed and released before m_cursor runs the text itself.
        kept->close();
        kept.reset();
        // The values belong to the statement's markers and must be in place before the cursor
        // opens.
        m_cursor.setFilterParams(values);
        try {
            if (m_cursor.Open(statement.toUtf8().constData(), CRecordset::forwardOnly,
                              CRecordset::readOnly | CRecordset::executeDirect) == TRUE)
                return true;
        } catch (...) {
            // A set that failed to open must not go on holding the snapshot, or the transaction
            // would outlast the sets that really read in it.
            m_reading.reset();
            throw;
        }
        m_reading.reset();
        return false;
    }
    // Goes through CCursor::Move, so the groups follow this fetch.
    void MoveNext() override { m_cursor.Move(1, SQL_FETCH_NEXT); }
    bool IsEOF() override { return m_cursor.IsEOF(); }
    bool IsOpen() override { return m_cursor.IsOpen(); }
    void Close() override {
        // The cursor closes first, because dropping the last hold on the snapshot ends the
        // transaction it reads in.
        m_cursor.Close();
        m_reading.reset();
    }
    int FieldCount() override { return m_cursor.GetODBCFieldCount(); }
    CDBField& Field(int index) override { return m_cursor.Field(index); }
    CDBField& Field(const char* name) override { return m_cursor.Field(name); }
    int FieldID(const char* name) override { return m_cursor.GetFieldID(name); }
    QString SQL() override { return m_cursor.GetSQL(); }

private:
    RODBCDatasource* m_source;
    CCursor m_cursor;
    // The data source's read-only snapshot, held while the set is open.
    std::shared_ptr<CSharedReadTransaction> m_reading;
};

RODBCRecordset::RODBCRecordset(RODBCDatasource* source) : m_pCursor(std::make_unique<COdbcSource>(source, *this)) {}

// Takes ownership of the source, which must not be null: the methods and the destructor use it
// without a test.
RODBCRecordset::RODBCRecordset(std::unique_ptr<CRowSource> source) : m_pCursor(std::move(source)) {}

RODBCRecordset::~RODBCRecordset() {
    // Closes the rows while the set is still whole; afterwards m_keptRow goes before m_pCursor,
    // and the groups go last, in the base destructor.
    m_pCursor->Close();
}

bool RODBCRecordset::Open(const char* sql) {
    if (m_pCursor->IsOpen() || !m_pCursor->CanOpen())
        return false;
    // Clears what the functions hold from an earlier opening, innermost group first. This happens
    // even if the statement then proves to be empty.
    for (auto it = m_arrGroups.crbegin(); it != m_arrGroups.crend(); ++it)
        (*it)->ResetAll();
    // Only a null sql selects the stored query; an empty one is taken as given.
    QString text = sql ? QString::fromUtf8(sql) : StoredQuery();
    QVariantList values;
    if (m_pReport)
        text = m_pReport->BindReferences(text, values, this);
    if (text.trimmed().isEmpty())
        return false;
    // Must come before the source opens: the first row's OnMoved runs inside that call and knows
    // the row as the first by a count of 0.
    m_nRowCount = 0;
    return m_pCursor->Open(text, values);
}

// The result does not tell whether a row was found; callers ask IsEOF for that.
bool RODBCRecordset::MoveNext() {
    m_pCursor->MoveNext();
    return true;
}

bool RODBCRecordset::IsEOF() {
    return m_pCursor->IsEOF();
}

bool RODBCRecordset::Close() {
    m_pCursor->Close();
    return true;
}

bool RODBCRecordset::IsOpen() {
    return m_pCursor->IsOpen();
}

QString RODBCRecordset::GetSQL() const {
    return m_pCursor->SQL();
}

// Copies the columns by position, and only when some group has a footer, since nothing else reads
// the copy. When there is nothing to keep, the buffer stays empty and KeptField sends its callers
// to the live cursor.
void RODBCRecordset::KeepRow() {
    m_keptRow.clear();
    // A count of 0 means the move onto the first row, before which there is no row to copy.
    if (m_nRowCount == 0 || !m_pCursor->IsOpen() || m_pCursor->IsEOF())
        return;
    bool footers = false;
    for (const CDREGroup* group : std::as_const(m_arrGroups))
        footers = footers || group->m_pFooter;
    if (!footers)
        return;
    const int count = m_pCursor->FieldCount();
    m_keptRow.reserve(count);
    for (int i = 0; i < count; ++i)
        m_keptRow.push_back(m_pCursor->Field(i));
}

// The cursor's column index also fits the copy, because KeepRow filled it in the same order. The
// pointer returned is good until the next KeepRow clears the buffer.
CDBField* RODBCRecordset::KeptField(const char* name) {
    if (!m_bReadKeptRow || m_keptRow.empty())
        return nullptr;
    const int index = m_pCursor->FieldID(name);
    return index >= 0 && index < static_cast<int>(m_keptRow.size()) ? &m_keptRow[index] : nullptr;
}

// Handles three cases: the end of the data prints the footers, the first row starts the groups,
// and a later row closes and reopens the groups whose keys changed. For a later row the order is
// footer, reset, accumulate, header. With rows A 10, A 5, B 7 and a function that sums, the move
// onto B prints A's footer with 15, resets, and accumulates 7, which the footer at the end of the
// data then shows.
void RODBCRecordset::OnMoved() {
    // Footers read the row of the group that ended.
    struct KeptRow {
        bool& reading;
        explicit KeptRow(bool& r) : reading(r) {}
        // Clearing the flag in a destructor covers a PrintFooter that throws; otherwise later
        // reads would go on answering from the old row.
        ~KeptRow() { reading = false; }
    };
    if (m_pCursor->IsEOF()) {
        // The end of the data, after at least one row: the footers of the last values.
        if (m_nRowCount > 0) {
            KeptRow kept(m_bReadKeptRow);
            m_bReadKeptRow = true;
            // At the end each group is over, so m_bChanged is not asked. The functions keep their
            // totals until the next Open resets them.
            for (auto it = m_arrGroups.crbegin(); it != m_arrGroups.crend(); ++it)
                (*it)->PrintFooter();
        }
        return;
    }
    const bool first = m_nRowCount == 0;
    // Counted before the test for groups, so that GetRowCount is right for a set without them.
    ++m_nRowCount;
    if (m_arrGroups.isEmpty())
        return;
    if (first) {
        for (CDREGroup* group : std::as_const(m_arrGroups)) {
            group->StoreKeys();
            group->PrintHeader();
            group->AccumulateAll();
            group->m_bChanged = false;
        }
        return;
    }
    // The groups are compared while they still hold the previous row's keys; StoreKeys below
    // overwrites those, so the flag carries the answer to the later loops.
    for (CDREGroup* group : std::as_const(m_arrGroups))
        if (group->HasChanged())
            group->m_bChanged = true;
    // Footers of the values that ended (innermost first) while the set already stands on the
    // new row; their functions still hold the ended value's totals until reset.
    for (auto it = m_arrGroups.crbegin(); it != m_arrGroups.crend(); ++it) {
        CDREGroup* group = *it;
        if (!group->m_bChanged)
            continue;
        {
            // The enclosing block switches back to the live row before ResetAll; StoreKeys,
            // AccumulateAll and PrintHeader below must read the new row.
            KeptRow kept(m_bReadKeptRow);
            m_bReadKeptRow = true;
            group->PrintFooter();
        }
        group->ResetAll();
    }
    // Every group takes in the new row, changed or not: an unchanged one continues its totals, a
    // changed one starts again from the reset.
    for (CDREGroup* group : std::as_const(m_arrGroups)) {
        group->StoreKeys();
        group->AccumulateAll();
    }
    // Headers print outermost first, in a loop of their own, so that all groups have taken in the
    // new row before the first header reads them.
    for (CDREGroup* group : std::as_const(m_arrGroups)) {
        if (!group->m_bChanged)
            continue;
        group->PrintHeader();
        group->m_bChanged = false;
    }
}

// Looks in three places in turn: a group's function for a dotted name, the kept row while footers
// print, then the live row.
CDBField* RODBCRecordset::GetField(const char* name) {
    if (!m_pCursor->IsOpen())
        return nullptr;
    // Group names are compared with the upper-case text exactly as stored, so m_strName has to be
    // in upper case to match.
    const QString upper = QString::fromUtf8(name).toUpper();
    const qsizetype dot = upper.indexOf(QLatin1Char('.'));
    if (dot > 0 && !m_arrGroups.isEmpty()) {
        const QString group = upper.left(dot);
        for (CDREGroup* g : std::as_const(m_arrGroups)) {
            if (g->m_strName != group)
                continue;
            // If the group has no such function the search ends, and the whole dotted name is
            // tried as a column instead.
            if (CDREFunction* function = g->FindFunction(upper.mid(dot + 1)))
                return function->Value();
            break;
        }
    }
    if (CDBField* kept = KeptField(name))
        return kept;
    return &m_pCursor->Field(name);
}

CDBField* RODBCRecordset::FindField(const char* name) {
    if (!m_pCursor->IsOpen())
        return nullptr;
    if (CDBField* kept = KeptField(name))
        return kept;
    const int index = m_pCursor->FieldID(name);
    return index < 0 ? nullptr : &m_pCursor->Field(index);
}

bool RODBCRecordset::GetFieldText(const char* name, const char* format, int precision, QString& text) {
    CDBField* field = GetField(name);
    if (!field)
        return false;
    // A null column counts as success and leaves the caller's text as it was; only a column with a
    // value clears it.
    if (field->IsNull())
        return true;
    text.clear();
    return FormatField(*field, QString::fromUtf8(format ? format : ""), precision, text);
}

bool RODBCRecordset::FormatField(const CDBField& field, const QString& format, int precision, QString& text) {
    try {
        switch (field.m_dwType) {
        case DBVT_UCHAR:
            text = QChar(field.m_chVal);
            return true;
        // Integers ignore both format and precision, so "literal" gives digits here, not words.
        case DBVT_SHORT:
            text = QString::number(field.m_iVal);
            return true;
        case DBVT_LONG:
            text = QString::number(field.m_lVal);
            return true;
        case DBVT_SINGLE:
        case DBVT_DOUBLE: {
            const Decimal value =
                field.m_dwType == DBVT_SINGLE ? Decimal(field.m_fltVal) : Decimal(field.m_dblVal);
            if (format == QLatin1String("literal"))
                text = amountText(value, precision);
            else
                text = italianNumber(value, format == QLatin1String("integer") ? 0 : precision);
            return true;
        }
        case DBVT_DATE: {
            const TIMESTAMP_STRUCT& t = *field.m_pdate;
            // Each part is padded with zeros: day 5, month 3, year 2024 gives "05/03/2024".
            const QString date = dueCifre(t.day) + QLatin1Char('/') + dueCifre(t.month) + QLatin1Char('/') +
                                 QStringLiteral("%1").arg(int(t.year), 4, 10, QLatin1Char('0'));
            const QString hm = dueCifre(t.hour) + QLatin1Char(':') + dueCifre(t.minute);
            const QString time = hm + QLatin1Char(':') + dueCifre(t.second);
            if (format == QLatin1String("date"))
                text = date;
            else if (format == QLatin1String("time"))
                text = time;
            else if (format == QLatin1String("datetime"))
                text = date + QLatin1Char(' ') + time;
            else if (format == QLatin1String("datetimenosecond"))
                text = date + QLatin1Char(' ') + hm;
            else
                return false;
            return true;
        }
        case DBVT_STRING: {
            // The number formats use only the leading number: "2.675 kg" as "number" at precision
            // 2 rounds to 2.68 and is written with a decimal comma. "literal" converts the whole
            // trimmed text, so text that is not a number ends in the handler below and gives
            // false.
            const QString& s = *field.m_pstring;
            if (format == QLatin1String("ean13"))
                text = CEANCode::StrToEAN13FontStr(s);
            else if (format == QLatin1String("code32"))
                text = CCode32::StrToCode39FontStr(s);
            else if (format == QLatin1String("integer"))
                text = italianNumber(leadingInteger(s), 0);
            else if (format == QLatin1String("number") || format == QLatin1String("float") ||
                     format == QLatin1String("double"))
                text = italianNumber(leadingNumber(s), precision);
            else if (format == QLatin1String("literal"))
                text = amountText(Decimal(s.trimmed(), LOCALE_INVARIANT), precision);
            else
                text = s;
            return true;
        }
        default:
            return false;
        }
    } catch (const DecimalException&) {
        // a number beyond the decimal range (or not a number) has no text
        text.clear();
        return false;
    }
}
