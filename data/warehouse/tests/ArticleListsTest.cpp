// What an article carries beside its row: suppliers, alternative codes and units (loaded by
// appending, stored by rewriting), its VAT data, the reference article of its
// classification, its picture, and the discount band of its category.
#include "ArticleFixture.h"
#include "platform/MessageBoxResponder.h"
#include "warehouse/CCategoriaSet.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainCategoria.h"
#include "data/warehouse/CDomainFamiglia.h"
#include "warehouse/CFamigliaSet.h"
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Checks the data around an article by storing it through one CDomainArticolo and loading it
// through a second, so that what is compared has passed through the database and not through
// memory. Two articles are present in each test, which lets a test see whether a delete or a load
// strays beyond its own article. The rows() helper reads the tables by plain SQL, apart from the
// class under test. A failed call answers false and shows a message box, which a
// CMessageBoxResponder counts. The last two tests cover the category, family and group from which
// an article takes its picture and its reference article.
class ArticleLists : public ArticleFixture {
protected:
    // The base runs first because the rows written by article() name the VAT code 22, which the
    // base stores. The supplier names run against their IDs (10 is Zeta, 11 is Alfa), so a list
    // sorted by ID cannot pass for one sorted by name. CF and cf differ only in case, for the test
    // of the units.
    void SetUp() override {
        ArticleFixture::SetUp();
        article("A1");
        article("A2");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (10, 'Zeta fornitori')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (11, 'Alfa fornitori')");
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('CF', 'Confezione')");
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('cf', 'confezione piccola')");
    }
    // Flattens a result into one string, columns joined by commas and rows by semicolons, as in
    // "A1,B'2,2;A1,Z9,0". A NULL reads as empty text and a result without rows gives an empty
    // string. The order is that of the statement, so one that can return several rows needs its
    // own ORDER BY.
    QString rows(const QString& statement) {
        QSqlQuery q(db().Connection());
        // EXPECT and not ASSERT, since a fatal gtest assertion can stand only in a function
        // returning void.
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(',');
        }
        return out.join(';');
    }
};

TEST_F(ArticleLists, SuppliersRewrittenAndLoadedByName) {
    CDomainArticolo a(&db());
    a.Set_ID("A1");
    // Zeta is appended first and no company name is given, so both the order and the name found
    // after loading must come from the database. The quote in A'1 has to survive the store.
    CDomainArticolo::CArticoloFornitoreArray suppliers;
    suppliers.append({10, {}, "Z-1", "Articolo Z"});
    suppliers.append({11, {}, "A'1", "Articolo A"});
    a.Set_ArticoloFornitore(suppliers);
    ASSERT_TRUE(a.DB_Update_ArticoloFornitore());
    // Written past the class, for the other article: the load below must not count it, and the
    // rewrite with an empty list must leave it.
    sql("INSERT INTO ARTICOLO_FORNITORE (ID_ARTICOLO, ID_FORNITORE, CODICE_FORNITORE) VALUES ('A2', 10, 'OTHER')");

    CDomainArticolo b(&db());
    b.Set_ID("A1");
    ASSERT_TRUE(b.DB_Load_ArticoloFornitore());
    ASSERT_EQ(b.Get_ArticoloFornitore().size(), 2);
    EXPECT_EQ(b.Get_ArticoloFornitore()[0].RAGIONE_SOCIALE, QString("Alfa fornitori"));
    EXPECT_EQ(b.Get_ArticoloFornitore()[0].CODICE_FORNITORE, QString("A'1"));
    // Loading again appends.
    ASSERT_TRUE(b.DB_Load_ArticoloFornitore());
    EXPECT_EQ(b.Get_ArticoloFornitore().size(), 4);
    // An empty list deletes every row of the article, and only of it.
    b.Set_ArticoloFornitore({});
    ASSERT_TRUE(b.DB_Update_ArticoloFornitore());
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, ID_FORNITORE FROM ARTICOLO_FORNITORE"), QString("A2,10"));
}

TEST_F(ArticleLists, AlternativeCodesRewrittenAndLoadedByCode) {
    CDomainArticolo a(&db());
    a.Set_ID("A1");
    a.Set_CodiciAlternativi({{"Z9", 0}, {"8001", 1}});
    ASSERT_TRUE(a.DB_Update_CodiciAlternativi());
    // The second list drops 8001, keeps Z9 and adds B'2. Storing Z9 again succeeds because the
    // article's old rows go before the new ones are written; a key left in place would be refused
    // as a duplicate, as the test of the errors shows.
    a.Set_CodiciAlternativi({{"Z9", 0}, {"B'2", 2}});
    ASSERT_TRUE(a.DB_Update_CodiciAlternativi());
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, CODICE, TIPO FROM CODICE_ALTERNATIVO_ARTICOLO ORDER BY CODICE"),
              QString("A1,B'2,2;A1,Z9,0"));
    CDomainArticolo b(&db());
    b.Set_ID("A1");
    ASSERT_TRUE(b.DB_Load_CodiciAlternativi());
    ASSERT_TRUE(b.DB_Load_CodiciAlternativi());
    // Two loads of two rows: indexes 0 and 1 come from the first, 2 and 3 from the second. Each
    // load is sorted by itself, so B'2 stands at 0 and again at 2, which a sort of the whole list
    // would not give.
    ASSERT_EQ(b.Get_CodiciAlternativi().size(), 4);
    EXPECT_EQ(b.Get_CodiciAlternativi()[0].CODICE, QString("B'2"));
    EXPECT_EQ(b.Get_CodiciAlternativi()[0].TIPO, 2);
    EXPECT_EQ(b.Get_CodiciAlternativi()[2].CODICE, QString("B'2"));
    b.Set_CodiciAlternativi({});
    ASSERT_TRUE(b.DB_Update_CodiciAlternativi());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CODICE_ALTERNATIVO_ARTICOLO"), 0);
}

TEST_F(ArticleLists, LoadersAndUpdatersReportDatabaseErrors) {
    CMessageBoxResponder responder;
    CDomainArticolo a(&db());
    a.Set_ID("A1");
    // DB_Load_IVA answers false without a VAT code even on an open database (see VatData). With a
    // code set, the failure below is that of the connection.
    a.Set_ID_IVA("22");
    a.Set_CodiciAlternativi({{"Z9", 0}, {"Z9", 0}}); // the same key twice
    EXPECT_FALSE(a.DB_Update_CodiciAlternativi());
    EXPECT_EQ(responder.Count(), 1);
    a.Set_ArticoloFornitore({{999, {}, {}, {}}}); // no such supplier
    EXPECT_FALSE(a.DB_Update_ArticoloFornitore());
    EXPECT_EQ(responder.Count(), 2);
    CDatabase closed;
    a.SetDatabase(&closed);
    // The list of units is given the closed connection by a call of its own, so that its load and
    // its update fail as well.
    a.GetUmAlternative().SetDatabase(&closed);
    EXPECT_FALSE(a.DB_Load_ArticoloFornitore());
    EXPECT_FALSE(a.DB_Load_CodiciAlternativi());
    EXPECT_FALSE(a.DB_Load_UmAlternative());
    EXPECT_FALSE(a.DB_Update_UmAlternative());
    EXPECT_FALSE(a.DB_Load_IVA());
    a.Set_ID_GRUPPO("G");
    EXPECT_FALSE(a.DB_Load_RiferimentoGruppo());
    // The two refused updates made 2 boxes and the six calls on the closed connection add one
    // each: 2 + 6 = 8.
    EXPECT_EQ(responder.Count(), 8);
}

TEST_F(ArticleLists, AlternativeUnits) {
    CDomainArticolo a(&db());
    a.Set_ID("A1");
    // A reference to the article's own list, not a copy: what is added here is what a.Set_ID
    // renames and DB_Update_UmAlternative stores.
    CDomainListaUmAlternativaArticolo& units = a.GetUmAlternative();
    CDomainArticoloUmAlternativa unit(&db());
    EXPECT_EQ(text(unit.Get_COEFFICIENTE()), QString("1"));
    unit.Set_ID_UNITA_MISURA("CF");
    unit.Set_COEFFICIENTE(dec("12.5"));
    // Add answers the index of the new unit, or -1 when the list already holds that unit of
    // measure. The list keeps its own copy, so unit can be changed to cf and added again without
    // touching the CF stored at 0; the coefficient 12.5 goes along to both.
    EXPECT_EQ(units.Add(unit), 0);
    EXPECT_EQ(units.Add(unit), -1);
    unit.Set_ID_UNITA_MISURA("cf");
    EXPECT_EQ(units.Add(unit), 1);
    EXPECT_EQ(units.GetCount(), 2);
    EXPECT_EQ(units.Search("cf"), 1);
    // The second argument is the index to start from. CF stands at 0, so a search from 1 misses
    // it, and a start equal to the count (2) answers -1 instead of throwing. GetAt and SetAt do
    // throw outside 0 to count - 1.
    EXPECT_EQ(units.Search("CF", 1), -1);
    EXPECT_EQ(units.Search("CF", 2), -1);
    EXPECT_EQ(units.Search("PZ"), -1);
    EXPECT_THROW(units.GetAt(2), std::invalid_argument);
    EXPECT_THROW(units.SetAt(-1, unit), std::invalid_argument);
    // Setting the article's code renames the units; the rewrite stores them under it.
    a.Set_ID("A2");
    EXPECT_EQ(units.GetAt(0).Get_ID_ARTICOLO(), QString("A2"));
    ASSERT_TRUE(a.DB_Update_UmAlternative());
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, ID_UNITA_MISURA, COEFFICIENTE FROM ARTICOLO_UM_ALTERNATIVA "
                   "ORDER BY ID_UNITA_MISURA"),
              QString("A2,CF,12.5;A2,cf,12.5"));
    CDomainArticolo b(&db());
    b.Set_ID("A2");
    ASSERT_TRUE(b.DB_Load_UmAlternative());
    ASSERT_TRUE(b.DB_Load_UmAlternative()); // loading appends, without the check of Add
    EXPECT_EQ(b.GetUmAlternative().GetCount(), 4);
    EXPECT_EQ(text(b.GetUmAlternative().GetAt(0).Get_COEFFICIENTE()), QString("12.5"));
    b.GetUmAlternative().RemoveAll();
    ASSERT_TRUE(b.DB_Update_UmAlternative());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_UM_ALTERNATIVA"), 0);
}

TEST_F(ArticleLists, VatData) {
    // The rate has a third decimal, to show the rounding to precisione/iva (2), and the
    // CODICE_CASSA 3 differs from the 0 of a new article, to show whether DB_Load_IVA touches it.
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('10', 'Ridotta', '10.005', 3)");
    CDomainArticolo a(&db());
    EXPECT_FALSE(a.DB_Load_IVA());
    a.Set_ID_IVA("10");
    ASSERT_TRUE(a.DB_Load_IVA());
    EXPECT_EQ(a.Get_DESCRIZIONE_IVA(), QString("Ridotta"));
    // 10.005 is a tie at two decimals and goes away from zero to 10.01; rounding half to even
    // would give 10.00.
    EXPECT_EQ(text(a.Get_ALIQUOTA_IVA()), QString("10.01"));
    EXPECT_EQ(a.Get_CODICE_CASSA_IVA(), 0); // left as it was
    a.Set_ID_IVA("99");
    EXPECT_FALSE(a.DB_Load_IVA());
}

TEST_F(ArticleLists, PicturesAndReferences) {
    // Pictures are placed to force each step of the search: group G has only FILE_FOTO2, group H
    // and family F have none, category C has FILE_FOTO.
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, FILE_FOTO) VALUES ('C', 'Cat', 'cat1.jpg')");
    sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F', 'Fam', 'C')");
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA, FILE_FOTO2) VALUES ('G', 'Gru', 'F', 'gru2.jpg')");
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('H', 'Senza foto', 'F')");
    article("A10", {}, "Dieci");
    sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C', ID_FAMIGLIA = 'F', ID_GRUPPO = 'H' WHERE ID = 'A1'");
    sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C', ID_FAMIGLIA = 'F', ID_GRUPPO = 'G', FILEFOTO = 'own.jpg' "
        "WHERE ID = 'A2'");
    sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C', ID_FAMIGLIA = 'F', ID_GRUPPO = 'G' WHERE ID = 'A10'");
    // The article's own file comes before that of its group, and A1, whose group and family have
    // no picture, falls back to the category. An unknown code gives an empty string, also when it
    // contains a quote.
    EXPECT_EQ(CDomainArticolo::CalcolaFoto(&db(), "A2"), QString("own.jpg"));
    EXPECT_EQ(CDomainArticolo::CalcolaFoto(&db(), "A10"), QString("gru2.jpg"));
    EXPECT_EQ(CDomainArticolo::CalcolaFoto(&db(), "A1"), QString("cat1.jpg"));
    EXPECT_EQ(CDomainArticolo::CalcolaFoto(&db(), "NONE"), QString());
    EXPECT_EQ(CDomainArticolo::CalcolaFoto(&db(), "A'1"), QString());

    // The group G holds A2 and A10: text order puts A10 first. The category and the family
    // hold A1 as well.
    CDomainArticolo a(&db());
    // X is not stored. The load by group replaces the code and the description with those of A10,
    // while the alternative code K, held in a list and not in the row, stays.
    a.Set_ID("X");
    a.Set_DESCRIZIONE("Nuovo");
    a.Set_ID_GRUPPO("G");
    a.Set_ID_CATEGORIA("C");
    a.Set_CodiciAlternativi({{"K", 0}});
    ASSERT_TRUE(a.DB_Load_RiferimentoGruppo());
    EXPECT_EQ(a.Get_ID(), QString("A10"));
    EXPECT_EQ(a.Get_DESCRIZIONE(), QString("Dieci"));
    EXPECT_EQ(a.Get_CodiciAlternativi().size(), 1); // the lists stay
    ASSERT_TRUE(a.DB_Load_RiferimentoCategoria());
    EXPECT_EQ(a.Get_ID(), QString("A1"));
    // The test sets no family on this object: the code F arrives with the rows loaded above. In
    // text order A1 comes before A10 and A2, so the category and the family both answer A1.
    ASSERT_TRUE(a.DB_Load_RiferimentoFamiglia());
    EXPECT_EQ(a.Get_ID(), QString("A1"));
    a.Set_ID_GRUPPO("");
    EXPECT_FALSE(a.DB_Load_RiferimentoGruppo());
    a.Set_ID_GRUPPO("EMPTY");
    EXPECT_FALSE(a.DB_Load_RiferimentoGruppo());
}

TEST_F(ArticleLists, ClassificationFromItsRows) {
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA, FILE_FOTO2, ID_REPARTO) VALUES ('C', 'Cat', 1, 'c2', NULL)");
    sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA, PERC_COSTO_OMAGGIO) VALUES ('F', 'Fam', 'C', '12.345')");
    CCategoriaSet cs(&db());
    cs.Open();
    CDomainCategoria c(&db());
    // FromRecordset copies the record on which the set stands, so the set must be opened first.
    c.FromRecordset(cs);
    EXPECT_EQ(c.Get_F_COMPLETA(), 1);
    EXPECT_EQ(c.Get_FILE_FOTO2(), QString("c2"));
    EXPECT_EQ(*c.GetPtr_ID(), QString("C"));
    CFamigliaSet fs(&db());
    fs.Open();
    CDomainFamiglia f(&db());
    f.FromRecordset(fs);
    // Three decimals are kept although the precisions for prices and discounts are set to 2: the
    // percentage is not rounded to them when read.
    EXPECT_EQ(text(f.Get_PERC_COSTO_OMAGGIO()), QString("12.345"));
    CDomainFamiglia copy(f);
    EXPECT_EQ(copy.Get_ID_CATEGORIA(), QString("C"));
    // DB_Load answers false although a row F is stored; in this test the family gets its data from
    // the recordset.
    EXPECT_FALSE(copy.DB_Load());
}

} // namespace
