// The search condition builder: each kind of fragment with its bound values, and the same
// conditions run on a table of a test database (quotes, wildcards typed by the user, the
// last instants of a day).
#include "framework/search/CSearchFilter.h"
#include "platform/testing/CTestDatabase.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace search_filter_test {

// Each case pairs a builder that fills a fresh filter with the condition text and the bound values
// it must give. The table test checks them without a database; the fixture further down runs
// Where() and Values() on stored rows, so a filter is judged both by its text and by the rows it
// finds. Values are bound by position, so their order must be that of the question marks.
struct FilterCase {
    const char* name;
    std::function<void(CSearchFilter&)> build;
    QString condition;
    QVariantList values;
};

QDateTime midnight(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

} // namespace search_filter_test

using namespace search_filter_test;

TEST(SearchFilter, EachFragmentKindGivesItsTextAndBindsItsValues) {
    const FilterCase cases[] = {
        {"nothing", [](CSearchFilter&) {}, QString(), {}},
        {"number", [](CSearchFilter& f) { EXPECT_TRUE(f.AddNumber("ANNO", " 2024 ", "Anno")); },
         "( ANNO = ? )", {qlonglong(2024)}},
        {"empty number", [](CSearchFilter& f) { EXPECT_TRUE(f.AddNumber("ANNO", "  ", "Anno")); }, QString(), {}},
        {"equals", [](CSearchFilter& f) { f.AddEquals("SERIE", QStringLiteral("A'")); }, "( SERIE = ? )",
         {QStringLiteral("A'")}},
        {"empty text, null", [](CSearchFilter& f) {
             // An empty text and a null value both add no fragment, so a field left blank does not
             // narrow the search.
             f.AddEquals("SERIE", QString());
             f.AddEquals("ID", QVariant());
         }, QString(), {}},
        {"contains", [](CSearchFilter& f) { f.AddContains("UPPER(D)", QStringLiteral("5%_a\\'")); },
         "( UPPER(D) LIKE ? ESCAPE '\\' )", {QStringLiteral("%5\\%\\_a\\\\'%")}},
        {"empty contains", [](CSearchFilter& f) { f.AddContains("D", QString()); }, QString(), {}},
        {"days", [](CSearchFilter& f) {
             // The last day is included by a strict bound on the midnight after it: 30 November
             // binds 1 December 00:00.
             f.AddDayFrom("D", QDate(2026, 11, 1));
             f.AddDayUntil("D", QDate(2026, 11, 30));
         }, "( D >= ? ) AND ( D < ? )", {midnight(2026, 11, 1), midnight(2026, 12, 1)}},
        {"no day", [](CSearchFilter& f) { f.AddDayUntil("D", QDate()); }, QString(), {}},
        {"list", [](CSearchFilter& f) { f.AddIn("ID", {qlonglong(1), qlonglong(3)}); }, "( ID IN (?, ?) )",
         {qlonglong(1), qlonglong(3)}},
        {"empty list", [](CSearchFilter& f) { f.AddIn("ID", {}); }, QString(), {}},
        {"exists", [](CSearchFilter& f) {
             // The subquery's value must follow the one already bound: 7, then 4, as their
             // question marks stand in the joined text.
             f.AddEquals("A", qlonglong(7));
             f.AddExists("SELECT 1 FROM M WHERE M.ID = T.ID AND M.K = ?", {qlonglong(4)});
         }, "( A = ? ) AND ( EXISTS (SELECT 1 FROM M WHERE M.ID = T.ID AND M.K = ?) )",
         {qlonglong(7), qlonglong(4)}},
    };
    for (const FilterCase& c : cases) {
        CSearchFilter filter;
        c.build(filter);
        EXPECT_EQ(filter.Condition(), c.condition) << c.name;
        EXPECT_EQ(filter.Values(), c.values) << c.name;
        // Where() must be empty exactly when the condition is, because ids() appends it straight
        // after the table name.
        EXPECT_EQ(filter.Where().isEmpty(), c.condition.isEmpty()) << c.name;
    }
}

TEST(SearchFilter, ATypedNumberWithLettersIsRefusedNamingTheField) {
    // The last entry has digits only and would fit in 64 bits, yet it must be refused too.
    for (const char* typed : {"20a4", "-3", "1 2", "2024;", "99999999999"}) {
        CSearchFilter filter;
        // An earlier fragment shows that a refused number leaves the condition and values as they
        // were.
        filter.AddEquals("ID_SOCIETA", qlonglong(1));
        EXPECT_FALSE(filter.AddNumber("ANNO", QString::fromLatin1(typed), QStringLiteral("Anno"))) << typed;
        EXPECT_EQ(filter.Condition(), "( ID_SOCIETA = ? )") << typed;
        EXPECT_EQ(filter.Values().size(), 1) << typed;
        EXPECT_TRUE(filter.Error().contains(QStringLiteral("\"Anno\""))) << typed;
    }
}

class SearchFilterDb : public ::testing::Test {
protected:
    void SetUp() override {
        db().ExecuteSQL("CREATE TABLE FILTRO_PROVA (ID INTEGER, D TIMESTAMP, T VARCHAR(40))");
        // Rows 5, 1, 3 and 4 stand on both sides of the limits of 30 November; the texts hold a
        // quote, a percent sign, an underscore and a backslash.
        const struct {
            int id;
            const char* when;
            const char* text;
        } rows[] = {{1, "2026-11-30 00:00:00", "L'ANNO"},  {2, "2026-11-30 18:30:00", "SCONTO 100%"},
                    {3, "2026-11-30 23:59:59.5", "A_B"},    {4, "2026-12-01 00:00:00", "AXB"},
                    {5, "2026-11-29 23:59:59", "C:\\DATI"}, {6, "2026-11-15 12:00:00", "SCONTO 1000"}};
        for (const auto& r : rows)
            db().ExecuteSQL("INSERT INTO FILTRO_PROVA (ID, D, T) VALUES (?, ?, ?)",
                            {r.id, QDateTime::fromString(QString::fromLatin1(r.when), Qt::ISODateWithMs),
                             QString::fromLatin1(r.text)});
    }
    CDatabase& db() { return m_db.db(); }
    // Rows come back in ID order so that the lists compare exactly. A failed query is recorded as
    // a test failure and gives an empty list.
    QList<int> ids(const CSearchFilter& filter) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.prepare("SELECT ID FROM FILTRO_PROVA" + filter.Where() + " ORDER BY ID"));
        for (const QVariant& v : filter.Values())
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<int> found;
        while (q.next())
            found << q.value(0).toInt();
        return found;
    }
    CTestDatabase m_db;
};

TEST_F(SearchFilterDb, TheUpperDayKeepsItsLastInstantsAndNotTheNextMidnight) {
    CSearchFilter filter;
    filter.AddDayFrom("D", QDate(2026, 11, 30));
    filter.AddDayUntil("D", QDate(2026, 11, 30));
    // Row 3, at 23:59:59.5, would be lost with a bound of 23:59:59; row 4, at the next midnight,
    // must stay out.
    EXPECT_EQ(ids(filter), (QList<int>{1, 2, 3}));
}

TEST_F(SearchFilterDb, TypedQuotesAndWildcardsMatchThemselves) {
    // Unescaped, a percent sign or an underscore would match all six rows instead of one. The
    // empty text adds no condition, so all six come back.
    const struct {
        const char* typed;
        QList<int> expected;
    } cases[] = {{"'", {1}}, {"%", {2}}, {"_", {3}}, {"\\", {5}}, {"SCONTO 100", {2, 6}}, {"", {1, 2, 3, 4, 5, 6}}};
    for (const auto& c : cases) {
        CSearchFilter filter;
        filter.AddContains("T", QString::fromLatin1(c.typed));
        EXPECT_EQ(ids(filter), c.expected) << c.typed;
    }
    CSearchFilter list;
    list.AddIn("ID", {4, 6, 9});
    // The pattern of an EXISTS is bound as given, so its percent signs stay wildcards. Of the
    // listed ids 9 has no row and the text of 6 has no X, which leaves 4.
    list.AddExists("SELECT 1 FROM RDB$DATABASE WHERE FILTRO_PROVA.T LIKE ?", {QStringLiteral("%X%")});
    EXPECT_EQ(ids(list), (QList<int>{4}));
}
