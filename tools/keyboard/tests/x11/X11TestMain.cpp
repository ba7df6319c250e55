// The main of the keyboard's X11 tests: an X server of their own (Xvfb), the Qt application on
// it, and a runtime folder of their own for the single-instance socket.
#include "CXServer.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (!listing) {
        if (!CXServer::Start())
            return 1;
        qputenv("DISPLAY", CXServer::Name().toLatin1());
    }
    qputenv("QT_QPA_PLATFORM", listing ? "offscreen" : "xcb");
    // No desktop's tray over D-Bus: the X11 tray, present only where a test puts its stand-in.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    int code = 0;
    {
        QApplication app(argc, argv);
        app.setQuitOnLastWindowClosed(false);
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    CXServer::Stop();
    return code;
}
