// The Varnel catalogue import on a worker thread over Windows-1252 files written here.
#include "VarnelFixture.h"
#include "exchange/importers/CDorvoImportVarnelArticoli.h"

namespace varnel_articles_test {

// An article line of "articoli.txt", fields at their columns, cut or padded to `length`.
struct Articolo {
    // Only the code has no default, so a test sets just the fields it is about; the null strings
    // (unit, VAT, category and so on) come out as blanks.
    explicit Articolo(const QString& c, const QString& d = "Articolo") : codice(c), descrizione(d) {}
    QString codice, descrizione, prezzo = "10,50", pezzi = "12", um, iva, categoria, famiglia, gruppo, extra,
                                 pubblica, listino = "8,00", acquisto = "7,5", sconto1 = "1", sconto2 = "2",
                                 sconto3 = "3", provvigione = "4";
    // The full record: the commission in columns 165 to 169 comes last. A length of 165 drops it
    // whole, and 164 also cuts the final column of the third discount (159 to 164).
    int length = 170;
    QString line() const {
        // Starts blank and longer than the record, and put() pads or cuts each value to exactly
        // its width, so a replacement never shifts the fields after it.
        QString l(200, u' ');
        auto put = [&](int at, int width, const QString& v) {
            l.replace(at, width, v.leftJustified(width, u' ', true));
        };
        put(0, 13, codice);
        put(13, 60, descrizione);
        // Right-aligned here, while the list and purchase prices below are left-aligned: the
        // importer has to read numbers padded on either side.
        put(73, 18, prezzo.rightJustified(18));
        put(91, 7, pezzi.rightJustified(7));
        put(98, 2, um);
        put(100, 2, iva.rightJustified(2));
        put(102, 2, categoria.rightJustified(2));
        put(104, 2, famiglia.rightJustified(2));
        put(106, 2, gruppo.rightJustified(2));
        put(108, 2, extra);
        put(110, 1, pubblica);
        put(111, 18, listino);
        put(129, 18, acquisto);
        put(147, 6, sconto1);
        put(153, 6, sconto2);
        put(159, 6, sconto3);
        put(165, 5, provvigione);
        return l.left(length);
    }
};

// Each test writes its files, runs a new importer object and then checks both the recorded log
// lines and the tables.
class VarnelArticles : public VarnelFixture {
protected:
    // The rows of SETTORI.TXT end up in CATEGORIA; its code 02 has no description. No "albero.txt"
    // is written here, so a test that wants the category tree adds it.
    void codeFiles() {
        file("SETTORI.TXT", {"01Alimentari                    ", "02                              "});
        file("famiglie.txt", {"10Pasta                         "});
        file("gruppi.txt", {"G1Secca                          "});
        file("aliquiva.txt", {"22Ordinaria                     22,00", "04Minima                        4"});
    }
    QString article(const QString& id, const QString& columns) {
        return rows(QStringLiteral("SELECT %1 FROM ARTICOLO WHERE ID = '%2'")
                        .arg(columns, QString(id).replace("'", "''")))
            .value(0, QStringLiteral("<none>"));
    }
};

TEST_F(VarnelArticles, InsertsThenUpdatesTheCatalogueWithItsCodeTables) {
    codeFiles();
    // VAT code 10 is in the table but not in "aliquiva.txt": article B'2 uses it to show that a
    // code only the table knows is accepted.
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('10', 'Ridotta', '10') MATCHING "
        "(CODICE)");
    Articolo a{"A1", "Spaghetti n. 5"};
    a.um = "KG", a.iva = "22", a.categoria = "01", a.famiglia = "10", a.gruppo = "G1", a.extra = "X",
    a.pubblica = "N";
    Articolo b{"B'2"};
    // Zero pieces are stored as 1, as are the blank ones of C3 below. Codes 07, 99 and ZZ appear
    // in none of the code files.
    b.pezzi = "0", b.categoria = "07", b.famiglia = "99", b.gruppo = "ZZ", b.iva = "10", b.length = 164;
    Articolo c{"C3"};
    c.pezzi = "", c.iva = "77", c.length = 165;
    file("articoli.txt", {a.line(), b.line(), c.line()});
    CDorvoImportVarnelArticoli first;
    ASSERT_TRUE(run(first)) << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(logged("Inserimento articolo B'2"));
    EXPECT_TRUE(logged("Operazione completata con successo."));

    const QString cols =
        "DESCRIZIONE, DESCRIZIONE_RIDOTTA, PREZZO_PZ_EURO, PEZZI_X_CONFEZIONE, UM, ID_IVA, "
        "ID_CATEGORIA, ID_FAMIGLIA, ID_GRUPPO, INFO_STR1, F_PUBBLICA, PREZZO_ACQ_LISTINO_EURO, "
        "PREZZO_ACQ_PZ_EURO, SCONTO_1, SCONTO_2, SCONTO_3, PROVVIGIONE, SCORTA_MINIMA";
    // Decimal commas become points and the digits stay as written: "7,5" gives 7.5 and "8,00"
    // gives 8.00. "N" gives F_PUBBLICA 0, whereas the blank of B'2 gives 1. The minimum stock has
    // no column in line() and is stored as 0.
    EXPECT_EQ(article("A1", cols),
              "Spaghetti n. 5|Spaghetti n. 5|10.50|12|KG|22|01|10|G1|X|0|8.00|7.5|1|2|3|4|0");
    // Category missing from the file made with its default name; family and group missing: NULL;
    // a code IVA knows; a line of 164 characters leaves the third discount and the commission.
    EXPECT_EQ(article("B'2", cols), "Articolo|Articolo|10.50|1|-|10|07|-|-|-|1|8.00|7.5|1|2|-|-|0");
    // A VAT code nobody knows leaves ID_IVA as it was; 165 characters give the third discount.
    EXPECT_EQ(article("C3", "PEZZI_X_CONFEZIONE, ID_IVA, SCONTO_3, PROVVIGIONE"), "1|-|3|-");
    EXPECT_TRUE(logged("   Codice IVA 77 sconosciuto: IVA dell'articolo C3 non modificata"));
    EXPECT_EQ(rows("SELECT ID, DESCRIZIONE FROM CATEGORIA WHERE ID IN ('01', '07') ORDER BY ID"),
              (QStringList{"01|Alimentari", "07|CATEGORIA 07"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM FAMIGLIA WHERE ID = '99'"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM GRUPPO WHERE ID = 'ZZ'"), "0");
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ALIQUOTA FROM IVA WHERE CODICE = '22'"),
              QStringList{"Ordinaria|22.00"});
    // The unit comes from the article line alone; no code file lists units.
    EXPECT_EQ(value("SELECT DESCRIZIONE FROM UNITA_MISURA WHERE ID = 'KG'").isEmpty(), false);
    // No "albero.txt": the import commits all the same.
    EXPECT_TRUE(logged(" - Lettura file albero categorizzazione ..."));

    // Again, changed, with the tree: the same rows are updated, the apostrophe's row found.
    a.prezzo = "11,00";
    b.descrizione = "Nuova";
    // C3 is left out this time, yet the count of 3 below still includes it: an article absent from
    // the file is not deleted.
    file("articoli.txt", {a.line(), b.line()});
    // Category code, then family code: "0110" puts family 10 under category 01. "0799" names
    // family 99, which has no row, and the run must still succeed.
    file("albero.txt", {"0110", "0799"});
    CDorvoImportVarnelArticoli second;
    ASSERT_TRUE(run(second)) << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(logged("Aggiornamento articolo B'2"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ARTICOLO WHERE ID IN ('A1', 'B''2', 'C3')"), "3");
    EXPECT_EQ(article("A1", "PREZZO_PZ_EURO"), "11.00");
    EXPECT_EQ(article("B'2", "DESCRIZIONE"), "Nuova");
    EXPECT_EQ(value("SELECT ID_CATEGORIA FROM FAMIGLIA WHERE ID = '10'"), "01");
}

// The first row is good and the second has the letter O in place of a zero in its price, so the
// failure comes when there is already work to undo.
TEST_F(VarnelArticles, ANumberThatIsNoneStopsTheImportAndStoresNothing) {
    codeFiles();
    Articolo a{"A1"};
    a.categoria = "01";
    Articolo b{"B2"};
    b.categoria = "05", b.prezzo = "12,5O";
    file("articoli.txt", {a.line(), b.line()});
    CDorvoImportVarnelArticoli p;
    EXPECT_FALSE(run(p));
    EXPECT_TRUE(logged("File articoli.txt, riga 2: il campo PREZZO_PZ_EURO non è un numero (\"12,5O\")."))
        << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(logged("Operazione fallita."));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ARTICOLO"), "0");
    // 01 is used by the good row and 05 by the refused one; neither may remain.
    EXPECT_EQ(value("SELECT COUNT(*) FROM CATEGORIA WHERE ID IN ('01', '05')"), "0");
    // No article here names VAT code 04, so its row could come only from "aliquiva.txt": the code
    // tables share the articles' transaction.
    EXPECT_EQ(value("SELECT COUNT(*) FROM IVA WHERE CODICE = '04'"), "0");
}

TEST_F(VarnelArticles, AStopRollsBackTheCodeTablesToo) {
    codeFiles();
    Articolo a{"A1"};
    a.categoria = "01", a.famiglia = "10", a.iva = "04";
    // The second article leaves work to do after the stop, which is set once the line for A1 has
    // been logged.
    file("articoli.txt", {a.line(), Articolo{"A2"}.line()});
    // Must equal the logged text exactly, and be set before run(), which copies it into the
    // forwarding log handler.
    m_stopAt = "Inserimento articolo A1";
    CDorvoImportVarnelArticoli p;
    EXPECT_FALSE(run(p));
    EXPECT_TRUE(logged("Operazione interrotta dall'utente"));
    EXPECT_TRUE(logged("Importazione fallita!"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ARTICOLO"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM CATEGORIA WHERE ID = '01'"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM FAMIGLIA WHERE ID = '10'"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM IVA WHERE CODICE = '04'"), "0");
}

// The groups file is required, unlike "albero.txt", whose absence the first test accepts.
TEST_F(VarnelArticles, AMissingCodeFileFailsBeforeAnyArticle) {
    codeFiles();
    QFile::remove(m_folder + "/gruppi.txt");
    file("articoli.txt", {Articolo{"A1"}.line()});
    CDorvoImportVarnelArticoli p;
    EXPECT_FALSE(run(p));
    EXPECT_TRUE(logged(" - Lettura file Gruppi fallita."));
    EXPECT_TRUE(logged("Errore durante la lettura del file Gruppi."));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ARTICOLO"), "0");
}

} // namespace varnel_articles_test
