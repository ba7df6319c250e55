// The control panel with the RCH G2000 driver on the file channel: the transfer program runs
// while the progress dialog is up, the panel keeps repainting, and "Interrompi" ends it; the
// sales it brings back reach the panel's connection.
#include "devices/CCassaFolder.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/CStampanteFiscaleRCHG2000.h"
#include "devices/tests/PrivateRegistry.h"
#include "devices/tests/SalesRows.h"
#include "devices/ui/CDlgControlloCassa.h"
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

extern "C" void DorvoPluginInitDLL();
extern "C" void DorvoPluginTerminateDLL();

namespace {
IStampanteFiscale* makeG2000(CDatabase* db) {
    return new CStampanteFiscaleRCHG2000(db);
}

// The machine setting names `script` as the transfer program.
void installProgram(const QString& path, const QByteArray& script) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, CStampanteFiscaleRCHG2000::SettingKey(),
                                       CStampanteFiscaleRCHG2000::SettingName(), path));
}
// The program's home folder, with settings files of its own, for the length of a test.
class PanelHome {
public:
    PanelHome() { qputenv("CORVABIZ_HOME", m_dir.path().toLocal8Bit()); }
    ~PanelHome() { qputenv("CORVABIZ_HOME", m_previous); }
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous = qgetenv("CORVABIZ_HOME");
    PrivateRegistry m_registry{m_dir.path()};
};
} // namespace

// The sales the transfer program brings back are written on the panel's worker; they reach the
// panel's own connection, where the sales window reads them.
TEST(RCHPanelTest, SalesReadBackOnTheWorkerReachThePanelsConnection) {
    PanelHome home;
    ASSERT_TRUE(home.isValid());
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleRCHG2000", &makeG2000);
    CCassaFolder::Ensure("Cassa 1");
    installProgram(home.path() + "/trasferimento",
                   "#!/bin/sh\n[ \"$1\" = 404 ] && printf '02800123456789000000050000000100 \\r\\n' > "
                   "Dati.rx\nexit 0\n");
    {
        CTestDatabase test;
        CDatabase& db = test.db();
        SeedSalesReadBack(db);
        DorvoPluginInitDLL();
        CMessageBoxResponder responder;
        {
            CDlgControlloCassa dlg(nullptr, &db);
            dlg.SetType("rchg2000");
            dlg.SetPostazione("Cassa 1");
            dlg.SetPorta(0);
            dlg.OnInitDialog();
            static_cast<QPushButton*>(dlg.GetDlgItem(CDlgControlloCassa::IDC_CONNETTI))->click();
            ASSERT_TRUE(dlg.GetStampante() && dlg.GetStampante()->IsOpen());
            static_cast<QPushButton*>(dlg.GetDlgItem(CDlgControlloCassa::IDC_LEGGI_VENDITE))->click();
            static_cast<QPushButton*>(dlg.GetDlgItem(CDlgControlloCassa::IDC_CHIUDI))->click();
        }
        DorvoPluginTerminateDLL();
        QStringList texts;
        for (const auto& r : responder.Requests())
            texts << r.text;
        EXPECT_TRUE(texts.contains("Acquisizione vendite terminato: tutto OK"))
            << texts.join("|").toStdString();
        EXPECT_EQ(SalesRows(db, "VENDITA_MISURATORE"), "A1 1.000 5.00");
    }
}

TEST(RCHPanelTest, TheTransferProgramRunsBehindTheProgressDialogAndStops) {
    PanelHome home;
    ASSERT_TRUE(home.isValid());
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleRCHG2000", &makeG2000);
    // A transfer program that never ends by itself and says who it is.
    const QString folder = CCassaFolder::Ensure("Cassa 1");
    installProgram(home.path() + "/trasferimento", "#!/bin/sh\necho $$ > pid\nexec sleep 120\n");
    {
        CTestDatabase test;
        DorvoPluginInitDLL();
        auto dlg = std::make_unique<CDlgControlloCassa>(nullptr, &test.db());
        dlg->SetType("rchg2000");
        dlg->SetPostazione("Cassa 1");
        dlg->SetPorta(0);
        dlg->OnInitDialog();
        static_cast<QPushButton*>(dlg->GetDlgItem(CDlgControlloCassa::IDC_CONNETTI))->click();
        ASSERT_TRUE(dlg->GetStampante() && dlg->GetStampante()->IsOpen());
        CMessageBoxResponder responder;
        int ticks = 0;
        bool sawProgress = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<CDorvoProgressDialog*>(QApplication::activeModalWidget());
            if (!progress)
                return;
            sawProgress = true;
            // The GUI thread goes on while the program runs; once it is there, stop it.
            if (++ticks >= 20 && QFile::exists(QDir(folder).filePath("pid")) &&
                progress->StopButton()->isEnabled())
                QTest::mouseClick(progress->StopButton(), Qt::LeftButton);
        });
        timer.start(10);
        QElapsedTimer elapsed;
        elapsed.start();
        static_cast<QPushButton*>(dlg->GetDlgItem(CDlgControlloCassa::IDC_LEGGI_VENDITE))->click();
        timer.stop();
        EXPECT_TRUE(sawProgress);
        EXPECT_GE(ticks, 20);
        EXPECT_LT(elapsed.elapsed(), 60000);
        EXPECT_EQ(responder.LastText(),
                  "ATTENZIONE!\n\nAcquisizione vendite: operazione interrotta dall'utente.\n"
                  "L'operazione non è stata completata.");
        // The program is gone.
        QFile pidFile(QDir(folder).filePath("pid"));
        ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
        ASSERT_GT(pid, 0);
        EXPECT_NE(::kill(pid, 0), 0);
        static_cast<QPushButton*>(dlg->GetDlgItem(CDlgControlloCassa::IDC_CHIUDI))->click();
        DorvoPluginTerminateDLL();
    }
}
