#include "framework/application/CStationKey.h"
#include "framework/tests/SettingsFixture.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using StationKeyFixture = SettingsFixture;

// The key stays the same for one machine, differs between machines, and never shows the
// machine's own identifier.
TEST_F(StationKeyFixture, OneKeyPerMachineAndNotTheMachineId) {
    QTemporaryDir dir;
    auto keyOf = [&](const QByteArray& id) {
        QFile f(dir.filePath("machine-id"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(id);
        f.close();
        CStationKey::SetMachineIdFileForTesting(f.fileName());
        return CStationKey::Get();
    };
    const QByteArray a = "0123456789abcdef0123456789abcdef\n";
    const QString first = keyOf(a);
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(keyOf(a), first);
    EXPECT_NE(keyOf("fedcba9876543210fedcba9876543210\n"), first);
    EXPECT_FALSE(first.contains("0123456789", Qt::CaseInsensitive));
    CStationKey::SetMachineIdFileForTesting({});
    EXPECT_EQ(CStationKey::Get(), CStationKey::Get());
}

// Without an identity file (the lookup pointed at an empty folder, as in many containers) a
// random identity is made once in the data folder, readable by its owner only, and found again.
TEST_F(StationKeyFixture, WithoutAnIdentityFileTheDataFolderKeepsItsOwn) {
    QTemporaryDir empty;
    CStationKey::SetMachineIdFileForTesting(empty.filePath("machine-id"));
    const QString own = CStationKey::DataFolderIdFile();
    ASSERT_FALSE(QFile::exists(own));
    const QString key = CStationKey::Get();
    EXPECT_EQ(key.size(), 32);
    ASSERT_TRUE(QFile::exists(own));
    EXPECT_EQ(QFile::permissions(own) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(CStationKey::Get(), key) << "found again";
    // An empty identity file counts as none.
    QFile blank(empty.filePath("machine-id"));
    ASSERT_TRUE(blank.open(QIODevice::WriteOnly));
    blank.close();
    EXPECT_EQ(CStationKey::Get(), key);
    // Another data folder has another key.
    QTemporaryDir other;
    qputenv("CORVABIZ_HOME", other.path().toLocal8Bit());
    EXPECT_NE(CStationKey::Get(), key);
    CStationKey::SetMachineIdFileForTesting({});
}
