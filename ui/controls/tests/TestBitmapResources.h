/*
 * Saves the images into a temporary directory, lists them in a resource description, runs rcc on
 * it and registers the binary result with Qt. The constructor stops at the first step that fails
 * and leaves the object unregistered, so a test should ask IsValid before it uses the pictures.
 */
#pragma once
// Bitmap resources made by a test: each picture becomes ":/RT_BITMAP/<id>" (compiled
// with Qt's resource compiler into a temporary file) for as long as the object lives.
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <utility>
#include <vector>

class CTestBitmapResources {
public:
    explicit CTestBitmapResources(const std::vector<std::pair<int, QImage>>& bitmaps) {
        if (!m_dir.isValid())
            return;
        QByteArray qrc = "<RCC><qresource prefix=\"/RT_BITMAP\">";
        for (const auto& [id, image] : bitmaps) {
            const QString file = QStringLiteral("%1.bmp").arg(id);
            if (!image.save(m_dir.filePath(file)))
                return;
            // The alias is the bare id, so the resource path carries no ".bmp".
            qrc += QStringLiteral("<file alias=\"%1\">%2</file>").arg(id).arg(file).toUtf8();
        }
        qrc += "</qresource></RCC>";
        QFile source(m_dir.filePath(QStringLiteral("bitmaps.qrc")));
        if (!source.open(QIODevice::WriteOnly) || source.write(qrc) != qrc.size())
            return;
        // Closing flushes the text to disk before rcc reads it.
        source.close();
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
        m_binary = m_dir.filePath(QStringLiteral("bitmaps.rcc"));
        if (QProcess::execute(rcc, {QStringLiteral("--binary"), QStringLiteral("-o"), m_binary, source.fileName()}) != 0)
            return;
        m_registered = QResource::registerResource(m_binary);
    }
    ~CTestBitmapResources() {
        // This runs before the members are destroyed, so the file is unregistered while its
        // directory still exists.
        if (m_registered)
            QResource::unregisterResource(m_binary);
    }
    CTestBitmapResources(const CTestBitmapResources&) = delete;
    CTestBitmapResources& operator=(const CTestBitmapResources&) = delete;

    bool IsValid() const { return m_registered; }

private:
    QTemporaryDir m_dir;
    QString m_binary;
    bool m_registered = false;
};
