/*
 * Checks how "@" references to parameters and to columns of other sets are resolved, both in plain
 * report text and in the SQL of a report's sets. Text goes through CheckForParam, which rewrites
 * the string in place, while statements go through BindReferences or the opening of a set, which
 * turn references into markers with values beside them. The parameter "parametro" is the
 * exception, going into the statement as text with its values handed over separately. The tests
 * that open sets share five rows, so expected names and counts depend on those rows.
 */
#include "reporting/RODBCRecordset.h"
#include "reporting/tests/ReportFixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Supplies the five rows of R_RIGHE that the cases are written against, and two helpers to read a
// set and count the table. Changing a row's name, category or quantity changes expected results in
// several tests at once.
class ReportReferences : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // The names are picked to upset a statement built by pasting: a quote here, then an at
        // sign, a comment mark, an OR condition and a percent. Only this row is given a date, so
        // the date cases find it alone.
        addRow(1, "A", "x", "O'Brien", 5.0, 7, 2.675, "12.05", QDateTime(QDate(2012, 3, 5), QTime(14, 7, 9)));
        addRow(2, "A", "y", "mario@example.it", 3.0, 4);
        addRow(3, "B", "x", "a--b", 8.0, 9);
        addRow(4, "B", "y", "5 OR 1=1", 2.0, 5);
        addRow(5, "C", "z", "100%", 1.0, 1);
    }

    // The names the set reads, in order.
    QStringList names(IRecordset* set) {
        QStringList out;
        // Reads from the set's current position and leaves it at the end, so a second call on the
        // same set would return nothing.
        for (; !set->IsEOF(); set->MoveNext())
            out << set->GetField("NOME")->AsString();
        return out;
    }
    int rowCount() {
        QSqlQuery q(db().Connection());
        // A failed count gives -1, which can't be mistaken for the five rows expected or for an
        // emptied table.
        return q.exec("SELECT COUNT(*) FROM R_RIGHE") && q.next() ? q.value(0).toInt() : -1;
    }
};

} // namespace

TEST_F(ReportReferences, TextReferencesAreReplacedOnce) {
    auto report = load(head(set("riga", "SELECT ID, NOME, QTA FROM R_RIGHE WHERE ID = 2")));
    report->SetParam("a", "1");
    report->SetParam("x.y", "parametro con punto");
    report->SetParam("io", "io e @io");
    report->SetParam("mail", "scrivere a info@esempio.it");
    const struct {
        const char* text;
        // A name without a value becomes empty: "@a-@b" gives "1-", since the hyphen ends the
        // first name and b is not set. The page number and page count references stay as written.
        const char* expected;
    } cases[] = {
        {"@a-@b", "1-"},
        {"@x.y", "parametro con punto"},
        {"pagina @_report.pagenum di @_report.pagecount", "pagina @_report.pagenum di @_report.pagecount"},
        {"@a e ancora @a", "1 e ancora 1"},
        {"scrivete a info@helmark.it.", "scrivete a info"},
        {"@ solo", " solo"},
        // A value is not read again: its "@" stays, a reference to itself expands once.
        {"@mail", "scrivere a info@esempio.it"},
        {"@io", "io e @io"},
        // Columns of the current row of a set (opened on demand), the name in any case.
        {"@riga.nome (@riga.Qta)", "mario@example.it (4)"},
        {"@riga.manca.x", ""},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        if (QString(c.text) == "@riga.manca.x") {
            // A set's column that does not exist raises the set's error.
            EXPECT_THROW(report->CheckForParam(text), CDBException);
            // The expected string of this case is not compared, as the call is meant to throw.
            continue;
        }
        report->CheckForParam(text);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
    }
    // Nothing in this test opens the set, so it can only have been opened by resolving a column
    // reference.
    EXPECT_TRUE(report->GetRecordset("riga")->IsOpen());
}

TEST_F(ReportReferences, ValuesReachTheStatementBoundNeverAsSql) {
    const struct {
        const char* what;
        QString query;
        QString value;
        QStringList rows;
    } cases[] = {
        {"quote", "SELECT NOME FROM R_RIGHE WHERE NOME = '@p' ORDER BY ID", "O'Brien", {"O'Brien"}},
        {"at sign",
         "SELECT NOME FROM R_RIGHE WHERE NOME = '@p' ORDER BY ID",
         "mario@example.it",
         {"mario@example.it"}},
        {"comment", "SELECT NOME FROM R_RIGHE WHERE NOME = '@p' ORDER BY ID", "a--b", {"a--b"}},
        {"statement",
         "SELECT NOME FROM R_RIGHE WHERE NOME = '@p' ORDER BY ID",
         "x'; DELETE FROM R_RIGHE; --",
         {}},
        {"part of a literal",
         "SELECT NOME FROM R_RIGHE WHERE NOME LIKE '%@p%' ORDER BY ID",
         "'B",
         {"O'Brien"}},
        {"literal with a percent",
         "SELECT NOME FROM R_RIGHE WHERE NOME LIKE '@p%' ORDER BY ID",
         "100",
         {"100%"}},
        {"number", "SELECT NOME FROM R_RIGHE WHERE ID = @p ORDER BY ID", "3", {"a--b"}},
        {"number with more", "SELECT NOME FROM R_RIGHE WHERE ID = @p ORDER BY ID", "5 OR 1=1", {}},
        {"in a comment", "SELECT NOME FROM R_RIGHE /* @p */ WHERE ID = 1 -- @p", "x", {"O'Brien"}},
        {"date", "SELECT NOME FROM R_RIGHE WHERE DATA >= {d '@p'} ORDER BY ID", "2012-03-05", {"O'Brien"}},
        {"date from the parameter dialog",
         "SELECT NOME FROM R_RIGHE WHERE DATA >= @p ORDER BY ID",
         "2012-03-05",
         {"O'Brien"}},
        {"date keyword",
         "SELECT NOME FROM R_RIGHE WHERE DATA < DATE '@p' ORDER BY ID",
         "2012-03-06",
         {"O'Brien"}},
    };
    // Each case loads its own report, so no parameter or open set carries over from the one
    // before.
    for (const auto& c : cases) {
        auto report = load(head(set("s", c.query)));
        report->SetParam("p", c.value);
        IRecordset* s = report->GetRecordset("s");
        try {
            if (s->Open(nullptr))
                EXPECT_EQ(names(s), c.rows) << c.what;
            else
                ADD_FAILURE() << c.what << ": not opened";
        } catch (const CDBException& e) {
            // A value that is no number for a number is refused by the database: no row either.
            EXPECT_TRUE(c.rows.isEmpty()) << c.what << ": " << e.m_strError.toStdString();
        }
        // The search is for the raw value, so a new case needs a value that does not occur in its
        // own query. The comment case works because "x" in lower case is nowhere in the statement.
        const QString sql = static_cast<RODBCRecordset*>(s)->GetSQL();
        EXPECT_FALSE(sql.contains(c.value)) << c.what << ": " << sql.toStdString();
        // Guards above all the case whose value carries a DELETE: all five rows must still be
        // there.
        EXPECT_EQ(rowCount(), 5) << c.what;
    }
}

TEST_F(ReportReferences, ColumnsOfAnotherSetAreBoundWithTheirType) {
    // The sets refer to "capo", which the test never opens itself. Its row has quantity 7, so
    // "perqta" finds only the row with 9. "perdata" compares for equality, so the time of day must
    // survive the binding along with the date.
    auto report =
        load(head(set("capo", "SELECT ID, QTA, VALORE, DATA, NOME FROM R_RIGHE WHERE ID = 1") +
                  set("perid", "SELECT NOME FROM R_RIGHE WHERE ID = @capo.id") +
                  set("perqta", "SELECT NOME FROM R_RIGHE WHERE QTA > @capo.qta ORDER BY ID") +
                  set("pervalore", "SELECT NOME FROM R_RIGHE WHERE VALORE = @capo.valore") +
                  set("perdata", "SELECT NOME FROM R_RIGHE WHERE DATA = @capo.data") +
                  set("pernome", "SELECT ID FROM R_RIGHE WHERE NOME = '@capo.nome'") +
                  set("sestesso", "SELECT NOME FROM R_RIGHE WHERE NOME = '@sestesso.nome' OR ID = 1")));
    const struct {
        const char* set;
        QStringList names;
    } cases[] = {
        {"perid", {"O'Brien"}}, {"perqta", {"a--b"}}, {"pervalore", {"O'Brien"}}, {"perdata", {"O'Brien"}}};
    for (const auto& c : cases) {
        IRecordset* s = report->GetRecordset(c.set);
        ASSERT_TRUE(s->Open(nullptr)) << c.set;
        EXPECT_EQ(names(s), c.names) << c.set;
    }
    IRecordset* s = report->GetRecordset("pernome");
    ASSERT_TRUE(s->Open(nullptr));
    // The name bound here contains a quote, and the reference stands inside a quoted literal.
    EXPECT_EQ(s->GetField("ID")->AsLong(), 1);
    // A set's statement cannot read the set itself: the value is empty.
    s = report->GetRecordset("sestesso");
    ASSERT_TRUE(s->Open(nullptr));
    // With the reference empty, the first condition matches no name and only ID = 1 selects a row.
    EXPECT_EQ(names(s), QStringList{"O'Brien"});
}

TEST_F(ReportReferences, TheParserDialogsClauseGoesInAsText) {
    auto report = load(head(set("s", "SELECT NOME FROM R_RIGHE @parametro ORDER BY ID")));
    report->SetParam("parametro", "WHERE CATEGORIA = 'B'");
    IRecordset* s = report->GetRecordset("s");
    ASSERT_TRUE(s->Open(nullptr));
    EXPECT_EQ(names(s), (QStringList{"a--b", "5 OR 1=1"}));
    // The clause must appear word for word, its quoted 'B' included, unlike the values of other
    // parameters, which must not show up in the statement.
    EXPECT_EQ(static_cast<RODBCRecordset*>(s)->GetSQL(),
              "SELECT NOME FROM R_RIGHE WHERE CATEGORIA = 'B' ORDER BY ID");
}

// A set's query for an empty list: run while the dialog's condition is empty or not given,
// the set's own query (its list of markers bound) otherwise.
TEST_F(ReportReferences, AnEmptyListRunsTheQueryGivenForIt) {
    // The parameter holds only the markers and the values follow apart: "?,?" with A and C becomes
    // IN (?,?) and selects rows 1, 2 and 5. The value with a quote is one category that no row
    // has, so it finds nothing.
    const QString content = head(set("s", "SELECT NOME FROM R_RIGHE WHERE CATEGORIA IN (@parametro) ORDER BY ID",
                                     "<query ifempty=\"parametro\">SELECT NOME FROM R_RIGHE ORDER BY ID</query>"));
    const QStringList all{"O'Brien", "mario@example.it", "a--b", "5 OR 1=1", "100%"};
    const struct {
        const char* what;
        bool given;
        const char* parametro;
        QVariantList values;
        QStringList rows;
    } cases[] = {
        {"two values", true, "?,?", {"A", "C"}, {"O'Brien", "mario@example.it", "100%"}},
        {"one value with a quote", true, "?", {"C' OR 'A"}, {}},
        {"empty", true, "", {}, all},
        {"blank", true, "  ", {}, all},
        {"not given", false, "", {}, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = load(content);
        if (c.given)
            report->SetParam("parametro", QString::fromUtf8(c.parametro));
        report->SetParametroValues(c.values);
        IRecordset* s = report->GetRecordset("s");
        ASSERT_TRUE(s->Open(nullptr));
        EXPECT_EQ(names(s), c.rows);
    }
}

TEST_F(ReportReferences, BindingKeepsTheRestOfTheStatement) {
    // No template is loaded, so this covers the rewriting of the statement alone.
    CDorvoReportEx report;
    report.SetParam("p", "v");
    const struct {
        const char* sql;
        const char* bound;
        // How many values must be collected, one for each marker. In 'x@p''y' the literal is split
        // around the marker and the doubled quote stays doubled, hence '''y' at the end.
        // References inside a quoted identifier or an unclosed literal are left alone, and UPDATED
        // is not taken for the DATE keyword.
        int values;
    } cases[] = {
        {"A = @p AND B = '@p'", "A = ? AND B = (CAST(? AS VARCHAR(1)))", 2},
        {"B = 'x@p''y'", "B = ('x' || CAST(? AS VARCHAR(1)) || '''y')", 1},
        {"B = 'mail@'", "B = 'mail'", 0},
        {"\"@p\" = 1", "\"@p\" = 1", 0},
        {"X = @_report.pagenum", "X = @_report.pagenum", 0},
        {"D = {ts '@p 10:00:00'}", "D = CAST((CAST(? AS VARCHAR(1)) || ' 10:00:00') AS TIMESTAMP)", 1},
        {"UPDATED = 1", "UPDATED = 1", 0},
        {"'aperta @p", "'aperta @p", 0},
    };
    for (const auto& c : cases) {
        // Declared afresh for each case, because the size checked below must count this
        // statement's values only.
        QVariantList values;
        EXPECT_EQ(report.BindReferences(c.sql, values), QString::fromUtf8(c.bound)) << c.sql;
        EXPECT_EQ(values.size(), c.values) << c.sql;
    }
}
