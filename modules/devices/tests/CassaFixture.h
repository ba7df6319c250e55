#pragma once
// A test with its own data folder (the workstations' printer files go there) and, for the
// tests that read the database, a private copy of the template database.
#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CassaFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_previous = qgetenv("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("CORVABIZ_HOME", m_previous); }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_previous;
};
