/*
 * Counts page objects by pattern in the raw bytes: "/Type /Page" matches, while the tree node
 * "/Type /Pages" doesn't.
 */
#include "platform/testing/PdfPageCount.h"

#include <QFile>
#include <QRegularExpression>

int PdfPageCount(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}
