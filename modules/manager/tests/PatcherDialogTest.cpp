// The patcher dialog on an embedded database: the backup it makes first, the outcome boxes,
// and how the kind of file is decided.
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "manager/dbtools/CDlgDorvoDBPatcher.h"
#include "manager/tests/ManagerTestSupport.h"
#include "prodb/CZipper.h"
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QByteArray addRegion(int id) {
    return QStringLiteral("INSERT INTO REGIONE (ID, NOME) VALUES (%1, 'PATCH %1');\n").arg(id).toUtf8();
}

class PatcherDialog : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        configure();
    }
    QString region(int id) {
        return scalar(embedded(), QStringLiteral("SELECT COUNT(*) FROM REGIONE WHERE ID = %1").arg(id));
    }
    void makeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& members) {
        CZipper zip;
        ASSERT_TRUE(zip.OpenZip(path));
        for (const auto& [name, content] : members) {
            ASSERT_TRUE(zip.OpenMember(name, 1, true));
            ASSERT_TRUE(zip.WriteMember(content.constData(), content.size()));
            ASSERT_TRUE(zip.CloseMember());
        }
        ASSERT_TRUE(zip.CloseZip());
    }
    QStringList logArchives() { return QDir(home() + "/log").entryList({"LOG_*.zip"}, QDir::Files); }
};

// A good script: backed up first, applied, its log archived, the working folder gone; the
// box, then the dialog closes.
TEST_F(PatcherDialog, GoodScriptIsAppliedAfterABackup) {
    const QString script = home() + "/correzione.sql";
    writeFile(script, addRegion(90));
    CDlgDorvoDBPatcher dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "DB Patcher");
    dlg.m_editFile->setText(script);
    m_messages.Answer(IDYES);
    dlg.OnOK();
    ASSERT_EQ(dlg.LastResult(), 1) << shown().toStdString();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(m_messages.LastText(), "Il file di patch è stato eseguito");
    EXPECT_EQ(m_messages.Requests()[0].type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(region(90), "1");
    EXPECT_TRUE(QFileInfo::exists(dlg.BackupFile())) << dlg.BackupFile().toStdString();
    EXPECT_TRUE(dlg.BackupFile().startsWith(home() + "/DBBackup/"));
    EXPECT_EQ(logArchives().size(), 1);
    EXPECT_EQ(QDir(home() + "/tmp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Failures: the box lists the patcher's lines and names the backup; a failing script stops
// the archive's later ones, a script with a command of the SQL tool runs nothing at all.
TEST_F(PatcherDialog, FailuresNameTheLinesAndTheBackup) {
    const QString zip = home() + "/correzioni.zip";
    makeZip(zip,
            {{"01.sql", "INSERT INTO TABELLA_CHE_NON_ESISTE (ID) VALUES (1);\n"}, {"02.sql", addRegion(91)}});
    const QString shell = home() + "/shell.sql";
    writeFile(shell, addRegion(92) + "SHELL ls;\n" + addRegion(93));
    struct Case {
        QString file;
        QString line;
        int untouched;
    };
    for (const Case& c : {Case{zip, "TABELLA_CHE_NON_ESISTE", 91}, Case{shell, "la riga 2", 92}}) {
        SCOPED_TRACE(c.file.toStdString());
        m_messages.Clear();
        CDlgDorvoDBPatcher dlg;
        dlg.show();
        dlg.m_editFile->setText(c.file);
        m_messages.Answer(IDYES);
        dlg.OnOK();
        EXPECT_EQ(dlg.LastResult(), 0);
        EXPECT_FALSE(dlg.isVisible());
        const QString box = m_messages.LastText();
        EXPECT_TRUE(
            box.startsWith("Si sono verificati degli errori durante l'esecuzione del file di patch.\n"))
            << box.toStdString();
        EXPECT_TRUE(box.contains(c.line)) << box.toStdString();
        EXPECT_TRUE(box.contains("Il database potrebbe NON essere stato aggiornato."));
        EXPECT_FALSE(dlg.BackupFile().isEmpty());
        EXPECT_TRUE(box.contains(dlg.BackupFile()));
        EXPECT_EQ(region(c.untouched), "0");
    }
    EXPECT_EQ(region(93), "0");
}

// The kind of file comes from the path's extension at "Procedi", whichever way it was
// entered; an empty path reaches the patcher; declining runs nothing and makes no backup.
TEST_F(PatcherDialog, ArchiveOrScriptByTheExtension) {
    makeZip(home() + "/digitato.zip", {{"a.sql", addRegion(80)}});
    makeZip(home() + "/SCELTO.ZIP", {{"a.sql", addRegion(81)}});
    writeFile(home() + "/poi.sql", addRegion(82));
    struct Case {
        const char* name;
        QString picked; // through the chooser, before the typed text
        QString typed;  // typed over it (null: nothing typed)
        int answer;
        int result;
        bool archive;
        int region;
    };
    const std::vector<Case> cases = {
        {"typed zip", {}, home() + "/digitato.zip", IDYES, 1, true, 80},
        {"picked upper-case zip", home() + "/SCELTO.ZIP", QString(), IDYES, 1, true, 81},
        {"picked zip, then typed sql", home() + "/SCELTO.ZIP", home() + "/poi.sql", IDYES, 1, false, 82},
        {"empty path", {}, "", IDYES, 0, false, 0},
        {"declined", {}, home() + "/poi.sql", IDNO, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDatabase();
        m_messages.Clear();
        const qsizetype backups = QDir(home() + "/DBBackup").entryList(QDir::Files).size();
        CDlgDorvoDBPatcher dlg;
        dlg.show();
        if (!c.picked.isEmpty()) {
            answerChooser(c.picked);
            dlg.m_btnSelFile->click();
            EXPECT_EQ(dlg.m_editFile->text(), c.picked);
        }
        if (!c.typed.isNull())
            dlg.m_editFile->setText(c.typed);
        m_messages.Answer(c.answer);
        dlg.OnOK();
        EXPECT_EQ(dlg.LastResult(), c.result) << shown().toStdString();
        if (c.result >= 0) {
            EXPECT_EQ(dlg.WasArchive(), c.archive);
        }
        if (c.region) {
            EXPECT_EQ(region(c.region), "1");
        }
        if (c.result == 0) {
            EXPECT_TRUE(wasShown("Impossibile trovare il file")) << shown().toStdString();
        }
        if (c.result < 0) {
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(m_messages.Count(), 1);
            EXPECT_EQ(QDir(home() + "/DBBackup").entryList(QDir::Files).size(), backups);
            EXPECT_EQ(region(82), "0");
        }
    }
}

// A backup that fails asks whether to go on, No the default: No runs nothing.
TEST_F(PatcherDialog, FailedBackupAsksBeforeGoingOn) {
    const QString script = home() + "/correzione.sql";
    writeFile(script, addRegion(95));
    // The backup folder cannot be made: a file holds its name.
    writeFile(home() + "/DBBackup", "x");
    CDlgDorvoDBPatcher dlg;
    dlg.show();
    dlg.m_editFile->setText(script);
    m_messages.Answer(IDYES);
    dlg.OnOK();
    EXPECT_EQ(dlg.LastResult(), -1);
    EXPECT_TRUE(dlg.isVisible());
    const MessageBoxRequest& question = m_messages.Requests().last();
    EXPECT_TRUE(question.text.contains("senza backup")) << shown().toStdString();
    EXPECT_EQ(question.type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(region(95), "0");
}

} // namespace
