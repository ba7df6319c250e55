#pragma once
// The window that shows a start is under way: it appears once the start has taken half a
// second (the first start copies or builds its database; a later one opens the engine and
// loads the modules) and goes as soon as the program's first own window shows (login,
// initial configuration, a message, the main window). The start's long steps call Step,
// which also says whether to go on: no while a termination signal waits.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QLabel;
class QProgressBar;
class QWidget;

class CStartupProgress : public QObject {
    Q_OBJECT

public:
    // The clock starts when the program starts (first call).
    static CStartupProgress& Instance();

    // A step of the start: the window shows once half a second has passed; done of total
    // fills its bar (total 0: a busy bar). False when a termination signal waits.
    bool Step(const QString& text, int done = 0, int total = 0);
    // The start is over: the window goes for good.
    void Finish();

    bool IsShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CStartupProgress();

    QElapsedTimer m_clock;
    QPointer<QWidget> m_window;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    bool m_finished = false;
};
