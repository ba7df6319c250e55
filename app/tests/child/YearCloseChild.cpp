// The year close run by a process of its own for the tests: configuration "prova" of the
// data folder the test gives (CORVABIZ_HOME), the test areas, the dialog confirmed for the
// company's site. "attesa": stops before the commit (prints "PRONTO") until it is killed;
// "gara": holds the lock a moment before the commit, then prints its outcome and messages.
#include "CDlgChiusuraAnnuale.h"
#include "CProcessChiusuraAnnuale.h"
#include "app/tests/YearCloseTestArea.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/MessageBoxResponder.h"
#include <QApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    CMessageBoxResponder messages;
    messages.Answer(IDNO);
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    if (!app->GetRegistry()->Initialize(QStringLiteral("prova")) || !app->GetConnection()->Connect(QStringLiteral("prova"))) {
        std::printf("CONNESSIONE FALLITA\n");
        return 2;
    }
    app->LoadActiveModules();
    YearCloseTestArea::Register();
    CProcessChiusuraAnnuale::SetDialogRunner([](CDlgChiusuraAnnuale& d) {
        d.m_lIdSede = 10;
        return IDOK;
    });
    CProcessChiusuraAnnuale::SetBeforeCommit([&mode] {
        if (mode == QLatin1String("attesa")) {
            std::printf("PRONTO\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
        QThread::msleep(1500);
    });
    CProcessChiusuraAnnuale close(nullptr, app->GetConnection()->GetDatabase());
    close.SetAnnoChiusura(2025);
    close.SetIdSocieta(1);
    const bool done = close.Run();
    std::printf("ESITO %d\n", done ? 1 : 0);
    for (const MessageBoxRequest& r : messages.Requests())
        std::printf("MESSAGGIO %s\n", r.text.toUtf8().constData());
    std::fflush(stdout);
    app->GetConnection()->Disconnect();
    return 0;
}
