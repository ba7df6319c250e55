// The export steps of a driver: values through their field definitions, the statements, the
// XML, CSV and text data files, master rows with their details, "execute", parameters bound
// as values, and a stopped export.
#include "DriverFixture.h"
#include "dblib/CODBCRecordset.h"
#include "exchange/driver/CExchangeDataWriter.h"
#include "platform/CCp1252.h"
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>

namespace {

using CField = CDorvoExchangeXML::CField;

// Nothing is added to DriverFixture. Each test starts from SetUp's XART with rows ID 1 to 3, and
// the file contents expected below depend on exactly those values, so a changed fixture row
// changes many tests.
class DriverExport : public DriverFixture {};

TEST_F(DriverExport, ValuesFollowTheirFieldDefinitions) {
    CODBCRecordset rs(&db());
    // RDB$DATABASE is Firebird's one-row system table, so this yields a single record. The casts
    // pin each column's type, because the formatter chooses what it accepts from the type: 42 and
    // 3.5 must arrive as an integer and a double.
    rs.Open("SELECT CAST(42 AS INTEGER) AS I42, CAST(1234567 AS INTEGER) AS I7, CAST(0 AS INTEGER) AS I0, "
            "CAST(3.5 AS DOUBLE PRECISION) AS D35, CAST(0 AS DOUBLE PRECISION) AS D0, "
            "CAST(NULL AS VARCHAR(10)) AS SNULL, CAST('' AS VARCHAR(10)) AS SEMPTY, "
            "CAST('Abc' AS VARCHAR(10)) AS SABC, CAST('2026-03-04' AS DATE) AS DT, "
            "CAST('2026-03-04 05:06:07' AS TIMESTAMP) AS TS FROM RDB$DATABASE",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // A fatal check, since without a current record none of the cases below would have a value to
    // format.
    ASSERT_FALSE(rs.IsEOF());
    // Length is both a minimum and a maximum: with length 5 and left padding by "0", 42 becomes
    // "00042" while 1234567 is cut to "12345". PaddingNone leaves 42 as it is in spite of the
    // length. Prefix and suffix are added after the cut, so "Abc" at length 2 gives "<Ab>".
    const struct {
        const char* column;
        // Changes only the settings a case is about; the others keep CField's defaults, so an
        // empty lambda shows the plain form of the value.
        std::function<void(CField&)> define;
        const char* expected;
    } cases[] = {
        {"I42", [](CField&) {}, "42"},
        {"I42", [](CField& f) { f.Length = 5, f.Padding = CField::PaddingLeft, f.StrPadding = "0"; }, "00042"},
        {"I42", [](CField& f) { f.Length = 5, f.Padding = CField::PaddingRight; }, "42   "},
        {"I42", [](CField& f) { f.Length = 5, f.Padding = CField::PaddingNone, f.StrPadding = "0"; }, "42"},
        {"I7", [](CField& f) { f.Length = 5, f.Padding = CField::PaddingLeft, f.StrPadding = "0"; }, "12345"},
        {"I42", [](CField& f) { f.Format = "%06d"; }, "000042"},
        {"I42", [](CField& f) { f.Format = "[%-4ld]%%"; }, "[42  ]%"},
        {"I0", [](CField& f) { f.OnlyIfNotZero = true, f.Format = "%d"; }, ""},
        {"D0", [](CField& f) { f.OnlyIfNotZero = true; }, ""},
        {"D35", [](CField& f) { f.Format = "%.2f", f.DecimalPoint = ","; }, "3,50"},
        {"D35", [](CField& f) { f.Format = "%08.3f"; }, "0003.500"},
        {"SEMPTY", [](CField& f) { f.OnlyIfNotEmpty = true, f.ConstValue = "K"; }, ""},
        {"SABC", [](CField& f) { f.OnlyIfNotEmpty = true, f.ConstValue = "K"; }, "K"},
        {"SABC", [](CField& f) { f.Ignore = true; }, ""},
        {"SABC", [](CField& f) { f.Upper = true; }, "ABC"},
        {"SABC", [](CField& f) { f.Lower = true; }, "abc"},
        {"SABC", [](CField& f) { f.Upper = true, f.Lower = true; }, "abc"},
        // NULL: blanks as wide as the field, or padded when "nullpadding"
        {"SNULL", [](CField& f) { f.Length = 3; }, "   "},
        {"SNULL", [](CField& f) { f.Length = 3, f.NullPadding = true, f.Padding = CField::PaddingLeft,
                                  f.StrPadding = "*"; }, "***"},
        {"SNULL", [](CField&) {}, ""},
        {"DT", [](CField& f) { f.Format = "%d%m%Y"; }, "04032026"},
        {"TS", [](CField& f) { f.Format = "%Y-%m-%d %H:%M:%S"; }, "2026-03-04 05:06:07"},
        {"TS", [](CField& f) { f.Format = "%H%M"; }, "0506"},
        {"SABC", [](CField& f) { f.PreStr = "<", f.PostStr2 = ">", f.Length = 2; }, "<Ab>"},
    };
    // Each case builds its own CField, so no setting leaks from one case into the next.
    for (const auto& c : cases) {
        CField f;
        f.Name = c.column;
        c.define(f);
        EXPECT_EQ(CDorvoExchangeXML::FormatExportValue(rs.Field(c.column), f), QString::fromUtf8(c.expected))
            << c.column << " " << c.expected;
    }
    // A format the value cannot take names the field; nothing reaches the C formatter.
    for (const char* format : {"%s", "%d %d", "%f", "%*d", "%n", "%d%s", "nessuna", "%1000d"}) {
        // I42 is an integer. These formats ask for text or a floating value, hold two conversions
        // or none, take the width from a further argument, write through a pointer, or ask for a
        // width of 1000. One value is passed, so a format is accepted only with a single numeric
        // conversion of the column's type; "%%" and literal text, as in "[%-4ld]%%" above, do not
        // count against it.
        CField f;
        f.Name = "I42";
        f.Format = format;
        EXPECT_THROW(CDorvoExchangeXML::FormatExportValue(rs.Field("I42"), f), CDorvoExchangeXML::CFormatError)
            << format;
    }
    // The opposite mismatch: an integer conversion for a floating column is refused too, rather
    // than the value being converted.
    CField f;
    f.Name = "D35";
    f.Format = "%d";
    EXPECT_THROW(CDorvoExchangeXML::FormatExportValue(rs.Field("D35"), f), CDorvoExchangeXML::CFormatError);
    rs.Close();
}

TEST_F(DriverExport, TemplatesTakeTheQueryParametersValues) {
    CDorvoExchangeXML::CSqlParamMap params;
    // The map key repeats the first member, and the fourth is the value that ends up in the text.
    params.insert("a", {"a", "", "", "UNO"});
    params.insert("b", {"b", "", "", "DUE"});
    EXPECT_EQ(CDorvoExchangeXML::ResolveParamReferences("@a-@b", params), "UNO-DUE");
    // An unknown name becomes empty text instead of staying visible or failing. A name ends at the
    // first character that cannot belong to it, so "@a@a" is two references and "]" survives after
    // "@manca".
    EXPECT_EQ(CDorvoExchangeXML::ResolveParamReferences("[@manca]@a@a", params), "[]UNOUNO");
}

TEST_F(DriverExport, TheStatementOfATable) {
    // An empty condition or order leaves out its keyword as well. A condition that already begins
    // with "WHERE" does not get a second one, while the order is passed without its keyword and
    // gains "ORDER BY".
    const struct {
        const char* where;
        const char* orderby;
        const char* expected;
    } cases[] = {
        {"", "", "SELECT ID, CODICE FROM XART"},
        {"ID > 1", "", "SELECT ID, CODICE FROM XART WHERE ID > 1"},
        {"WHERE ID > 1", "ID", "SELECT ID, CODICE FROM XART WHERE ID > 1 ORDER BY ID"},
        {"where ID > 1", "", "SELECT ID, CODICE FROM XART WHERE where ID > 1"},
        {"", "CODICE DESC", "SELECT ID, CODICE FROM XART ORDER BY CODICE DESC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDorvoExchangeXML::ConstructSQLQuery("XART", "ID, CODICE", c.where, c.orderby), c.expected)
            << c.where;
}

// What the XML library's serializer writes for a document of one table.
QByteArray serialized(const QString& name, const QString& key, const QList<QList<QStringList>>& records,
                      const QString& execute = {}) {
    using namespace xercesc;
    // Xerces must be initialised before any other call into it, and this helper may run before a
    // driver has done so.
    CDorvoImport::Xerces_StartPlatform();
    // QString and XMLCh both use 16-bit units and utf16() is null-terminated, so the cast needs no
    // conversion. The pointer lives only as long as the string: passing a temporary such as
    // QString::number() works because the DOM copies the text before the full expression ends.
    auto x = [](const QString& s) { return reinterpret_cast<const XMLCh*>(s.utf16()); };
    // Asking for the "LS" feature selects an implementation with load and save support, which the
    // casts to DOMImplementationLS further down rely on.
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(u"LS");
    DOMDocument* doc = impl->createDocument(nullptr, u"exchangedata", nullptr);
    // Null, not empty, is the switch: the default argument is a null string and gives a table
    // document, while any statement passed in gives an execute document.
    if (!execute.isNull()) {
        DOMElement* e = doc->createElement(u"execute");
        e->appendChild(doc->createTextNode(x(execute)));
        doc->getDocumentElement()->appendChild(e);
    } else {
        DOMElement* t = doc->createElement(u"table");
        t->setAttribute(u"name", x(name));
        t->setAttribute(u"primarykey", x(key));
        doc->getDocumentElement()->appendChild(t);
        // Record numbers start at 1, as they do in written(); both helpers must count alike or the
        // byte comparison fails.
        int number = 0;
        for (const QList<QStringList>& record : records) {
            DOMElement* r = doc->createElement(u"record");
            r->setAttribute(u"number", x(QString::number(++number)));
            t->appendChild(r);
            // A column is four strings in a fixed order: name, type, "yes" or "no" for null, and
            // text. The order of the setAttribute calls does not show in the output, where isnull
            // comes before name and type.
            for (const QStringList& column : record) {
                DOMElement* c = doc->createElement(u"column");
                c->setAttribute(u"name", x(column[0]));
                c->setAttribute(u"type", x(column[1]));
                c->setAttribute(u"isnull", x(column[2]));
                // The text node is added even for empty text. It still counts as a child, so the
                // column is written with a start and an end tag, whereas a table without records
                // closes itself with "/>".
                c->appendChild(doc->createTextNode(x(column[3])));
                r->appendChild(c);
            }
        }
    }
    DOMLSSerializer* writer = static_cast<DOMImplementationLS*>(impl)->createLSSerializer();
    DOMConfiguration* config = writer->getDomConfig();
    // setParameter throws for a feature the serializer does not support, so each one is asked
    // about first and skipped if unavailable.
    for (const XMLCh* p : {XMLUni::fgDOMWRTSplitCdataSections, XMLUni::fgDOMWRTDiscardDefaultContent,
                           XMLUni::fgDOMWRTCanonicalForm, XMLUni::fgDOMWRTFormatPrettyPrint})
        if (config->canSetParameter(p, true))
            config->setParameter(p, true);
    // Fixed line ends keep the result the same on every platform; the writer under test uses CR
    // LF.
    writer->setNewLine(u"\r\n");
    MemBufFormatTarget target;
    DOMLSOutput* output = static_cast<DOMImplementationLS*>(impl)->createLSOutput();
    // Characters outside this encoding are written as numeric references, which is how the euro
    // sign becomes "&#x20AC;" in the expected files.
    output->setEncoding(u"iso8859-1");
    output->setByteStream(&target);
    writer->write(doc, output);
    // The buffer belongs to the target, a local object, so the bytes are copied here before the
    // function returns. The length is passed explicitly, because the raw buffer is not measured as
    // a string.
    QByteArray bytes(reinterpret_cast<const char*>(target.getRawBuffer()), qsizetype(target.getLen()));
    // DOM objects are given back with release(), not delete. The output goes while the target it
    // points to still exists.
    output->release();
    writer->release();
    doc->release();
    return bytes;
}

QByteArray written(const QString& path, const QString& name, const QString& key,
                   const QList<QList<QStringList>>& records, const QString& execute = {}) {
    {
        // The inner block ends the writer's life before the file is read back, so the bytes
        // compared are those left once the writer is finished. The calls follow the writer's
        // order: Begin, then either Execute or a table with its records, then Commit.
        CExchangeDataWriter writer(path);
        EXPECT_TRUE(writer.Begin());
        if (!execute.isNull()) {
            EXPECT_TRUE(writer.Execute(execute));
        } else {
            // Called even when there are no records, so that an empty table still appears in the
            // document.
            writer.BeginTable(name, key);
            int number = 0;
            for (const QList<QStringList>& record : records) {
                writer.BeginRecord(++number);
                for (const QStringList& c : record)
                    EXPECT_TRUE(writer.Column(c[0], c[1], c[2] == "yes", c[3]));
                writer.EndRecord();
            }
        }
        // Commit is what leaves the file in place. The test below abandons a writer after a
        // refused column, without this call, and finds no file.
        EXPECT_TRUE(writer.Commit());
    }
    return DriverFixture::read(path);
}

TEST_F(DriverExport, TheDataFileIsWhatTheXmlLibrarysSerializerWrites) {
    // One value covers the escaping cases: letters inside and outside Latin-1, markup characters,
    // quotes, CR LF, a tab, the "]]>" sequence, the control character U+0085, a character that
    // needs a surrogate pair, and a trailing space.
    const QString odd = QString::fromUtf8("ù € a&b<c>d\"e'f\r\ng\th]]> \u00ff\u0085 \U0001F600 ");
    // The second record has an empty NOTE that is not null beside a null VUOTA. Their text is the
    // same, so only the isnull attribute tells them apart.
    const QList<QList<QStringList>> records{
        {{"ID", "integer", "no", "1"}, {"NOTE", "string", "no", odd}, {"VUOTA", "string", "yes", ""}},
        {{"ID", "integer", "no", "2"}, {"NOTE", "string", "no", ""}, {"VUOTA", "string", "yes", ""}},
    };
    const QString path = out() + "/w.xml";
    // The table name carries quotes, markup, a tab and a newline because attribute values are
    // escaped by other rules than element text.
    EXPECT_EQ(written(path, "T\"<&>'\t\nx€", "ID", records), serialized("T\"<&>'\t\nx€", "ID", records));
    EXPECT_EQ(written(path, "VUOTA", "", {}), serialized("VUOTA", "", {}));
    EXPECT_EQ(written(path, "", "", {}, "UPDATE X SET A = 'ù€<'"), serialized("", "", {}, "UPDATE X SET A = 'ù€<'"));
    // A character no XML document can carry: no file.
    QFile::remove(path);
    {
        // Any file from the comparisons above was removed first, so the check after the block can
        // only concern this writer.
        CExchangeDataWriter writer(path);
        ASSERT_TRUE(writer.Begin());
        writer.BeginTable("T", "");
        writer.BeginRecord(1);
        EXPECT_FALSE(writer.Column("A", "string", false, QString(QChar(1))));
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DriverExport, AnXmlExportWritesTypesNullsAndDates) {
    // The lower-case table and key names come out in upper case, and "*" brings all eight columns
    // in table order. Columns without a field definition are exported too: CODICE appears as it is
    // and PESO 0.25 with fifteen decimals. Defining DATA without a format leaves it in the
    // year-month-day form.
    driver(R"(<cd directory="@out"/>
              <table action="export" format="xml" name="xart" columns="*" orderby="ID" primarykey="id"
                     filename="xart.xml"><fields><field name="PREZZO" format="%.2f" decimalpoint=","/>
                     <field name="DATA"/></fields></table>
              <table action="export" format="xml" name="XART" columns="ID" where="ID = 0" filename="vuota.xml"/>)");
    auto d = newDriver();
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    // The literal is UTF-8 in the source, so it is converted to single bytes before comparing. The
    // euro sign is already spelled as an ASCII reference here and does not depend on the code
    // page.
    const QByteArray expected = CCp1252::Encode(QString::fromUtf8(
        "<?xml version=\"1.0\" encoding=\"iso8859-1\" standalone=\"no\" ?>\r\n"
        "<exchangedata>\r\n\r\n"
        "  <table name=\"XART\" primarykey=\"ID\">\r\n"
        "    <record number=\"1\">\r\n"
        "      <column isnull=\"no\" name=\"ID\" type=\"integer\">1</column>\r\n"
        "      <column isnull=\"no\" name=\"CODICE\" type=\"string\">A1</column>\r\n"
        "      <column isnull=\"no\" name=\"DESCRIZIONE\" type=\"string\">Caffè più forte</column>\r\n"
        "      <column isnull=\"no\" name=\"PREZZO\" type=\"number\">3,50</column>\r\n"
        "      <column isnull=\"no\" name=\"PESO\" type=\"double\">0.250000000000000</column>\r\n"
        "      <column isnull=\"no\" name=\"DATA\" type=\"date\">2026-03-04</column>\r\n"
        "      <column isnull=\"no\" name=\"ISTANTE\" type=\"datetime\">2026-03-04 05:06:07</column>\r\n"
        "      <column isnull=\"yes\" name=\"NOTE\" type=\"string\"></column>\r\n"
        "    </record>\r\n"
        "    <record number=\"2\">\r\n"
        "      <column isnull=\"no\" name=\"ID\" type=\"integer\">2</column>\r\n"
        "      <column isnull=\"no\" name=\"CODICE\" type=\"string\">B;2</column>\r\n"
        "      <column isnull=\"no\" name=\"DESCRIZIONE\" type=\"string\">Tè &#x20AC;uro</column>\r\n"
        "      <column isnull=\"no\" name=\"PREZZO\" type=\"number\">0,00</column>\r\n"
        "      <column isnull=\"no\" name=\"PESO\" type=\"double\">0.000000000000000</column>\r\n"
        "      <column isnull=\"yes\" name=\"DATA\" type=\"date\"></column>\r\n"
        "      <column isnull=\"yes\" name=\"ISTANTE\" type=\"datetime\"></column>\r\n"
        "      <column isnull=\"no\" name=\"NOTE\" type=\"string\">a\"b</column>\r\n"
        "    </record>\r\n"
        "    <record number=\"3\">\r\n"
        "      <column isnull=\"no\" name=\"ID\" type=\"integer\">3</column>\r\n"
        "      <column isnull=\"no\" name=\"CODICE\" type=\"string\">C3</column>\r\n"
        "      <column isnull=\"no\" name=\"DESCRIZIONE\" type=\"string\">O'Brien</column>\r\n"
        "      <column isnull=\"no\" name=\"PREZZO\" type=\"number\">12,25</column>\r\n"
        "      <column isnull=\"no\" name=\"PESO\" type=\"double\">1.500000000000000</column>\r\n"
        "      <column isnull=\"no\" name=\"DATA\" type=\"date\">2026-12-31</column>\r\n"
        "      <column isnull=\"no\" name=\"ISTANTE\" type=\"datetime\">2026-12-31 23:59:59</column>\r\n"
        "      <column isnull=\"no\" name=\"NOTE\" type=\"string\">1; DELETE FROM XART</column>\r\n"
        "    </record>\r\n"
        "  </table>\r\n\r\n"
        "</exchangedata>\r\n"));
    EXPECT_EQ(read(out() + "/xart.xml"), expected);
    // No row matches, yet the file is still written, with the table element closed in place and an
    // empty primarykey attribute.
    EXPECT_EQ(read(out() + "/vuota.xml"), "<?xml version=\"1.0\" encoding=\"iso8859-1\" standalone=\"no\" ?>\r\n"
                                          "<exchangedata>\r\n\r\n"
                                          "  <table name=\"XART\" primarykey=\"\"/>\r\n\r\n"
                                          "</exchangedata>\r\n");
    // Files are listed in the order of the steps, the one without records included.
    EXPECT_EQ(d->GetDataFiles(), (QStringList{out() + "/xart.xml", out() + "/vuota.xml"}));
    EXPECT_TRUE(lines().contains("L0 -- Trasferimento record n° 3"));
    EXPECT_TRUE(lines().contains("L0 -- Trasferiti 3 records"));
}

TEST_F(DriverExport, CsvAndTextFiles) {
    // The first two steps share a.csv and the later txt step appends no rows to a.txt, so both
    // append paths are covered. Steps that name no separator write their columns with nothing
    // between them.
    driver(R"(<cd directory="@out"/>
              <table action="export" format="csv" name="XART" columns="ID, CODICE, NOTE" where="ID &lt; 3"
                     orderby="ID" filename="a.csv"><fields separator=";"/></table>
              <table action="export" format="csv" name="XART" columns="ID, DESCRIZIONE" where="ID = 3"
                     filename="a.csv" fileappend="yes"><fields separator=";"/></table>
              <table action="export" format="txt" name="XART" columns="ID, CODICE, PREZZO" orderby="ID"
                     filename="a.txt"><fields>
                <field name="ID" length="4" padding="left" strpadding="0"/>
                <field name="CODICE" length="3" padding="right"/>
                <field name="PREZZO" length="8" padding="left" format="%.2f" decimalpoint=","/></fields></table>
              <table action="export" format="csv" name="XART" columns="ID" where="ID = 0" filename="vuoto.csv"/>
              <table action="export" format="txt" name="XART" columns="ID" where="ID = 0" filename="a.txt"
                     fileappend="yes"/>
              <table action="export" format="csv" name="XART" columns="ID" orderby="ID" filename="senza.csv"
                     appendnewline="no"><fields separator="|"/></table>
              <table action="export" format="txt" name="XART" columns="ID, CODICE" where="ID = 1" filename="c.txt">
                <fields><field name="ID" length="4" padding="center" strpadding="0" type="text"/>
                        <field name="CODICE" length="3" padding="left" start="9"/></fields></table>)");
    auto d = newDriver();
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    // two steps, one file; values holding the separator or a quote are quoted
    EXPECT_EQ(read(out() + "/a.csv"), "1;A1;\r\n2;\"B;2\";\"a\"\"b\"\r\n3;O'Brien\r\n");
    // For row 1, ID padded to 4 gives "0001", CODICE to 3 gives "A1 " and "3,50" to 8 gives four
    // blanks before it, hence "0001A1     3,50". "B;2" stays unquoted, since quoting belongs to
    // CSV. The appending step that found no rows left these lines intact.
    EXPECT_EQ(read(out() + "/a.txt"), "0001A1     3,50\r\n0002B;2    0,00\r\n0003C3    12,25\r\n");
    // read() returns "<missing>" for a file it cannot open, so an empty result also proves that
    // the file was created.
    EXPECT_EQ(read(out() + "/vuoto.csv"), "");
    // With appendnewline="no" the rows run together. The "|" does not appear because it separates
    // columns, and each row has only one.
    EXPECT_EQ(read(out() + "/senza.csv"), "123");
    // "center" pads nothing; "type" and "start" change nothing in an export
    EXPECT_EQ(read(out() + "/c.txt"), "1 A1\r\n");
    // what the shop exports is its user's only
    for (const char* name : {"a.csv", "a.txt"})
        EXPECT_EQ(QFile::permissions(out() + "/" + name) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
            << name;
}

TEST_F(DriverExport, AFormatTheValueCannotTakeFailsTheStepNamingTheField) {
    // The second step is valid by itself; it is there to show that a failing step ends the run
    // before the next one starts.
    driver(R"(<table action="export" format="csv" name="XART" columns="ID" filename="@out/f.csv">
                <fields><field name="ID" format="%s"/></fields></table>
              <table action="export" format="csv" name="XART" columns="ID" filename="@out/g.csv"/>)");
    auto d = newDriver();
    EXPECT_FALSE(run(*d));
    const QString text = "- ERRORE: il formato \"%s\" del campo ID non è adatto al suo valore (una sola conversione "
                         "numerica del tipo della colonna).";
    // The recorder prefixes each line with its channel and level: "L2" is the log at level 2, "E2"
    // the error handler.
    EXPECT_TRUE(lines().contains("L2 " + text)) << lines().join('\n').toStdString();
    // also reported to the user
    EXPECT_TRUE(lines().last().startsWith("E2 ") && lines().last().endsWith(text)) << lines().last().toStdString();
    EXPECT_FALSE(QFile::exists(out() + "/g.csv"));
}

TEST_F(DriverExport, DefaultNamesCountTheExportSteps) {
    // Without a filename, a step gets a three-digit number, the table name and ".xml", whatever
    // its format. The checkparam between the steps takes no number.
    driver(R"(<cd directory="@out"/>
              <table action="export" format="csv" name="XART" columns="ID" where="ID = 1"/>
              <query action="export" format="xml" tablename="DUE"><sql>SELECT ID FROM XART WHERE ID = 2</sql></query>
              <checkparam/>
              <table action="export" format="json" name="XART" columns="ID"/>
              <execute>DELETE FROM XART</execute>)");
    auto d = newDriver();
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    // The json step keeps its number and its place in this list although it writes no file, so a
    // listed name does not prove that the file exists.
    EXPECT_EQ(d->GetDataFiles(), (QStringList{out() + "/001_XART.xml", out() + "/002_DUE.xml", out() + "/003_XART.xml",
                                              out() + "/004_EXECUTE.xml"}));
    // The content is CSV in spite of the ".xml" name: the format attribute decides what is
    // written, not the extension.
    EXPECT_EQ(read(out() + "/001_XART.xml"), "1\r\n");
    EXPECT_TRUE(read(out() + "/002_DUE.xml").contains("<table name=\"DUE\""));
    // an unknown format writes nothing
    EXPECT_FALSE(QFile::exists(out() + "/003_XART.xml"));
    EXPECT_EQ(d->GetElementCount(), 4);
}

TEST_F(DriverExport, MasterRowsDriveTheirDetails) {
    // Details refer to the current master row as @master.COLUMN, so their queries run again for
    // each master row. The sqlparams n and c are filled from field ID and then used inside prestr
    // and poststr: for ID 1, "[@n]" becomes "[001]" and "/@c" becomes "/1". The ID column itself
    // follows, which explains "/11" in the result.
    driver(R"(<cd directory="@out"/>
              <masterquery action="export" format="txt" tablename="M" filename="m.txt" exportmaster="yes">
                <master><sql>SELECT ID, CODICE FROM XART WHERE ID &lt;&gt; 2 ORDER BY ID</sql>
                  <fields><field name="ID" length="3" padding="left" strpadding="0" prestr="M"/></fields></master>
                <details><detail><sql>SELECT DESCRIZIONE, ID FROM XART WHERE CODICE = @master.CODICE</sql>
                  <fields><field name="DESCRIZIONE" prestr="[@n]" poststr="/@c"/></fields>
                  <sqlparams><sqlparam name="n" field="ID" format="%03d"/><sqlparam name="c" field="ID"/></sqlparams>
                </detail></details></masterquery>
              <masterquery action="export" format="csv" tablename="C" filename="c.csv">
                <master><sql>SELECT ID FROM XART ORDER BY ID</sql></master>
                <details><detail><sql>SELECT CODICE FROM XART WHERE ID = @master.ID</sql>
                  <fields separator=";"/></detail></details></masterquery>
              <masterquery action="export" format="xml" tablename="X" filename="x.xml">
                <master><sql>SELECT ID FROM XART WHERE ID &lt; 3 ORDER BY ID</sql></master>
                <details><detail><sql>SELECT ID FROM XART WHERE ID = @master.ID</sql></detail>
                         <detail><sql>SELECT CODICE FROM XART WHERE ID = @master.ID</sql></detail></details>
              </masterquery>)");
    auto d = newDriver();
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    // the master row, then its detail, then the master's line end
    EXPECT_EQ(read(out() + "/m.txt"),
              CCp1252::Encode(QString::fromUtf8(
                  "M001A1\r\n[001]Caffè più forte/11\r\n\r\nM003C3\r\n[003]O'Brien/33\r\n\r\n")));
    // Without exportmaster the master's values are left out, but its line end remains, giving an
    // empty line after each detail.
    EXPECT_EQ(read(out() + "/c.csv"), "A1\r\n\r\n\"B;2\"\r\n\r\nC3\r\n\r\n");
    // In XML each pair of master row and detail gets its own file, numbered from 1 in that order:
    // x_2_1 is the second row's first detail.
    for (const char* name : {"x_1_1.xml", "x_1_2.xml", "x_2_1.xml", "x_2_2.xml"})
        EXPECT_TRUE(QFile::exists(out() + "/" + name)) << name;
    EXPECT_TRUE(read(out() + "/x_2_2.xml").contains(">B;2</column>"));
    // The step's own name, x.xml, comes last, after the files of its details.
    EXPECT_EQ(d->GetDataFiles(),
              (QStringList{out() + "/m.txt", out() + "/c.csv", out() + "/x_1_1.xml", out() + "/x_1_2.xml",
                           out() + "/x_2_1.xml", out() + "/x_2_2.xml", out() + "/x.xml"}));
    // The master parameters keep the last row read. The third step stops at ID 2, so that value is
    // still set after the run.
    EXPECT_EQ(d->GetFilterParam("master.ID"), "2");
}

TEST_F(DriverExport, ParametersAreBoundNeverPastedAsSql) {
    // Counted before the insert, so the final comparison with before + 1 shows that none of the
    // DELETE texts passed below was executed.
    const long before = count("SELECT COUNT(*) FROM XART");
    // Row 4 holds a quote in CODICE and a complete statement in DESCRIZIONE, so both can be
    // matched as plain data.
    sql("INSERT INTO XART (ID, CODICE, DESCRIZIONE) VALUES (4, 'O''X', '1; DELETE FROM XART')");
    // References appear bare, inside quotes and inside a LIKE pattern, and all of them work as
    // values. The last step must stay last, because it is refused and ends the run.
    driver(R"(<cd directory="@out"/>
              <query action="export" format="csv" tablename="Q" filename="nome.csv">
                <sql>SELECT ID FROM XART WHERE DESCRIZIONE = @nome OR DESCRIZIONE = '@nome' ORDER BY ID</sql></query>
              <query action="export" format="csv" tablename="Q" filename="sql.csv">
                <sql>SELECT ID FROM XART WHERE DESCRIZIONE = @cattivo</sql></query>
              <table action="export" format="csv" name="XART" columns="ID" where="CODICE LIKE '@pref%'"
                     orderby="ID" filename="like.csv"/>
              <table action="export" format="csv" name="XART" columns="ID" where="@parametro" orderby="ID"
                     filename="parametro.csv"/>
              <query action="export" format="csv" tablename="Q" filename="oggi.csv">
                <sql>SELECT ID FROM XART WHERE DATA &lt; @exp_today AND ISTANTE &lt; @exp_now ORDER BY ID</sql></query>
              <masterquery action="export" format="csv" tablename="M" filename="master.csv">
                <master><sql>SELECT CODICE FROM XART WHERE ID = 4</sql></master>
                <details><detail><sql>SELECT ID, CODICE FROM XART WHERE CODICE = @master.CODICE</sql>
                  <fields separator=";"/></detail></details></masterquery>
              <table action="export" format="csv" name="XART" columns="@colonne" where="ID = 1" filename="col.csv"/>
              <table action="export" format="csv" name="XART" columns="@cattive" filename="mai.csv"/>)");
    // The date parameters are those of the clock when the procedure is made.
    CClock::SetNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    auto d = newDriver();
    d->SetFilterParam("nome", "O'Brien");
    d->SetFilterParam("cattivo", "1; DELETE FROM XART");
    d->SetFilterParam("pref", "O'");
    // This parameter is a piece of SQL with placeholders, and its values are supplied separately
    // in the order of the question marks. It brings its own WHERE, which is not doubled.
    d->SetFilterParam("parametro", "WHERE ID > ? AND CODICE <> ?");
    d->SetFilterParamValues("parametro", {2, "O'X"});
    // Column names cannot be bound, so the text is checked to be a list of names instead; a name
    // qualified by its table passes.
    d->SetFilterParam("colonne", "ID, XART.CODICE");
    d->SetFilterParam("cattive", "ID FROM XART; DELETE FROM XART --");
    // The run fails only at its last step, so the files of the steps before it are complete and
    // can be checked.
    EXPECT_FALSE(run(*d));
    EXPECT_EQ(read(out() + "/nome.csv"), "3\r\n");
    // Row 4 is found because its description equals the whole text of the parameter, semicolon
    // included.
    EXPECT_EQ(read(out() + "/sql.csv"), "4\r\n");
    EXPECT_EQ(read(out() + "/like.csv"), "4\r\n");
    // Of the four rows, 3 and 4 have an ID above 2, and row 4 is dropped because its CODICE is
    // O'X.
    EXPECT_EQ(read(out() + "/parametro.csv"), "3\r\n");
    // With the clock at 1 June 2026, row 1 (4 March) is earlier and row 3 (31 December) is later;
    // rows 2 and 4 have null dates, which no comparison matches.
    EXPECT_EQ(read(out() + "/oggi.csv"), "1\r\n");
    EXPECT_EQ(read(out() + "/master.csv"), "4;O'X\r\n\r\n");
    EXPECT_EQ(read(out() + "/col.csv"), "1A1\r\n");
    EXPECT_FALSE(QFile::exists(out() + "/mai.csv"));
    EXPECT_EQ(lines().last(), "L2 - ERRORE: il valore del parametro \"cattive\" in \"columns\" della tabella XART "
                              "non è un elenco di nomi di colonna.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM XART"), before + 1);
}

TEST_F(DriverExport, AnExecuteStatementGoesToAFileWithItsValuesWritten) {
    // A file has nothing to bind values to, so here they are written into the statement as
    // literals, unlike in the exports above that run a query.
    driver(R"(<cd directory="@out"/>
              <execute filename="e.xml">
                UPDATE XART SET DESCRIZIONE = @nome, NOTE = 'da @nome'
                WHERE ID = @id AND DATA &gt;= @exp_today @parametro</execute>)");
    CClock::SetNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    auto d = newDriver();
    d->SetFilterParam("nome", "O'Brien");
    d->SetFilterParam("id", "7");
    d->SetFilterParam("parametro", "AND CODICE <> ? AND ID < ?");
    d->SetFilterParamValues("parametro", {"O'X", 9});
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    // Text is quoted with its quotes doubled, and so is the plain parameter id, giving '7'; the
    // number 9 from the value list stays bare, and the date uses the ODBC form. Line breaks are
    // dropped while the indentation after them stays, which leaves the wide gap before WHERE. XML
    // escaping comes last, turning "<>" into "&lt;&gt;".
    EXPECT_EQ(read(out() + "/e.xml"),
              "<?xml version=\"1.0\" encoding=\"iso8859-1\" standalone=\"no\" ?>\r\n<exchangedata>\r\n\r\n"
              "  <execute>UPDATE XART SET DESCRIZIONE = 'O''Brien', NOTE = 'da O''Brien'                WHERE ID = "
              "'7' AND DATA &gt;= {d '2026-06-01'} AND CODICE &lt;&gt; 'O''X' AND ID &lt; 9</execute>\r\n\r\n"
              "</exchangedata>\r\n");
    EXPECT_EQ(d->GetDataFiles(), QStringList{out() + "/e.xml"});
    // The first two lines belong to the start of the run, so the step's own lines begin at index
    // 2.
    EXPECT_EQ(lines().mid(2, 2), (QStringList{"L0 - Avvio trasferimento execute query",
                                              "L0 - Creazione file dei dati " + out() + "/e.xml in corso"}));
}

TEST_F(DriverExport, AStoppedExportFails) {
    // Stops the run when a line starting with `at` is written (on the worker).
    class StoppingLog : public IExchangeLogHandler {
    public:
        StoppingLog(IExchangeLogHandler* next, CDorvoImport* procedure, QString at)
            : m_next(next), m_procedure(procedure), m_at(std::move(at)) {}
        void Log(const QString& text, int level) override {
            // The text arrives here without the "L0" prefix seen in the recorder, so the cases
            // give the bare start of the line.
            if (!m_at.isEmpty() && text.startsWith(m_at)) {
                // The stop is set before the line is passed on, and clearing m_at makes it happen
                // once. An empty m_at therefore means there is nothing left to wait for.
                m_procedure->SetStopped(true);
                m_at.clear();
            }
            m_next->Log(text, level);
        }
        // Neither pointer is owned: the fixture's log and the procedure must outlive this handler.
        IExchangeLogHandler* m_next;
        CDorvoImport* m_procedure;
        QString m_at;
    };
    // A null "kept" means the file must not exist, while "" means it exists and is empty. The XML
    // case stops at record 2 and leaves no file; the text case stops as the step starts and leaves
    // an empty one.
    const struct {
        const char* steps;
        const char* at;
        const char* file;
        const char* kept;
    } cases[] = {
        {R"(<table action="export" format="xml" name="XART" columns="ID" filename="s.xml"/>)",
         "-- Trasferimento record n° 2", "s.xml", nullptr},
        // the rows an earlier step wrote into the file stay
        {R"(<query action="export" format="csv" tablename="PRIMA" filename="s.csv">
              <sql>SELECT ID FROM XART WHERE ID = 1</sql></query>
            <table action="export" format="csv" name="XART" columns="ID" filename="s.csv" fileappend="yes"/>)",
         "- Avvio trasferimento tabella XART", "s.csv", "1\r\n"},
        {R"(<table action="export" format="txt" name="XART" columns="ID" filename="s.txt"/>)",
         "- Avvio trasferimento tabella XART", "s.txt", ""},
    };
    for (const auto& c : cases) {
        driver(QStringLiteral("<cd directory=\"@out\"/>") + c.steps);
        auto d = newDriver();
        // Chained in front of the fixture's log, so the lines still reach the recorder and can be
        // checked after the run.
        StoppingLog log(&m_log, d.get(), c.at);
        // Replaces the handler that newDriver() installed, and has to be done before the run
        // starts the worker.
        d->SetLogHandler(&log);
        EXPECT_FALSE(run(*d)) << c.file;
        if (c.kept) {
            EXPECT_EQ(read(out() + "/" + c.file), c.kept) << c.file;
        } else {
            EXPECT_FALSE(QFile::exists(out() + "/" + c.file)) << c.file;
        }
        // A stopped run must not report success either, so the closing line is checked as well as
        // the result.
        EXPECT_FALSE(lines().contains("L0 Trasferimento dati completato con successo.")) << c.file;
    }
}

} // namespace
