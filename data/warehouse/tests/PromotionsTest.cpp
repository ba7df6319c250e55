// Promotions and voucher rules found by the callers' filters for running ones, the promotion
// article list under both sets of names, and vouchers keyed by the database.
#include "WarehouseFixture.h"
#include "platform/COleDateTime.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CArticoloPromozioneListSet.h"
#include "warehouse/CBuonoEmessoSet.h"
#include "warehouse/CEmissioneBuonoCompletaSet.h"
#include "warehouse/CPromozioneCompletaSet.h"
#include "warehouse/CRicercaPromozioneSet.h"
#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>

using namespace warehouse_test;

namespace {

template <class T> QList<long> Keys(CDatabase& db, const QString& filter, const QString& sort = "ID") {
    T rs(&db);
    rs.m_strFilter = filter;
    rs.m_strSort = sort;
    rs.Open();
    QList<long> keys;
    for (; !rs.IsEOF(); rs.MoveNext())
        keys << rs.m_ID;
    return keys;
}

// Promotion 1 runs without end, 2 ended in February, 3 starts in 2031, 4 is another
// company's; all cover article A.
void Promotions(CDatabase& db, long company) {
    const QVariantList c = {qlonglong(company)};
    db.ExecuteSQL("INSERT INTO SOCIETA (ID, NOME) VALUES (99, 'Altra')");
    Execute(db, {"INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN) VALUES ('A', 'Pasta', '8000000000001')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN) VALUES ('B', 'Sugo', '8000000000002')"});
    db.ExecuteSQL("INSERT INTO PROMOZIONE (ID, ID_SOCIETA, DATA_INIZIO, DATA_FINE, F_SUBTOTALE) "
                  "VALUES (1, ?, '2024-01-01', NULL, 0)",
                  c);
    db.ExecuteSQL("INSERT INTO PROMOZIONE (ID, ID_SOCIETA, DATA_INIZIO, DATA_FINE, F_SUBTOTALE) "
                  "VALUES (2, ?, '2024-01-01', '2024-02-29', 1)",
                  c);
    db.ExecuteSQL("INSERT INTO PROMOZIONE (ID, ID_SOCIETA, DATA_INIZIO, DATA_FINE, F_SUBTOTALE) "
                  "VALUES (3, ?, '2031-01-01', NULL, 0)",
                  c);
    db.ExecuteSQL("INSERT INTO PROMOZIONE (ID, ID_SOCIETA, DATA_INIZIO, DATA_FINE) "
                  "VALUES (4, 99, '2024-01-01', NULL)");
    for (int p = 1; p <= 4; ++p)
        db.ExecuteSQL("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES ('A', ?)", {p});
    db.ExecuteSQL("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES ('B', 1)");
}

TEST(Promotions, WithoutEndDateAreFoundOnAnyLaterDay) {
    CTestDatabase test;
    CDatabase& db = test.db();
    const long company = Company(db);
    Promotions(db, company);
    // The promotion list, "Solo promozioni in corso", on 5 May 2030.
    const QString running =
        QStringLiteral("ID_SOCIETA = %1").arg(company) +
        QStringLiteral(
            " AND ( DATA_INIZIO <= {d '%1-%2-%3'} ) AND  ( ( DATA_FINE >= {d '%1-%2-%3'} ) OR ( DATA_FINE "
            "IS NULL ) )")
            .arg(2030, 4, 10, QChar('0'))
            .arg(5, 2, 10, QChar('0'))
            .arg(5, 2, 10, QChar('0'));
    EXPECT_EQ(Keys<CPromozioneCompletaSet>(db, running), QList<long>({1}));
    // The fiscal printers: the company's promotions that have not ended.
    EXPECT_EQ(Keys<CPromozioneCompletaSet>(
                  db, QStringLiteral(
                          "(ID_SOCIETA = %1) AND ((DATA_FINE >= {d '2030-05-05'}) OR (DATA_FINE IS NULL))")
                          .arg(company)),
              QList<long>({1, 3}));
    // The promotion search, by article and day.
    const QString search =
        QStringLiteral("( ID_SOCIETA = %1 ) AND ( ID_ARTICOLO = '%2' ) AND  (    ( DATA_INIZIO <= "
                       "{d '%3'} ) AND    ( ( DATA_FINE >= {d '%3'} ) OR ( DATA_FINE IS NULL ) )  ) ")
            .arg(company);
    EXPECT_EQ(Keys<CRicercaPromozioneSet>(db, search.arg("A", "2030-05-05")), QList<long>({1}));
    EXPECT_EQ(Keys<CRicercaPromozioneSet>(db, search.arg("A", "2024-02-10")), QList<long>({1, 2}));
    EXPECT_EQ(Keys<CRicercaPromozioneSet>(db, search.arg("B", "2024-02-10")), QList<long>({1}));
}

// The article list of a promotion answers to ID and ARTICOLO_ID and, for the driver that
// uses them, to ID_PROMOZIONE and ID_ARTICOLO; the subtotal flag splits the promotions.
TEST(Promotions, ArticleListAnswersToBothNames) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Promotions(db, Company(db));
    auto articles = [&](const QString& filter, const QString& sort) {
        CArticoloPromozioneListSet rs(&db);
        rs.m_strFilter = filter;
        rs.m_strSort = sort;
        rs.Open();
        QStringList out;
        for (; !rs.IsEOF(); rs.MoveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs.m_ID).arg(rs.m_ARTICOLO_ID, rs.m_ARTICOLO_CODICE_EAN);
        return out;
    };
    const QStringList promotion1 = {"1:A:8000000000001", "1:B:8000000000002"};
    EXPECT_EQ(articles("ID = 1", "ARTICOLO_ID ASC"), promotion1);
    EXPECT_EQ(articles("ID_PROMOZIONE = 1", "ID_ARTICOLO"), promotion1);
    EXPECT_EQ(articles("ID = 1 AND (F_SUBTOTALE = 1)", "ARTICOLO_ID"), QStringList());
    EXPECT_EQ(articles("ID = 2 AND (F_SUBTOTALE = 1)", "ARTICOLO_ID"), QStringList({"2:A:8000000000001"}));
}

// Voucher rules: a NULL start runs from the beginning, a NULL end without end; the issue
// process's statement and the list's filter find the same rules.
TEST(VoucherRules, OpenEndedRulesAreFound) {
    CTestDatabase test;
    CDatabase& db = test.db();
    const long company = Company(db);
    Causal(db, 300);
    const QVariantList c = {qlonglong(company)};
    db.ExecuteSQL(
        "INSERT INTO EMISSIONE_BUONO (ID, ID_SOCIETA, DATA_INIZIO, DATA_FINE) VALUES (1, ?, NULL, NULL)", c);
    db.ExecuteSQL("INSERT INTO EMISSIONE_BUONO (ID, ID_SOCIETA, DATA_INIZIO, DATA_FINE) VALUES (2, ?, "
                  "'2025-01-01', NULL)",
                  c);
    db.ExecuteSQL("INSERT INTO EMISSIONE_BUONO (ID, ID_SOCIETA, DATA_INIZIO, DATA_FINE) VALUES (3, ?, NULL, "
                  "'2020-12-31')",
                  c);
    for (int r = 1; r <= 3; ++r)
        db.ExecuteSQL("INSERT INTO EMISSIONE_BUONO_CAUSALE (ID_EMISSIONE_BUONO, ID_CAUSALE) VALUES (?, 300)",
                      {r});
    auto issued = [&](const char* day) {
        const QString sql =
            QStringLiteral(
                "SELECT EB.ID FROM   EMISSIONE_BUONO EB   JOIN EMISSIONE_BUONO_CAUSALE EBC ON EB.ID = "
                "EBC.ID_EMISSIONE_BUONO WHERE   ((EB.DATA_INIZIO IS NULL) OR (EB.DATA_INIZIO <= {d '%1'})) "
                "AND   ((EB.DATA_FINE IS NULL) OR (EB.DATA_FINE >= {d '%1'})) AND   (EBC.ID_CAUSALE = %2) "
                "AND   (EB.ID_SOCIETA = %3) ")
                .arg(QString::fromLatin1(day))
                .arg(300)
                .arg(company);
        QSqlQuery q(db.Connection());
        EXPECT_TRUE(q.exec(db.TranslateSQL(sql))) << sql.toStdString();
        QList<long> keys;
        while (q.next())
            keys << q.value(0).toInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    EXPECT_EQ(issued("1990-01-01"), QList<long>({1, 3}));
    EXPECT_EQ(issued("2024-06-01"), QList<long>({1}));
    EXPECT_EQ(issued("2030-06-01"), QList<long>({1, 2}));
    const QString list =
        QStringLiteral("(SOCIETA_ID = %1) AND ((DATA_INIZIO IS NULL) OR (DATA_INIZIO <= {d "
                       "'2030-06-01'})) AND ((DATA_FINE IS NULL) OR (DATA_FINE >= {d '2030-06-01'}))")
            .arg(company);
    EXPECT_EQ(Keys<CEmissioneBuonoCompletaSet>(db, list), QList<long>({1, 2}));
}

// The issue process adds vouchers through the set opened with "ID = -1" and never writes
// the key: the database gives each one.
TEST(Vouchers, TheDatabaseGivesTheKey) {
    CTestDatabase test;
    CDatabase& db = test.db();
    CBuonoEmessoSet rs(&db);
    rs.m_strFilter = "ID = -1";
    rs.Open();
    for (const char* value : {"5.00", "7.50"}) {
        rs.AddNew();
        rs.m_DATA = COleDateTime(QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
        rs.m_VALORE = value;
        rs.m_PUNTI = 0;
        ASSERT_NO_THROW(rs.Update());
    }
    EXPECT_EQ(Count(db, "SELECT DISTINCT ID FROM BUONO_EMESSO WHERE ID IS NOT NULL"), 2);
}

} // namespace
