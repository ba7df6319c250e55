#pragma once
// Templates in a test folder, and pages drawn into pictures at 254 dots per inch, where one
// report unit (0.1 mm) is one pixel, so that positions read straight off the picture.
#include "platform/CDC.h"
#include "platform/MessageBoxResponder.h"
#include "reporting/CDorvoReportEx.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The template document around `content`: the root names the grammar.
inline QString templateDocument(const QString& content) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<report xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xsi:noNamespaceSchemaLocation=\"report.xsd\">\n%1\n</report>\n")
        .arg(content);
}

inline QImage pagePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.setDotsPerMeterX(10000);
    picture.setDotsPerMeterY(10000);
    picture.fill(Qt::white);
    return picture;
}

// A context on a picture at 254 dots per inch (the reports' measuring context in the tests).
class CPictureDC : public CDC {
public:
    explicit CPictureDC(int width = 1, int height = 1) : m_picture(pagePicture(width, height)) { Attach(&m_picture); }
    // The picture, drawing ended.
    const QImage& Picture() {
        ReleasePainter();
        return m_picture;
    }

private:
    QImage m_picture;
};

// The page as DrawPage draws it (DrawCurrentPage with `current`, the caption included).
inline QImage renderPage(CDorvoReportEx& report, int page, bool current = false) {
    CPictureDC dc(report.GetPageWidth(), report.GetPageHeight());
    if (current) {
        report.GotoPage(page);
        report.DrawCurrentPage(&dc, 0, 0);
    } else {
        report.DrawPage(&dc, page, 0, 0);
    }
    return dc.Picture();
}

inline bool dark(const QImage& picture, int x, int y) {
    return qGray(picture.pixel(x, y)) < 128;
}

// The smallest rectangle holding every pixel of the area that is not near white (empty when
// there is none).
inline QRect ink(const QImage& picture, const QRect& area) {
    QRect box;
    const QRect a = area.intersected(picture.rect());
    for (int y = a.top(); y <= a.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = a.left(); x <= a.right(); ++x)
            if (qGray(line[x]) < 200)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// Templates written into a folder of the test's own.
class ReportTemplates : public ::testing::Test {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(m_dir.path()).filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        f.write(bytes);
        return path;
    }
    std::unique_ptr<CDorvoReportEx> loadTemplate(const QString& content) {
        auto report = std::make_unique<CDorvoReportEx>();
        EXPECT_TRUE(report->CreateReport(writeFile("modello.xml", templateDocument(content).toUtf8())));
        return report;
    }
    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
    CMessageBoxResponder m_messages;
};
