#pragma once
// The application every widget benchmark starts with.
#include "BenchDatabase.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>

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

} // namespace bench
