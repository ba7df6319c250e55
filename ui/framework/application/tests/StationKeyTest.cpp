#include "framework/application/CStationKey.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The key stays the same for one machine, differs between machines, and never shows the
// machine's own identifier.
TEST(StationKey, OneKeyPerMachineAndNotTheMachineId) {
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
    EXPECT_EQ(keyOf(""), QString());
    CStationKey::SetMachineIdFileForTesting({});
    EXPECT_EQ(CStationKey::Get(), CStationKey::Get());
}
