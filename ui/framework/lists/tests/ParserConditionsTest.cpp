// The conditions of the report filters: each kind leaves its fragment with markers, the values
// bound to them and its plain named parameter; the conditions then run on a table of the test's
// own, so that an apostrophe, "%" or "\" is plain data and the last day of a period keeps its
// last instant.
#include "framework/lists/CDorvoParserDialog.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Opens up the protected condition adders and hands each confirmation to a callback, so that a
// case is one lambda rather than one class. With no callback the dialog accepts and adds no
// condition.
class CFiltro : public CDorvoParserDialog {
public:
    // Runs inside OnEventOK and its result is the dialog's answer, so a lambda that passes on an
    // adder's false makes the whole confirmation refused.
    std::function<bool(CFiltro&)> fill;
    bool OnEventOK() override { return fill ? fill(*this) : true; }

    using CDorvoParserDialog::AddConditionDay;
    using CDorvoParserDialog::AddConditionIn;
    using CDorvoParserDialog::AddConditionMonth;
    using CDorvoParserDialog::AddConditionNumber;
    using CDorvoParserDialog::AddConditionSubquery;
    using CDorvoParserDialog::AddConditionText;
    using CDorvoParserDialog::AddToSQLWhere;
};

class ParserConditions : public ::testing::Test {
protected:
    // The table is made once for the suite, because the tests only read it. The expected ids below
    // depend on these exact rows: a new row can change the result of several cases.
    static void SetUpTestSuite() {
        s_db = std::make_unique<CTestDatabase>();
        CDatabase& db = s_db->db();
        db.ExecuteSQL("CREATE TABLE PC_RIGA (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), DATA TIMESTAMP, "
                      "MESE INTEGER)");
        // The rows sit next to each other's limits. Row 2 is half a second before 2 March and row
        // 4 a tenth of a second before 1 March, so a bound off by a second picks other ids. "50%"
        // read as a pattern would also take "500".
        const struct {
            int id;
            const char* codice;
            QDateTime data;
            int mese;
        } rows[] = {
            {1, "AB'C", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 3},
            {2, "50%", QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 500)), 3},
            {3, "A\\B", QDateTime(QDate(2024, 3, 2), QTime(0, 0)), 3},
            {4, "ABXC", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 900)), 2},
            {5, "500", QDateTime(QDate(2024, 4, 1), QTime(12, 0)), 4},
        };
        for (const auto& r : rows)
            db.ExecuteSQL("INSERT INTO PC_RIGA (ID, CODICE, DATA, MESE) VALUES (?, ?, ?, ?)",
                          {r.id, QString::fromLatin1(r.codice), r.data, r.mese});
    }
    static void TearDownTestSuite() { s_db.reset(); }

    // The ids the condition selects, with its values bound.
    static QString ids(const CFiltro& filtro) {
        // The stored parameter is used as the tail of the statement, so it has to bring its own
        // WHERE; a filter set to leave the keyword out can't be run through here.
        QSqlQuery q(s_db->db().Connection());
        EXPECT_TRUE(q.prepare(QStringLiteral("SELECT ID FROM PC_RIGA ") + filtro.GetParam("parametro") +
                              QStringLiteral(" ORDER BY ID")));
        // Values are bound by position: the n-th value goes to the n-th marker, so an adder that
        // stored them in another order would select other rows or fail.
        for (const QVariant& v : filtro.GetSQLWhereValues())
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << filtro.GetParam("parametro").toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(',');
    }
    // Joined with ";" because the parameter of an IN list already uses ",". Dates are written with
    // their time, which shows whether a bound is the midnight that opens a day or the one that
    // closes it.
    static QString values(const CFiltro& filtro) {
        QStringList out;
        for (const QVariant& v : filtro.GetSQLWhereValues())
            out << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate) : v.toString());
        return out.join(';');
    }

    // Built anew with each test, unlike the database, so messages shown in one test are not
    // counted in another.
    CMessageBoxResponder m_boxes;
    inline static std::unique_ptr<CTestDatabase> s_db;
};

} // namespace

// Each case is confirmed like a real dialog and then checked from both sides: the text, values and
// plain parameter it leaves, and the rows they select together. The two sides can differ on
// purpose: for the upper day the parameter stays 2024-03-01 while the bound value is
// 2024-03-02T00:00:00.
TEST_F(ParserConditions, EachKindLeavesMarkersValuesAndAPlainParameter) {
    using EDay = CDorvoParserDialog::EDay;
    const QDate day(2024, 3, 1);
    const struct {
        const char* name;
        std::function<bool(CFiltro&)> fill;
        const char* parametro;
        const char* values;
        const char* param;
        const char* paramValue;
        const char* ids;
    } cases[] = {
        {"number", [](CFiltro& f) { f.AddConditionNumber("id", 2, "( ID = ? )"); return true; }, "WHERE ( ID = ? )", "2",
         "id", "2", "2"},
        {"number typed with blanks",
         [](CFiltro& f) { return f.AddConditionNumber("id", QStringLiteral(" 5 "), "Codice", "( ID = ? )"); },
         "WHERE ( ID = ? )", "5", "id", "5", "5"},
        {"apostrophe", [](CFiltro& f) { f.AddConditionText("codice", "AB'C", "( CODICE = ? )"); return true; },
         "WHERE ( CODICE = ? )", "AB'C", "codice", "AB'C", "1"},
        {"percent", [](CFiltro& f) { f.AddConditionText("codice", "50%", "( CODICE = ? )"); return true; },
         "WHERE ( CODICE = ? )", "50%", "codice", "50%", "2"},
        {"backslash", [](CFiltro& f) { f.AddConditionText("codice", "A\\B", "( CODICE = ? )"); return true; },
         "WHERE ( CODICE = ? )", "A\\B", "codice", "A\\B", "3"},
        {"day from",
         [day](CFiltro& f) { f.AddConditionDay("dal", day, EDay::eFrom, "( DATA >= ? )"); return true; },
         "WHERE ( DATA >= ? )", "2024-03-01T00:00:00", "dal", "2024-03-01", "1,2,3,5"},
        {"upper day keeps its last instant",
         [day](CFiltro& f) { f.AddConditionDay("al", day, EDay::eTo, "( DATA < ? )"); return true; },
         "WHERE ( DATA < ? )", "2024-03-02T00:00:00", "al", "2024-03-01", "1,2,4"},
        {"a whole day",
         [day](CFiltro& f) {
             // One day gives two values for two markers, with the upper end left out: row 2 at
             // 23:59:59.500 is inside, row 3 at midnight of 2 March is outside, hence "1,2".
             f.AddConditionDay("data", day, EDay::eWhole, "( DATA >= ? AND DATA < ? )");
             return true;
         },
         "WHERE ( DATA >= ? AND DATA < ? )", "2024-03-01T00:00:00;2024-03-02T00:00:00", "data", "2024-03-01", "1,2"},
        {"month", [](CFiltro& f) { f.AddConditionMonth("mese", 3, "( MESE = ? )"); return true; },
         "WHERE ( MESE = ? )", "3", "mese", "03", "1,2,3"},
        {"numbers in",
         [](CFiltro& f) { f.AddConditionIn("ids", QList<qlonglong>{5, 1}, "( ID IN (%1) )"); return true; },
         "WHERE ( ID IN (?,?) )", "5;1", "ids", "5,1", "1,5"},
        {"texts in",
         [](CFiltro& f) {
             // "%1" becomes one marker for each text, so two texts give "?,?". The texts
             // themselves go to the bound values, where the apostrophe and the backslash need no
             // escaping.
             f.AddConditionIn("codici", QStringList{"AB'C", "A\\B"}, "( CODICE IN (%1) )");
             return true;
         },
         "WHERE ( CODICE IN (?,?) )", "AB'C;A\\B", "codici", "AB'C,A\\B", "1,3"},
        {"empty in selects nothing",
         [](CFiltro& f) { f.AddConditionIn("ids", QList<qlonglong>{}, "( ID IN (%1) )"); return true; },
         "WHERE ( ID IN (NULL) )", "", "ids", "", ""},
        {"subquery",
         [](CFiltro& f) {
             // The plain parameter and the bound values are given apart here, since the adder
             // can't derive one from the other: "2" is what is left under "mese", {2} is what the
             // inner marker receives. Row 4 alone has month 2.
             f.AddConditionSubquery("mese", "2", "( ID IN (%1) )", "SELECT R.ID FROM PC_RIGA R WHERE R.MESE = ?", {2});
             return true;
         },
         "WHERE ( ID IN (SELECT R.ID FROM PC_RIGA R WHERE R.MESE = ?) )", "2", "mese", "2", "4"},
        {"conditions in their order",
         [day](CFiltro& f) {
             // Fragments are appended as they are, so each one after the first carries its own "
             // AND ". Here 5 removes row 5, the day removes row 4 of 29 February, and 1, 2 and 3
             // remain.
             f.AddConditionNumber("", 5, "( ID <> ? )");
             f.AddConditionDay("dal", day, EDay::eFrom, " AND ( DATA >= ? )");
             f.AddToSQLWhere(" AND ( CODICE IS NOT NULL )");
             return true;
         },
         "WHERE ( ID <> ? ) AND ( DATA >= ? ) AND ( CODICE IS NOT NULL )", "5;2024-03-01T00:00:00", "dal",
         "2024-03-01", "1,2,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFiltro filtro;
        filtro.fill = c.fill;
        filtro.show();
        filtro.OnOK();
        EXPECT_EQ(filtro.result(), IDOK);
        EXPECT_EQ(filtro.GetParam("parametro"), QString::fromLatin1(c.parametro));
        EXPECT_EQ(values(filtro), QString::fromLatin1(c.values));
        // Presence is checked apart from the value: GetParam also gives an empty text for a name
        // that was not added, which would hide a lost parameter in the empty IN case.
        EXPECT_TRUE(filtro.GetParams().contains(QLatin1String(c.param)));
        EXPECT_EQ(filtro.GetParam(QLatin1String(c.param)), QString::fromLatin1(c.paramValue));
        EXPECT_EQ(ids(filtro), QString::fromLatin1(c.ids));
    }
    // Checked after the loop, so it covers the whole set of cases: none of the accepted inputs may
    // show a message.
    EXPECT_EQ(m_boxes.Count(), 0);
}

// The texts cover trailing letters, SQL, a decimal comma, nothing and blanks. Each has to stop the
// confirmation before any trace is left: no parameter, no clause, no bound value.
TEST_F(ParserConditions, AWholeNumberIsParsedOrRefusedNamingTheField) {
    for (const char* text : {"12a", "1) OR (1=1", "1,5", "", "   "}) {
        SCOPED_TRACE(text);
        // Without this, LastText could still hold the message of the previous text, which is the
        // same, and a silent refusal would pass.
        m_boxes.Clear();
        CFiltro filtro;
        filtro.fill = [text](CFiltro& f) {
            // The adder's false is passed on as the answer of OnEventOK; this is what keeps the
            // dialog open.
            return f.AddConditionNumber("id_cliente", QString::fromLatin1(text), "Cliente", " AND ( ID_CLIENTE = ? )");
        };
        filtro.show();
        filtro.OnOK();
        EXPECT_TRUE(filtro.isVisible());
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl campo \"Cliente\" deve contenere un numero intero.");
        EXPECT_FALSE(filtro.GetParams().contains("id_cliente"));
        EXPECT_EQ(filtro.GetParam("parametro"), "");
        EXPECT_TRUE(filtro.GetSQLWhereValues().isEmpty());
    }
}

TEST_F(ParserConditions, WithoutTheKeywordTheConditionStandsAlone) {
    CFiltro filtro;
    // Set before the confirmation, because the clause is put together there.
    filtro.AddWhereKeyword(false);
    filtro.fill = [](CFiltro& f) {
        f.AddConditionNumber("id", 1, "ID = ?");
        return true;
    };
    filtro.show();
    filtro.OnOK();
    EXPECT_EQ(filtro.GetParam("parametro"), "ID = ?");
    // Nothing is added, yet "parametro" has to exist with an empty value, so that a report that
    // reads it finds the name.
    CFiltro vuoto;
    vuoto.AddWhereKeyword(false);
    vuoto.show();
    vuoto.OnOK();
    EXPECT_TRUE(vuoto.GetParams().contains("parametro"));
    EXPECT_EQ(vuoto.GetParam("parametro"), "");
}
