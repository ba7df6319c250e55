#pragma once
// The application every widget benchmark starts with.
#include "BenchDatabase.h"

#include <QApplication>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <initializer_list>

namespace bench {

// A widget benchmark's application: the offscreen platform unless the caller chose one, the
// Italian locale, standard output flushed line by line.
class GuiApplication : public QApplication {
public:
    GuiApplication(int& argc, char** argv) : QApplication((UseOffscreenPlatform(), argc), argv) {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }
};

// The one row of `sql` printed as "label: value" lines, a label a column, in order.
inline void PrintRow(CDatabase& db, const char* sql, std::initializer_list<const char*> labels) {
    QSqlQuery q(db.Connection());
    q.exec(QString::fromLatin1(sql));
    q.next();
    int column = 0;
    for (const char* label : labels)
        std::printf("%s: %lld\n", label, q.value(column++).toLongLong());
}

// The whole run of a benchmark whose sides are measured by children of its own program:
// "--child ..." runs `child` with what follows; else the database made from the schema and
// filled by `fill(db)`, the measures named on the command line (else `all`) taken by
// MeasureWindowAgainstBare, and a ratio a measure printed last as "<name>: window / bare", the
// name in `ratios` at the measure's place in `all` ("<measure>_vs_bare" where it has none).
template <typename Child, typename Fill>
int RunChildrenBench(int& argc, char** argv, const char* name, Child&& child, Fill&& fill, const QStringList& all,
                     const QStringList& ratios = {}) {
    GuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child")
        return child(args.mid(1));
    QTemporaryDir dir;
    const QString path = MakeChildrenDatabase(name, dir, fill);
    const QStringList measures = args.isEmpty() ? all : args;
    const std::vector<WindowAndBare> best = MeasureWindowAgainstBare(name, measures, path, dir.path());
    for (qsizetype i = 0; i < measures.size(); ++i) {
        const qsizetype at = all.indexOf(measures[i]);
        const QString ratio = at >= 0 && at < ratios.size() ? ratios[at] : measures[i] + "_vs_bare";
        std::printf("%s: %.2f\n", qPrintable(ratio), best[i].window.seconds / best[i].bare.seconds);
    }
    return 0;
}

} // namespace bench
