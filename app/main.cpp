#include "CFirstStart.h"
#include "framework/CDorvoGuiSetup.h"
#include "framework/CDorvoMDIFrameWnd.h"
#include "platform/MessageBox.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvaBiz"));
    QApplication::setOrganizationName(QStringLiteral("Helmark"));
    CDorvoGuiSetup::Install();

    QString error;
    if (!CFirstStart::Run(&error)) {
        AfxMessageBox(error, MB_ICONERROR);
        return 1;
    }
    CDorvoMDIFrameWnd frame;
    frame.setObjectName(QStringLiteral("corvaBizMainFrame"));
    frame.SetFrameTitle(QStringLiteral("corvaBiz"));
    frame.ActivateFrame();
    return app.exec();
}
