#pragma once
// The application object of the system's programs with windows: a QApplication whose event
// delivery is the last resort for an exception that no entry point of the program caught (they
// all should: see CExceptionReport). Such an exception is written to the error log
// (CErrorLog) and the user is told, with the log's name; the program goes on.
#include <QApplication>

class CGuardedApplication : public QApplication {
    Q_OBJECT
public:
    CGuardedApplication(int& argc, char** argv);
    ~CGuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Logs the exception in flight and tells the user (the last resort's message).
    static void ReportUnhandled(QWidget* owner) noexcept;
};
