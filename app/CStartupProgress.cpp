#include "CStartupProgress.h"
#include "about/CSplashWnd.h"

#include "platform/CTerminationSignals.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {
constexpr qint64 kShowAfterMs = 500;
}

CStartupProgress& CStartupProgress::Instance() {
    static CStartupProgress progress;
    return progress;
}

CStartupProgress::CStartupProgress() {
    m_clock.start();
}

bool CStartupProgress::IsShown() const {
    return m_window && m_window->isVisible();
}

bool CStartupProgress::Step(const QString& text, int done, int total) {
    // One window at a time: while the splash shows, it says the start is under way.
    if (!m_finished && m_clock.elapsed() >= kShowAfterMs && !CSplashWnd::Current() &&
        qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (!m_window) {
            m_window = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
            m_window->setObjectName(QStringLiteral("corvaBizStartup"));
            m_window->setWindowTitle(QStringLiteral("corvaBiz"));
            m_window->setAttribute(Qt::WA_DeleteOnClose, false);
            auto* layout = new QVBoxLayout(m_window);
            m_label = new QLabel(m_window);
            m_label->setMinimumWidth(360);
            m_bar = new QProgressBar(m_window);
            m_bar->setTextVisible(false);
            layout->addWidget(m_label);
            layout->addWidget(m_bar);
            // The first window of the program takes its place.
            qApp->installEventFilter(this);
        }
        m_label->setText(text);
        m_bar->setRange(0, total > 0 ? total : 0);
        if (total > 0)
            m_bar->setValue(std::min(done, total));
        if (!m_window->isVisible()) {
            m_window->adjustSize();
            m_window->show();
        }
        // Painted now; the user's input waits for the program's windows.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return CTerminationSignals::Pending() == 0;
}

void CStartupProgress::Finish() {
    m_finished = true;
    if (qApp)
        qApp->removeEventFilter(this);
    delete m_window;
}

bool CStartupProgress::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && m_window && watched != m_window) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget->window() != m_window)
            m_window->hide();
    }
    return false;
}
