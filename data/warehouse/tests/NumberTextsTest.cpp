// Number texts: the text columns that hold amounts, quantities, prices and rates accept only
// what the program writes (Decimal::ToStoredString), every view reads whatever is stored in
// them, and the fiscal total is the exact sum of the stored products.
#include "WarehouseFixture.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CVociDocumentoOperSet.h"
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace warehouse_test;

namespace {

// Only key and year are filled in, just enough header for the lines to refer to; the tests then
// insert their lines with the same literal key.
void NumberedDocument(CDatabase& db, long id) {
    db.ExecuteSQL("INSERT INTO DOCUMENTO (ID, ANNO) VALUES (?, 2024)", {qlonglong(id)});
}

// Counts the lines of the whole table, whatever their document, which works because each test
// opens its own CTestDatabase.
int Lines(CDatabase& db) { return Count(db, "SELECT ID FROM VOCI_DOCUMENTO"); }

// The first column of a statement's first row as the recordset layer reads it: a number as
// its exact text, NULL as a null QString.
QString Text(CDatabase& db, const QString& sql) {
    CODBCRecordset rs(&db);
    rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // A statement without rows gives the same null QString as a NULL column, so a caller cannot
    // tell the two apart.
    return rs.IsEOF() ? QString() : rs.Field(0).AsString();
}

// The flag says which of the two outcomes the insert must have: true for stored, false for refused
// with an exception.
struct TextCase {
    const char* text;
    bool stored;
};

// Written by a statement: refused with a message naming the column and the text, nothing
// written, or stored and read back by the receipt view as the same number.
TEST(NumberTexts, AStatementWritesOnlyANumberText) {
    // The accepted entries reach twelve integer digits and six decimals (999999999999.999999). A
    // thirteenth integer digit is refused, and so are an exponent, a decimal comma, a plus sign, a
    // leading blank and a missing zero before the point. The empty text is accepted.
    const TextCase cases[] = {
        {"3.3333333333333333333333333333", false}, // what Decimal(10) / Decimal(3) writes in full
        {"12345678901234567890", false},
        {"1234567890123", false},
        {"1e2", false},
        {"12,50", false},
        {"+5", false},
        {" 5", false},
        {".5", false},
        {"tre", false},
        {"", true},
        {"12.50", true},
        {"-0.012345", true},
        {"999999999999.999999", true},
        {"3.333333", true},
    };
    // One database serves all the cases, so stored lines pile up from case to case and the checks
    // below compare with a count taken just before each insert.
    CTestDatabase test;
    CDatabase& db = test.db();
    NumberedDocument(db, 1);
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const int before = Lines(db);
        try {
            // The price is a valid constant, so a refusal can only come from the quantity. The
            // text is bound as a parameter and reaches the column unchanged, blanks included.
            db.ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, QUANTITA, PREZZO_IVATO) VALUES (1, ?, '1')",
                          {QString::fromLatin1(c.text)});
            // Reached only when the insert did not throw; for a case marked as refused this line
            // is the failure.
            EXPECT_TRUE(c.stored) << "stored";
        } catch (const CDBException& e) {
            EXPECT_FALSE(c.stored) << e.m_strError.toStdString();
            EXPECT_EQ(e.m_kind, CDBException::Kind::NumberText);
            // The quotes around the value matter: they make the message for " 5" differ from one
            // for "5". The match is by contains, so other text may surround this sentence.
            EXPECT_TRUE(e.m_strError.contains("La colonna VOCI_DOCUMENTO.QUANTITA non accetta il valore \"" +
                                              QString::fromLatin1(c.text) + "\""))
                << e.m_strError.toStdString();
        }
        // Checked after both outcomes: one line more when stored, the same number when refused.
        EXPECT_EQ(Lines(db), before + (c.stored ? 1 : 0));
        if (!c.stored)
            continue;
        // The insert gives no ID, so the line just written is found as the highest one, which
        // relies on keys growing with each insert.
        const QString read = Text(
            db, "SELECT QUANTITA FROM VOCI_DOCUMENTO_SCONTRINO WHERE ID = (SELECT MAX(ID) FROM VOCI_DOCUMENTO)");
        // The empty text must come back as nothing, null or empty alike. The other texts are
        // compared as Decimals and not as strings, so 12.50 read back as 12.5 would still pass.
        if (*c.text == 0)
            EXPECT_TRUE(read.isEmpty()) << read.toStdString();
        else
            EXPECT_TRUE(Decimal(read, LOCALE_INVARIANT) == Decimal(QString(c.text), LOCALE_INVARIANT))
                << read.toStdString();
    }

    // An update is checked as an insert; the row keeps its value.
    const long line = Scalar(db, "SELECT MAX(ID) FROM VOCI_DOCUMENTO").toInt();
    // The line updated is the last one stored by the loop. Its SCONTO_2 was never filled in, so
    // after the refusal it must still be NULL.
    EXPECT_THROW(db.ExecuteSQL("UPDATE VOCI_DOCUMENTO SET SCONTO_2 = '10%' WHERE ID = ?", {qlonglong(line)}),
                 CDBException);
    EXPECT_TRUE(Scalar(db, "SELECT SCONTO_2 FROM VOCI_DOCUMENTO WHERE ID = ?", {qlonglong(line)}).isNull());
}

// The line save writes through VOCI_DOCUMENTO_OPER: a text the program would never write is
// refused there too, with the table's column named, and the line is not added.
TEST(NumberTexts, TheLineSaveIsRefusedAndWritesNothing) {
    CTestDatabase test;
    CDatabase& db = test.db();
    NumberedDocument(db, 1);
    CVociDocumentoOperSet rs(&db);
    // No line has this key, so the set opens empty and serves only to add.
    rs.m_strFilter = "ID = -1";
    rs.Open();
    rs.AddNew();
    rs.m_ID_DOCUMENTO = 1;
    rs.m_TIPO = "A";
    // The quantity goes through ToStoredString and is acceptable, while the price is the same
    // quotient written in full by ToString2. The refusal must therefore name PREZZO.
    rs.m_QUANTITA = (Decimal(10) / Decimal(3)).ToStoredString();
    rs.m_PREZZO = (Decimal(10) / Decimal(3)).ToString2(LOCALE_INVARIANT, false);
    try {
        rs.Update();
        // Update has to throw; getting here means the line was accepted.
        ADD_FAILURE() << "a 28-decimal price was saved";
    } catch (const CDBException& e) {
        EXPECT_EQ(e.m_kind, CDBException::Kind::NumberText);
        EXPECT_TRUE(e.m_strError.contains("VOCI_DOCUMENTO.PREZZO")) << e.m_strError.toStdString();
    }
    EXPECT_EQ(Lines(db), 0);
}

// Rows whose number texts were stored before the rule (the check left inactive while they are
// written): every view of the database opens and reads every row, reading such a text as no
// number; the rule then refuses the same texts again.
TEST(NumberTexts, EveryViewReadsEveryStoredText) {
    // The position of a text, counted from 1, becomes the key of the rows that hold it. The checks
    // at the end rely on that order: document 1 holds the 28-decimal text and document 8 holds
    // 999999999999.999999, so a new text belongs at the end of the list.
    const char* const texts[] = {"3.3333333333333333333333333333",
                                 "12345678901234567890",
                                 "1e2",
                                 "12,50",
                                 "",
                                 " 7 ",
                                 "-0.012345",
                                 "999999999999.999999",
                                 "-999999999999.999999",
                                 "0.000001",
                                 "abc"};
    CTestDatabase test;
    CDatabase& db = test.db();
    const long company = Company(db);
    const long site = Site(db);
    // Has to come before the loop: with the checks active the first insert, with its 28 decimals,
    // would already be refused.
    NumberTextChecks(db, false);
    long k = 0;
    for (const char* t : texts) {
        ++k;
        const QString text = QString::fromLatin1(t);
        // The counter gives each round its own keys: A1 and V1 for the first text, A2 and V2 for
        // the second. Company and site stay the same throughout.
        const QString article = QStringLiteral("A%1").arg(k);
        const QString empty = QStringLiteral("V%1").arg(k);
        const QVariant key = qlonglong(k), co = qlonglong(company), dep = qlonglong(site);
        const auto x = [&](const char* sql, QVariantList binds) { db.ExecuteSQL(sql, binds); };
        // The rate takes the same code as the article and comes first, because the article below
        // refers to it. UPDATE OR INSERT overwrites a rate that already has this code.
        x("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES (?, 'Aliquota', ?)", {article, text});
        x("INSERT INTO IMBALLO (ID, DESCRIZIONE, PESO) VALUES (?, 'Imballo', ?)", {article, text});
        x("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_ACQ_PZ_EURO, ID_IVA) VALUES (?, 'Articolo', ?, ?)",
          {article, text, article});
        // The article is entered as its own component, so one article row serves both key columns.
        x("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, QUANTITA) VALUES (?, ?, ?)",
          {article, article, text});
        x("INSERT INTO DOCUMENTO (ID, ANNO, ID_SOCIETA, SCONTO_EXTRA) VALUES (?, 2024, ?, ?)", {key, co, text});
        // Ten number columns of the line receive the same text, so a view that reads only one of
        // them still meets it.
        x("INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, ID_ARTICOLO, TIPO, QUANTITA, PREZZO, PREZZO_IVATO, SCONTO_1, "
          "SCONTO_2, SCONTO_3, SCONTO_4, ALIQUOTA_IVA, QUANTITA_DA_EVADERE, QUANTITA_EVASA) "
          "VALUES (?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {key, article, text, text, text, text, text, text, text, text, text, text});
        x("INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ID_ARTICOLO, ID_SOCIETA, ANNO, ESISTENZA_INIZIALE, CARICATO, "
          "SCARICATO, CARICATO_VAL, CMP, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO) "
          "VALUES (?, ?, 2024, ?, ?, ?, ?, ?, ?, ?)",
          {article, co, text, text, text, text, text, text, text});
        x("INSERT INTO MOVIMENTO_ARTICOLO_DEPOSITO (ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO, ANNO, ESISTENZA_INIZIALE, "
          "CARICATO, SCARICATO, CARICATO_VAL, CMP, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO) "
          "VALUES (?, ?, ?, 2024, ?, ?, ?, ?, ?, ?, ?)",
          {article, co, dep, text, text, text, text, text, text, text});
        x("INSERT INTO MOVIMENTO_ARTICOLO_MODA_DEPOS (ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO, ANNO, ID_SCALA_TAGLIA, "
          "ID_TAGLIA, ID_COLORE, ESISTENZA_INIZIALE, CARICATO, SCARICATO, CARICATO_VAL, CMP, QUANTITA_IMPEGNATA, "
          "QUANTITA_IN_ARRIVO) VALUES (?, ?, ?, 2024, 'S', 'T', 'C', ?, ?, ?, ?, ?, ?, ?)",
          {article, co, dep, text, text, text, text, text, text, text});
        x("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO, QUANTITA_CARICATA, QUANTITA_SCARICATA) "
          "VALUES (2024, ?, ?, ?, ?)",
          {key, article, text, text});
        x("INSERT INTO SCADENZARIO (ID, ID_SOCIETA, IMPORTO_IMPONIBILE, IMPORTO_IVA) VALUES (?, ?, ?, ?)",
          {key, co, text, text});
        // Parents go in before children: schedule, due date, bill, and then the link between the
        // last two.
        x("INSERT INTO SCADENZA (ID, ID_SCADENZARIO, IMPORTO) VALUES (?, ?, ?)", {key, key, text});
        x("INSERT INTO EFFETTO (ID, ID_SOCIETA, IMPORTO) VALUES (?, ?, ?)", {key, co, text});
        x("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (?, ?)", {key, key});
        x("INSERT INTO VUOTO (ID, ALIQUOTA_IVA, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO) VALUES (?, ?, ?, ?)",
          {empty, text, text, text});
        x("INSERT INTO ARTICOLO_CONTIENE_VUOTO (ID_ARTICOLO, ID_VUOTO, NUMERO) VALUES (?, ?, ?)",
          {article, empty, text});
        x("INSERT INTO DOCUMENTO_VUOTO (ID, ANNO, NUMERO, ID_SOCIETA) VALUES (?, 2024, ?, ?)", {key, key, co});
        // Only the price carries the text under test here; the quantity is a plain 3.
        x("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, QUANTITA, PREZZO) VALUES (?, ?, 3, ?)",
          {key, empty, text});
        x("INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA, IMPORTO) VALUES (?, ?, 2024, ?, ?)",
          {key, key, co, text});
        x("INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) VALUES (?, ?, ?)", {key, text, text});
    }
    NumberTextChecks(db, true);
    // Counts the active triggers by their name prefix. It proves that the checks were switched on
    // again, and the number has to change whenever a trigger with this prefix is added or dropped.
    EXPECT_EQ(Count(db, "SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'NT_' AND RDB$TRIGGER_INACTIVE = 0"),
              38);

    QSqlQuery views(db.Connection());
    // A view is told from a table by its non-null RDB$VIEW_BLR, and system relations are left out.
    // TRIM removes the blanks that pad the catalogue's name column, which would otherwise end up
    // inside the quoted name below.
    views.exec("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL "
               "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
    QStringList all;
    while (views.next())
        all << views.value(0).toString();
    views.finish();
    // Without this a catalogue query that found nothing would leave the loop empty and the test
    // green.
    ASSERT_GT(all.size(), 100);
    for (const QString& v : all) {
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        int rows = 0;
        const bool ok = q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(v));
        // Each row is fetched because a conversion can fail on a later row after exec has
        // succeeded. Since next returns false both at the end and on an error, lastError is looked
        // at after the loop.
        while (ok && q.next())
            ++rows;
        EXPECT_TRUE(ok && !q.lastError().isValid()) << v.toStdString() << ": " << q.lastError().text().toStdString();
    }
    const int n = int(std::size(texts));
    // An unreadable text must not drop its line from the view: eleven texts, eleven lines.
    EXPECT_EQ(Count(db, "SELECT ID FROM VOCI_DOCUMENTO_SCONTRINO"), n);
    // Five of the eleven must read as numbers: the four in the written form, from -0.012345 to
    // 0.000001, and one of those that a statement may not write.
    EXPECT_EQ(Count(db, "SELECT ID FROM VOCI_DOCUMENTO_SCONTRINO WHERE QUANTITA IS NOT NULL"), 5);
    EXPECT_EQ(Count(db, "SELECT ID_ARTICOLO FROM CTRL_MOVIMENTO_ARTICOLO_SOCIETA"), n);
    // Eighteen digits must survive the view without rounding; a conversion through a double would
    // not keep them.
    EXPECT_EQ(Text(db, "SELECT QUANTITA FROM VOCI_DOCUMENTO_SCONTRINO WHERE ID_DOCUMENTO = 8"), "999999999999.999999");
    // A stored text is not checked again until it changes; a changed one is.
    EXPECT_NO_THROW(db.ExecuteSQL("UPDATE VOCI_DOCUMENTO SET DESCRIZIONE = 'x' WHERE ID_DOCUMENTO = 1"));
    // The same text that was stored while the checks were off is refused now, because this update
    // changes the column.
    EXPECT_THROW(db.ExecuteSQL("UPDATE VOCI_DOCUMENTO SET QUANTITA = '1e2' WHERE ID_DOCUMENTO = 1"), CDBException);
    EXPECT_THROW(db.ExecuteSQL("UPDATE ARTICOLOPD_MASTRO SET AVERE = '12,50' WHERE ID_ARTICOLO_PARTITA_DOPPIA = 1"),
                 CDBException);
}

// The fiscal total multiplies the stored quantity and price with all their decimals and the
// caller rounds the sum once: 1000 x 0.012345 + 2.5 x 1.23456 = 15.4314.
TEST(NumberTexts, TheFiscalTotalIsTheExactSumOfTheProducts) {
    CTestDatabase test;
    CDatabase& db = test.db();
    NumberedDocument(db, 1);
    const struct {
        // The products are 12.345 and 3.0864. With the price cut to two decimals the first line
        // alone would become 1000 x 0.01 = 10, so a loss of decimals shows clearly in the total.
        Decimal quantity, price;
    } lines[] = {{Decimal(1000), Decimal(QStringLiteral("0.012345"), LOCALE_INVARIANT)},
                 {Decimal(QStringLiteral("2.5"), LOCALE_INVARIANT), Decimal(QStringLiteral("1.23456"), LOCALE_INVARIANT)}};
    for (const auto& l : lines)
        db.ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, TIPO, QUANTITA, PREZZO_IVATO) VALUES (1, 'A', ?, ?)",
                      {l.quantity.ToStoredString(), l.price.ToStoredString()});
    CODBCRecordset total(&db);
    // The engine multiplies and adds over the view's columns; the test only parses the resulting
    // text.
    total.Open("SELECT SUM(QUANTITA * PREZZO_IVATO) AS TOTALE FROM VOCI_DOCUMENTO_SCONTRINO WHERE ID_DOCUMENTO = 1",
               CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    ASSERT_FALSE(total.IsEOF());
    const Decimal sum(total.Field("TOTALE").AsString(), LOCALE_INVARIANT);
    EXPECT_EQ(sum.ToRoundedString(4, LOCALE_INVARIANT, false), "15.4314") << sum.ToStoredString().toStdString();
    // The check above rounds to four decimals and would hide a stray digit further right; this one
    // compares the unrounded sum.
    EXPECT_TRUE(sum == Decimal(QStringLiteral("15.4314"), LOCALE_INVARIANT));
}

} // namespace
