// The fiscal-printer interface's shared operations, the factory's key table and the null
// driver.
#include "CassaFixture.h"
#include "dblib/Decimal.h"
#include "devices/CCassaFolder.h"
#include "devices/CStampanteFiscaleDummy.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cerrno>
#include <string>
#include <typeinfo>

namespace {

// Reaches the protected operations the drivers use.
class DummyProbe : public CStampanteFiscaleDummy {
public:
    using CStampanteFiscaleDummy::CStampanteFiscaleDummy;
    using IStampanteFiscale::CheckCancel;
    using IStampanteFiscale::CheckDocumentoEmpty;
    using IStampanteFiscale::DeleteErrorFile;
    using IStampanteFiscale::GetErrorMessage;
    using IStampanteFiscale::OpenInputFile;
    using IStampanteFiscale::WriteErrorMessageToFile;
    using IStampanteFiscale::WriteLogMessageToFile;
    // Writes the two state flags directly, so a test can put the driver in each combination
    // without going through Create and Open.
    void MarkCreated(bool created, bool open) {
        m_bCreate = created;
        m_bOpen = open;
    }
};

// Keeps the lines in memory in the order they arrive, so a test can compare the whole log at once,
// repeats included.
class PrinterLogger : public IStampanteFiscale::ILogger {
public:
    void Log(const QString& text) override { lines << text; }
    void Clear() override { lines.clear(); }
    QStringList lines;
};

// Opens without text mode, so the carriage returns stay visible in the comparison. The marker
// tells a file that is absent from one that is empty, which gives an empty array.
QByteArray readOrMissing(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct SpanCase {
    const char* text;
    int width;
    // Left-aligned result: padded with spaces on the right, or cut so that the first characters
    // remain.
    const char* span;
    // Right-aligned result: padded with zeros on the left, or cut so that the last characters
    // remain.
    const char* numeric;
};

// The two cuts differ only in the end they drop: "ABCDEF" to 4 gives "ABCD" as text and "CDEF" as
// a number. The numeric form does not check for digits, so "ABC" to 5 becomes "00ABC". An empty
// text is all padding, and width 0 gives an empty string in both forms.
const SpanCase kSpans[] = {
    {"ABC", 5, "ABC  ", "00ABC"},
    {"ABCDEF", 4, "ABCD", "CDEF"},
    {"123", 5, "123  ", "00123"},
    {"123456", 4, "1234", "3456"},
    {"ABC", 3, "ABC", "ABC"},
    {"", 2, "  ", "00"},
    {"ABC", 0, "", ""},
};

} // namespace

// The base fixture supplies home(), the root under which the workstation folders of these tests
// are expected.
class StampanteFiscaleTest : public CassaFolderFixture {};

TEST_F(StampanteFiscaleTest, SpansCutOrPadToTheWidth) {
    for (const SpanCase& c : kSpans) {
        SCOPED_TRACE(std::string(c.text) + " to " + std::to_string(c.width));
        EXPECT_EQ(IStampanteFiscale::StrSpan(c.text, c.width), c.span);
        EXPECT_EQ(IStampanteFiscale::StrNumericSpan(c.text, c.width), c.numeric);
    }
}

TEST_F(StampanteFiscaleTest, FeaturesStateAndLogger) {
    DummyProbe p(nullptr);
    // The null driver's flags: all but the generic receipt; out of range gives 0.
    for (int i = 0; i < IStampanteFiscale::FeatureCount; ++i)
        EXPECT_EQ(p.QueryFeature(i), i == IStampanteFiscale::eFeaturePrintDocumentoGenerico ? 0 : 1) << i;
    // The loop above covers 0 to FeatureCount - 1 only, so a negative index needs a check of its
    // own.
    EXPECT_EQ(p.QueryFeature(-1), 0);
    EXPECT_EQ(p.QueryFeature(23), 0);
    EXPECT_EQ(p.GetPort(), 1);
    // IsValid needs both flags.
    const struct {
        // One row for each combination of the two flags; only the last, with both set, counts as
        // valid.
        bool created, open, valid;
    } states[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& s : states) {
        p.MarkCreated(s.created, s.open);
        EXPECT_EQ(p.IsValid(), s.valid) << s.created << s.open;
    }
    // Without a logger nothing happens; with one the lines go there.
    p.Log("senza");
    // There is no result to compare here: the check is that both calls return normally while no
    // logger is set.
    p.LogClear();
    PrinterLogger logger;
    p.SetLogger(&logger);
    p.Log("uno");
    p.Log("due");
    EXPECT_EQ(logger.lines, QStringList({"uno", "due"}));
    p.LogClear();
    EXPECT_TRUE(logger.lines.isEmpty());
}

// The stop between records: asked only while a check is installed; once it says stop, it
// stays so for the operation (the check is not asked again), the error file and the logger
// say so; installing a check, or none, starts over.
TEST_F(StampanteFiscaleTest, CancelCheckStopsOnceAndSaysSo) {
    DummyProbe p(nullptr);
    // The error file's path is built from the workstation name, so this comes before the stop that
    // writes the file.
    p.SetPostazione("Cassa 1");
    PrinterLogger logger;
    p.SetLogger(&logger);
    EXPECT_FALSE(p.CheckCancel());
    EXPECT_FALSE(p.WasCancelled());
    int asked = 0;
    bool stop = false;
    // The lambda captures by reference, so changing stop below changes the next answer without
    // installing a new check, and asked counts the real calls.
    p.SetCancelCheck([&] {
        ++asked;
        return stop;
    });
    EXPECT_FALSE(p.CheckCancel());
    EXPECT_TRUE(logger.lines.isEmpty());
    stop = true;
    EXPECT_TRUE(p.CheckCancel());
    // The check would now answer no, so a second true from CheckCancel can only come from the
    // remembered stop.
    stop = false;
    EXPECT_TRUE(p.CheckCancel());
    // Three calls with the check installed, but two questions: the first was answered no, the
    // second yes, and the third was served from the remembered stop.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(p.WasCancelled());
    // One line although CheckCancel returned true twice: the message goes out when the stop is
    // first seen, not on every later call.
    EXPECT_EQ(logger.lines, QStringList{"Operazione interrotta dall'utente"});
    EXPECT_EQ(readOrMissing(p.GetErrorFileName()), "Operazione interrotta dall'utente\r\n");
    // An empty function removes the check and also clears the remembered stop, so the next
    // CheckCancel has nothing to ask and returns false.
    p.SetCancelCheck({});
    EXPECT_FALSE(p.WasCancelled());
    EXPECT_FALSE(p.CheckCancel());
}

TEST_F(StampanteFiscaleTest, ExchangeFilesLiveInTheWorkstationFolderWithCrLf) {
    DummyProbe p(nullptr);
    // The space and both slashes each become an underscore while the dots stay, giving
    // Cassa_1_.._x. With no slash left, the name is one folder and cannot climb out of the cassa
    // folder.
    p.SetPostazione("Cassa 1/../x");
    const QString folder = QDir(home()).filePath("cassa/Cassa_1_.._x");
    EXPECT_EQ(CCassaFolder::Path(p.GetPostazione()), folder);
    EXPECT_EQ(p.GetErrorFileName(), folder + "/ERRFILE.TXT");
    EXPECT_EQ(p.GetLogFileName(), folder + "/LOGFILE.TXT");
    // A name of two dots alone would still mean the parent folder, so it gets an underscore in
    // front; an empty name becomes one underscore, so it does not resolve to the shared cassa
    // folder itself.
    EXPECT_EQ(CCassaFolder::SafeName(".."), "_..");
    EXPECT_EQ(CCassaFolder::SafeName(""), "_");

    // The error file keeps the last error only; the log appends when asked.
    EXPECT_TRUE(p.WriteErrorMessageToFile("primo"));
    // The line feed inside the message is turned into CR LF as well, and another CR LF closes the
    // message.
    EXPECT_TRUE(p.WriteErrorMessageToFile("secondo\nriga"));
    EXPECT_EQ(readOrMissing(p.GetErrorFileName()), "secondo\r\nriga\r\n");
    EXPECT_TRUE(p.WriteLogMessageToFile("a", false));
    EXPECT_TRUE(p.WriteLogMessageToFile("b", true));
    EXPECT_EQ(readOrMissing(p.GetLogFileName()), "a\r\nb\r\n");
    // With append off the file is started again, so the two earlier lines are gone.
    EXPECT_TRUE(p.WriteLogMessageToFile("c", false));
    EXPECT_EQ(readOrMissing(p.GetLogFileName()), "c\r\n");
    // Deleting a file that is there, and one that is not, both succeed.
    EXPECT_TRUE(p.DeleteErrorFile());
    EXPECT_FALSE(QFile::exists(p.GetErrorFileName()));
    EXPECT_TRUE(p.DeleteErrorFile());
    // An input file that is missing is reported and fails.
    CMessageBoxResponder responder;
    EXPECT_FALSE(p.OpenInputFile());
    // The failure is both returned and shown: exactly one message box, whose text names the file.
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_TRUE(responder.LastText().contains("INPFILE.TXT"));
}

TEST_F(StampanteFiscaleTest, ErrorMessageIsTheSystemTextOfErrno) {
    // Set immediately before the call, because library calls in between may change errno.
    errno = ENOENT;
    EXPECT_EQ(DummyProbe::GetErrorMessage(), "SYSTEM ERROR: 2 - No such file or directory");
    errno = EACCES;
    // The number is written in hexadecimal: EACCES is 13 on Linux, hence "d".
    EXPECT_EQ(DummyProbe::GetErrorMessage(), "SYSTEM ERROR: d - Permission denied");
    errno = 0;
    EXPECT_EQ(DummyProbe::GetErrorMessage(), "");
}

TEST_F(StampanteFiscaleTest, CheckDocumentoEmptyCountsTheReceiptLines) {
    CTestDatabase test;
    CDatabase& db = test.db();
    DummyProbe p(&db);
    db.ExecuteSQL("INSERT INTO DOCUMENTO (ID) VALUES (501)");
    db.ExecuteSQL("INSERT INTO DOCUMENTO (ID) VALUES (502)");
    db.ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE) VALUES (1, 502, 'Riga')");
    EXPECT_TRUE(p.CheckDocumentoEmpty(501, true)) << "no lines";
    EXPECT_FALSE(p.CheckDocumentoEmpty(502, true)) << "one line";
    EXPECT_TRUE(p.CheckDocumentoEmpty(999999, true)) << "unknown document";
    // For an unknown document the answer is the same whichever value the second argument has.
    EXPECT_TRUE(p.CheckDocumentoEmpty(999999, false));
    EXPECT_TRUE(p.CheckDocumentoEmpty(-1, true));
}

namespace {

struct KeyCase {
    const char* key;
    const char* driver; // "" : the factory does not know it
};

// Several keys may share one driver, as the four rchg rows do. The rows with an empty driver show
// that the match is exact: other capitals, or a space before or after the key, make it unknown.
const KeyCase kKeys[] = {
    {"dummy", "CStampanteFiscaleDummy"},
    {"rchnucleo", "CStampanteFiscaleRCHNucleo"},
    {"rchonda", "CStampanteFiscaleRCHNucleo"},
    {"rchg2000", "CStampanteFiscaleRCHG2000"},
    {"rchg2000s", "CStampanteFiscaleRCHG2000"},
    {"rchg3000", "CStampanteFiscaleRCHG2000"},
    {"rchg3000s", "CStampanteFiscaleRCHG2000"},
    {"rchmizar", "CStampanteFiscaleRCHMizar"},
    {"supremaregina", "CStampanteFiscaleSupremaRegina"},
    {"supremacr38", "CStampanteFiscaleSupremaRegina"},
    {"ditronzip", "CStampanteFiscaleDitronZip"},
    {"epsonfp90", "CStampanteFiscaleEpsonFP90"},
    {"saremaextra", "CStampanteFiscaleSaremaLanguage"},
    {"sicoclub", "CStampanteFiscaleSaremaLanguage"},
    {"sicouniverso", "CStampanteFiscaleSaremaLanguage"},
    {"saremarecord", "CStampanteFiscaleSaremaLanguage"},
    {"saremafronterasx3", "CStampanteFiscaleSaremaLanguage"},
    {"elsiretailr1000", "CStampanteFiscaleSaremaLanguage"},
    {"elsiretailr800", "CStampanteFiscaleSaremaLanguage"},
    {"saremalanguage", "CStampanteFiscaleSaremaLanguage"},
    {"edipos", "CStampanteFiscaleEDIPOS"},
    {"", ""},
    {"DitronZip", ""},
    {" ditronzip", ""},
    {"ditronzip ", ""},
    {"DUMMY", ""},
    {"nessuna", ""},
};

// The creator is passed as a plain function, which cannot capture a local counter, so the count
// lives at namespace level.
int g_made = 0;
IStampanteFiscale* makeRecorded(CDatabase* db) {
    ++g_made;
    return new CStampanteFiscaleDummy(db);
}

} // namespace

TEST(StampanteFiscaleFactoryTest, EveryKeyGivesItsDriverOrNull) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(std::string("key '") + c.key + "'");
        // Checks the key table alone; this holds whether or not the named driver is registered.
        EXPECT_EQ(CStampanteFiscaleFactory::DriverClass(c.key), c.driver);
        IStampanteFiscale* p = CStampanteFiscaleFactory::GetInterfaccia(nullptr, c.key);
        // The null driver is built into the factory; the others register themselves: a key
        // gives its row's driver when that is registered, else null.
        const bool registered = *c.driver && CStampanteFiscaleFactory::RegisteredDriver(c.driver) != nullptr;
        EXPECT_EQ(p != nullptr, registered);
        // The check above would also pass for "dummy" if it were unregistered and null, so this
        // one insists that it is there.
        EXPECT_TRUE(registered || QString(c.key) != "dummy");
        if (p) {
            // The text of typeid names depends on the compiler and may carry extra characters
            // around the class name, so the name is searched for rather than compared whole.
            EXPECT_NE(std::string(typeid(*p).name()).find(c.driver), std::string::npos) << typeid(*p).name();
            p->Delete();
        }
    }
    // A registered driver serves every key of its row, each call a new object.
    const CStampanteFiscaleFactory::Creator previous =
        CStampanteFiscaleFactory::RegisteredDriver("CStampanteFiscaleSaremaLanguage");
    // Replaces the row's creator for the whole process; the earlier one is kept in previous and
    // put back at the end.
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleSaremaLanguage", &makeRecorded);
    g_made = 0;
    IStampanteFiscale* a = CStampanteFiscaleFactory::GetInterfaccia(nullptr, "elsiretailr800");
    IStampanteFiscale* b = CStampanteFiscaleFactory::GetInterfaccia(nullptr, "saremalanguage");
    EXPECT_EQ(g_made, 2);
    // Compared while both objects are still alive, since a freed address could be handed out
    // again.
    EXPECT_NE(a, b);
    a->Delete();
    b->Delete();
    // Registering null withdraws the driver: the key stays in the table, but GetInterfaccia then
    // returns null for it.
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleSaremaLanguage", nullptr);
    EXPECT_EQ(CStampanteFiscaleFactory::GetInterfaccia(nullptr, "saremalanguage"), nullptr);
    // The registry is shared by the tests in this process, so leaving it changed would alter what
    // later ones get.
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleSaremaLanguage", previous);
}

TEST_F(StampanteFiscaleTest, TheFactoryKnowsEveryModelOfTheTable) {
    CTestDatabase test;
    QSqlQuery q(test.db().Connection());
    ASSERT_TRUE(q.exec("SELECT ID FROM STAMPANTE_FISCALE ORDER BY ID"));
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString();
    QStringList known = CStampanteFiscaleFactory::Keys();
    // Both lists are sorted by the same rule, because the database's order and that of Keys() may
    // differ. A key missing on either side, or listed twice on one, makes them unequal.
    keys.sort();
    known.sort();
    EXPECT_EQ(keys, known);
}

TEST_F(StampanteFiscaleTest, TheNullDriverAnswersTrueAndTouchesNothing) {
    CTestDatabase test;
    IStampanteFiscale* p = CStampanteFiscaleFactory::GetInterfaccia(&test.db(), "dummy");
    ASSERT_NE(p, nullptr);
    PrinterLogger logger;
    p->SetLogger(&logger);
    p->SetPostazione("P1");
    const Decimal zero;
    // The elements of a braced list are evaluated from left to right, so the calls really run in
    // this order, from Create to Destroy.
    const bool results[] = {
        p->Create(nullptr), p->Open(), p->SendArticoli(false), p->SendArticoli(true), p->DeleteArticoli(),
        p->SendReparti(), p->SendIVA(), p->SendPromozioni(), p->DeletePromozioni(), p->SendCommand("200"),
        p->SendChiusura(), p->ReadVendite(), p->DeleteVendite(), p->ReadVenditeReparti(),
        p->SendMsgHallo({"a"}), p->SendMsgHead({"b"}), p->PrintDocumento(1, zero),
        p->PrintDocumentoGenerico(1, zero, zero), p->PrintDocumentoNonFiscale(1, zero), p->FiscalOpen(),
        p->FiscalSale("x", zero, zero, zero, 1, 1, ""), p->FiscalClose(1, zero), p->FiscalCancel(),
        p->NoFiscalOpen(), p->NoFiscalRow("r"), p->NoFiscalClose(), p->DisplayMessage("a", "b", true),
        p->PrintEcrReport(), p->Close(), p->Destroy()};
    for (std::size_t i = 0; i < std::size(results); ++i)
        EXPECT_TRUE(results[i]) << i;
    EXPECT_EQ(p->GetEsitoScontrino(), IStampanteFiscale::eEsitoStampato);
    // Never created nor open; no log line, no file.
    EXPECT_FALSE(p->IsCreate());
    EXPECT_FALSE(p->IsOpen());
    EXPECT_TRUE(logger.lines.isEmpty());
    // The error and log files live in this folder, so its absence covers both.
    EXPECT_FALSE(QDir(CCassaFolder::Path("P1")).exists());
    // The feature is reported as absent although PrintDocumentoGenerico itself returned true
    // above: the flag and the call's result are independent.
    EXPECT_EQ(p->QueryFeature(IStampanteFiscale::eFeaturePrintDocumentoGenerico), 0);
    EXPECT_EQ(p->QueryFeature(IStampanteFiscale::eFeatureProgrammazione), 1);
    p->Delete();
}
