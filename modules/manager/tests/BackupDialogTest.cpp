// The backup dialog driven as a user does, on an embedded database in a private data folder
// and on a database behind a test server.
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "manager/dbtools/CDlgDorvoBackup.h"
#include "manager/dbtools/CLogListView.h"
#include "manager/tests/ManagerTestSupport.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "prodb/CZipper.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kRegion = QStringLiteral("SELECT COUNT(*) FROM REGIONE WHERE NOME = 'REGIONE DI PROVA'");
const QString kRows =
    QStringLiteral("SELECT (SELECT COUNT(*) FROM REGIONE) || '/' || (SELECT COUNT(*) FROM PROVINCIA) "
                   "|| '/' || (SELECT COUNT(*) FROM CONFIGURAZIONE) FROM RDB$DATABASE");
const QString kAddRegion = QStringLiteral("INSERT INTO REGIONE (ID, NOME) VALUES (99, 'REGIONE DI PROVA')");

QStringList lines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList fileLines(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QStringList out = QString::fromUtf8(f.readAll()).split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QString& l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

class BackupDialog : public ManagerFixture {
protected:
    void openDialog(CDlgDorvoBackup& dlg) {
        dlg.show();
        ASSERT_TRUE(dlg.IsInitialized());
    }
    // A test server holding a copy of the template database (`path` on the server), and this
    // data folder configured as its client.
    void onAServer(std::unique_ptr<CTestFirebirdServer>& server, QString& path) {
        server = std::make_unique<CTestFirebirdServer>();
        ASSERT_TRUE(server->IsRunning()) << server->Error().toStdString();
        path = server->CopyTemplateDatabase("negozio.fdb");
        ASSERT_FALSE(path.isEmpty());
        configure("client", server->HostAndPort(), path, "sysdba", server->Password());
    }
    static QStringList serverFiles(const CTestFirebirdServer& server) {
        return QDir(server.Folder()).entryList({"negozio*"}, QDir::Files, QDir::Name);
    }
};

// A new data folder: backup (checked by a trial restore), then a region added; restore
// declined keeps it, restore confirmed brings every row back as it was at the backup, keeps
// the replaced file under a dated name and the program opens the result.
TEST_F(BackupDialog, BackupThenRestoreOfTheEmbeddedDatabase) {
    const QString password = QStringLiteral("Segreto-Incorporato-42");
    configure("embedded", {}, {}, "SYSDBA", password);
    const QString atBackup = scalar(embedded(), kRows);

    CDlgDorvoBackup dlg;
    openDialog(dlg);
    EXPECT_EQ(dlg.windowTitle(), "Copie di sicurezza -- COPIA DI SICUREZZA del database");
    EXPECT_TRUE(dlg.m_radioBackup->isChecked());
    EXPECT_EQ(dlg.m_radioRestore->text(), "Ripristino");
    EXPECT_EQ(dlg.m_editLogin->text(), "SYSDBA");
    EXPECT_EQ(dlg.m_editPassword->echoMode(), QLineEdit::Password);
    // Embedded: no server to run the tools on.
    EXPECT_FALSE(dlg.m_checkRemoto->isEnabled());
    EXPECT_FALSE(dlg.m_checkRemoto->isChecked());
    const QString proposed = dlg.m_editFile->text();
    EXPECT_TRUE(proposed.startsWith(home() + "/DBBackup/prova_fdb-")) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(".fbz"));

    dlg.OnOK();
    ASSERT_EQ(dlg.LastResult(), 1) << shown().toStdString();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(wasShown("Backup effettuato con successo."));
    EXPECT_EQ(QFile::permissions(proposed) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner);
    EXPECT_EQ(ini("lastbackup"), proposed);
    // The log shown holds the trial restore's outcome.
    const QStringList backupLines = lines(dlg.m_listLog);
    EXPECT_EQ(backupLines, fileLines(dlg.Administrator().GetLogFilename()));
    EXPECT_TRUE(backupLines.contains("*** verifica del backup riuscita ***"));
    // The scratch database went with its folder.
    EXPECT_EQ(QDir(home() + "/tmp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    execute(embedded(), {kAddRegion});
    dlg.m_radioRestore->click();
    EXPECT_EQ(dlg.windowTitle(), "Copie di sicurezza -- RIPRISTINO del database");
    EXPECT_EQ(dlg.m_editFile->text(), proposed);
    m_messages.Clear();
    m_messages.Answer(IDNO);
    dlg.OnOK();
    EXPECT_EQ(dlg.LastResult(), -1);
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("RIPRISTINO dei dati"));
    EXPECT_EQ(m_messages.Requests()[0].type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(scalar(embedded(), kRegion), "1");

    m_messages.Clear();
    m_messages.Answer(IDYES);
    dlg.OnOK();
    ASSERT_EQ(dlg.LastResult(), CBackupAdministrator::RestoreReplaced) << shown().toStdString();
    const QString kept = dlg.Administrator().KeptDatabaseName();
    EXPECT_TRUE(wasShown("Ripristino effettuato con successo."));
    EXPECT_TRUE(wasShown(kept));
    EXPECT_TRUE(QFileInfo::exists(kept));
    // Where the replaced databases are kept, and how much they take.
    EXPECT_TRUE(wasShown(QStringLiteral("Le basi dati sostituite dai ripristini (1 file, in tutto %1 MB) sono "
                                        "conservate fuori linea nella cartella:\n\n<b>%2</b>")
                             .arg((QFileInfo(kept).size() + 1024 * 1024 - 1) / (1024 * 1024))
                             .arg(QFileInfo(kept).absolutePath())))
        << shown().toStdString();
    EXPECT_EQ(scalar(embedded(), kRegion), "0");
    EXPECT_EQ(scalar(embedded(), kRows), atBackup);
    // A second run replaced the list's lines with its own.
    EXPECT_EQ(lines(dlg.m_listLog), fileLines(dlg.Administrator().GetLogFilename()));
    EXPECT_NE(lines(dlg.m_listLog), backupLines);

    expectNoSecret(password, lines(dlg.m_listLog));
}

// While a run goes on, its box names it (a backup as a backup, a restore as a restore) and the
// log list shows the lines the run has written so far; at its end the list holds the whole log.
TEST_F(BackupDialog, ProgressBoxNamesTheRunAndTheLogShowsItsSteps) {
    configure();
    CDlgDorvoBackup dlg;
    openDialog(dlg);
    struct Seen {
        QStringList titles, texts;
        int linesWhileRunning = 0;
    };
    // What the box and the list show while the run goes on, looked at every few milliseconds.
    const auto run = [&](Seen& seen) {
        QTimer look;
        look.setInterval(10);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = dlg.findChild<CDorvoProgressDialog*>();
            if (!box || !box->isVisible() || box->IsEnded())
                return;
            if (!seen.titles.contains(box->windowTitle()))
                seen.titles << box->windowTitle();
            if (!seen.texts.contains(box->TextLabel()->text()))
                seen.texts << box->TextLabel()->text();
            seen.linesWhileRunning = qMax(seen.linesWhileRunning, dlg.m_listLog->count());
        });
        look.start();
        dlg.OnOK();
    };

    Seen backup;
    m_messages.Answer(IDOK); // the outcome
    m_messages.Answer(IDNO); // the log is on show already
    run(backup);
    ASSERT_EQ(dlg.LastResult(), 1) << shown().toStdString();
    EXPECT_TRUE(backup.titles.contains("Copia di sicurezza del database"))
        << backup.titles.join('|').toStdString();
    EXPECT_TRUE(backup.texts.contains("Backup del database in corso... attendere!"))
        << backup.texts.join('|').toStdString();
    for (const QString& text : backup.titles + backup.texts)
        EXPECT_FALSE(text.contains("Ripristino") || text.contains("Restore")) << text.toStdString();
    EXPECT_GT(backup.linesWhileRunning, 0);
    EXPECT_EQ(lines(dlg.m_listLog), fileLines(dlg.Administrator().GetLogFilename()));
    EXPECT_TRUE(lines(dlg.m_listLog).contains("*** verifica del backup riuscita ***"));

    Seen restore;
    dlg.m_radioRestore->click();
    m_messages.Answer(IDYES); // the confirmation
    m_messages.Answer(IDOK);  // the outcome
    m_messages.Answer(IDNO);
    run(restore);
    ASSERT_EQ(dlg.LastResult(), CBackupAdministrator::RestoreReplaced) << shown().toStdString();
    QFile::remove(dlg.Administrator().KeptDatabaseName());
    EXPECT_TRUE(restore.titles.contains("Ripristino del database")) << restore.titles.join('|').toStdString();
    EXPECT_TRUE(restore.texts.contains("Ripristino del database in corso... attendere!"))
        << restore.texts.join('|').toStdString();
    EXPECT_GT(restore.linesWhileRunning, 0);
    EXPECT_EQ(lines(dlg.m_listLog), fileLines(dlg.Administrator().GetLogFilename()));
}

// Backups that are no backup of this database are refused and change nothing.
TEST_F(BackupDialog, BrokenBackupsAreRefused) {
    configure();
    CBackupAdministrator good;
    good.NewBkpFilename(true, false);
    ASSERT_EQ(good.Backup(), 1) << shown().toStdString();
    QFile in(good.GetBkpFilename());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray archive = in.readAll();
    execute(embedded(), {kAddRegion});
    const QString rows = scalar(embedded(), kRows);
    const QByteArray bytes = digest(m_database);

    const QString dir = home() + "/DBBackup/";
    writeFile(dir + "troncato.fbz", archive.left(archive.size() / 2));
    writeFile(dir + "testo.fbk", QByteArray("questo non è un backup\n").repeated(200));
    {
        CZipper zip;
        ASSERT_TRUE(zip.OpenZip(dir + "senza.fbz"));
        ASSERT_TRUE(zip.OpenMember("leggimi.txt", 1, true));
        ASSERT_TRUE(zip.WriteMember("niente", 6));
        ASSERT_TRUE(zip.CloseMember() && zip.CloseZip());
    }
    for (const char* name : {"troncato.fbz", "testo.fbk", "senza.fbz"}) {
        SCOPED_TRACE(name);
        CDlgDorvoBackup dlg;
        openDialog(dlg);
        dlg.m_radioRestore->click();
        dlg.m_editFile->setText(dir + name);
        m_messages.Clear();
        m_messages.Answer(IDYES);
        dlg.OnOK();
        EXPECT_EQ(dlg.LastResult(), 0);
        EXPECT_TRUE(wasShown("Si sono verificati degli errori durante il ripristino.")) << shown().toStdString();
        EXPECT_FALSE(wasShown("con successo"));
        EXPECT_EQ(digest(m_database), bytes);
    }
    EXPECT_EQ(scalar(embedded(), kRows), rows);
    EXPECT_EQ(QDir(home() + "/db").entryList(QDir::Files), QStringList{"prova.fdb"});
}

// Where the file is chosen, a plain backup is marked as one that cannot be checked before it
// is restored (it has no checksum); a compressed one is not.
TEST_F(BackupDialog, PlainBackupIsMarkedUncheckable) {
    configure();
    CDlgDorvoBackup dlg;
    openDialog(dlg);
    dlg.m_radioRestore->click();
    struct Case {
        const char* file;
        bool marked;
    };
    for (const Case& c : {Case{"copia.fbk", true}, Case{"copia.fbz", false}, Case{"copia.FBK", true},
                          Case{"copia.FBZ", false}, Case{"", false}}) {
        SCOPED_TRACE(c.file);
        dlg.m_editFile->setText(c.file[0] ? home() + "/DBBackup/" + c.file : QString());
        EXPECT_EQ(dlg.m_labelVerifica->isVisible(), c.marked);
        EXPECT_EQ(dlg.m_labelVerifica->text().contains("file non verificabile"), c.marked)
            << dlg.m_labelVerifica->text().toStdString();
    }
}

// Another connection open: the database cannot be taken off line and is left as it was.
TEST_F(BackupDialog, RestoreWithAnotherConnectionOpenIsRefused) {
    configure();
    CDlgDorvoBackup dlg;
    openDialog(dlg);
    dlg.OnOK();
    ASSERT_EQ(dlg.LastResult(), 1) << shown().toStdString();
    execute(embedded(), {kAddRegion});

    CDatabase other;
    other.Open(embedded());
    dlg.m_radioRestore->click();
    m_messages.Clear();
    m_messages.Answer(IDYES);
    dlg.OnOK();
    EXPECT_EQ(dlg.LastResult(), 0);
    EXPECT_TRUE(wasShown("altri utenti")) << shown().toStdString();
    EXPECT_TRUE(wasShown("Si sono verificati degli errori durante il ripristino."));
    EXPECT_EQ(scalar(other, kRegion), "1");
}

// The trial restore cannot be made (no scratch folder): the backup is reported failed, named,
// and the last backup's record keeps the earlier one.
TEST_F(BackupDialog, FailedCheckIsAFailedBackup) {
    configure();
    registry()->SetApplicationStringValue("lastbackup", home() + "/DBBackup/precedente.fbz");
    writeFile(home() + "/non-una-cartella", "x");
    qputenv("TMPDIR", (home() + "/non-una-cartella/tmp").toLocal8Bit());
    CDlgDorvoBackup dlg;
    openDialog(dlg);
    const QString file = dlg.m_editFile->text();
    dlg.OnOK();
    EXPECT_EQ(dlg.LastResult(), 0);
    EXPECT_TRUE(wasShown("Si sono verificati degli errori durante il backup.")) << shown().toStdString();
    EXPECT_TRUE(wasShown("verifica del backup"));
    EXPECT_TRUE(wasShown(file));
    EXPECT_FALSE(wasShown("con successo"));
    EXPECT_EQ(ini("lastbackup"), home() + "/DBBackup/precedente.fbz");
}

// Nothing to restore: the restore mode says no backup was made here; "Procedi" with no file
// asks for one and puts the focus on it.
TEST_F(BackupDialog, NoFileNoRun) {
    configure();
    CDlgDorvoBackup dlg;
    openDialog(dlg);
    dlg.activateWindow();
    dlg.m_radioRestore->click();
    EXPECT_TRUE(wasShown("Da questa postazione non è stato effettuato alcun backup."))
        << shown().toStdString();
    EXPECT_EQ(dlg.m_editFile->text(), QString());
    m_messages.Clear();
    dlg.OnOK();
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), "Inserire il file di backup o eseguire un backup prima di procedere.");
    EXPECT_EQ(dlg.focusWidget(), dlg.m_editFile);
    EXPECT_EQ(dlg.LastResult(), -1);
    // Back to backup: a fresh name again.
    dlg.m_radioBackup->click();
    EXPECT_TRUE(dlg.m_editFile->text().endsWith(".fbz"));
}

// The log list: a long log arrives whole, and its widest line sets the horizontal range.
TEST_F(BackupDialog, LogListTakesLongLogsAndFollowsTheWidestLine) {
    CLogListView list;
    list.resize(300, 200);
    list.show();
    const QString log = home() + "/lungo.log";
    QByteArray text;
    const QString wide = QStringLiteral("gbak: la riga più larga ") + QString(300, QChar('x'));
    for (int i = 0; i < 100000; ++i)
        text += (i == 77777 ? wide.toUtf8() : QByteArray("gbak: riga ") + QByteArray::number(i)) + '\n';
    writeFile(log, text);
    ASSERT_TRUE(list.LoadFile(log));
    ASSERT_EQ(list.count(), 100000);
    EXPECT_EQ(list.item(77777)->text(), wide);
    const QFontMetrics metrics(list.font());
    EXPECT_EQ(list.WidestLine(), metrics.horizontalAdvance(wide) + metrics.averageCharWidth());
    QApplication::processEvents();
    const int range = list.horizontalScrollBar()->maximum();
    EXPECT_GE(range, list.WidestLine() - list.viewport()->width() - 4);
    EXPECT_LE(range, list.WidestLine() - list.viewport()->width() + 8);

    // A short log after a clear: no horizontal range.
    list.clear();
    writeFile(log, "uno\ndue\n");
    ASSERT_TRUE(list.LoadFile(log));
    QApplication::processEvents();
    EXPECT_EQ(lines(&list), (QStringList{"uno", "due"}));
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(list.LoadFile(home() + "/manca.log"));
}

// Behind a host: a backup made here is checked beside the database on the server; a restore
// there leaves the database unchanged and names the validated copy.
TEST_F(BackupDialog, ServerConfiguration) {
    std::unique_ptr<CTestFirebirdServer> server;
    QString path;
    ASSERT_NO_FATAL_FAILURE(onAServer(server, path));
    CDlgDorvoBackup dlg;
    openDialog(dlg);
    EXPECT_TRUE(dlg.m_checkRemoto->isEnabled());
    dlg.OnOK();
    ASSERT_EQ(dlg.LastResult(), 1) << shown().toStdString();
    EXPECT_TRUE(wasShown("Backup effettuato con successo."));
    EXPECT_TRUE(lines(dlg.m_listLog).contains("*** verifica del backup riuscita ***"));
    EXPECT_EQ(serverFiles(*server), QStringList{"negozio.fdb"});

    execute(server->Params(path), {kAddRegion});
    dlg.m_radioRestore->click();
    m_messages.Clear();
    m_messages.Answer(IDYES);
    dlg.OnOK();
    ASSERT_EQ(dlg.LastResult(), CBackupAdministrator::RestoreCopyReady) << shown().toStdString();
    const QString copy = dlg.Administrator().RestoredCopyName();
    EXPECT_TRUE(wasShown(copy));
    EXPECT_FALSE(wasShown("Ripristino effettuato con successo."));
    EXPECT_FALSE(wasShown("errori"));
    EXPECT_EQ(scalar(server->Params(path), kRegion), "1");
    EXPECT_EQ(scalar(server->Params(copy), kRegion), "0");
    expectNoSecret(server->Password(), lines(dlg.m_listLog));
    QFile::remove(copy);
}

// Behind a host, "In remoto" runs the tools on the server: a plain backup in the database's
// folder, file and log controls off, the check made and its scratch database dropped, then only
// the notice of the server's log; a restore there leaves the database unchanged and names the
// copy.
TEST_F(BackupDialog, ServerConfigurationInRemoto) {
    std::unique_ptr<CTestFirebirdServer> server;
    QString path;
    ASSERT_NO_FATAL_FAILURE(onAServer(server, path));
    m_messages.Clear();
    CDlgDorvoBackup dlg;
    openDialog(dlg);
    dlg.m_checkRemoto->click();
    EXPECT_TRUE(dlg.m_checkRemoto->isChecked());
    EXPECT_EQ(QFileInfo(dlg.m_editFile->text()).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_TRUE(dlg.m_editFile->text().endsWith(".fbk"));
    EXPECT_FALSE(dlg.m_editFile->isEnabled());
    EXPECT_FALSE(dlg.m_btnSelFile->isEnabled());
    EXPECT_FALSE(dlg.m_listLog->isEnabled());
    const QString file = dlg.m_editFile->text();
    m_messages.Clear();
    dlg.OnOK();
    ASSERT_EQ(dlg.LastResult(), 1) << shown().toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(ini("remotebackup"), "1");
    ASSERT_GE(m_messages.Count(), 2);
    EXPECT_EQ(m_messages.Requests()[m_messages.Count() - 2].text, "Backup effettuato con successo.");
    EXPECT_EQ(m_messages.LastText(),
              "L'eventuale LOG è stato creato nella directory del database sul server remoto.");
    EXPECT_FALSE(wasShown("Visualizzare il LOG generato?"));
    EXPECT_TRUE(
        fileLines(dlg.Administrator().GetLogFilename()).contains("*** verifica del backup riuscita ***"));
    // Only the database and the backup: the scratch database was dropped.
    QStringList expected{"negozio.fdb", QFileInfo(file).fileName()};
    expected.sort();
    QStringList files = serverFiles(*server);
    files.sort();
    EXPECT_EQ(files, expected);

    // Restore on the server: the database is left as it was, the copy named.
    execute(server->Params(path), {"INSERT INTO REGIONE (ID, NOME) VALUES (98, 'ALTRA REGIONE')"});
    dlg.m_radioRestore->click();
    EXPECT_TRUE(dlg.m_checkRemoto->isChecked());
    EXPECT_EQ(dlg.m_editFile->text(), file);
    m_messages.Clear();
    m_messages.Answer(IDYES);
    dlg.OnOK();
    ASSERT_EQ(dlg.LastResult(), CBackupAdministrator::RestoreCopyReady) << shown().toStdString();
    EXPECT_TRUE(wasShown(dlg.Administrator().RestoredCopyName()));
    EXPECT_FALSE(wasShown("Ripristino effettuato con successo."));
    EXPECT_EQ(scalar(server->Params(path), "SELECT COUNT(*) FROM REGIONE WHERE ID = 98"), "1");
    expectNoSecret(server->Password());
}

} // namespace
