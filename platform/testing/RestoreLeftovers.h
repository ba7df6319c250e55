#pragma once
// What a start leaves in the data folder's db/ after it dealt with a restore cut off at its swap:
// finished, the replaced database kept under its dated name, which the start's message names
// (removed here, so that the next case starts clean); undone, nothing beside the database.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline void ExpectWhatARestoreLeft(const QString& home, const QString& told, bool finished) {
    QStringList left = QDir(home + "/db").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll("corvaBiz.fdb");
    if (!finished) {
        EXPECT_EQ(left, QStringList());
        return;
    }
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    EXPECT_TRUE(left.first().startsWith("corvaBiz-sostituito-"));
    EXPECT_TRUE(told.contains(left.first()));
    QFile::remove(home + "/db/" + left.first());
}
