// The import steps of a driver: records of XML data files stored by key (inserted or updated,
// only-insert columns kept, key alternatives), the data file as outside input (names checked,
// no document type, a faulty parse imports nothing, "execute" only where allowed), a refused
// record and the continue question, text and CSV files, and a stopped import.
#include "DriverFixture.h"
#include "exchange/core/IExchangeLogHandler.h"
#include "platform/CCp1252.h"
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace {

using CField = CDorvoExchangeXML::CField;
using CRecord = CDorvoExchangeXML::CRecord;
using CColumn = CDorvoExchangeXML::CColumn;

// Each test works on its own XCOPY table, which SetUp creates after the base fixture. The usual
// course is: write a data file with dataFile or writeFile, describe the step with importXml or
// driver, take a new driver from importer, run it, then compare the table rows, the log lines and
// the number of questions asked.
class DriverImport : public DriverFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the table is created through the fixture's own
        // sql().
        DriverFixture::SetUp();
        // Several tests rest on these widths: CODICE takes 20 characters and NOTE takes 100, so 30
        // or 500 characters make the store refuse a record. Only ID is required, so a record may
        // leave out the other columns, which then read as NULL.
        sql("CREATE TABLE XCOPY (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), DESCRIZIONE VARCHAR(60), "
            "PREZZO NUMERIC(15, 4), PESO DOUBLE PRECISION, DATA DATE, ISTANTE TIMESTAMP, NOTE VARCHAR(100))");
    }
    std::unique_ptr<TestDriver> importer() {
        auto d = newDriver();
        d->SetFilterParam("destdsn", "prova");
        return d;
    }
    // An "exchangedata" file of one table with these records (each a list of column elements).
    void dataFile(const QString& path, const QString& table, const QString& key, const QStringList& records,
                  const QString& before = {}) {
        // The text of `before` lands inside the root but ahead of the table element, so a
        // statement put there comes before the records in document order.
        QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<exchangedata>" + before + "<table name=\"" +
                      table + "\" primarykey=\"" + key + "\">";
        int n = 0;
        // Records are numbered from 1 in the order given. The record text is filled in last and is
        // not scanned again, so a percent sign in a value does no harm.
        for (const QString& r : records)
            xml += QString("<record number=\"%1\">%2</record>").arg(++n).arg(r);
        xml += "</table></exchangedata>\n";
        writeFile(path, xml.toUtf8());
    }
    // Name and value go into the XML as they are, so a caller whose text holds markup characters
    // must escape it first. `extra` follows the isnull attribute and needs its own leading blank,
    // as in " isonlyinsert=\"yes\"".
    static QString col(const QString& name, const QString& value, const QString& type = "string",
                       const QString& extra = {}) {
        return QString("<column name=\"%1\" type=\"%2\" isnull=\"no\"%3>%4</column>").arg(name, type, extra, value);
    }
    // The null is carried by isnull="yes", not by the missing content: an empty element with
    // isnull="no" is an empty text instead.
    static QString nullCol(const QString& name, const QString& type = "string") {
        return QString("<column name=\"%1\" type=\"%2\" isnull=\"yes\"></column>").arg(name, type);
    }
    // Matches any line that holds the part, with case respected, whereas lines().contains() in the
    // tests needs the whole line with its level prefix.
    QStringList linesWith(const QString& part) const { return lines().filter(part); }
    // A driver that imports the file into the tables `tables` (the step's "name").
    void importXml(const QString& file, const QString& extra = {}, const QString& tables = "XCOPY") {
        driver(QString("<table action=\"import\" format=\"xml\" name=\"%3\" filename=\"%1\"%2/>")
                   .arg(file, extra, tables.toHtmlEscaped()));
    }
};

// Covers the chain that leads from a key definition to the WHERE condition of a record: the key
// text is split into alternatives, the first usable one becomes the condition, and the condition
// then appears in the record's description.
TEST_F(DriverImport, KeysConditionsAndDescriptions) {
    using Alternatives = QList<QStringList>;
    // A bar separates alternatives; blanks, commas, tabs and line ends separate the columns within
    // one. So "CODICE|ID, ANNO" means either CODICE alone or ID and ANNO together.
    EXPECT_EQ(CDorvoExchangeXML::KeyAlternatives("ID"), (Alternatives{{"ID"}}));
    EXPECT_EQ(CDorvoExchangeXML::KeyAlternatives("CODICE|ID, ANNO\tX\r\nY"),
              (Alternatives{{"CODICE"}, {"ID", "ANNO", "X", "Y"}}));
    // An empty alternative ends the list: B after the double bar is not read.
    EXPECT_EQ(CDorvoExchangeXML::KeyAlternatives("A||B"), (Alternatives{{"A"}}));
    EXPECT_EQ(CDorvoExchangeXML::KeyAlternatives(""), Alternatives{});

    // Builds a record of the given columns and returns just its condition, so each check below
    // reads as key, columns and expected text.
    auto record = [](const QString& key, const QList<CColumn>& columns) {
        CRecord r;
        r.PrimaryKey = key;
        r.TableName = "T";
        for (const CColumn& c : columns)
            r << c;
        CDorvoExchangeXML::BuildKeyCondition(r);
        return r.Condition;
    };
    const CColumn code{"CODICE", "O'Brien", "string", false, false};
    const CColumn nullCode{"CODICE", "", "string", true, false};
    const CColumn id{"ID", "7", "integer", false, false};
    // The first alternative wins as soon as it is usable, and the quote in the value is doubled so
    // that it stays inside the SQL literal.
    EXPECT_EQ(record("CODICE|ID", {code, id}), "(CODICE = 'O''Brien')");
    // A null in CODICE makes the first alternative unusable, so the choice falls to ID. The
    // integer type leaves the 7 without quotes.
    EXPECT_EQ(record("CODICE|ID", {nullCode, id}), "(ID = 7)");
    // With no alternative left the condition is empty. The same result follows when the key names
    // a column the record does not hold.
    EXPECT_EQ(record("CODICE", {nullCode, id}), "");
    EXPECT_EQ(record("MANCA", {code}), "");
    // The parts follow the order of the record's columns, not that of the key: the key says ID
    // first, the condition says CODICE first.
    EXPECT_EQ(record("ID CODICE", {code, id}), "(CODICE = 'O''Brien') AND (ID = 7)");
    // The column type picks the form of the literal: d, t and ts escapes for date, time and
    // datetime, so that the comparison is made on values and not on plain text.
    EXPECT_EQ(record("D T TS", {{"D", "2013-03-15", "date", false, false},
                                {"T", "05:06:07", "time", false, false},
                                {"TS", "2013-03-15 05:06:07", "datetime", false, false}}),
              "(D = {d '2013-03-15'}) AND (T = {t '05:06:07'}) AND (TS = {ts '2013-03-15 05:06:07'})");

    CRecord r;
    r.PrimaryKey = "ID";
    r.TableName = "XCOPY";
    r << id << CColumn{"NOTE", "", "string", true, true};
    // The description only prints what the record already holds, so the column list and the
    // condition have to be built before DescribeRecord is called.
    CDorvoExchangeXML::BuildColumnList(r);
    CDorvoExchangeXML::BuildKeyCondition(r);
    EXPECT_EQ(CDorvoExchangeXML::DescribeRecord(r),
              "Chiave primaria ='ID',\r\n Tabella ='XCOPY',\r\n Condizione ='(ID = 7)',\r\n Colonne selezionate "
              "='ID,NOTE',\r\n -- DETTAGLIO COLONNE --\r\n{Colonna ='ID', Valore = '7', Tipo = 'integer', IsNull = "
              "'No', IsOnlyInsert = 'No'\r\nColonna ='NOTE', Valore = '', Tipo = 'string', IsNull = 'Si', "
              "IsOnlyInsert = 'Si'\r\n}");
}

// Text and CSV fields arrive as raw text. The first table checks how a date or time is rewritten
// into the ISO form, the second how constant, length, padding and format act on a value.
TEST_F(DriverImport, ValuesOfTextFieldsAndTheirDates) {
    // Two-digit years are spread over two centuries: 13 becomes 2013 while 99 becomes 1999. A time
    // without seconds gets ":00". In the refused group, 31 February and hour 25 do not exist,
    // "1503" ends before its year, and "%H%M" gives a date field no day, month or year; each of
    // these texts comes back unchanged.
    const struct {
        int type;
        const char* format;
        const char* text;
        const char* expected;
    } dates[] = {
        {CField::TypeDate, "%d%m%Y", "15032013", "2013-03-15"},
        // every character between the codes passes one of the text
        {CField::TypeDate, "%d/%m/%Y", "15/03/2013", "2013-03-15"},
        {CField::TypeDate, "%Y-%m-%d", "2013-03-15", "2013-03-15"},
        {CField::TypeDate, "%d%m%y", "150313", "2013-03-15"},
        {CField::TypeDate, "%d%m%y", "150399", "1999-03-15"},
        {CField::TypeDatetime, "%d/%m/%Y %H:%M:%S", "15/03/2013 05:06:07", "2013-03-15 05:06:07"},
        {CField::TypeTime, "%H%M%S", "050607", "05:06:07"},
        {CField::TypeTime, "%H:%M", "23:59", "23:59:00"},
        // parts that make no date or time leave the text for the store to refuse
        {CField::TypeDate, "%d%m%Y", "31022013", "31022013"},
        {CField::TypeDate, "%d%m%Y", "1503AB13", "1503AB13"},
        {CField::TypeDate, "%H%M", "0506", "0506"},
        {CField::TypeTime, "%H%M", "2599", "2599"},
        {CField::TypeDate, "%d%m%Y", "1503", "1503"},
    };
    for (const auto& c : dates) {
        CField f;
        f.Type = c.type;
        f.Format = c.format;
        EXPECT_EQ(CDorvoExchangeXML::ReformatImportDate(f, c.text), c.expected) << c.format << " " << c.text;
    }
    // Each row starts from a default field and sets only what it tests, so the first row shows
    // that an undefined field keeps even the outer blanks. A constant replaces the raw text
    // altogether.
    const struct {
        std::function<void(CField&)> define;
        const char* raw;
        const char* expected;
    } values[] = {
        {[](CField&) {}, " abc ", " abc "},
        {[](CField& f) { f.ConstValue = "K"; }, "abc", "K"},
        {[](CField& f) { f.Length = 3; }, "abcdef", "abc"},
        {[](CField& f) { f.Length = 5, f.Padding = CField::PaddingLeft, f.StrPadding = "0"; }, "00420", "420"},
        {[](CField& f) { f.Length = 5, f.Padding = CField::PaddingRight; }, "ab   ", "ab"},
        {[](CField& f) { f.Length = 5, f.Padding = CField::PaddingNone; }, "ab   ", "ab   "},
        {[](CField& f) { f.Type = CField::TypeDate, f.Format = "%d%m%Y"; }, "15032013", "2013-03-15"},
        // a format of a field that is no date is not a date format
        {[](CField& f) { f.Format = "%d%m%Y"; }, "15032013", "15032013"},
    };
    // The field is made anew in each turn, so a setting of one row cannot leak into the next.
    for (const auto& c : values) {
        CField f;
        c.define(f);
        EXPECT_EQ(CDorvoExchangeXML::ConvertImportValue(f, c.raw), c.expected) << c.raw;
    }
}

// Empty fields must keep their place because the fields of a step refer to columns by position:
// losing one would shift everything after it.
TEST_F(DriverImport, CsvFieldsKeepEmptyOnesAndReadQuotesAsTheExportWritesThem) {
    using Records = QList<QStringList>;
    EXPECT_EQ(CDorvoExchangeXML::ReadCsvRecords("a;;c\r\n", ";"), (Records{{"a", "", "c"}}));
    // A separator at the end of a line opens one more, empty field, and one at the start gives an
    // empty first field.
    EXPECT_EQ(CDorvoExchangeXML::ReadCsvRecords("a;b;\n;x", ";"), (Records{{"a", "b", ""}, {"", "x"}}));
    // Inside quotes the separator and the line end are plain content and a doubled quote stands
    // for one. The blank line yields a record with no fields, so later records keep their number,
    // and the last line counts without a line end.
    EXPECT_EQ(CDorvoExchangeXML::ReadCsvRecords("\"x;y\";\"a\"\"b\";\"1\n2\"\n\nz", ";"),
              (Records{{"x;y", "a\"b", "1\n2"}, {}, {"z"}}));
    // Each character of the separator text is a separator by itself; ",;" is not read as a
    // two-character sequence.
    EXPECT_EQ(CDorvoExchangeXML::ReadCsvRecords("a,b;c", ",;"), (Records{{"a", "b", "c"}}));
    // An empty text gives no record at all, unlike a blank line, which gives an empty one.
    EXPECT_EQ(CDorvoExchangeXML::ReadCsvRecords("", ";"), Records{});
}

// One driver file exports XART and imports the result into XCOPY, so both directions must agree on
// types, nulls and empty texts for the row comparison to hold.
TEST_F(DriverImport, AnExportedTableIsInsertedThenUpdated) {
    // an empty text stays a text, not NULL
    sql("UPDATE XART SET NOTE = '' WHERE ID = 2");
    auto d = importer();
    const QString file = out() + "/xart.xml";
    driver(
        QString(
            "<query action=\"export\" format=\"xml\" tablename=\"XCOPY\" primarykey=\"ID\" filename=\"%1\">"
            "<sql>SELECT * FROM XART</sql></query>"
            "<table action=\"import\" format=\"xml\" name=\"XCOPY\" filename=\"%1\"/>")
            .arg(file));
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    // The same query with the same order is run on both tables. The columns are named one by one,
    // so the result does not depend on their order in either table.
    const QString all = "SELECT ID, CODICE, DESCRIZIONE, PREZZO, PESO, DATA, ISTANTE, NOTE FROM %1 ORDER BY ID";
    EXPECT_EQ(rows(all.arg("XCOPY")), rows(all.arg("XART")));
    EXPECT_EQ(linesWith("(inserimento)").size(), 3);
    // The log shows the condition that was used to look for the row in brackets, followed by
    // whether the record was inserted or updated.
    EXPECT_TRUE(lines().contains("L0 -- Trasferimento record n° 1 [(ID = 1)]  (inserimento)")) << lines().join('\n').toStdString();
    EXPECT_TRUE(lines().contains("L0 -- Trasferiti 3 records"));
    EXPECT_TRUE(lines().contains("L0 - Fine trasferimento tabella XCOPY"));

    // Again: every record found by its key and updated.
    sql("UPDATE XCOPY SET DESCRIZIONE = 'cambiata', NOTE = 'x' WHERE ID = 1");
    auto again = importer();
    ASSERT_TRUE(run(*again));
    EXPECT_EQ(rows(all.arg("XCOPY")), rows(all.arg("XART")));
    EXPECT_EQ(linesWith("(aggiornamento)").size(), 3);
    // Holds only because lines() gives the lines of the latest run; the three inserts of the first
    // run are no longer among them.
    EXPECT_TRUE(linesWith("(inserimento)").isEmpty());
}

// Keys of date, time and timestamp type must find the row written earlier. If the literal did not
// match the stored value, the second run would try to insert the rows again instead of updating
// them.
TEST_F(DriverImport, DateTimeAndTimestampKeysFindTheirRows) {
    sql("CREATE TABLE XDT (D DATE NOT NULL, T TIME NOT NULL, TS TIMESTAMP NOT NULL, V VARCHAR(10), "
        "PRIMARY KEY (D, T, TS))");
    sql("CREATE TABLE XDT2 (D DATE NOT NULL, T TIME NOT NULL, TS TIMESTAMP NOT NULL, V VARCHAR(10), "
        "PRIMARY KEY (D, T, TS))");
    // The second row puts midnight into both the time and the timestamp, where the time part is
    // zero and could be dropped along the way.
    sql("INSERT INTO XDT VALUES ('2013-03-15', '05:06:07', '2013-03-15 23:59:58', 'a')");
    sql("INSERT INTO XDT VALUES ('2013-12-31', '00:00:00', '2014-01-01 00:00:00', 'b')");
    const QString file = out() + "/xdt.xml";
    driver(QString("<query action=\"export\" format=\"xml\" tablename=\"XDT2\" primarykey=\"D T TS\" "
                   "filename=\"%1\">"
                   "<sql>SELECT * FROM XDT</sql></query>"
                   "<table action=\"import\" format=\"xml\" name=\"XDT2\" filename=\"%1\"/>")
               .arg(file));
    // The same driver file runs twice: the first pass finds the table empty and inserts two rows,
    // the second finds both by their key and updates them.
    for (const char* operation : {"(inserimento)", "(aggiornamento)"}) {
        auto d = importer();
        ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
        EXPECT_EQ(linesWith(operation).size(), 2) << lines().join('\n').toStdString();
    }
    // Read after the loop, so this is the line of the second pass, with all three key columns in
    // the condition.
    EXPECT_TRUE(lines().contains("L0 -- Trasferimento record n° 1 [(D = {d '2013-03-15'}) AND (T = {t '05:06:07'}) "
                                 "AND (TS = {ts '2013-03-15 23:59:58'})]  (aggiornamento)"))
        << lines().join('\n').toStdString();
    EXPECT_EQ(rows("SELECT D, T, TS, V FROM XDT2 ORDER BY D"), rows("SELECT D, T, TS, V FROM XDT ORDER BY D"));
}

// Puts the choice between update and insert together with its side effects: which columns are
// written, which alternative finds the row, and what happens when no condition can be built.
TEST_F(DriverImport, OnlyInsertColumnsKeyAlternativesQuotesAndRecordsWithoutKey) {
    sql("INSERT INTO XCOPY (ID, CODICE, DESCRIZIONE, NOTE) VALUES (1, 'O''Brien', 'vecchia', 'da tenere')");
    sql("INSERT INTO XCOPY (ID, CODICE, DESCRIZIONE) VALUES (2, 'B2', 'vecchia')");
    const QString file = out() + "/d.xml";
    const QString onlyInsert = " isonlyinsert=\"yes\"";
    // CODICE is tried before ID for each record. Record 1 is found by its code, record 2 has a
    // null code and is found by ID 2, and record 3 finds no row with code C3 and is inserted.
    dataFile(file, "XCOPY", "CODICE|ID",
             {// the quote in the key finds row 1; its only-insert column stays
              col("ID", "1", "integer") + col("CODICE", "O'Brien") + col("DESCRIZIONE", "nuova") +
                  col("NOTE", "sovrascritta", "string", onlyInsert),
              // no code: the second alternative finds row 2
              col("ID", "2", "integer") + nullCol("CODICE") + col("DESCRIZIONE", "nuova due"),
              // a new row takes its only-insert column
              col("ID", "3", "integer") + col("CODICE", "C3") + col("NOTE", "scritta", "string", onlyInsert),
              // a NULL in every alternative: no condition, inserted
              nullCol("CODICE") + col("ID", "4", "integer")});
    // Here the key is CODICE alone and its value is null, so the ID in the record offers no second
    // way to look for a row.
    dataFile(out() + "/k.xml", "XCOPY", "CODICE", {nullCol("CODICE") + col("ID", "5", "integer")});
    importXml(file);
    auto d = importer();
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    // Row 2 held code B2 and now shows NULL: a null column that does not serve as key is still
    // written by the update. Row 1 keeps "da tenere" since an only-insert column is left out of
    // updates.
    EXPECT_EQ(rows("SELECT ID, CODICE, DESCRIZIONE, NOTE FROM XCOPY ORDER BY ID"),
              (QStringList{"1|O'Brien|nuova|da tenere", "2|NULL|nuova due|NULL", "3|C3|NULL|scritta",
                           "4|NULL|NULL|NULL"}));
    EXPECT_TRUE(lines().contains("L0 -- Trasferimento record n° 1 [(CODICE = 'O''Brien')]  (aggiornamento)"));
    EXPECT_TRUE(lines().contains("L0 -- Trasferimento record n° 2 [(ID = 2)]  (aggiornamento)"));
    // Record 4 does have a condition, built from its ID; it is inserted because no row has ID 4.
    EXPECT_TRUE(lines().contains("L0 -- Trasferimento record n° 4 [(ID = 4)]  (inserimento)"));
    importXml(out() + "/k.xml");
    auto none = importer();
    ASSERT_TRUE(run(*none));
    // The word "nessuna" stands where the condition would be. With nothing to search by, the
    // record is inserted without a match.
    EXPECT_TRUE(lines().contains("L0 -- Trasferimento record n° 1 [nessuna]  (inserimento)"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY WHERE ID = 5"), 1);
}

// Table and column names from the file must exist in the destination before they become part of a
// statement; otherwise the record fails with the name in the log.
TEST_F(DriverImport, NamesTheDestinationLacksFailTheRecord) {
    sql("CREATE TABLE XLOG (N INTEGER)");
    // The second column name carries a whole statement after a quote. It is reported as one
    // unknown name, and XLOG below shows that its DELETE was not run.
    const struct {
        const char* table;
        const char* column;
        const char* error;
    } cases[] = {
        {"XNESSUNA", "ID", "Tabella XNESSUNA inesistente"},
        {"XCOPY", "ID\" = 1; DELETE FROM XLOG; --",
         "Colonna ID\" = 1; DELETE FROM XLOG; -- inesistente nella "
         "tabella XCOPY"},
        {"XCOPY", "MANCA", "Colonna MANCA inesistente nella tabella XCOPY"},
    };
    for (const auto& c : cases) {
        // One row goes in for each case and is removed at the end, so a count of exactly 1 proves
        // that the case left the table alone.
        sql("INSERT INTO XLOG VALUES (1)");
        const QString file = out() + "/n.xml";
        // Escaping lets the quote pass through the XML attribute, so the importer receives the
        // name exactly as written in the table above.
        QString column = QString(c.column).toHtmlEscaped();
        dataFile(file, QString(c.table).toHtmlEscaped(), "ID", {col(column, "9", "integer")});
        importXml(file, {}, c.table);
        // A failing record asks whether to go on. The answer No ends the import, which is why
        // run() returns false.
        m_messages.Answer(IDNO);
        auto d = importer();
        EXPECT_FALSE(run(*d)) << c.table;
        EXPECT_TRUE(lines().contains(QString("L2 --- ") + c.error)) << lines().join('\n').toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM XLOG"), 1) << c.table;
        EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY"), 0);
        sql("DELETE FROM XLOG");
    }
}

// A file that does not parse as a whole, or that declares a document type, must leave the table
// empty, even when good records precede the fault.
TEST_F(DriverImport, AFaultyOrDeclaringDataFileImportsNothing) {
    // The external entity below points to this file, so its text would show up in the table or the
    // log if the entity were resolved.
    writeFile(home() + "/segreto.txt", "segreto");
    const QString record = "<record number=\"1\"><column name=\"ID\" type=\"integer\" isnull=\"no\">1</column>"
                           "<column name=\"NOTE\" type=\"string\" isnull=\"no\">%1</column></record>";
    const QString table = "<table name=\"XCOPY\" primarykey=\"ID\">" + record + "</table>";
    // In the third file the entities multiply: a has 10 characters, b holds ten of a, which makes
    // 100, and c holds ten of b, which makes 1000. The last file uses an entity that nothing
    // declares.
    const QStringList files{
        // malformed: the second record's element never closes, after a good first one
        "<exchangedata>" + table.arg("a") + "<table name=\"XCOPY\" primarykey=\"ID\"><record>" + "</exchangedata>",
        "<!DOCTYPE exchangedata [<!ENTITY s SYSTEM \"file://" + home() + "/segreto.txt\">]><exchangedata>" +
            table.arg("&s;") + "</exchangedata>",
        "<!DOCTYPE exchangedata [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><exchangedata>" +
            table.arg("&c;") + "</exchangedata>",
        "<exchangedata>" + table.arg("&nessuna;") + "</exchangedata>",
    };
    for (const QString& text : files) {
        writeFile(out() + "/bad.xml", ("<?xml version=\"1.0\"?>\n" + text).toUtf8());
        importXml(out() + "/bad.xml");
        auto d = importer();
        EXPECT_FALSE(run(*d)) << text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY"), 0) << text.toStdString();
        // A faulty file is refused outright. The question about going on belongs to single
        // records, so none is expected here.
        EXPECT_EQ(m_messages.Count(), 0);
        EXPECT_FALSE(lines().join('\n').contains("segreto"));
    }
}

// Checks which tables a data file may write. The name must be among those of the step, and a table
// of the program or the database is refused even then. The check covers the whole file before its
// first record is stored.
TEST_F(DriverImport, AFileWritesOnlyTheTablesItsStepNamesAndNeverTheProgramsOwn) {
    sql("CREATE TABLE XLOG (N INTEGER)");
    // an updatable view over the settings
    sql("CREATE VIEW XVISTA (CHIAVE, VALORE) AS SELECT CHIAVE, VALORE FROM CONFIGURAZIONE");
    sql("INSERT INTO ESPORTAZIONE_PARAMETRO (ID_ESPORTAZIONE, ID_PARAMETRO, VALORE) VALUES (5, 7, "
        "'https://buono.example')");
    // Snapshots taken before any import; after each case the state is compared with them, so a
    // write would show even if the run reported a refusal.
    const QStringList settings = stored();
    const long configuration = count("SELECT COUNT(*) FROM CONFIGURAZIONE");
    const QString server = col("ID_ESPORTAZIONE", "5", "integer") + col("ID_PARAMETRO", "7", "integer") +
                           col("VALORE", "https://cattivo.example");
    const QString copy = col("ID", "1", "integer") + col("CODICE", "A");
    // The name is escaped so that an odd one stays a single attribute value; key and record text
    // are inserted as they stand.
    auto table = [](const QString& name, const QString& key, const QString& record) {
        return QString("<table name=\"%1\" primarykey=\"%2\"><record number=\"1\">%3</record></table>")
            .arg(name.toHtmlEscaped(), key, record);
    };
    const QString file = out() + "/p.xml";
    const QString refused = "L2 - ERRORE: il file di dati " + file +
                            " contiene la tabella %1, che %2: il file non "
                            "viene importato.";
    // Each case gives the step's table names, the tables of the file, whether the import succeeds
    // and the one error line expected. A program or system table is reported as such even when the
    // step does not name it, so that check comes before the one against the step's list. The view
    // is refused for the table beneath it.
    const struct {
        QString step;
        QString tables;
        bool imported;
        QString line;
    } cases[] = {
        {"XCOPY", table("XCOPY", "ID", copy), true, {}},
        {"XART, xcopy", table("xcopy", "ID", copy), true, {}},
        {"XCOPY", table("ESPORTAZIONE_PARAMETRO", "ID_ESPORTAZIONE ID_PARAMETRO", server), false,
         refused.arg("ESPORTAZIONE_PARAMETRO", "è una tabella del programma")},
        // named by the step too
        {"ESPORTAZIONE_PARAMETRO", table("ESPORTAZIONE_PARAMETRO", "ID_ESPORTAZIONE ID_PARAMETRO", server),
         false, refused.arg("ESPORTAZIONE_PARAMETRO", "è una tabella del programma")},
        {"XCOPY", table("XART", "ID", copy), false,
         refused.arg("XART", "non è tra quelle del passo (XCOPY)")},
        {"XCOPY", table("RDB$DATABASE", "RDB$RELATION_ID", col("RDB$RELATION_ID", "99", "integer")), false,
         refused.arg("RDB$DATABASE", "è una tabella di sistema del database")},
        {"XCOPY", table("XCOPY; DELETE FROM XLOG", "ID", copy), false,
         refused.arg("XCOPY; DELETE FROM XLOG", "non è tra quelle del passo (XCOPY)")},
        {"XVISTA", table("XVISTA", "CHIAVE", col("CHIAVE", "nuova") + col("VALORE", "x")), false,
         refused.arg("XVISTA", "scrive la tabella del programma CONFIGURAZIONE")},
        // a refused table after an allowed one: nothing of the file is stored
        {"XCOPY",
         table("XCOPY", "ID", copy) + table("ESPORTAZIONE_PARAMETRO", "ID_ESPORTAZIONE ID_PARAMETRO", server),
         false, refused.arg("ESPORTAZIONE_PARAMETRO", "è una tabella del programma")},
    };
    for (const auto& c : cases) {
        // XCOPY is emptied for each case, so a count of 1 can only come from the file at hand.
        sql("DELETE FROM XCOPY");
        sql("INSERT INTO XLOG VALUES (1)");
        writeFile(file, ("<?xml version=\"1.0\"?><exchangedata>" + c.tables + "</exchangedata>").toUtf8());
        importXml(file, {}, c.step);
        auto d = importer();
        const std::string name = c.tables.toStdString();
        EXPECT_EQ(run(*d), c.imported) << name << '\n' << lines().join('\n').toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY"), c.imported ? 1 : 0) << name;
        if (!c.imported) {
            EXPECT_EQ(lines().filter("L2").join('\n'), c.line) << name;
            // Not one record line is logged for a refused file, which shows that the refusal
            // precedes the transfer and not just the commit of it.
            EXPECT_TRUE(linesWith("Trasferimento record").isEmpty()) << name;
        }
        EXPECT_EQ(stored(), settings) << name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM XLOG"), 1) << name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM CONFIGURAZIONE"), configuration) << name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM XART"), 3) << name;
        EXPECT_EQ(m_messages.Count(), 0) << name;
        sql("DELETE FROM XLOG");
    }

    // A text or CSV file into a program's table, even by its step's own name.
    writeFile(out() + "/u.csv", "99;intruso\r\n");
    const long users = count("SELECT COUNT(*) FROM CC_USER");
    // A CSV file has no table name of its own, so the step's name alone decides here, and the
    // refusal has its own wording.
    driver(
        QString(
            "<table action=\"import\" format=\"csv\" name=\"CC_USER\" primarykey=\"ID\" filename=\"%1\">"
            "<fields separator=\";\"><field name=\"ID\" start=\"0\"/><field name=\"USERNAME\" start=\"1\"/>"
            "</fields></table>")
            .arg(out() + "/u.csv"));
    auto csv = importer();
    EXPECT_FALSE(run(*csv));
    EXPECT_EQ(
        lines().filter("L2").join('\n'),
        "L2 - ERRORE: la tabella CC_USER è una tabella del programma, che non si importa mai: il file " +
            out() + "/u.csv non viene importato.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CC_USER"), users);
}

// Statements that come with a data file may use the run's date, but other parameters stay as the
// literal text of their names.
TEST_F(DriverImport, AReceivedStatementGetsNoParameterOfTheRun) {
    sql("CREATE TABLE XLOG (T VARCHAR(100))");
    const QString file = out() + "/e.xml";
    // The three statements try a name between two @ signs, a name with only a leading @, and the
    // year. The second selects from RDB$DATABASE, a table of one row, so it inserts exactly one.
    writeFile(file, "<?xml version=\"1.0\"?><exchangedata>"
                    "<execute>INSERT INTO XLOG VALUES ('@segreta@')</execute>"
                    "<execute>INSERT INTO XLOG SELECT '@httppassword' FROM RDB$DATABASE</execute>"
                    "<execute>INSERT INTO XLOG VALUES ('anno @year')</execute>"
                    "</exchangedata>");
    importXml(file, " allowexecute=\"yes\"");
    auto d = importer();
    // Both values contain "Pw@", so a single search of the log below covers the two of them.
    d->SetFilterParam("segreta", "Segreta.Pw@9");
    d->SetFilterParam("httppassword", "Http.Pw@7");
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    // the run's date is all a received statement gets
    EXPECT_EQ(rows("SELECT T FROM XLOG ORDER BY T"),
              (QStringList{"@httppassword", "@segreta@", "anno " + d->GetFilterParam("year")}));
    EXPECT_FALSE(lines().join('\n').contains("Pw@"));
}

// Takes the limits one by one: length of a value, size of the file, length of a CSV line, and last
// the width of the column. The first three refuse the whole file, the last refuses only one
// record.
TEST_F(DriverImport, ADataFileStaysWithinTheLimitsOfTheConfiguration) {
    // Returns the number after the key in /proc/self/status, which Linux gives in kB. A missing
    // key fails the test and yields 0.
    auto statusKb = [](const char* key) {
        QFile status("/proc/self/status");
        EXPECT_TRUE(status.open(QIODevice::ReadOnly));
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
        ADD_FAILURE() << key;
        return 0L;
    };
    const QString file = out() + "/g.xml";
    const QString good = col("ID", "1", "integer") + col("CODICE", "A");

    // A text node of 16 MB with a limit of 1,000 characters: refused before the parse, read
    // from the disk in pieces (the run's memory grows by less than the file's size).
    dataFile(file, "XCOPY", "ID",
             {good, col("ID", "2", "integer") + col("NOTE", QString(16 * 1024 * 1024, 'x'))});
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxValueChars", "1000"));
    importXml(file);
    auto big = importer();
    {
        QFile peak("/proc/self/clear_refs");
        ASSERT_TRUE(peak.open(QIODevice::WriteOnly));
        ASSERT_EQ(peak.write("5"), 1);
    }
    const long before = statusKb("VmRSS:");
    EXPECT_FALSE(run(*big));
    // VmHWM is the highest use since the reset. The file is over 16 MB, so growth below 12 MB
    // rules out that it was held in memory as a whole.
    EXPECT_LT(statusKb("VmHWM:") - before, 12 * 1024);
    EXPECT_EQ(
        lines().filter("L2").join('\n'),
        "L2 - ERRORE: il file di dati " + file +
            " ha un valore (o un elemento) più lungo di 1000 caratteri, il "
            "limite dell'impostazione ExchangeMaxValueChars della configurazione: non viene importato.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY"), 0);

    // A file over the size limit.
    QStringList records;
    // Many short records, so that the total size passes 1 MB while each value stays far below the
    // 1000 characters still in force.
    for (int i = 1; i <= 20000; ++i)
        records << col("ID", QString::number(i), "integer") + col("CODICE", "C");
    dataFile(file, "XCOPY", "ID", records);
    // Guards the test itself: were the file smaller, the refusal below would not be tested.
    ASSERT_GT(QFileInfo(file).size(), 1024 * 1024);
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxDataFileMB", "1"));
    auto large = importer();
    EXPECT_FALSE(run(*large));
    EXPECT_EQ(lines().filter("L2").join('\n'),
              "L2 - ERRORE: il file di dati " + file +
                  " supera 1 MB, il limite dell'impostazione "
                  "ExchangeMaxDataFileMB della configurazione: non viene importato.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY"), 0);

    // A line of a CSV file longer than the limit, after good ones: nothing stored.
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxDataFileMB", ""));
    writeFile(out() + "/g.csv", "1;A\r\n2;B\r\n3;" + QByteArray(5000, 'z') + "\r\n");
    driver(
        QString("<table action=\"import\" format=\"csv\" name=\"XCOPY\" primarykey=\"ID\" filename=\"%1\">"
                "<fields separator=\";\"><field name=\"ID\" start=\"0\"/><field name=\"CODICE\" start=\"1\"/>"
                "</fields></table>")
            .arg(out() + "/g.csv"));
    auto line = importer();
    EXPECT_FALSE(run(*line));
    EXPECT_EQ(lines().filter("L2").join('\n'),
              "L2 - ERRORE: il file di dati " + out() +
                  "/g.csv ha una riga più lunga di 1000 caratteri, il limite "
                  "dell'impostazione ExchangeMaxValueChars della configurazione: non viene importato.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY"), 0);

    // Within the limits, a value longer than its column refuses its record only (nothing
    // more of it is kept than the column takes).
    importXml(file);
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxDataFileMB", ""));
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxValueChars", ""));
    dataFile(file, "XCOPY", "ID",
             {good, col("ID", "2", "integer") + col("NOTE", QString(500, 'y')), col("ID", "3", "integer")});
    // With the answer Yes the import passes over record 2, whose 500 characters do not fit the 100
    // of NOTE, and goes on to record 3.
    m_messages.Answer(IDYES);
    auto column = importer();
    ASSERT_TRUE(run(*column)) << lines().join('\n').toStdString();
    EXPECT_EQ(rows("SELECT ID, CODICE FROM XCOPY ORDER BY ID"), (QStringList{"1|A", "3|NULL"}));
    EXPECT_TRUE(lines().contains("L2 --- Il valore della colonna NOTE supera la lunghezza della colonna (100 "
                                 "caratteri)."))
        << lines().join('\n').toStdString();
    // The earlier parts of this test refused whole files without asking, so this one question is
    // the first of the test.
    EXPECT_EQ(m_messages.Count(), 1);
}

// The same file is run with both answers. Yes skips the refused record and lets run() succeed; No
// ends the import and makes it fail.
TEST_F(DriverImport, ARefusedRecordAsksWhetherToGoOn) {
    const QString file = out() + "/v.xml";
    // Record 2 fails on its code of 30 characters, as the column takes 20. It alone has a price,
    // so the later rows show whether any of its values slip into the next record.
    dataFile(file, "XCOPY", "ID",
             {col("ID", "1", "integer") + col("CODICE", "A"),
              col("ID", "2", "integer") + col("CODICE", QString(30, 'x')) + col("PREZZO", "12.5", "number"),
              col("ID", "3", "integer") + col("CODICE", "C")});
    importXml(file);
    m_messages.Answer(IDYES);
    auto yes = importer();
    ASSERT_TRUE(run(*yes)) << lines().join('\n').toStdString();
    // PREZZO is NULL in record 3: the 12.5 of the refused record before it was not carried over.
    EXPECT_EQ(rows("SELECT ID, CODICE, PREZZO FROM XCOPY ORDER BY ID"), (QStringList{"1|A|NULL", "3|C|NULL"}));
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("Continuare con i dati successivi?"));
    EXPECT_TRUE(lines().contains("L2 -- Trasferimento record n° 2 [(ID = 2)]  (inserimento) (errore)"))
        << lines().join('\n').toStdString();
    EXPECT_TRUE(lines().contains("L2 --- Errore durante il trasferimento dati:"));
    EXPECT_FALSE(linesWith("Chiave primaria ='ID'").isEmpty());

    sql("DELETE FROM XCOPY");
    // Removes the question and answer of the first run, so that the second gets No.
    m_messages.Clear();
    m_messages.Answer(IDNO);
    auto no = importer();
    EXPECT_FALSE(run(*no));
    // the records before the failure stay; the failed one left nothing
    EXPECT_EQ(rows("SELECT ID, CODICE FROM XCOPY ORDER BY ID"), QStringList{"1|A"});
    EXPECT_FALSE(lines().contains("L0 -- Trasferiti 3 records"));
}

// A statement in the data file runs only if the step has allowexecute="yes". Without it the
// statement is skipped with an error line, while the records are still imported and run()
// succeeds.
TEST_F(DriverImport, ExecuteRunsOnlyWhereTheDriverAllowsIt) {
    sql("CREATE TABLE XLOG (N INTEGER)");
    const QString file = out() + "/e.xml";
    // the statement sees no row of the table after it
    dataFile(file, "XCOPY", "ID", {col("ID", "1", "integer")},
             "<execute>INSERT INTO XLOG SELECT COUNT(*) + 10 FROM XCOPY</execute>");
    importXml(file, " allowexecute=\"yes\"");
    auto allowed = importer();
    ASSERT_TRUE(run(*allowed)) << lines().join('\n').toStdString();
    EXPECT_EQ(rows("SELECT N FROM XLOG"), QStringList{"10"});
    EXPECT_TRUE(lines().contains("L0 - Avvio esecuzione locale query INSERT INTO XLOG SELECT COUNT(*) + 10 FROM XCOPY"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY"), 1);

    sql("DELETE FROM XCOPY");
    importXml(file);
    auto refused = importer();
    ASSERT_TRUE(run(*refused));
    // Still a single row. Had the statement run again, a second 10 would stand beside the first,
    // since XCOPY was emptied before.
    EXPECT_EQ(rows("SELECT N FROM XLOG"), QStringList{"10"});
    EXPECT_EQ(linesWith("L2 - Istruzione del file di dati non eseguita").size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY"), 1);
}

// Follows the two plain formats from bytes on disk to rows: fixed positions for text, separators
// and quotes for CSV.
TEST_F(DriverImport, TextAndCsvFiles) {
    // positions from 0; an empty line counts; Windows-1252 text
    writeFile(out() + "/a.txt", CCp1252::Encode("0001Caffè     \r\n\r\n0002Tè        \r\n"));
    // Stripping the left zeros turns "0001" into "1", and the blanks to the right of the code go
    // as well. DATA has a constant and no start, so its value does not come from the line.
    driver(QString("<table action=\"import\" format=\"txt\" name=\"XCOPY\" primarykey=\"ID\" filename=\"%1\">"
                   "<fields><field name=\"ID\" start=\"0\" length=\"4\" padding=\"left\" strpadding=\"0\"/>"
                   "<field name=\"CODICE\" start=\"4\" length=\"10\" padding=\"right\"/>"
                   "<field name=\"DATA\" constvalue=\"2013-03-15\"/></fields></table>")
               .arg(out() + "/a.txt"));
    auto txt = importer();
    ASSERT_TRUE(run(*txt)) << lines().join('\n').toStdString();
    EXPECT_EQ(rows("SELECT ID, CODICE, DATA FROM XCOPY ORDER BY ID"),
              (QStringList{"1|Caffè|2013-03-15", "2|Tè|2013-03-15"}));
    // a field of a text file has no type: its key is written as a text
    EXPECT_TRUE(lines().contains("L0 -- Trasferimento record n° 3 [(ID = '2')]  (inserimento)"))
        << lines().join('\n').toStdString();

    sql("DELETE FROM XCOPY");
    // an empty field keeps its place; a quoted field holds the separator
    writeFile(out() + "/a.csv", CCp1252::Encode("7;;\"x;y\";15/03/2013\r\n8;B;\"a\"\"b\";16/03/2013\r\n"));
    driver(QString("<table action=\"import\" format=\"csv\" name=\"XCOPY\" primarykey=\"ID\" filename=\"%1\">"
                   "<fields separator=\";\"><field name=\"ID\" start=\"0\"/><field name=\"CODICE\" start=\"1\"/>"
                   "<field name=\"DESCRIZIONE\" start=\"2\"/>"
                   "<field name=\"DATA\" start=\"3\" type=\"date\" format=\"%d/%m/%Y\"/></fields></table>")
               .arg(out() + "/a.csv"));
    auto csv = importer();
    ASSERT_TRUE(run(*csv)) << lines().join('\n').toStdString();
    EXPECT_EQ(rows("SELECT ID, CODICE, DESCRIZIONE, DATA FROM XCOPY ORDER BY ID"),
              (QStringList{"7||x;y|2013-03-15", "8|B|a\"b|2013-03-16"}));

    // a value the column refuses: the failure line and the question; No ends the import
    writeFile(out() + "/a.csv", "9;A\r\nnove;B\r\n10;C\r\n");
    m_messages.Answer(IDNO);
    auto refused = importer();
    EXPECT_FALSE(run(*refused));
    EXPECT_TRUE(lines().contains("L2 --- Errore durante il trasferimento dati: ")) << lines().join('\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM XCOPY WHERE ID IN (9, 10)"), 1);
}

// A reader that treats each piece by itself would see a CR and an LF as two line ends, or take the
// first of two quotes as the end of the field. The lengths here place the cut exactly at those
// points.
TEST_F(DriverImport, ACsvFileIsReadFromTheDiskInPiecesWhoseEndsFallAnywhere) {
    // The file is read 64 KB at a time: a piece ends between the CR and the LF of a line end,
    // or between the two quotes of a doubled one. The third column is not imported.
    const int piece = 64 * 1024;
    const struct {
        QByteArray text;
        QStringList rows;
    } cases[] = {
        {"1;A;" + QByteArray(piece - 5, 'p') + "\r\n2;B\r\n", {"1|A", "2|B"}},
        {"0;P;" + QByteArray(piece - 11, 'p') + "\r\n1;\"a\"\"b\"\r\n", {"0|P", "1|a\"b"}},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM XCOPY");
        writeFile(out() + "/pezzi.csv", c.text);
        driver(
            QString(
                "<table action=\"import\" format=\"csv\" name=\"XCOPY\" primarykey=\"ID\" filename=\"%1\">"
                "<fields separator=\";\"><field name=\"ID\" start=\"0\"/><field name=\"CODICE\" start=\"1\"/>"
                "</fields></table>")
                .arg(out() + "/pezzi.csv"));
        auto d = importer();
        ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
        EXPECT_EQ(rows("SELECT ID, CODICE FROM XCOPY ORDER BY ID"), c.rows);
        // A CR and LF counted twice would add an empty record, so the number of record lines is
        // checked as well as the rows.
        EXPECT_EQ(linesWith("Trasferimento record").size(), 2) << lines().join('\n').toStdString();
    }
}

// A stop takes effect between records: the one in progress is completed, those stored stay, and
// run() returns false without the closing count in the log.
TEST_F(DriverImport, AStoppedImportKeepsTheRecordsItStored) {
    const QString file = out() + "/s.xml";
    QStringList records;
    for (int i = 1; i <= 5; ++i)
        records << col("ID", QString::number(i), "integer") + col("CODICE", "C" + QString::number(i));
    dataFile(file, "XCOPY", "ID", records);
    importXml(file);
    auto d = importer();
    // The handler gets the fixture's log and the driver, and asks for the stop when the line of
    // record 2 comes by. It is set in place of the usual handler and has to live through the run.
    StopAtLine stopping(&m_log, d.get(), "-- Trasferimento record n° 2");
    d->SetLogHandler(&stopping);
    EXPECT_FALSE(run(*d));
    // Record 2 is present although the stop came with its own log line; records 3 to 5 were not
    // begun.
    EXPECT_EQ(rows("SELECT ID, CODICE FROM XCOPY ORDER BY ID"), (QStringList{"1|C1", "2|C2"}));
    EXPECT_FALSE(lines().contains("L0 -- Trasferiti 5 records"));
}

} // namespace
