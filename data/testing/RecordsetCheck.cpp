/*
 * Checks recordset classes against the live database: which columns they bind, and whether values
 * survive being written and read through them. CheckRecordset opens a set without rows, compares
 * its result columns with the system tables and, for a table, hands over to writeRow, which takes
 * one row through insert, update, null and delete. The database's own catalogue supplies types,
 * keys and triggers, and ParentRow supplies the rows that foreign keys point to. The stages of
 * writeRow share one list of bound members, whose values must match what was last written, because
 * the row is found again by them. CheckKeyGenerator separately tests the key procedure of a table.
 */
#include "data/testing/RecordsetCheck.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/CTime.h"
#include "platform/CRecordset.h"
#include "platform/SqlTypes.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// A column as the engine keeps it.
struct Column {
    QString name;
    int type = 0;   // RDB$FIELD_TYPE
    int scale = 0;  // below 0 for an exact numeric with decimals
    int length = 0; // characters of a text
    bool nullable = true;
    bool number = false; // a text the database accepts only as a number text ("12.50")
    bool derived = false; // set by a trigger of the table from other columns ("NEW.X = ...")
};

// One foreign key, possibly of several columns: columns[i] refers to targetColumns[i], so the two
// lists have equal length and order.
struct ForeignKey {
    QStringList columns;
    QString target;
    QStringList targetColumns;
};

// The C++ type of a member, which decides how its address is cast. Several kinds can share one
// column type: kStamp, kOleDate and kTime all sit on type 35.
enum Kind { kText, kLong, kShort, kDouble, kStamp, kOleDate, kTime };

// Prepares, binds in order to the ? marks and executes. Any failure throws with the statement and
// the driver's message, so callers need no error check. The returned query stands before its first
// row, and next() must be called before value().
QSqlQuery run(CDatabase& db, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(db.Connection());
    // Has to be set before the query is executed. Rows can then be read only once, front to back,
    // which is how the callers here read them.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q;
}

// Columns come in their position order in the relation; an unknown relation gives an empty list. A
// column counts as nullable only if neither its own flag nor, failing that, its domain's flag
// forbids NULL.
QList<Column> columnsOf(CDatabase& db, const QString& table) {
    QSqlQuery q = run(db,
                      "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
                      "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
                      "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                      "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION",
                      {table});
    QList<Column> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                       q.value(4).toInt() == 0});
    // The number texts: the columns the table's trigger NT_<table> checks on write.
    QSqlQuery t = run(db,
                      "SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = ? "
                      "AND RDB$TRIGGER_NAME STARTING WITH 'NT_'",
                      {table});
    while (t.next()) {
        const QString source = t.value(0).toString();
        for (Column& c : out)
            c.number = source.contains(QStringLiteral("USING ('%1.%2'").arg(table, c.name));
    }
    // The columns a before-trigger of the table computes: what is written there is not kept.
    QSqlQuery d = run(db,
                      "SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = ? "
                      "AND MOD(RDB$TRIGGER_TYPE, 2) = 1 AND RDB$TRIGGER_NAME NOT STARTING WITH 'NT_' "
                      "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                      {table});
    while (d.next()) {
        const QString source = d.value(0).toString();
        for (Column& c : out) {
            // The name must be followed directly by optional blanks and the equals sign, so
            // NEW.QTY2 = 5 does not mark QTY. The match is case-sensitive.
            const QRegularExpression assigned(QStringLiteral("NEW\\.%1\\s*=[^=]").arg(c.name));
            // Once set the flag stays set, so an assignment in one of several triggers is enough.
            c.derived = c.derived || assigned.match(source).hasMatch();
        }
    }
    return out;
}

// The query gives one row for each column of a key, pairing the segments of both indexes by
// position. A key of two columns thus arrives as two rows and leaves as one entry with two names
// in each list.
QList<ForeignKey> foreignKeysOf(CDatabase& db, const QString& table) {
    QSqlQuery q = run(db,
                      "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME), TRIM(PK.RDB$RELATION_NAME), "
                      "TRIM(PS.RDB$FIELD_NAME) "
                      "FROM RDB$RELATION_CONSTRAINTS RC "
                      "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                      "JOIN RDB$RELATION_CONSTRAINTS PK ON PK.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                      "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                      "JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = PK.RDB$INDEX_NAME "
                      " AND PS.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
                      "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
                      "ORDER BY RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION",
                      {table});
    QList<ForeignKey> out;
    QString current;
    while (q.next()) {
        // Rows are sorted by constraint name, so a changed name means the next key begins. Without
        // that order one key could be split into several entries.
        if (q.value(0).toString() != current) {
            current = q.value(0).toString();
            out.push_back({{}, q.value(2).toString(), {}});
        }
        out.back().columns << q.value(1).toString();
        out.back().targetColumns << q.value(3).toString();
    }
    return out;
}

// A quoted identifier is matched with its exact case and may be a reserved word, so names must be
// passed as the catalogue spells them.
QString quoted(const QString& name) { return '"' + name + '"'; }

QStringList quotedAll(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << quoted(n);
    return out;
}

// The smallest value that fills a mandatory column of a parent row: a one-letter text, which fits
// even a length of 1, a fixed date, or the number 1.
QVariant plainValue(const Column& c) {
    switch (c.type) {
    case 37:
    case 14:
        return QStringLiteral("P");
    case 35:
        return QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    default:
        return 1;
    }
}

} // namespace

// Returns the wanted columns of some row of the table, in the order of `wanted`, or its primary
// key when `wanted` is empty. An existing row is preferred; only an empty table gets a new one,
// and nothing here removes it afterwards.
QVariantList ParentRow(CDatabase& db, const QString& table, const QStringList& wanted) {
    const QStringList columns = wanted.isEmpty() ? db.Relation(table).primaryKey : wanted;
    const QString select = QStringLiteral("SELECT FIRST 1 %1 FROM %2").arg(quotedAll(columns).join(", "), quoted(table));
    // Run twice: once to look for an existing row, and again after the insert, so that the values
    // returned are those the database really stored.
    auto first = [&]() -> std::optional<QVariantList> {
        QSqlQuery q = run(db, select);
        if (!q.next())
            return std::nullopt;
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        return row;
    };
    if (auto row = first())
        return *row;

    // A new row: its key and its other mandatory columns, parents first.
    const QStringList key = db.Relation(table).primaryKey;
    QHash<QString, QVariant> values;
    for (const ForeignKey& fk : foreignKeysOf(db, table)) {
        bool needed = false;
        // A reference must be filled if any of its columns is mandatory or part of the key. Others
        // are left out of the insert and no parent is made for them.
        for (const Column& c : columnsOf(db, table))
            needed |= fk.columns.contains(c.name) && (!c.nullable || key.contains(c.name));
        if (!needed)
            continue;
        // Recursion makes the grandparents first, so each insert finds the rows it refers to. The
        // result follows fk.targetColumns, hence the shared index in the loop below.
        const QVariantList parent = ParentRow(db, fk.target, fk.targetColumns);
        for (int i = 0; i < fk.columns.size(); ++i)
            values.insert(fk.columns[i], parent[i]);
    }
    QStringList names, marks;
    QVariantList binds;
    for (const Column& c : columnsOf(db, table)) {
        // Values taken from a parent go first; only mandatory columns still open get a plain
        // value. A plain 1 in a referencing column might point to no row.
        if (!values.contains(c.name) && (key.contains(c.name) || !c.nullable))
            values.insert(c.name, plainValue(c));
        if (values.contains(c.name)) {
            // Names, marks and binds grow together, so the n-th mark receives the value of the
            // n-th name. Two columns A and B give ("A", "B") VALUES (?, ?).
            names << quoted(c.name);
            marks << QStringLiteral("?");
            binds << values.value(c.name);
        }
    }
    db.ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(", "), marks.join(", ")),
                  binds);
    // Throws std::bad_optional_access if the table is still empty after the insert.
    return first().value();
}

namespace {

// The value each kind of member is given, by column number and round.
QVariant sample(Kind kind, const Column& c, int i, int round) {
    // Values depend on the column number i, so that members bound to each other's columns would
    // usually show up, and on the round, so that the update really changes something.
    switch (kind) {
    case kText: {
        // Column 3 gets "103.2500" in round 0 and "113.7500" in round 1.
        if (c.type == 16 || c.number) // an exact numeric bound as text, a number text
            return QStringLiteral("%1.%2").arg(100 + i + 10 * round).arg(round == 0 ? "2500" : "7500");
        // Every character storable in the database's character set, at the column's full length
        // (in capitals for a document series, which the database stores so).
        QString s = QStringLiteral("%1%2è€").arg(round == 0 ? QStringLiteral("k") : QStringLiteral("u")).arg(i);
        // Round 0 fills the column, round 1 stops at 12 characters, so the update also shortens
        // long texts. For i = 3 and length 8, round 0 gives "k3è€efgh". The first letter differs
        // by round, so even a column of length 1 changes.
        const int length = round == 0 ? c.length : qMin(c.length, 12);
        while (s.size() < length)
            s += QChar(char16_t(u'a' + s.size() % 26));
        return c.name == QLatin1String("SERIE") ? s.left(length).toUpper() : s.left(length);
    }
    case kLong:
    case kShort:
        return 1000 + i + 1000 * round;
    case kDouble:
        // Steps of a quarter are exact in binary, which lets same() compare doubles with ==.
        // Column 3 gets 1237.5, then 1237.75.
        return 1234.5 + i + round * 0.25;
    case kStamp:
        // Round 0 falls on a leap day and carries 250 milliseconds, to test the fraction of a
        // TIMESTAMP_STRUCT. The other two date kinds below are given whole seconds only. i % 60
        // keeps the minute valid for any column number.
        return QDateTime(QDate(2024, 2, 29 - round), QTime(13, i % 60, 30, round == 0 ? 250 : 0));
    case kOleDate:
    case kTime:
        return QDateTime(QDate(2024, 2, 29 - round), QTime(13, i % 60, 30 + round));
    }
    return {};
}

// The cast is unchecked: p must point to a member of exactly the type that `kind` names, or
// foreign memory is overwritten.
void setMember(void* p, Kind kind, const QVariant& v) {
    switch (kind) {
    case kText:
        *static_cast<QString*>(p) = v.toString();
        break;
    case kLong:
        *static_cast<long*>(p) = static_cast<long>(v.toLongLong());
        break;
    case kShort:
        *static_cast<short*>(p) = static_cast<short>(v.toInt());
        break;
    case kDouble:
        *static_cast<double*>(p) = v.toDouble();
        break;
    case kStamp:
        *static_cast<TIMESTAMP_STRUCT*>(p) = ToTimestampStruct(v.toDateTime());
        break;
    case kOleDate:
        *static_cast<COleDateTime*>(p) = COleDateTime(v.toDateTime());
        break;
    case kTime:
        *static_cast<CTime*>(p) = CTime(v.toDateTime());
        break;
    }
}

// The counterpart of setMember. Integers are widened to types QVariant can hold, since it has no
// constructor for long.
QVariant member(const void* p, Kind kind) {
    switch (kind) {
    case kText:
        return *static_cast<const QString*>(p);
    case kLong:
        return qlonglong(*static_cast<const long*>(p));
    case kShort:
        return int(*static_cast<const short*>(p));
    case kDouble:
        return *static_cast<const double*>(p);
    case kStamp:
        return ToQDateTime(*static_cast<const TIMESTAMP_STRUCT*>(p));
    case kOleDate:
        return static_cast<const COleDateTime*>(p)->ToQDateTime();
    case kTime:
        return static_cast<const CTime*>(p)->ToQDateTime();
    }
    return {};
}

// Compares in the member's own type, because the two variants may hold different ones: a parent
// key comes from a query, while the value read comes from member(). Texts must agree character by
// character.
bool same(Kind kind, const QVariant& a, const QVariant& b) {
    switch (kind) {
    case kLong:
    case kShort:
        return a.toLongLong() == b.toLongLong();
    case kDouble:
        return a.toDouble() == b.toDouble();
    case kStamp:
    case kOleDate:
    case kTime:
        return a.toDateTime() == b.toDateTime();
    default:
        return a.toString() == b.toString();
    }
}

// One bound member of the set under test.
struct Bound {
    // Points into the recordset object, so it is valid only as long as that object lives.
    void* member = nullptr;
    Kind kind = kText;
    Column column;
    // Key and foreign columns keep their first value through the update: the first so that the row
    // can be found, the second so that the parent still exists.
    bool key = false;
    bool foreign = false;
    // Type word 'F': a reference held in a long, where 0 or -1 written means NULL and NULL is read
    // back as -1.
    bool longFk = false;
    QVariant value; // as last written
};

// 'L' and 'F' give the same kind, since both members are longs; writeRow looks at the word itself
// to tell them apart.
Kind kindOf(char word) {
    switch (word) {
    case 'L':
    case 'F':
        return kLong;
    case 'I':
        return kShort;
    case 'D':
        return kDouble;
    case 'S':
        return kStamp;
    case 'O':
        return kOleDate;
    case 'M':
        return kTime;
    default:
        return kText;
    }
}

// Whether a column of the engine's type can be bound with the type word: a text holds texts
// and exact numerics (and, in a view, keys read as their digits); the others their own type.
bool fits(char word, const Column& c, bool view) {
    // A negative scale means decimals, which no integer member may hold. Type 8 with scale -2
    // therefore fits 'T' but not 'L'; with scale 0 it fits 'L', and 'T' only in a view.
    const bool exact = (c.type == 7 || c.type == 8 || c.type == 16) && c.scale < 0;
    switch (word) {
    case 'T':
        return c.type == 37 || c.type == 14 || exact || (view && (c.type == 7 || c.type == 8 || c.type == 16));
    case 'L':
    case 'F':
        return c.type == 8 && c.scale == 0;
    case 'I':
        return c.type == 7 && c.scale == 0;
    case 'D':
        return c.type == 27;
    default:
        // The words left are the date ones, and all of them need type 35.
        return c.type == 35;
    }
}

// "KEY1 = ? AND KEY2 = ?" with the key's values.
QString keyWhere(const QList<Bound>& bound, QVariantList& binds) {
    QStringList where;
    for (const Bound& b : bound)
        if (b.key) {
            where << quoted(b.column.name) + QStringLiteral(" = ?");
            binds << b.value;
        }
    return where.join(QStringLiteral(" AND "));
}

// Reads the row back by its key; false when it is not there.
bool reread(CRecordset& rs, const QList<Bound>& bound) {
    QVariantList binds;
    if (rs.IsOpen())
        rs.Close();
    rs.m_strFilter = keyWhere(bound, binds);
    // The filter and its values have to be in place before Open, which runs the statement.
    rs.setFilterParams(binds);
    rs.Open();
    return !rs.IsEOF();
}

// Uses EXPECT, so one wrong column does not hide the others. Derived columns are skipped because
// the trigger replaces what was written.
void expectValues(CRecordset& rs, const QList<Bound>& bound, const char* when) {
    for (const Bound& b : bound) {
        if (b.column.derived)
            continue;
        EXPECT_FALSE(rs.IsFieldNull(b.member)) << b.column.name.toStdString() << ' ' << when;
        const QVariant got = member(b.member, b.kind);
        EXPECT_TRUE(same(b.kind, got, b.value))
            << b.column.name.toStdString() << ' ' << when << ": wrote " << b.value.toString().toStdString()
            << ", read " << got.toString().toStdString();
    }
}

// Whether the row of `bound` holds NULL in the column of `b`, as the engine sees it.
bool storedNull(CDatabase& db, const QString& relation, const QList<Bound>& bound, const Bound& b) {
    QVariantList binds;
    const QString where = keyWhere(bound, binds);
    QSqlQuery q = run(db, QStringLiteral("SELECT %1 IS NULL FROM %2 WHERE %3").arg(quoted(b.column.name), quoted(relation), where),
                      binds);
    if (!q.next())
        throw std::runtime_error("the row is gone");
    return q.value(0).toBool();
}

// Turns "[Orders]" into ORDERS. The catalogue is searched with the exact name, so the brackets
// must go and the case must match.
QString relationOf(const QString& defaultSql) {
    QString name = defaultSql.trimmed();
    if (name.startsWith('[') && name.endsWith(']'))
        name = name.mid(1, name.size() - 2);
    return name.toUpper();
}

// One row through the set's members: inserted, read back, refused one character too many,
// updated, nulled and deleted.
void writeRow(CDatabase& db, CRecordset* rs, const RecordsetCase& c, const QString& relation,
              const QList<Column>& columns) {
    const CDatabase::RelationInfo& info = db.Relation(relation);

    // The members the set binds: after AddNew each of them, and nothing else, is marked null.
    // They lie in the object in the order of the columns.
    rs->AddNew();
    char* base = reinterpret_cast<char*>(rs);
    QList<Bound> bound;
    // Tries each byte offset of the object, so the members are found without knowing their names.
    // c.size must be the size of the concrete class: a smaller one would miss members, a larger
    // one would look past the object.
    for (std::size_t off = 0; off < c.size; ++off)
        if (rs->IsFieldNull(base + off)) {
            Bound b;
            b.member = base + off;
            bound.push_back(b);
        }
    // The loop below indexes columns and c.kinds by member number, so a wrong count must stop the
    // test here.
    ASSERT_EQ(bound.size(), c.columns);
    for (int i = 0; i < bound.size(); ++i) {
        Bound& b = bound[i];
        // Pairs by position alone: the first member found takes the first result column. It holds
        // only while members are declared in the order they are bound.
        b.column = columns[i];
        b.kind = kindOf(c.kinds[i]);
        b.key = info.primaryKey.contains(b.column.name);
        b.longFk = c.kinds[i] == 'F';
        b.value = sample(b.kind, b.column, i, 0);
    }

    // Foreign keys take the values of a parent row.
    for (const ForeignKey& fk : foreignKeysOf(db, relation)) {
        // The parent must exist before the insert below. Its values replace the samples, which
        // would refer to no row.
        const QVariantList parent = ParentRow(db, fk.target, fk.targetColumns);
        for (int k = 0; k < fk.columns.size(); ++k)
            for (Bound& b : bound)
                if (b.column.name == fk.columns[k]) {
                    b.foreign = true;
                    b.value = parent[k];
                }
    }

    // Insert: every column at its limit.
    for (const Bound& b : bound)
        setMember(b.member, b.kind, b.value);
    // Sends the row begun by AddNew. From here on it is found by the key values kept in `bound`.
    ASSERT_NO_THROW(rs->Update()) << relation.toStdString();
    ASSERT_TRUE(reread(*rs, bound)) << relation.toStdString() << ": the row written is not there";
    expectValues(*rs, bound, "after the insert");

    // A text one character longer than its column is refused and nothing changes.
    for (const Bound& b : bound) {
        // Left out are keys and references, whose values must not change, and numbers written as
        // text, which are not limited by a count of characters.
        if (b.kind != kText || b.key || b.foreign || b.column.type == 16 || b.column.number)
            continue;
        rs->Edit();
        // Works only while the value is still that of round 0, which fills the column: length 8
        // becomes 9 characters. After the update the text may be far shorter than its column, so
        // this step has to come first.
        setMember(b.member, kText, b.value.toString() + QChar('z'));
        EXPECT_THROW(rs->Update(), CDBException) << b.column.name.toStdString();
        // Ends the refused edit, so that the next column starts from a fresh Edit.
        rs->CancelUpdate();
    }
    // Reading again replaces the overlong texts left in the members with the stored ones.
    ASSERT_TRUE(reread(*rs, bound));
    expectValues(*rs, bound, "after the refused texts");

    // Update: every column but the key and the references takes another value.
    rs->Edit();
    for (int i = 0; i < bound.size(); ++i) {
        Bound& b = bound[i];
        if (b.key || b.foreign)
            continue;
        // The new value is recorded as well as set, since expectValues compares with it after the
        // reread.
        b.value = sample(b.kind, b.column, i, 1);
        setMember(b.member, b.kind, b.value);
    }
    ASSERT_NO_THROW(rs->Update()) << relation.toStdString();
    ASSERT_TRUE(reread(*rs, bound));
    expectValues(*rs, bound, "after the update");

    // NULL: every column that takes it, set null; a long-fk column by a key of 0.
    rs->Edit();
    for (Bound& b : bound) {
        if (b.key || !b.column.nullable)
            continue;
        // Writes 0 instead of calling SetFieldNull, so that it is the set's own conversion to NULL
        // that gets tested.
        if (b.longFk)
            setMember(b.member, kLong, 0);
        else
            rs->SetFieldNull(b.member);
    }
    ASSERT_NO_THROW(rs->Update()) << relation.toStdString();
    ASSERT_TRUE(reread(*rs, bound));
    for (const Bound& b : bound) {
        if (b.key || !b.column.nullable || b.column.derived)
            continue;
        const std::string name = b.column.name.toStdString();
        // Each NULL is checked from three sides: the set's null mark, the stored row, and, for
        // texts and longs, the value left in the member.
        EXPECT_TRUE(rs->IsFieldNull(b.member)) << name;
        EXPECT_TRUE(storedNull(db, relation, bound, b)) << name;
        if (b.kind == kText) {
            EXPECT_TRUE(static_cast<QString*>(b.member)->isEmpty()) << name;
        } else if (b.kind == kLong) {
            EXPECT_EQ(*static_cast<long*>(b.member), b.longFk ? -1 : 0) << name;
        }
    }
    // A long-fk column given its parent again and then -1 stores NULL too.
    for (const Bound& b : bound) {
        if (!b.longFk)
            continue;
        rs->Edit();
        // The null step did not touch b.value, so it still holds the parent's key.
        setMember(b.member, kLong, b.value);
        ASSERT_NO_THROW(rs->Update());
        EXPECT_FALSE(storedNull(db, relation, bound, b));
        // The set must stand on the stored row again before the next Edit.
        ASSERT_TRUE(reread(*rs, bound));
        rs->Edit();
        setMember(b.member, kLong, -1);
        ASSERT_NO_THROW(rs->Update());
        EXPECT_TRUE(storedNull(db, relation, bound, b)) << b.column.name.toStdString() << " stored -1";
        ASSERT_TRUE(reread(*rs, bound));
        EXPECT_EQ(*static_cast<long*>(b.member), -1);
    }

    // Delete: the row is gone.
    rs->Delete();
    // The failed search leaves the set open but empty, hence the Close after it.
    EXPECT_FALSE(reread(*rs, bound)) << relation.toStdString() << ": the row deleted is still there";
    rs->Close();
}

} // namespace

// First column of the first row. No row gives an invalid QVariant, which differs from the null
// value of a stored NULL.
QVariant QueryValue(CDatabase& db, const QString& sql, const QVariantList& binds) {
    QSqlQuery q = run(db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

// The ASSERT checks leave the function at once, because later steps index by the counts and names
// they prove; the EXPECT checks let it go on.
void CheckRecordset(CDatabase& db, const RecordsetCase& c) {
    std::unique_ptr<CRecordset> rs = c.make(&db);
    EXPECT_EQ(rs->GetDefaultSQL(), QString::fromUtf8(c.defaultSql));
    ASSERT_EQ(rs->m_nFields, static_cast<UINT>(c.columns));
    EXPECT_EQ(rs->m_nParams, 0u);
    // A condition that is never true: the statement is still prepared and its columns described,
    // but no row is fetched, so the contents of the table don't matter.
    rs->m_strFilter = QStringLiteral("1 = 0");
    ASSERT_NO_THROW(rs->Open()) << rs->GetSQL().toStdString();
    EXPECT_TRUE(rs->IsEOF());
    ASSERT_EQ(rs->GetODBCFieldCount(), c.columns);

    const QString relation = relationOf(c.defaultSql);
    const CDatabase::RelationInfo& info = db.Relation(relation);
    ASSERT_TRUE(info.exists) << relation.toStdString();
    const QString kinds = QString::fromLatin1(c.kinds);
    ASSERT_EQ(kinds.size(), c.columns) << "the case's types";

    // Each result column is one of the relation's, of a type its member can hold.
    QHash<QString, Column> columns;
    for (const Column& col : columnsOf(db, relation))
        columns.insert(col.name, col);
    QList<Column> bound;
    for (int i = 0; i < c.columns; ++i) {
        CODBCFieldInfo field;
        rs->GetODBCFieldInfo(static_cast<short>(i), field);
        ASSERT_TRUE(columns.contains(field.m_strName)) << field.m_strName.toStdString();
        // value() returns a copy, which the const reference keeps alive to the end of this pass.
        const Column& col = columns.value(field.m_strName);
        EXPECT_TRUE(fits(kinds[i].toLatin1(), col, info.isView))
            << col.name.toStdString() << " (type " << col.type << ") bound as " << kinds[i].toLatin1();
        // Keeps the order of the result columns, which writeRow needs to match columns with
        // members.
        bound << col;
    }
    // Views are checked for names and types only; no row is written through them.
    if (info.isView)
        return;
    // Without a key the filter built by keyWhere would be empty and would not single out the row
    // written.
    ASSERT_FALSE(info.primaryKey.isEmpty()) << relation.toStdString() << " has no primary key";
    writeRow(db, rs.get(), c, relation, bound);
}

void CheckKeyGenerator(CDatabase& db, const QString& table) {
    // Each call opens a fresh CProcedureId on GET_ID_<table> and so draws one more key. The exact
    // comparisons below hold only if nobody else draws keys meanwhile.
    auto next = [&db, &table]() {
        CProcedureId id(&db);
        id.Open(QStringLiteral("GET_ID_") + table);
        return id.m_ID;
    };
    db.BeginTrans();
    const long first = next();
    EXPECT_EQ(next(), first + 1) << table.toStdString();
    db.Rollback();
    const long after = next();
    // With first = 10 the second call gives 11, and after the rollback at least 12 is expected. A
    // result of 10 or 11 would mean the rollback had returned keys.
    EXPECT_GT(after, first + 1) << table.toStdString() << ": a key handed out again after a rollback";

    // An insert that leaves the key out takes the next key.
    const QStringList key = db.Relation(table).primaryKey;
    // MAX below reads a single column, so a key of several columns cannot be checked this way.
    ASSERT_EQ(key.size(), 1) << table.toStdString();
    // Names no column at all, so the other mandatory ones must be filled by defaults or triggers.
    db.ExecuteSQL(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table)));
    QSqlQuery q = run(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(key[0]), quoted(table)));
    ASSERT_TRUE(q.next());
    // If the last key drawn was 12, the new row must have 13. MAX finds that row only when no
    // existing key is higher.
    EXPECT_EQ(q.value(0).toLongLong(), after + 1) << table.toStdString();
}
