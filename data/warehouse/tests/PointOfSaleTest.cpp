// Positions of the touch counter's sections and buttons, the label queues' numbering, and the
// fiscal read-back tables kept apart per connection.
#include "WarehouseFixture.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CVENDITA_MISURATORE_COMPLETA.h"
#include "warehouse/CVENDITA_REPARTO_MISURATORE_COMP.h"
#include "warehouse/CVenditaMisuratoreSet.h"
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

using namespace warehouse_test;

namespace {

// A parent (layout or section) with rows at positions, a position procedure called as the
// set-up dialogs call it, the positions after it by key.
struct PositionCase {
    // Doubles as the test's name through NameOf, and GoogleTest refuses two parameterized tests of
    // the same name, so the texts must differ.
    const char* description;
    // The state once the dialog has written its own change and before the procedure runs: after a
    // save two keys may share a position, after a delete there is a gap.
    std::map<long, long> before; // key -> position
    long position;
    // Zero selects UNSHIFT, so no case can save a row whose key is 0.
    long saved; // the row saved (SHIFT) or 0 (UNSHIFT after a delete at `position`)
    std::map<long, long> after;
};

// In the first case row 4 was just saved at 2, where row 2 still stands: SHIFT leaves 4 at 2 and
// pushes 2 and 3 to 3 and 4. Moving row 1 to 3 works the other way: 2 and 3 close the gap at the
// front and the saved row ends last. A position past the end is pulled back, 9 becoming 3. Keys
// must stay below 100 and differ from 50, which the test uses for a row of its own.
const PositionCase kPositions[] = {
    {"a new row saved at 2", {{1, 1}, {2, 2}, {3, 3}, {4, 2}}, 2, 4, {{1, 1}, {4, 2}, {2, 3}, {3, 4}}},
    {"the last row moved to the front", {{1, 1}, {2, 2}, {3, 1}}, 1, 3, {{3, 1}, {1, 2}, {2, 3}}},
    {"the first row moved to the end", {{1, 3}, {2, 2}, {3, 3}}, 3, 1, {{2, 1}, {3, 2}, {1, 3}}},
    {"a row saved beyond the others goes last", {{1, 1}, {2, 2}, {3, 9}}, 9, 3, {{1, 1}, {2, 2}, {3, 3}}},
    {"a row saved at its own place", {{1, 1}, {2, 2}, {3, 3}}, 2, 2, {{1, 1}, {2, 2}, {3, 3}}},
    {"the row at 2 deleted", {{1, 1}, {3, 3}, {4, 4}}, 2, 0, {{1, 1}, {3, 2}, {4, 3}}},
    {"the last row deleted", {{1, 1}, {2, 2}}, 3, 0, {{1, 1}, {2, 2}}},
};

// Table, parent column and procedure names are spliced into the SQL text, since identifiers cannot
// be bound as parameters; the values are bound where the statement allows it.
struct Kind {
    const char* table;
    const char* parent;
    const char* shift;
    const char* unshift;
};

const Kind kKinds[] = {
    {"TOUCH_SEZIONE", "ID_CONFIGURAZIONE", "SHIFT_TOUCH_SEZIONE_NUMERO", "UNSHIFT_TOUCH_SEZIONE_NUMERO"},
    {"TOUCH_PULSANTE", "ID_SEZIONE", "SHIFT_TOUCH_PULSANTE_NUMERO", "UNSHIFT_TOUCH_PULSANTE_NUMERO"},
};

std::ostream& operator<<(std::ostream& os, const PositionCase& c) {
    return os << c.description;
}

// Carries the parameter and nothing else: the database is created in the test body, so no case
// sees the rows of another.
class Positions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(Positions, StayInSequence) {
    const PositionCase& c = GetParam();
    CTestDatabase test;
    CDatabase& db = test.db();
    // Sections 100 and 101 hang under layout 2, so they stay out of the numbering of layout 1,
    // which the section cases renumber, and still serve as parents for the buttons.
    Execute(db, {"INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')",
                 "INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (2, 'Cucina')",
                 "INSERT INTO TOUCH_SEZIONE (ID, ID_CONFIGURAZIONE, NUMERO) VALUES (100, 2, 1)",
                 "INSERT INTO TOUCH_SEZIONE (ID, ID_CONFIGURAZIONE, NUMERO) VALUES (101, 2, 1)"});
    for (const Kind& k : kKinds) {
        // Rows of the parent (layout 1, section 100) and one of another parent, which stays.
        const QString table = QString::fromLatin1(k.table);
        // Frees the keys the case is about to use; the limit of 100 spares the two sections that
        // the buttons refer to.
        db.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID < 100").arg(table));
        for (const auto& [key, position] : c.before)
            db.ExecuteSQL(
                QStringLiteral("INSERT INTO %1 (ID, %2, NUMERO) VALUES (?, ?, ?)").arg(table, k.parent),
                {qlonglong(key), table == "TOUCH_SEZIONE" ? 1 : 100, qlonglong(position)});
        // Row 50 sits at position 1 under the other parent, so a procedure that forgot to filter
        // by parent would move it in the cases that shift position 1 or renumber the whole table.
        db.ExecuteSQL(
            QStringLiteral("INSERT INTO %1 (ID, %2, NUMERO) VALUES (50, ?, 1)").arg(table, k.parent),
            {table == "TOUCH_SEZIONE" ? 2 : 101});
        const long parent = table == "TOUCH_SEZIONE" ? 1 : 100;
        // For the first case this builds {call SHIFT_TOUCH_SEZIONE_NUMERO(1,2,4)}: parent,
        // position, saved row. UNSHIFT takes no row, because the deleted one is already gone.
        if (c.saved)
            db.ExecuteSQL(
                QStringLiteral("{call %1(%2,%3,%4)}").arg(k.shift).arg(parent).arg(c.position).arg(c.saved));
        else
            db.ExecuteSQL(QStringLiteral("{call %1(%2,%3)}").arg(k.unshift).arg(parent).arg(c.position));
        std::map<long, long> after;
        // Read back by the keys of the earlier map, so comparing the two maps checks which row
        // holds a position and not just that the numbers run without gaps.
        for (const auto& [key, position] : c.before)
            after[key] =
                Scalar(db, QStringLiteral("SELECT NUMERO FROM %1 WHERE ID = ?").arg(table), {qlonglong(key)})
                    .toInt();
        EXPECT_EQ(after, c.after) << k.table << ": " << c.description;
        EXPECT_EQ(Scalar(db, QStringLiteral("SELECT NUMERO FROM %1 WHERE ID = 50").arg(table)).toInt(), 1)
            << "another parent's row";
    }
}

INSTANTIATE_TEST_SUITE_P(All, Positions, ::testing::ValuesIn(kPositions),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                             // Replaces the plain index GoogleTest would put in the test name with
                             // one made from the description.
                             return NameOf(info.param.description);
                         });

// Four labels; deleting the second leaves 1..3 in the order they had. The lists empty a whole
// queue with the trigger switched off, and it works again afterwards.
TEST(Labels, ADeletedLabelClosesTheGapAndAQueueEmpties) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Execute(db,
            {"INSERT INTO ARTICOLO (ID) VALUES ('A')", "INSERT INTO LOTTO (ANNO, NUMERO) VALUES (2024, 1)"});
    // The insert is given whole for each table because the lot labels also need a lot key; both
    // statements take the number and the description as their two parameters, and refer to the
    // article and lot inserted above.
    struct Queue {
        const char* table;
        const char* trigger;
        const char* insert;
    };
    const Queue queues[] = {
        {"ETICHETTA", "TRIAD_ETICHETTA",
         "INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, DESCRIZIONE) VALUES (?, 'A', ?)"},
        {"ETICHETTA_LOTTO", "TRIAD_ETICHETTA_LOTTO",
         "INSERT INTO ETICHETTA_LOTTO (NUMERO, ID_ARTICOLO, DESCRIZIONE, LOTTO_ANNO, LOTTO_NUMERO) "
         "VALUES (?, 'A', ?, 2024, 1)"},
    };
    for (const Queue& q : queues) {
        const QString table = QString::fromLatin1(q.table);
        // Added out of order.
        for (int n : {3, 1, 4, 2})
            db.ExecuteSQL(QString::fromLatin1(q.insert), {n, QStringLiteral("etichetta %1").arg(n)});
        // The delete is all the test does; closing the gap is left to the table's trigger.
        db.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE NUMERO = 2").arg(table));
        QStringList order;
        QSqlQuery rows(db.Connection());
        ASSERT_TRUE(
            rows.exec(QStringLiteral("SELECT NUMERO, DESCRIZIONE FROM %1 ORDER BY NUMERO").arg(table)));
        while (rows.next())
            order << rows.value(0).toString() + "=" + rows.value(1).toString();
        // The descriptions keep the numbers given at insertion, so "2=etichetta 3" proves that
        // label 3 moved down whole.
        EXPECT_EQ(order, QStringList({"1=etichetta 1", "2=etichetta 3", "3=etichetta 4"})) << q.table;

        // With the trigger on, the rows being deleted would also be renumbered one after another.
        // In Firebird the switch holds for the whole database and not just this connection, so it
        // has to be turned back on after the delete.
        db.ExecuteSQL(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(q.trigger));
        db.ExecuteSQL(QStringLiteral("DELETE FROM %1").arg(table));
        db.ExecuteSQL(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(q.trigger));
        EXPECT_EQ(Count(db, QStringLiteral("SELECT NUMERO FROM %1").arg(table)), 0) << q.table;

        for (int n : {1, 2})
            db.ExecuteSQL(QString::fromLatin1(q.insert), {n, QStringLiteral("nuova %1").arg(n)});
        // Deleting number 1 must bring "nuova 2" down to 1; with the trigger still off it would
        // stay at 2 and the query below would find no label 1.
        db.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE NUMERO = 1").arg(table));
        EXPECT_EQ(
            Scalar(db, QStringLiteral("SELECT DESCRIZIONE FROM %1 WHERE NUMERO = 1").arg(table)).toString(),
            QStringLiteral("nuova 2"))
            << q.table << ": the trigger is active again";
    }
}

// Two tills read back at once: each empties the read-back tables and fills them with what its
// printer reports; each sees its own rows only, and a second read leaves only the last one.
TEST(ReadBack, EachConnectionSeesItsOwnRows) {
    CTestDatabase test;
    Execute(test.db(), {"INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A', 'Acqua')",
                        "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('B', 'Birra')",
                        "INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('R1', 'Bevande')"});
    // Two more connections to the same database; with test.db() there are three, and the isolation
    // is checked among them.
    CDatabase till1, till2;
    till1.Open(test.Params());
    till2.Open(test.Params());
    auto readBack = [](CDatabase& db, const QStringList& articles) {
        db.ExecuteSQL("DELETE FROM VENDITA_MISURATORE");
        db.ExecuteSQL("DELETE FROM VENDITA_REPARTO_MISURATORE");
        CVenditaMisuratoreSet rs(&db);
        // No row added here lacks an article, so the set opens without rows and serves for adding.
        rs.m_strFilter = "ID_ARTICOLO IS NULL";
        rs.Open();
        for (const QString& a : articles) {
            rs.AddNew();
            rs.m_ID_ARTICOLO = a;
            rs.m_QUANTITA = "2";
            rs.m_TOTALE_IVATO = "3.00";
            rs.Update();
        }
        // The quantity is the number of articles read, which makes the department row of one read
        // differ from that of another: two articles give 2.
        db.ExecuteSQL("INSERT INTO VENDITA_REPARTO_MISURATORE (ID_REPARTO, QUANTITA, TOTALE_IVATO) "
                      "VALUES ('R1', ?, '1')",
                      {QString::number(articles.size())});
    };
    // Lists the articles sorted by key, then the departments. readBack stores keys alone, so the
    // descriptions show that the two sets also look up ARTICOLO and REPARTO.
    auto seen = [](CDatabase& db) {
        CVENDITA_MISURATORE_COMPLETA rs(&db);
        rs.m_strSort = "ID_ARTICOLO";
        rs.Open();
        QStringList out;
        for (; !rs.IsEOF(); rs.MoveNext())
            out << rs.m_ID_ARTICOLO + ":" + rs.m_DESCRIZIONE_ARTICOLO;
        CVENDITA_REPARTO_MISURATORE_COMP dep(&db);
        dep.Open();
        for (; !dep.IsEOF(); dep.MoveNext())
            out << dep.m_DESCRIZIONE_REPARTO + "=" + dep.m_QUANTITA;
        return out;
    };
    readBack(till1, {"A", "B"});
    readBack(till2, {"B"});
    EXPECT_EQ(seen(till1), QStringList({"A:Acqua", "B:Birra", "Bevande=2"}));
    EXPECT_EQ(seen(till2), QStringList({"B:Birra", "Bevande=1"}));
    // The second read must drop B from the first till's rows, while its DELETE without a WHERE
    // leaves the other till's rows in place.
    readBack(till1, {"A"});
    EXPECT_EQ(seen(till1), QStringList({"A:Acqua", "Bevande=1"})) << "only the last read";
    EXPECT_EQ(seen(till2), QStringList({"B:Birra", "Bevande=1"}));
    // This connection never read a printer, so it sees neither articles nor departments although
    // both tills have rows at this moment.
    EXPECT_EQ(seen(test.db()), QStringList());
    till1.Close();
    till2.Close();
}

} // namespace
