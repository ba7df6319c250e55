// Loading report templates: the time grows with the template's size, and the templates a
// loader must refuse (a document type with a large entity referenced 900 times, elements
// nested 100,000 and 200,000 deep) are refused without building them.
//   template_<N>_elements_ms       parsing and validating a valid template of N text elements
//   template_growth_16x            the time for 16,000 elements / the time for 1,000 (linear: ~16)
//   template_vs_bare_stream        16,000 elements through the loader / the same bytes read
//                                  by a bare QXmlStreamReader (well-formedness only)
//   refused_entities_ms, refused_depth_100000_ms, refused_depth_200000_ms
// Prints "name: value" lines.
#include "reporting/CReportTemplateParser.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <xercesc/dom/DOMDocument.hpp>

namespace {

const QString kOpen = QStringLiteral("<?xml version=\"1.0\"?>\n<report xmlns:xsi=\"http://www.w3.org/2001/"
                                     "XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"report.xsd\">");

QString write(const QTemporaryDir& dir, const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
    return path;
}

QString flat(int elements) {
    QString text = kOpen + "<body><module>";
    for (int i = 0; i < elements; ++i)
        text += QStringLiteral("<text left=\"%1\" top=\"10\" width=\"100\" height=\"50\">riga %1</text>").arg(i);
    return text + "</module></body></report>";
}

// Milliseconds for the loader on the file (best of three); `ok` whether it loaded.
double load(const QString& path, bool* ok) {
    double best = 1e18;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        CReportTemplateParser parser;
        xercesc::DOMDocument* document = parser.Parse(path);
        best = std::min(best, t.nsecsElapsed() / 1e6);
        *ok = document != nullptr;
        if (document)
            document->release();
    }
    return best;
}

double stream(const QString& path) {
    double best = 1e18;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&f);
        while (!reader.atEnd())
            reader.readNext();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    CReportTemplateParser::InitializeLibrary();
    bool ok = false;
    double small = 0;
    double large = 0;
    QString largePath;
    for (const int n : {1000, 4000, 16000}) {
        const QString path = write(dir, QStringLiteral("flat%1.xml").arg(n), flat(n));
        const double ms = load(path, &ok);
        if (!ok) {
            std::fprintf(stderr, "bench_template: the valid template of %d elements did not load\n", n);
            return 1;
        }
        std::printf("template_%d_elements_ms: %.2f\n", n, ms);
        if (n == 1000)
            small = ms;
        large = ms;
        largePath = path;
    }
    std::printf("template_growth_16x: %.2f\n", large / small);
    std::printf("template_vs_bare_stream: %.2f\n", large / stream(largePath));

    QString bomb = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE report [<!ENTITY big \"") +
                   QString(100000, QChar('x')) + "\">]>\n" + kOpen.mid(kOpen.indexOf("<report")) +
                   "<head><param id=\"p\" value=\"";
    for (int i = 0; i < 900; ++i)
        bomb += "&big;";
    bomb += "\"/></head></report>";
    std::printf("refused_entities_ms: %.2f\n", load(write(dir, "bomb.xml", bomb), &ok));
    for (const int depth : {100000, 200000}) {
        QString deep = kOpen + "<body><module><text>";
        for (int i = 0; i < depth; ++i)
            deep += "<br>";
        for (int i = 0; i < depth; ++i)
            deep += "</br>";
        deep += "</text></module></body></report>";
        std::printf("refused_depth_%d_ms: %.2f\n", depth, load(write(dir, "deep.xml", deep), &ok));
        if (ok)
            return 1;
    }
    return 0;
}
