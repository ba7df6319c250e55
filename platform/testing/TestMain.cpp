// The main of every test program: a Qt application on the offscreen platform, the test
// run's own Firebird root, and messages answered on the console unless a test responds.
#include "platform/MessageBox.h"
#include "platform/testing/CTestDatabase.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("CORVABIZ_SCHEMA_DIR"))
        qputenv("CORVABIZ_SCHEMA_DIR", CORVA_SCHEMA_DIR);
    // The user's own settings and data stay out of reach of the tests.
    const QByteArray home = CTestDatabase::TestFolder().toLocal8Bit();
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    QApplication app(argc, argv);
    CTestDatabase::PrepareEngine();
    CMessageBoxService::SetConsoleMode(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
