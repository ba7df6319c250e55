#pragma once
// A private data folder (CORVABIZ_HOME) and registry files for one test.
#include "platform/CDataFolder.h"
#include "platform/CRegistry.h"
#include "platform/testing/TestScratchFolder.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldHome = qgetenv("CORVABIZ_HOME");
        m_hadHome = qEnvironmentVariableIsSet("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", m_dir.path().toLocal8Bit());
        CRegistry::SetFiles(m_dir.filePath("registry-user.ini"), m_dir.filePath("registry-machine.ini"));
    }
    void TearDown() override {
        CRegistry::SetFiles({}, {});
        if (m_hadHome)
            qputenv("CORVABIZ_HOME", m_oldHome);
        else
            qunsetenv("CORVABIZ_HOME");
    }

    QString home() const { return m_dir.path(); }
    QString iniPath() const { return CDataFolder::IniFile(); }
    void writeIni(const QByteArray& text) {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray readIni() const {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    // In the tests' folder in memory where there is one: a data folder's database is written with
    // forced writes, which on disk made the tools' cases wait for it about half their time.
    QTemporaryDir m_dir{TestScratchFolder() + "/dati-XXXXXX"};
    QByteArray m_oldHome;
    bool m_hadHome = false;
};
