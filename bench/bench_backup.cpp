// Backup and restore of a 200 MB embedded database (the program's schema and one large
// table): the program's backup in its default compressed form against a bare `gbak -b` of the
// same file, and the program's restore of that backup (gbak's process, validation, the copy
// opened as the program opens it, swap) against a bare `gbak -c` of the same archive (its
// member inflated by unzip straight into gbak, with the program's options: -v and a log file,
// into the same folder). The bare restore of the plain backup is printed too.
// Best of five interleaved rounds (--rounds N); prints name: value lines, the ratios last.
//
// Then, best of the rounds too: the backup dialog from "Procedi" to its box against the administrator's
// checked backup (and restore) called directly; the backup's check (a trial restore into a
// scratch database and its validation) against a bare `gbak -c` into a scratch file plus
// `gfix -v -full`; a 100,000-line log shown in the dialog's list against one
// QListWidget::addItems of the same lines.
#include "BenchTurns.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "manager/dbtools/CDlgDorvoBackup.h"
#include "manager/dbtools/CLogListView.h"
#include "platform/MessageBoxResponder.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CDataFolder.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CRegistry.h"
#include "platform/MessageBox.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextStream>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// Each side starts with nothing of an earlier step waiting to be written: a backup's or a
// restore's output left in the system's cache would otherwise be written to the disk during
// whichever side comes next, always the same one in a round's fixed order.
double seconds(const std::function<bool()>& f, bool& ok) {
    ::sync();
    QElapsedTimer t;
    t.start();
    ok = f() && ok;
    return t.nsecsElapsed() / 1e9;
}

bool tool(const QString& name, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStandardPaths::findExecutable(name), args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// `unzip -p archive | gbak args`: the archive's one member streamed into the tool's input.
bool unzipInto(const QString& archive, const QString& name, const QStringList& args) {
    QProcess unzip, gbak;
    unzip.setStandardOutputProcess(&gbak);
    unzip.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gbak.setProcessChannelMode(QProcess::ForwardedChannels);
    unzip.start(QStandardPaths::findExecutable("unzip"), {"-p", archive});
    gbak.start(QStandardPaths::findExecutable(name), args);
    const bool unzipped =
        unzip.waitForFinished(-1) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
    return gbak.waitForFinished(-1) && gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0 && unzipped;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CMessageBoxService::SetConsoleMode(true);
    const qint64 target = 200LL << 20;
    int rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--rounds"))
            rounds = args[i + 1].toInt();

    QTemporaryDir home;
    qputenv("CORVABIZ_HOME", home.path().toLocal8Bit());
    CRegistry::SetFiles(home.filePath("user.ini"), home.filePath("machine.ini"));
    QString error;
    if (!CFirebirdEnvironment::Prepare(home.path() + "/firebird", QCoreApplication::applicationDirPath(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    QDir().mkpath(home.path() + "/db");
    CDatabaseParams p;
    p.path = home.path() + "/db/bench.fdb";
    {
        // The program's own schema (a restore swaps in only a database of this program),
        // then a table of its own filled to the size wanted.
        QString error;
        if (!CDatabaseBuilder::Create(p, CDataFolder::SchemaFolder(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        CDatabase db;
        db.Open(p);
        db.ExecuteSQL("CREATE TABLE RIGHE (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(40), "
                      "DESCRIZIONE VARCHAR(200), NOTE VARCHAR(200), IMPORTO NUMERIC(18,4), DATA TIMESTAMP)");
        db.ExecuteSQL("CREATE INDEX IX_RIGHE_CODICE ON RIGHE (CODICE)");
        int next = 0;
        while (QFileInfo(p.path).size() < target) {
            db.ExecuteSQL(QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN WHILE (I < %2) DO BEGIN "
                              "INSERT INTO RIGHE VALUES (:I, UUID_TO_CHAR(GEN_UUID()), 'Articolo numero ' || :I || "
                              "' ' || UUID_TO_CHAR(GEN_UUID()), LPAD('', MOD(:I, 150), 'nota '), :I * 1.2345, "
                              "DATEADD(MOD(:I, 3650) DAY TO DATE '2015-01-01')); I = I + 1; END END")
                              .arg(next)
                              .arg(next + 50000));
            next += 50000;
        }
    }
    const qint64 size = QFileInfo(p.path).size();
    QFile::setPermissions(p.path, QFile::ReadOwner | QFile::WriteOwner);
    {
        QFile ini(home.path() + "/corvaBiz.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[Default]\nCfg=bench\n\n[bench]\nModo=embedded\ndatabase=%1\ndbusername=SYSDBA\n"
                                 "RootDirectory=%2\n")
                      .arg(p.path, home.path())
                      .toUtf8());
    }
    CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize("bench");

    const QString plain = home.path() + "/plain.fbk";
    const QString copy = home.path() + "/db/copy.fdb";
    const QString bareLog = home.path() + "/bare-restore.log";
    double backup = 1e9, gbakB = 1e9, restore = 1e9, gbakC = 1e9, gbakCPlain = 1e9;
    qint64 archive = 0, plainSize = 0;
    bool ok = true;
    for (int r = 0; r < rounds; ++r) {
        QString file;
        backup = std::min(backup, seconds(
                                      [&] {
                                          CBackupAdministrator b;
                                          b.NewBkpFilename(true, false);
                                          file = b.GetBkpFilename();
                                          return b.Backup() == 1;
                                      },
                                      ok));
        archive = QFileInfo(file).size();
        QFile::remove(plain);
        gbakB = std::min(gbakB, seconds([&] { return tool("gbak", {"-b", p.path, plain}); }, ok));
        plainSize = QFileInfo(plain).size();
        // The two restores take turns at going first: the one that follows the backups would
        // otherwise always meet the system's cache as they left it.
        const auto programRestore = [&] {
            QString kept;
            restore = std::min(restore, seconds(
                                            [&] {
                                                CBackupAdministrator b;
                                                b.SetRestore(1);
                                                b.SetBkpFilename(file);
                                                const bool done = b.Restore(true, false) == 1;
                                                kept = b.KeptDatabaseName();
                                                return done;
                                            },
                                            ok));
            QFile::remove(kept);
        };
        const auto bareRestore = [&] {
            QFile::remove(copy);
            QFile::remove(bareLog);
            gbakC = std::min(gbakC, seconds(
                                        [&] {
                                            return unzipInto(file, "gbak",
                                                             {"-c", "-v", "-y", bareLog, "stdin", copy});
                                        },
                                        ok));
            QFile::remove(copy);
        };
        bench::InTurn(r, programRestore, bareRestore);
        QFile::remove(file);
        gbakCPlain = std::min(gbakCPlain, seconds([&] { return tool("gbak", {"-c", plain, copy}); }, ok));
        QFile::remove(copy);
    }
    // The dialog's operations and what they are measured against, interleaved, best of the
    // rounds like the figures above.
    CMessageBoxResponder responder;
    QString checked;
    QString kept;
    double adminBackup = 1e9, dialogBackup = 1e9, adminRestore = 1e9, dialogRestore = 1e9, check = 1e9,
           bareCheck = 1e9;
    for (int r = 0; r < rounds; ++r) {
        if (!checked.isEmpty())
            QFile::remove(checked);
        adminBackup = std::min(adminBackup, seconds(
                                                [&] {
                                                    CBackupAdministrator b;
                                                    b.SetVerifyBackup(true);
                                                    b.NewBkpFilename(true, false);
                                                    checked = b.GetBkpFilename();
                                                    return b.Backup() == 1;
                                                },
                                                ok));
        dialogBackup = std::min(dialogBackup, seconds(
                                                  [&] {
                                                      CDlgDorvoBackup dlg;
                                                      dlg.show();
                                                      responder.Answer(IDOK); // the outcome box
                                                      responder.Answer(IDNO); // no log shown
                                                      dlg.OnOK();
                                                      QFile::remove(dlg.Administrator().GetBkpFilename());
                                                      return dlg.LastResult() == 1;
                                                  },
                                                  ok));
        adminRestore = std::min(adminRestore, seconds(
                                                  [&] {
                                                      CBackupAdministrator b;
                                                      b.SetRestore(1);
                                                      b.SetBkpFilename(checked);
                                                      const bool done =
                                                          b.Restore(true, true) == CBackupAdministrator::RestoreReplaced;
                                                      kept = b.KeptDatabaseName();
                                                      return done;
                                                  },
                                                  ok));
        QFile::remove(kept);
        dialogRestore = std::min(dialogRestore, seconds(
                                                    [&] {
                                                        CDlgDorvoBackup dlg;
                                                        dlg.show();
                                                        dlg.m_radioRestore->click();
                                                        dlg.m_editFile->setText(checked);
                                                        responder.Answer(IDYES); // the confirmation
                                                        responder.Answer(IDOK);  // the outcome box
                                                        responder.Answer(IDNO);  // no log shown
                                                        dlg.OnOK();
                                                        kept = dlg.Administrator().KeptDatabaseName();
                                                        return dlg.LastResult() == CBackupAdministrator::RestoreReplaced;
                                                    },
                                                    ok));
        QFile::remove(kept);
        check = std::min(check, seconds(
                                    [&] {
                                        CBackupAdministrator b;
                                        b.SetBkpFilename(checked);
                                        return b.VerifyBackup();
                                    },
                                    ok));
        bareCheck = std::min(bareCheck, seconds(
                                            [&] {
                                                QFile::remove(copy);
                                                const bool done = tool("gbak", {"-c", plain, copy}) &&
                                                                  tool("gfix", {"-v", "-full", copy});
                                                QFile::remove(copy);
                                                return done;
                                            },
                                            ok));
    }

    const QString logFile = home.path() + "/lungo.log";
    {
        QFile f(logFile);
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        for (int i = 0; i < 100000; ++i)
            out << "gbak:    writing data for table RIGHE " << i << " records written, index IX_RIGHE_CODICE\n";
    }
    const auto showLog = [&] {
        CLogListView list;
        list.resize(700, 300);
        list.show();
        const bool loaded = list.LoadFile(logFile);
        QApplication::processEvents();
        return loaded && list.count() == 100000;
    };
    const auto showLogBare = [&] {
        QListWidget list;
        list.resize(700, 300);
        list.show();
        QFile f(logFile);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QStringList lines;
        QTextStream in(&f);
        while (!in.atEnd())
            lines << in.readLine();
        list.addItems(lines);
        list.scrollToBottom();
        QApplication::processEvents();
        return list.count() == 100000;
    };
    double logView = 1e9, bareLogView = 1e9;
    for (int r = 0; r < rounds; ++r) {
        logView = std::min(logView, seconds(showLog, ok));
        bareLogView = std::min(bareLogView, seconds(showLogBare, ok));
    }
    for (const MessageBoxRequest& r : responder.Requests())
        if ((r.type & MB_ICONMASK) == MB_ICONERROR)
            std::fprintf(stderr, "%s\n", qPrintable(r.text));

    std::printf("database_mb: %.1f\n", size / 1048576.0);
    std::printf("plain_backup_mb: %.1f\n", plainSize / 1048576.0);
    std::printf("archive_mb: %.1f\n", archive / 1048576.0);
    std::printf("backup_s: %.2f\n", backup);
    std::printf("gbak_b_s: %.2f\n", gbakB);
    std::printf("restore_s: %.2f\n", restore);
    std::printf("gbak_c_s: %.2f\n", gbakC);
    std::printf("gbak_c_plain_s: %.2f\n", gbakCPlain);
    std::printf("backup_vs_gbak: %.2f\n", backup / gbakB);
    std::printf("restore_vs_gbak: %.2f\n", restore / gbakC);
    std::printf("restore_vs_plain_gbak: %.2f\n", restore / gbakCPlain);
    std::printf("admin_backup_checked_s: %.2f\n", adminBackup);
    std::printf("dialog_backup_s: %.2f\n", dialogBackup);
    std::printf("admin_restore_s: %.2f\n", adminRestore);
    std::printf("dialog_restore_s: %.2f\n", dialogRestore);
    std::printf("check_s: %.2f\n", check);
    std::printf("bare_check_s: %.2f\n", bareCheck);
    std::printf("log_view_s: %.3f\n", logView);
    std::printf("bare_log_view_s: %.3f\n", bareLogView);
    std::printf("all_succeeded: %d\n", ok ? 1 : 0);
    std::printf("dialog_backup_vs_admin: %.2f\n", dialogBackup / adminBackup);
    std::printf("dialog_restore_vs_admin: %.2f\n", dialogRestore / adminRestore);
    std::printf("check_vs_bare: %.2f\n", check / bareCheck);
    std::printf("log_view_vs_bare: %.2f\n", logView / bareLogView);
    return ok ? 0 : 1;
}
