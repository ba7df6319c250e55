// The base of the exchange procedures, on the GUI thread: parameters, their substitution
// into SQL text, the transfer's stored settings, the two databases, the file services.
#include "ExchangeFixture.h"
#include "exchange/core/CExchangeSecret.h"
#include "exchange/core/IExchangeProgressHandler.h"
#include "platform/CDBException.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test drives a TestProcedure directly, without a dialog or worker thread: it sets
// parameters, calls one service and compares the result with the collected log lines. Parameters
// live in two stores, a text map that feeds the SQL substitution and the getters, and value lists
// kept under the same names. LinesLog records a line as "L", the level, a blank and the text, so
// the level is checked with the wording. The order of calls matters where parameters are
// concerned, because later sources overwrite earlier ones and a reset drops them. The callback
// test at the end passes the procedure as the untyped pointer the callbacks take.
class ProcedureBase : public ExchangeFixture {};

TEST_F(ProcedureBase, SubstitutesEachReferenceOnceInOnePassOverTheText) {
    TestProcedure p;
    p.SetFilterParam("exp_id_societa", "7");
    p.SetFilterParam("a", "");
    p.SetFilterParam("b", "B");
    p.SetFilterParam("mail", "x@y.it");
    // This value looks like a reference to "b", which is also set. If the result were scanned
    // again, "@lead" would end as "B" instead of "@b".
    p.SetFilterParam("lead", "@b");
    p.SetFilterParam("x.y", "XY");
    p.SetFilterParam("n_1", "N1");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"SELECT * FROM AZIENDA WHERE IDSOCIETA = @exp_id_societa",
         "SELECT * FROM AZIENDA WHERE IDSOCIETA = 7"},
        {"nessun riferimento", "nessun riferimento"},
        // a reference right after one whose value is empty
        {"@a@b", "B"},
        {"(@a)(@b)(@b)", "()(B)(B)"},
        // a value holding "@" is not substituted again, wherever the "@" stands
        {"MAIL = '@mail'", "MAIL = 'x@y.it'"},
        {"@lead", "@b"},
        // an "@" without a name goes; an unknown name goes with its "@"
        {"A @ B", "A  B"},
        {"A@", "A"},
        {"X@manca-1", "X-1"},
        // names with "." and "_"
        {"@x.y+@n_1", "XY+N1"},
        {"@x.y.", ""},
    };
    // A name runs over letters, digits, "." and "_". In "X@manca-1" the "-" ends it, so "-1"
    // stays; in "@x.y." the last dot belongs to the name, "x.y." is unknown and the whole text
    // goes. In "@a@b" the scan must resume exactly where the empty value was put, or it would miss
    // "@b".
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        // The text is changed in place, so each case works on its own copy.
        p.CheckForFilterParams(text);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
    }
}

// The exchange parameter is a list of KEY=value items separated by ";". The key is passed with its
// "=", is matched with regard to case, and its value ends at the next ";" or at the end of the
// text. An item with nothing after "=" still counts as found.
TEST_F(ProcedureBase, ExchangeParameterItemsAreAppendedToTheValue) {
    TestProcedure p;
    const struct {
        const char* param;
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {"DRVFILE=listino.xml;ALTRO=1", "DRVFILE=", true, "pre+listino.xml"},
        {"ALTRO=1;DRVFILE=ultimo.xml", "DRVFILE=", true, "pre+ultimo.xml"},
        {"ALTRO=1;VUOTO=;X=2", "VUOTO=", true, "pre+"},
        {"ALTRO=1", "DRVFILE=", false, "pre+"},
        {"drvfile=minuscolo.xml", "DRVFILE=", false, "pre+"},
    };
    for (const auto& c : cases) {
        p.SetExchangeParam(c.param);
        // The starting text tells appending from overwriting, and shows that a missing key leaves
        // the variable as it was.
        QString value = "pre+";
        EXPECT_EQ(p.CheckExchangeParam(c.key, value), c.found) << c.param;
        EXPECT_EQ(value, QString(c.value)) << c.param;
    }
}

TEST_F(ProcedureBase, DateParametersAreThoseOfTheClockAtConstructionOrReset) {
    // The clock is set before the procedure is constructed, since construction reads it. The
    // single-digit day, hour, minute and second show the padding to two digits.
    CClock::SetNow(QDateTime(QDate(2026, 12, 5), QTime(9, 5, 7)));
    TestProcedure p;
    const QMap<QString, QString> expected{{"day", "05"},
                                          {"month", "12"},
                                          {"year", "2026"},
                                          {"hour", "09"},
                                          {"minute", "05"},
                                          {"second", "07"},
                                          {"exp_today", "{d '2026-12-05'}"},
                                          {"exp_now", "{ts '2026-12-05 09:05:07'}"}};
    // The whole map is compared, so a new procedure holds these eight keys and no others.
    EXPECT_EQ(p.GetFilterParams(), expected);

    // Kept while the clock moves; a reset takes them again and drops the others.
    CClock::SetNow(QDateTime(QDate(2027, 1, 2), QTime(23, 0, 0)));
    // With false the new map is merged into the present one: "year" stays 2026 although the clock
    // already says 2027.
    p.SetFilterParams({{"srcfolder", "/dati"}}, false);
    EXPECT_EQ(p.GetFilterParam("year"), "2026");
    EXPECT_EQ(p.GetFilterParam("srcfolder"), "/dati");
    p.SetFilterParamValues("parametro", {7, "x"});
    // With true everything set before is dropped first, the value lists included, then the date
    // keys are taken from the clock and the given map is added.
    p.SetFilterParams({{"destfolder", "/out"}}, true);
    EXPECT_EQ(p.GetFilterParam("year"), "2027");
    EXPECT_EQ(p.GetFilterParam("exp_today"), "{d '2027-01-02'}");
    EXPECT_EQ(p.GetFilterParam("srcfolder"), QString());
    EXPECT_EQ(p.GetFilterParam("destfolder"), "/out");
    EXPECT_TRUE(p.GetFilterParamValues("parametro").isEmpty());

    // A failed lookup returns 0 and also clears the output variable, so a caller cannot go on with
    // the old content.
    QString value = "vecchio";
    EXPECT_EQ(p.GetFilterParam("manca", value), 0);
    EXPECT_EQ(value, QString());
}

// Date parameters, then the transfer dialog's, then the configured settings, then the
// parameter dialog's: a later value replaces an earlier one.
TEST_F(ProcedureBase, LaterSourcesOfParametersReplaceEarlierOnes) {
    sql("INSERT INTO ESPORTAZIONE_PARAMETRO (ID_ESPORTAZIONE, ID_PARAMETRO, VALORE) VALUES (5, 3, "
        "'ftp.db.it')");
    sql("INSERT INTO ESPORTAZIONE_PARAMETRO (ID_ESPORTAZIONE, ID_PARAMETRO, VALORE) VALUES (5, 10, '/db')");
    TestProcedure p;
    // "day" replaces the date key taken at construction. "httpurl" is set three times in this
    // test, "/dialogo", then "/db" from the table, then "/parser", and the last one wins;
    // "ftpserver" stops at the table's value because nothing later sets it.
    p.SetFilterParams({{"day", "31"}, {"ftpserver", "ftp.dialogo.it"}, {"httpurl", "/dialogo"}}, false);
    p.ReadParamsFormDb(&db(), 5);
    p.SetFilterParams({{"httpurl", "/parser"}, {"parametro", "WHERE ID = ?"}}, false);
    // The values for the "?" marks are kept apart from the text set under the same name, so
    // setting one does not disturb the other.
    p.SetFilterParamValues("parametro", {qlonglong(12)});
    EXPECT_EQ(p.GetFilterParam("day"), "31");
    EXPECT_EQ(p.GetFtpServer(), "ftp.db.it");
    EXPECT_EQ(p.GetHttpURL(), "/parser");
    EXPECT_EQ(p.GetFilterParamValues("parametro"), QVariantList{qlonglong(12)});
}

TEST_F(ProcedureBase, StoredSettingsReachTheFixedKeys) {
    const QString encrypted = CExchangeSecret::Encrypt("Ftp.Pw@1");
    // The first number of each row is ID_PARAMETRO, which decides the key the value reaches. Row 5
    // is stored encrypted and row 9 as plain text, and both must come back readable.
    const QVariantList rows[] = {
        {1, "<current>"}, {2, "<Current>"}, {3, "ftp.esempio.it"}, {4, "mario"},     {5, encrypted},
        {6, "/in"},       {7, "<current>"}, {8, "http.utente"},    {9, "in chiaro"}, {10, "/sync"}};
    for (const QVariantList& r : rows)
        sql("INSERT INTO ESPORTAZIONE_PARAMETRO (ID_ESPORTAZIONE, ID_PARAMETRO, VALORE) VALUES (5, ?, ?)", r);
    TestProcedure p;
    p.ReadParamsFormDb(&db(), 5);
    // "<current>" stands for the configuration in use, but just in this spelling and for a
    // configuration name: "<Current>" in row 2 and "<current>" as the HTTP server in row 7 are
    // kept literally.
    EXPECT_EQ(p.GetSrcConfig(), "prova");
    EXPECT_EQ(p.GetDestConfig(), "<Current>");
    EXPECT_EQ(p.GetFtpServer(), "ftp.esempio.it");
    EXPECT_EQ(p.GetFtpUID(), "mario");
    EXPECT_EQ(p.GetFtpPWD(), "Ftp.Pw@1");
    EXPECT_EQ(p.GetFtpFolder(), "/in");
    EXPECT_EQ(p.GetHttpServer(), "<current>");
    EXPECT_EQ(p.GetHttpUID(), "http.utente");
    EXPECT_EQ(p.GetHttpPWD(), "in chiaro");
    EXPECT_EQ(p.GetHttpURL(), "/sync");
    // The folders are not among the ten stored settings; they come from the transfer dialog.
    EXPECT_EQ(p.GetSrcFolder(), QString());

    sql("DROP TABLE ESPORTAZIONE_PARAMETRO");
    // A failing query must surface as an exception, otherwise a transfer would go on with its
    // settings silently missing.
    EXPECT_THROW(p.ReadParamsFormDb(&db(), 5), CDBException);
}

TEST_F(ProcedureBase, PasswordsAreEncryptedWithTheInstallationKey) {
    const QString stored = CExchangeSecret::Encrypt("Segreta!9");
    EXPECT_TRUE(stored.startsWith(CExchangeSecret::s_strPrefix));
    EXPECT_FALSE(stored.contains("Segreta"));
    EXPECT_NE(CExchangeSecret::Encrypt("Segreta!9"), stored); // a new nonce each time
    EXPECT_EQ(CExchangeSecret::Decrypt(stored), "Segreta!9");
    // Text without the prefix is returned unchanged, which keeps passwords stored in plain form
    // usable.
    EXPECT_EQ(CExchangeSecret::Decrypt("vecchia in chiaro"), "vecchia in chiaro");
    EXPECT_EQ(CExchangeSecret::Encrypt(QString()), QString());
    QFile key(CExchangeSecret::KeyFile());
    // The mask picks the read and write bits of group and others, and none may be set. The key
    // file exists by now, since its removal below has to succeed.
    EXPECT_EQ(key.permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    // Altered, or under another station's key: empty, so the checks find it missing.
    QString altered = stored;
    const qsizetype inside = CExchangeSecret::s_strPrefix.size() + 24;
    // Choosing between two letters guarantees a real change whatever character stood there. One
    // altered character must make the whole text unreadable, not yield a slightly wrong password.
    altered[inside] = altered.at(inside) == 'A' ? 'B' : 'A';
    EXPECT_EQ(CExchangeSecret::Decrypt(altered), QString());
    ASSERT_TRUE(key.remove());
    EXPECT_EQ(CExchangeSecret::Decrypt(stored), QString());
    // Encrypting after the removal works with a new key, so the last check meets a key that exists
    // but does not fit, unlike the check before it.
    CExchangeSecret::Encrypt("nuova chiave");
    EXPECT_EQ(CExchangeSecret::Decrypt(stored), QString());
}

TEST_F(ProcedureBase, OpensTheDatabasesOfTheConfigurationsNamed) {
    LinesLog log;
    TestProcedure p;
    p.SetLogHandler(&log);
    // No configuration named: false, silently.
    EXPECT_FALSE(p.OpenSrcDatabase(false));
    EXPECT_TRUE(log.lines.isEmpty());

    p.SetFilterParam("srcdsn", "PROVA");
    EXPECT_TRUE(p.OpenSrcDatabase(false));
    // Opening an open database succeeds without opening it again, which is why the log below holds
    // a single line.
    EXPECT_TRUE(p.OpenSrcDatabase(false));
    EXPECT_EQ(log.lines, QStringList{"L0 Database sorgente aperto."});
    EXPECT_EQ(scalar(*p.GetSrcDatabase(), "SELECT DESCRIZIONE FROM ESPORTAZIONE WHERE NUMERO = 5"),
              "Listino");
    // Closing reports whether there was something to close, so the second call returns false.
    EXPECT_TRUE(p.CloseSrcDatabase());
    EXPECT_FALSE(p.CloseSrcDatabase());
}

TEST_F(ProcedureBase, AnUnknownConfigurationIsLoggedAndReportedUnlessQuiet) {
    // The flag silences just the error handler. The log gets its two lines either way, first the
    // one with the reason, then the short one.
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        LinesLog log, errors;
        // The handler writes into a LinesLog of its own, so errors can be compared in the same "L3
        // ..." form as the log.
        struct : IExchangeErrorHandler {
            LinesLog* out;
            void Error(const QString& text, int level) override { out->Log(text, level); }
            bool ContinueOnError(const QString&, int) override { return true; }
        } errorHandler;
        errorHandler.out = &errors;
        TestProcedure p;
        p.SetLogHandler(&log);
        p.SetErrorHandler(&errorHandler);
        p.SetFilterParam("destdsn", "manca");
        EXPECT_FALSE(p.OpenDestDatabase(quiet));
        const QString failure =
            "- Impossibile connettersi al database destinazione: La configurazione \"manca\" non "
            "è presente nel file corvaBiz.ini.";
        EXPECT_EQ(log.lines,
                  (QStringList{"L3 " + failure, "L3 - Impossibile connettersi al database destinazione."}));
        EXPECT_EQ(errors.lines, quiet ? QStringList() : QStringList{"L3 " + failure});
        // The procedure itself shows no message box, even when not quiet; telling the user is left
        // to the handler.
        EXPECT_EQ(m_messages.Count(), 0);
    }
}

TEST_F(ProcedureBase, StartRunsNothingElseWhenInitialisationFails) {
    for (const bool init : {true, false}) {
        TestProcedure p;
        p.init = init;
        p.body = [](TestProcedure&) { return true; };
        EXPECT_EQ(p.Start(), init);
        // After a failed initialisation neither the body nor the exit step runs, so the exit step
        // may rely on a completed initialisation.
        EXPECT_EQ(p.runs, init ? 1 : 0);
        EXPECT_EQ(p.exits, init ? 1 : 0);
    }
}

TEST_F(ProcedureBase, DigestsFilesAndReportsOneThatCannotBeRead) {
    QTemporaryDir dir;
    writeFile(dir.filePath("vuoto"), "");
    writeFile(dir.filePath("abc"), "abc");
    LinesLog log;
    TestProcedure p;
    p.SetLogHandler(&log);
    // The digest is given as 32 upper-case hexadecimal digits. An empty file has a digest too, so
    // an empty result can stand for failure alone.
    EXPECT_EQ(p.DigestFile(dir.filePath("vuoto")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(p.DigestFile(dir.filePath("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_TRUE(log.lines.isEmpty());
    // A missing file and a folder fail alike: an empty result and one line of level 2 that names
    // the path.
    for (const QString& unreadable : {dir.filePath("manca"), dir.path()}) {
        log.lines.clear();
        EXPECT_EQ(p.DigestFile(unreadable), QString());
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_TRUE(
            log.lines.first().startsWith("L2 - Impossibile calcolare l'impronta del file " + unreadable));
    }
}

TEST_F(ProcedureBase, FindsTheFirstFileInNameOrderWithoutRegardToCase) {
    QTemporaryDir dir;
    // Plain character order would put "B.TXT" before "a.txt". Getting "a.txt" for "*.TXT"
    // therefore proves that both the matching and the ordering ignore case.
    for (const char* name : {"B.TXT", "a.txt", "c.dat", "senza"})
        writeFile(dir.filePath(name), "x");
    // Folders are passed over: "d.*" fits this one alone, yet the result is 0.
    QDir(dir.path()).mkdir("d.txt");
    TestProcedure p;
    const struct {
        QString pattern;
        int found;
        QString result;
    } cases[] = {
        {dir.filePath("*.TXT"), 1, dir.filePath("a.txt")}, {dir.filePath("b.*"), 1, dir.filePath("B.TXT")},
        {dir.filePath("*.*"), 1, dir.filePath("a.txt")},   {dir.filePath("SEN?A"), 1, dir.filePath("senza")},
        {dir.filePath("d.*"), 0, dir.filePath("d.*")},     {dir.filePath("*.xml"), 0, dir.filePath("*.xml")},
    };
    for (const auto& c : cases) {
        // The pattern is both input and output. A match replaces it with the full path of the
        // file, and without a match it stays untouched.
        QString pattern = c.pattern;
        EXPECT_EQ(p.FindFile(pattern), c.found) << c.pattern.toStdString();
        EXPECT_EQ(pattern, c.result);
    }
    // StrSpan fills up with blanks on the right to the given width, here three of them, and never
    // shortens: six characters asked to fit in three stay six.
    EXPECT_EQ(TestProcedure::StrSpan("ab", 5), "ab   ");
    EXPECT_EQ(TestProcedure::StrSpan("abcdef", 3), "abcdef");
}

} // namespace

namespace {

// The HTTP library's callbacks: the reply goes to the log, the progress to the partial bar,
// and a stopped run breaks the transfer off.
TEST_F(ProcedureBase, TransferCallbacksReportAndStopTheTransfer) {
    // Just the partial bar is recorded, since the callbacks are expected to move that one and
    // leave the total bar alone.
    struct : IExchangeProgressHandler {
        QStringList calls;
        void ProgressTotalSetText(const QString&) override {}
        void ProgressTotalSetRange(int, int) override {}
        void ProgressTotalSetPos(int) override {}
        void ProgressPartialSetText(const QString&) override {}
        void ProgressPartialSetRange(int lower, int upper) override {
            calls << QStringLiteral("range %1-%2").arg(lower).arg(upper);
        }
        void ProgressPartialSetPos(int position) override { calls << QStringLiteral("pos %1").arg(position); }
    } progress;
    LinesLog log;
    TestProcedure p;
    p.SetLogHandler(&log);
    p.SetProgressHandler(&progress);
    char reply[] = "OK caricato";
    // The block is 1 times 11 bytes, and the closing zero is not counted. Returning the full 11
    // tells the library that everything was taken.
    EXPECT_EQ(CDorvoImport::ResponseCallback(reply, 1, 11, &p), 11u);
    EXPECT_EQ(log.lines, QStringList{"L0 OK caricato"});
    // The four numbers are download total and done, then upload total and done. Each callback
    // reads its own pair, and fractions are cut off: 2048.7 becomes 2048, where rounding would
    // give 2049.
    EXPECT_EQ(CDorvoImport::ProgressCallbackDownload(&p, 2048.7, 512.2, 0, 0), 0);
    EXPECT_EQ(CDorvoImport::ProgressCallbackUpload(&p, 0, 0, 100, 40), 0);
    EXPECT_EQ(progress.calls, (QStringList{"range 0-2048", "pos 512", "range 0-100", "pos 40"}));

    p.SetStopped(true);
    // Once stopped, the reply callback takes 0 of the 11 bytes and the progress callback returns
    // something other than 0, and both make the library give up. The refused reply is not logged,
    // so the log stays at one line.
    EXPECT_EQ(CDorvoImport::ResponseCallback(reply, 1, 11, &p), 0u);
    EXPECT_NE(CDorvoImport::ProgressCallbackDownload(&p, 10, 5, 0, 0), 0);
    EXPECT_EQ(log.lines.size(), 1);
}

} // namespace
