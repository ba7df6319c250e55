// The main of every test program: a Qt application on the offscreen platform (a widget
// application, or for the engine's test programs one without widgets) set up in Italian as
// every program is, the test run's own Firebird root, and messages answered on the console
// unless a test responds.
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/testing/CTestDatabase.h"
#include <gtest/gtest.h>
#ifdef CORVA_ENGINE_TESTS
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("CORVABIZ_SCHEMA_DIR"))
        qputenv("CORVABIZ_SCHEMA_DIR", CORVA_SCHEMA_DIR);
    // The user's own settings and data stay out of reach of the tests.
    const QByteArray home = CTestDatabase::TestFolder().toLocal8Bit();
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    TestApplication app(argc, argv);
    CLocaleService::SetupApplication();
    CTestDatabase::PrepareEngine();
    CMessageBoxService::SetConsoleMode(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
