#pragma once
// A test with its own data folder (the workstations' printer files go there) and, for the
// tests that read the database, a private copy of the template database.
//
// A device that falls silent is given up after kTestReplyTimeoutMs instead of the links' 10 s
// (the simulators answer at once, however loaded the machine: the ACK and the reply go out
// together); a test of the real time-out sets CDeviceLink::DefaultReplyTimeoutMs again.
#include "devices/CDeviceLink.h"
#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CassaFolderFixture : public ::testing::Test {
protected:
    static constexpr int kTestReplyTimeoutMs = 2000;

    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_previous = qgetenv("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        CDeviceLink::SetReplyTimeoutMs(kTestReplyTimeoutMs);
    }
    void TearDown() override {
        CDeviceLink::SetReplyTimeoutMs(CDeviceLink::DefaultReplyTimeoutMs);
        qputenv("CORVABIZ_HOME", m_previous);
    }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_previous;
};
