#pragma once
// Waits until a widget has been painted once: the moment a list or tree shows its rows.
#include "BenchDatabase.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

class PaintWatch : public QObject {
public:
    // `bench` names the benchmark in the failure line.
    PaintWatch(QWidget* viewport, const char* bench) : m_viewport(viewport), m_bench(bench) {
        viewport->installEventFilter(this);
    }
    // The viewport repainted and waited for.
    static void Repaint(QWidget* viewport, const char* bench) {
        PaintWatch watch(viewport, bench);
        viewport->update();
        watch.Wait();
    }
    void Wait() {
        QElapsedTimer timeout;
        timeout.start();
        while (!m_painted && timeout.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!m_painted)
            bench::Fail(m_bench, QStringLiteral("the widget was never painted"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_viewport && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_viewport;
    const char* m_bench;
    bool m_painted = false;
};
