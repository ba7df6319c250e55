#pragma once
// A case that measures windows on a screen of a given size. The offscreen platform sets its
// screens when the test program starts, so a case asked on another screen runs again, alone,
// in a test program of its own started on that screen (a configuration file of the offscreen
// platform), and fails with that program's output when it fails there.
//
//     TEST_F(Suite, Case) {
//         if (!OnScreen(QSize(1024, 768)))
//             return; // the case ran on that screen in a process of its own
//         ... measured on the 1024x768 screen
//     }
#include "platform/testing/HangLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// True when the primary screen has `size` (the case goes on there); else the case has run in
// a program of its own on such a screen and its outcome is this case's.
inline bool OnScreen(const QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().size() == size)
        return true;
    if (qEnvironmentVariableIsSet("CORVA_TEST_SCREEN")) {
        // Started for that screen, and it is another one: told, not run again.
        ADD_FAILURE() << "the offscreen platform did not make a " << size.width() << "x" << size.height()
                      << " screen";
        return false;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("schermo.json"));
    QFile file(config);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"schermo\", \"x\": 0, \"y\": 0, \"width\": %1, "
                              "\"height\": %2, \"logicalDpi\": 96}]}")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    file.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("CORVA_TEST_SCREEN"), QStringLiteral("1"));
    // The child writes no report over this program's own.
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()))});
    EXPECT_TRUE(child.waitForFinished(kHangLimitMs)) << "the case on its screen did not end";
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << "on a " << size.width() << "x" << size.height()
                                   << " screen:\n" << output.toStdString();
    // A run that found no case to run is no pass.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return false;
}
