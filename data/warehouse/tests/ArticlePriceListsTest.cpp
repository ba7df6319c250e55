// An article's prices in the price lists: stored and loaded back the same, only the lists with
// both prices written, the lists changed by hand turned to their new type, and a failure at the
// last write leaving every table as it was.
#include "ArticleFixture.h"
#include "data/warehouse/CDomainListiniArticolo.h"
#include "platform/CDBException.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using P = CDomainListiniArticolo::SPrezzo;

class ArticlePriceLists : public ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L1', 'Manuale', 0)");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, RICARICO) VALUES ('L2', 'Ricarico', 1, '10')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, SCONTO1) VALUES ('L3', 'Sconti', 2, '10')");
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('L1', 'P''01', '120', '146.4')");
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('L2', 'ALTRO', '5', '6.1')");
    }
    // Every stored price row and every list's type, in order.
    QStringList stored() {
        QStringList out;
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec("SELECT ID_ARTICOLO || '|' || ID_LISTINO || '|' || COALESCE(PREZZO, '-') || '|' || "
                           "COALESCE(PREZZO_IVATO, '-') FROM LISTINO_ARTICOLO ORDER BY ID_ARTICOLO, ID_LISTINO"));
        while (q.next())
            out << q.value(0).toString();
        EXPECT_TRUE(q.exec("SELECT ID || ':' || TIPO_LISTINO FROM LISTINO ORDER BY ID"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    CDomainListiniArticolo listini(const QList<P>& prezzi) {
        CDomainListiniArticolo l(&db());
        l.Set_ID_ARTICOLO("P'01");
        l.Set_PREZZI(prezzi);
        return l;
    }
};

TEST_F(ArticlePriceLists, StoredAndLoadedBackTheSame) {
    // A list without both prices leaves the article out of it; a list gone meanwhile has no
    // type to change.
    CDomainListiniArticolo l = listini({{"L1", "", "146.40"}, {"L2", "110.00", "134.20"}, {"L3", "135.00", "164.70"}});
    l.Set_TIPO_LISTINO("L2", 0);
    l.Set_TIPO_LISTINO("SPARITO", 0);
    ASSERT_TRUE(l.DB_Edit());
    EXPECT_EQ(stored(), QStringList({"ALTRO|L2|5|6.1", "P'01|L2|110.00|134.20", "P'01|L3|135.00|164.70", "L1:0",
                                     "L2:0", "L3:2"}));
    CDomainListiniArticolo loaded(&db());
    loaded.Set_ID_ARTICOLO("P'01");
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_PREZZI(), QList<P>({{"L2", "110.00", "134.20"}, {"L3", "135.00", "164.70"}}));
    EXPECT_TRUE(loaded.Get_TIPI_LISTINO().isEmpty());
    // stored again as loaded, nothing changes
    ASSERT_TRUE(loaded.DB_AddNew());
    EXPECT_EQ(stored(), QStringList({"ALTRO|L2|5|6.1", "P'01|L2|110.00|134.20", "P'01|L3|135.00|164.70", "L1:0",
                                     "L2:0", "L3:2"}));

    // In the caller's transaction: its rollback takes the rows back.
    const QStringList before = stored();
    ASSERT_TRUE(db().BeginTrans());
    ASSERT_TRUE(listini({}).DB_Edit());
    ASSERT_TRUE(db().Rollback());
    EXPECT_EQ(stored(), before);

    // No article, nothing to store.
    CDomainListiniArticolo none(&db());
    EXPECT_FALSE(none.DB_Load());
    none.Set_PREZZI({{"L1", "1", "1.22"}});
    EXPECT_FALSE(none.DB_Edit());
    EXPECT_EQ(stored(), before);
}

// A write refused at the last price row (a list that does not exist) or at the last list's
// type (a trigger) stores nothing: the article's rows and the lists' types stay as they were,
// the error reaches the caller and no transaction is left open.
TEST_F(ArticlePriceLists, AFailureAtTheLastRowLeavesNothing) {
    sql("CREATE EXCEPTION E_TEST_LISTINO 'scrittura rifiutata'");
    sql("CREATE TRIGGER T_TEST_LISTINO FOR LISTINO BEFORE UPDATE AS BEGIN IF (NEW.ID = 'L3') THEN "
        "EXCEPTION E_TEST_LISTINO; END");
    const QStringList before = stored();
    struct Case {
        const char* what;
        QList<P> prezzi;
        QStringList manuali;
        const char* message;
    };
    const Case cases[] = {
        {"last price row", {{"L1", "1", "1.22"}, {"L2", "2", "2.44"}, {"NESSUNO", "3", "3.66"}}, {"L2"}, nullptr},
        {"last list's type", {{"L1", "1", "1.22"}, {"L2", "2", "2.44"}}, {"L2", "L3"}, "scrittura rifiutata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDomainListiniArticolo l = listini(c.prezzi);
        for (const QString& id : c.manuali)
            l.Set_TIPO_LISTINO(id, 0);
        try {
            l.DB_Edit();
            ADD_FAILURE() << "stored";
        } catch (const CDBException& e) {
            EXPECT_FALSE(e.m_strError.isEmpty());
            if (c.message) {
                EXPECT_TRUE(e.m_strError.contains(c.message)) << e.m_strError.toStdString();
            }
        }
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(db().IsInTransaction());
    }
}

} // namespace
