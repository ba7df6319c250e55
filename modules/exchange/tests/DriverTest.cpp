// The driver interpreter: its grammar, the run's lines, the order of the steps and the steps
// that steer a run (parameter dialog, parameter check, working folder).
#include "DriverFixture.h"
#include "exchange/core/CExchangePromptHandler.h"
#include "framework/lists/CDlgStandardParser.h"
#include <QApplication>
#include <QTimer>
#include <xercesc/dom/DOMDocument.hpp>

namespace {

// Checks the driver interpreter from outside: a test writes a driver file, lets a fresh driver
// object read or run it, and compares what comes back. Tests of the grammar stop after
// CreateDOMParser and ReadDriver, where a null document means the driver was refused. The others
// go through run() and look at its result, at the lines logged and at the files exported from
// XART, whose rows have the IDs 1, 2 and 3. Several tests run many drivers in turn and compare
// lines() whole each time, so they rely on it holding the lines of the latest run alone.
class Driver : public DriverFixture {};

TEST_F(Driver, TheGrammarChecksKnownStepsAndSkipsUnknownElements) {
    const struct {
        // The content of the root element, not a whole document: a row may hold several steps side
        // by side, a comment or loose text.
        const char* steps;
        bool valid;
    } cases[] = {
        {R"(<table action="export" format="xml" name="XART" columns="*" where="ID = 1" orderby="ID" primarykey="ID"
             filename="a.xml" fileappend="no" appendnewline="yes" continueonfail="no">
             <fields separator=";"><field name="ID" length="5" padding="left" strpadding="0" nullpadding="yes"
               onlyifnotzero="yes" upper="no" type="number"/></fields></table>)",
         true},
        {R"(<query action="export" format="csv" tablename="XART" filename="q.csv"><sql>SELECT 1 FROM RDB$DATABASE</sql>
             <fields separator=";"/></query>)",
         true},
        {R"(<masterquery action="export" format="txt" tablename="M" filename="m.txt" exportmaster="yes">
             <master><sql>SELECT ID FROM XART</sql><fields/></master>
             <details><detail><sql>SELECT 1 FROM RDB$DATABASE</sql><fields/><sqlparams>
               <sqlparam name="p" field="ID" format="%d"/></sqlparams></detail></details></masterquery>)",
         true},
        {"<execute filename=\"e.xml\">DELETE FROM XART</execute>", true},
        {"<localexecute targetdb=\"dest\">DELETE FROM XART</localexecute>", true},
        {R"(<checkparam srcdsn="yes" srcdsnusername="no" srcdsnpassword="yes" destdsn="no" destdsnusername="no"
             destdsnpassword="no" srcfolder="no" destfolder="no" httpserver="no" httpurl="no" httpusername="no"
             httppassword="no" ftpserver="no" ftpusername="no" ftppassword="no" ftpfolder="no"/>)",
         true},
        {"<cd directory=\"@out\"/>", true},
        {R"(<parser><param type="text" name="cod" label="Codice" mandatory="yes" value="A1" ignoreoldvalue="no"/></parser>)",
         true},
        {"<zipfile filename=\"x.zip\" action=\"compress\"/><delfile filename=\"x.zip\"/>", true},
        {"<command exefile=\"true\" args=\"\" checkreturnvalue=\"yes\"/>", true},
        {"<httpupload server=\"s\" url=\"u\" username=\"n\" password=\"p\" filename=\"f\"/><httpdownload/>",
         true},
        {"<ftpupload qualsiasi=\"1\"><x/></ftpupload><ftpdownload/>", true},
        {"<sconosciuto a=\"1\"><qualcosa/></sconosciuto><!-- nota --> testo", true},
        // any text of a flag (read as the steps read it) and of a field's number
        {"<table name=\"XART\" fileappend=\"si\" continueonfail=\"\"/>", true},
        {"<table name=\"XART\" appendnewline=\"NO\"/>", true},
        {"<table name=\"XART\"><fields><field name=\"ID\" length=\"5 caratteri\" "
         "start=\"\"/></fields></table>",
         true},
        {"<parser><param name=\"x\" mandatory=\"forse\"/></parser>", true},
        // an attribute the step has not
        {"<cd directory=\"x\" cartella=\"y\"/>", false},
        // a step inside another
        {"<query><table name=\"XART\"/></query>", false},
    };
    for (const auto& c : cases) {
        driver(QString::fromUtf8(c.steps));
        // A new driver and parser for each row, so that no result depends on what an earlier,
        // refused row left behind.
        TestDriver d;
        // run() is not used here, so the parser has to be created by hand before anything is read.
        d.CreateDOMParser();
        // The document belongs to the caller, who must release it; a refused driver gives null and
        // leaves nothing to release.
        xercesc::DOMDocument* document = d.ReadDriver(exchangeDir() + "/prova.xml");
        // EXPECT and not ASSERT: the release below and the remaining rows must still be reached
        // after a mismatch.
        EXPECT_EQ(document != nullptr, c.valid) << c.steps;
        if (document)
            document->release();
    }
}

// A root may have a name the grammar does not know, but not the name of a step: "table" as root is
// refused although the step inside it is valid.
TEST_F(Driver, TheRootMayHaveAnyNameAndFlagsAreReadAsTheStepsReadThem) {
    const QString attributes = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xsi:noNamespaceSchemaLocation=\"driver.xsd\"";
    // `before` goes between the XML declaration and the root, the one place where a document type
    // may stand.
    auto write = [&](const QString& root, const QString& steps, const QString& before = {}) {
        writeFile(exchangeDir() + "/prova.xml", ("<?xml version=\"1.0\"?>\n" + before + "<" + root +
                                                 attributes + ">" + steps + "</" + root + ">")
                                                    .toUtf8());
    };
    const struct {
        const char* root;
        const char* before;
        bool valid;
    } cases[] = {
        {"exchangedriver", "", true},
        {"exchagedriver", "", true},
        {"trasferimento", "", true},
        {"table", "", false},
        {"trasferimento", "<!DOCTYPE trasferimento>", false},
    };
    for (const auto& c : cases) {
        // The same valid step in every row, so only the root's name or the document type can
        // decide the outcome.
        write(c.root, "<cd directory=\"x\"/>", c.before);
        TestDriver d;
        d.CreateDOMParser();
        xercesc::DOMDocument* document = d.ReadDriver(exchangeDir() + "/prova.xml");
        EXPECT_EQ(document != nullptr, c.valid) << c.root << c.before;
        if (document)
            document->release();
    }
    {
        // the steps are still checked below another root
        write("trasferimento", "<cd cartella=\"x\"/>");
        TestDriver d;
        d.CreateDOMParser();
        // "cartella" is not an attribute of "cd". The unknown root must not make the reader treat
        // what is below it as unknown too, and so skip it. Null is expected, hence no release.
        EXPECT_EQ(d.ReadDriver(exchangeDir() + "/prova.xml"), nullptr);
    }

    // "NO" is not "no": the line ends stay; "si" is not "yes": the file is written anew.
    writeFile(out() + "/b.csv", "vecchio\r\n");
    // Neither table names a folder: both files land in @out through the "cd" before them.
    write("trasferimento", R"(<cd directory="@out"/>
          <table action="export" format="csv" name="XART" columns="ID" orderby="ID" filename="a.csv"
                 appendnewline="NO"/>
          <table action="export" format="csv" name="XART" columns="ID" where="ID = 1" filename="b.csv"
                 fileappend="si" continueonfail="SI"/>)");
    auto d = newDriver();
    ASSERT_TRUE(run(*d)) << lines().join('\n').toStdString();
    EXPECT_EQ(read(out() + "/a.csv"), "1\r\n2\r\n3\r\n");
    // Had "si" been taken as "yes", the row would follow the old text and the file would read
    // "vecchio", then "1".
    EXPECT_EQ(read(out() + "/b.csv"), "1\r\n");
}

TEST_F(Driver, ADocumentTypeOrAnExternalEntityIsRefusedAndNothingRuns) {
    // Written without a line end, with a content that can be searched for in the log below.
    writeFile(home() + "/segreto.txt", "segreto");
    // A step that is valid and would succeed by itself, so a refusal can come only from what
    // surrounds it.
    const QString table = "<table action=\"export\" format=\"csv\" name=\"XART\" columns=\"ID\" filename=\"@out/x.csv\"/>";
    const QString head = "<?xml version=\"1.0\"?>\n";
    const QString root = "<exchangedriver xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:noNamespaceSchemaLocation=\"driver.xsd\">";
    // In turn: an external DTD, an external entity whose text would become the folder of a "cd",
    // and a schema location pointing at a file that is no schema.
    const QStringList drivers{
        head + "<!DOCTYPE exchangedriver SYSTEM \"driver.dtd\">" + root + table + "</exchangedriver>",
        head + "<!DOCTYPE exchangedriver [<!ENTITY s SYSTEM \"file://" + home() + "/segreto.txt\">]>" + root +
            table + "<cd directory=\"&s;\"/></exchangedriver>",
        // the grammar the driver names is never read: the built-in one applies
        head + "<exchangedriver xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xsi:schemaLocation=\"urn:x file://" + home() + "/segreto.txt\">" + table + "</exchangedriver>",
    };
    for (const QString& text : drivers) {
        writeFile(exchangeDir() + "/prova.xml", text.toUtf8());
        auto d = newDriver();
        EXPECT_FALSE(run(*d)) << text.toStdString();
        // The table is the first step in each driver, so a missing x.csv shows that the refusal
        // came before any step ran, not halfway.
        EXPECT_FALSE(QFile::exists(out() + "/x.csv")) << text.toStdString();
        // The line end is part of the search because an error message may quote the path:
        // "segreto.txt" must not count as the file's content.
        EXPECT_FALSE(lines().join('\n').contains("segreto\n")) << lines().join('\n').toStdString();
        EXPECT_FALSE(lines().contains("L0 Trasferimento dati completato con successo."));
    }
}

TEST_F(Driver, TheDriverIsAFileOfTheExchangeFolder) {
    // The grammar skips the unknown element, so this driver is valid and does nothing: a good run
    // logs its first and last line and no other.
    driver("<sconosciuto/>", "vuoto.xml");
    // a driver outside the exchange folder exists, and is not run
    writeFile(home() + "/x.xml", read(exchangeDir() + "/vuoto.xml"));
    // The answer when no driver is named. An empty DRVFILE counts as none, and this first line
    // ends with a colon where the one for a missing file ends with a full stop.
    const QStringList start{"L3 Impossibile eseguire il trasferimento dati:", "L3 - ERRORE: driver non specificato"};
    // The name is quoted as it was given, not as a resolved path. A file that exists elsewhere
    // gets the same answer as one that does not exist.
    auto missing = [](const QString& name) {
        return QStringList{"L3 Impossibile eseguire il trasferimento dati.",
                           "L3 - ERRORE: driver \"" + name + "\" non trovato"};
    };
    const struct {
        // Pairs "NAME=value" parted by semicolons; the rows put DRVFILE first and last to show
        // that its position does not matter.
        QString params;
        bool result;
        QStringList lines;
    } cases[] = {
        {"ALTRO=1", false, start},
        {"DRVFILE=;ALTRO=1", false, start},
        {"DRVFILE=manca.xml", false, missing("manca.xml")},
        {"DRVFILE=../x.xml", false, missing("../x.xml")},
        {"DRVFILE=" + home() + "/x.xml", false, missing(home() + "/x.xml")},
        {"DRVFILE=vuoto.xml;ALTRO=1", true,
         {"L0 Avvio trasferimento dati...", "L0 Trasferimento dati completato con successo."}},
        {"ALTRO=1;DRVFILE=vuoto.xml", true,
         {"L0 Avvio trasferimento dati...", "L0 Trasferimento dati completato con successo."}},
    };
    for (const auto& c : cases) {
        auto d = newDriver();
        EXPECT_EQ(run(*d, c.params), c.result) << c.params.toStdString();
        EXPECT_EQ(lines(), c.lines) << c.params.toStdString();
        if (c.result) {
            EXPECT_EQ(d->GetFilterParam("driverdir"), exchangeDir());
        }
    }
}

// There is no way back for steps already done: the first export stays on disk and in the list of
// data files, while the archive that cannot be extracted stops the third step.
TEST_F(Driver, AFailingStepEndsTheRunAndNoLaterStepRuns) {
    driver(R"(<cd directory="@out"/>
              <table action="export" format="csv" name="XART" columns="ID" orderby="ID" filename="prima.csv"/>
              <zipfile filename="manca.zip" action="extract"/>
              <table action="export" format="csv" name="XART" columns="ID" filename="dopo.csv"/>)");
    auto d = newDriver();
    EXPECT_FALSE(run(*d));
    EXPECT_EQ(read(out() + "/prima.csv"), "1\r\n2\r\n3\r\n");
    EXPECT_FALSE(QFile::exists(out() + "/dopo.csv"));
    EXPECT_TRUE(lines().contains("L2 - Estrazione archivio fallita!")) << lines().join('\n').toStdString();
    EXPECT_FALSE(lines().contains("L0 Trasferimento dati completato con successo."));
    // The list names just the file really written; dopo.csv, planned by a step never reached, is
    // not in it.
    EXPECT_EQ(d->GetDataFiles(), QStringList{out() + "/prima.csv"});
}

TEST_F(Driver, FtpStepsSucceedSayingNothingWasTransferred) {
    driver("<ftpupload/><ftpdownload/>");
    auto d = newDriver();
    EXPECT_TRUE(run(*d));
    // Compared whole: one warning for each step, in the driver's order. An L2 line alone therefore
    // does not make a run fail.
    EXPECT_EQ(lines(), (QStringList{
                           "L0 Avvio trasferimento dati...",
                           "L2 - ATTENZIONE: il passo \"ftpupload\" non trasferisce alcun file (FTP non previsto).",
                           "L2 - ATTENZIONE: il passo \"ftpdownload\" non trasferisce alcun file (FTP non previsto).",
                           "L0 Trasferimento dati completato con successo.",
                       }));
}

TEST_F(Driver, TheParameterDialogAsksOnlyWhenSomeoneIsThere) {
    driver(R"(<parser><param type="text" name="cliente" label="Cliente" mandatory="yes" value="O'Brien"/>
                      <param type="text" name="prefisso" label="Prefisso" value="@out"/></parser>
              <query action="export" format="csv" tablename="XART" filename="@out/cliente.csv">
                <sql>SELECT ID FROM XART WHERE DESCRIZIONE = @cliente</sql></query>)");
    // Shared by the three runs below, so it is declared outside their blocks and outlives each
    // driver that points to it.
    CExchangePromptHandler prompt(&m_channel, nullptr);
    // Not interactive: the step is skipped and its parameters are not set.
    {
        auto d = newDriver();
        d->SetPromptHandler(&prompt);
        d->SetInteractiveMode(false);
        EXPECT_TRUE(run(*d)) << lines().join('\n').toStdString();
        EXPECT_EQ(d->GetFilterParam("cliente"), "");
        // With "cliente" not set the query matches no row; the run still succeeds and exports
        // nothing.
        EXPECT_EQ(read(out() + "/cliente.csv"), "");
    }
    // Confirmed: the values reach the parameters (the default's reference resolved).
    QString shown;
    bool accept = true;
    // Declared after `shown` and `accept`, which its handler uses by reference, so it is destroyed
    // before them.
    QTimer poll;
    // run() does not return while the dialog is open, so the answer has to come from a timer
    // served in the meantime.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The cast gives null when no modal window is open or it is of another class, so ticks
        // before the dialog appears do nothing.
        if (auto* dialog = qobject_cast<CDlgStandardParser*>(QApplication::activeModalWidget())) {
            shown = dialog->windowTitle();
            accept ? dialog->accept() : dialog->reject();
        }
    });
    // Started only now: in the run above nobody would have answered a dialog.
    poll.start(10);
    {
        auto d = newDriver();
        d->SetPromptHandler(&prompt);
        EXPECT_TRUE(run(*d)) << lines().join('\n').toStdString();
        EXPECT_EQ(d->GetFilterParam("cliente"), "O'Brien");
        EXPECT_EQ(d->GetFilterParam("prefisso"), out());
        // The apostrophe in O'Brien must reach the SQL as data. The query then finds the row with
        // ID 3; a value pasted in unquoted would break the statement.
        EXPECT_EQ(read(out() + "/cliente.csv"), "3\r\n");
        // Proves that the dialog was really shown, not that the defaults were taken without
        // asking.
        EXPECT_FALSE(shown.isEmpty());
    }
    // Cancelled: the run ends false, without a line of its own.
    accept = false;
    // The confirmed run left this file; without removing it the last check could not tell whether
    // the query ran again.
    QFile::remove(out() + "/cliente.csv");
    {
        auto d = newDriver();
        d->SetPromptHandler(&prompt);
        EXPECT_FALSE(run(*d));
        EXPECT_EQ(lines(), QStringList{"L0 Avvio trasferimento dati..."});
        EXPECT_FALSE(QFile::exists(out() + "/cliente.csv"));
    }
}

TEST_F(Driver, CheckParamWarnsOfEachFlaggedParameterWithoutAValue) {
    const struct {
        const char* flag;
        const char* param; // empty: the flag checks nothing
        const char* what;
    } flags[] = {
        {"srcdsn", "srcdsn", "configurazione database sorgente"},
        {"srcdsnusername", "", ""},
        {"srcdsnpassword", "", ""},
        {"destdsn", "destdsn", "configurazione database di destinazione"},
        {"destdsnusername", "", ""},
        {"destdsnpassword", "", ""},
        {"srcfolder", "srcfolder", "cartella sorgente"},
        {"destfolder", "destfolder", "cartella destinazione"},
        {"httpserver", "httpserver", "server per connessione HTTP"},
        {"httpurl", "httpurl", "URL per connessione HTTP"},
        {"httpusername", "httpusername", "username per connessione HTTP"},
        {"httppassword", "httppassword", "password per connessione HTTP"},
        {"ftpserver", "ftpserver", "server per connessione FTP"},
        {"ftpusername", "ftpusername", "username per connessione FTP"},
        {"ftppassword", "ftppassword", "password per connessione FTP"},
        {"ftpfolder", "ftpfolder", "cartella per connessione FTP"},
    };
    const QString line(68, '-');
    for (const auto& f : flags) {
        for (const bool empty : {true, false}) {
            driver(QStringLiteral("<checkparam %1=\"yes\"/>").arg(f.flag));
            auto d = newDriver();
            // Set even when empty, so that a value the new driver may already hold cannot satisfy
            // the check.
            if (*f.param)
                d->SetFilterParam(f.param, empty ? "" : "valore");
            // For example "srcdsn" with an empty value fails, while "srcdsnusername" never does,
            // its `param` being an empty string whose first character is zero.
            const bool fails = empty && *f.param;
            EXPECT_EQ(run(*d), !fails) << f.flag;
            QStringList expected{"L0 Avvio trasferimento dati...", "L0 " + line, "L0 + Controllo parametri procedura."};
            if (fails)
                expected << QStringLiteral("L2 - ATTENZIONE: parametro %1 non fornito ma necessario.").arg(f.what)
                         << "L2 - Impossibile procedere con il trasferimento dati.";
            // The closing rule is logged on failure too, after the warnings; only the line of
            // success is missing then.
            expected << "L0 " + line;
            if (!fails)
                expected << "L0 Trasferimento dati completato con successo.";
            EXPECT_EQ(lines(), expected) << f.flag << " empty " << empty;
        }
    }
}

// The folder belongs to the run: relative names of steps resolve against it, and the process,
// shared with other code, stays where it was.
TEST_F(Driver, CdSetsTheRunsFolderAndNeverTheProcesss) {
    const QString before = QDir::currentPath();
    QDir().mkpath(out() + "/sotto");
    // empty: a warning, the run goes on in its folder
    driver(R"(<cd/><cd directory="@out"/><cd directory="sotto"/>
              <table action="export" format="csv" name="XART" columns="ID" where="ID = 1" filename="uno.csv"/>
              <cd directory="manca"/>
              <table action="export" format="csv" name="XART" columns="ID" filename="mai.csv"/>)");
    auto d = newDriver();
    EXPECT_FALSE(run(*d));
    EXPECT_EQ(QDir::currentPath(), before);
    // Relative folders add up: "@out" and then "sotto" put uno.csv in out()/sotto.
    EXPECT_EQ(read(out() + "/sotto/uno.csv"), "1\r\n");
    EXPECT_FALSE(QFile::exists(out() + "/sotto/mai.csv"));
    const QStringList l = lines();
    // Just the first four lines, since those of the export follow. The reference @out is logged
    // resolved, the relative "sotto" as written.
    EXPECT_EQ(l.mid(0, 4), (QStringList{"L0 Avvio trasferimento dati...",
                                        "L2 - Impossibile cambiare la directory di lavoro in [].",
                                        "L0 - Nuova cartella di lavoro [" + out() + "].",
                                        "L0 - Nuova cartella di lavoro [sotto]."}));
    // Unlike the empty "cd" at the start, which only warns with the same text, a folder that does
    // not exist ends the run.
    EXPECT_TRUE(l.contains("L2 - Impossibile cambiare la directory di lavoro in [manca]."))
        << l.join('\n').toStdString();
    EXPECT_TRUE(l.last().startsWith("L2 - Errore : (2) ")) << l.last().toStdString();
    // The run's folder goes back to where it began.
    EXPECT_EQ(d->GetWorkingDirectory(), before);
}

} // namespace
