#pragma once
// The number of pages of a PDF file written by QPrinter; -1 when it cannot be read.
#include <QFile>
#include <QRegularExpression>
#include <QString>

inline int PdfPageCount(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}
