#pragma once
// For the remote-assistance tests: a script that records how many arguments it got and its
// working folder, and the reading of that record once the script has written it.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

inline bool WriteRecordingScript(const QString& script, const QString& record) {
    QFile f(script);
    return f.open(QIODevice::WriteOnly) &&
           f.write(QString("#!/bin/sh\necho \"$#:$*\" > '%1'\npwd >> '%1'\n").arg(record).toUtf8()) > 0;
}

// The record's lines (arguments, folder); empty when nothing came within five seconds.
inline QStringList ReadRecord(const QString& record) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000 && QFileInfo(record).size() == 0)
        QThread::msleep(20);
    QThread::msleep(50); // the script's second line
    QFile f(record);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}
