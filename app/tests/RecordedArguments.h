#pragma once
// For the remote-assistance tests: a script that records how many arguments it got and its
// working folder, and the reading of that record once the script has written it.
#include "platform/testing/HangLimit.h"
#include <QFile>
#include <QStringList>

inline bool WriteRecordingScript(const QString& script, const QString& record) {
    QFile f(script);
    return f.open(QIODevice::WriteOnly) &&
           f.write(QString("#!/bin/sh\necho \"$#:$*\" > '%1'\npwd >> '%1'\n").arg(record).toUtf8()) > 0;
}

// The record's lines (arguments, folder) once the script has written both; what it holds when
// they never come.
inline QStringList ReadRecord(const QString& record) {
    QStringList lines;
    WaitUntil(
        [&] {
            QFile f(record);
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
            return lines.size() >= 2;
        },
        kHangLimitMs, 20);
    return lines;
}
