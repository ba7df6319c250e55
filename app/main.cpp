#include "CFirstStart.h"
#include "CMainFrame.h"
#include "framework/CMessageBoxUtility.h"
#include "platform/MessageBox.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvaBiz"));
    QApplication::setOrganizationName(QStringLiteral("Helmark"));
    CMessageBoxUtility::InstallHandler();

    QString error;
    if (!CFirstStart::Run(&error)) {
        AfxMessageBox(error, MB_ICONERROR);
        return 1;
    }
    CMainFrame frame;
    frame.show();
    return app.exec();
}
