#pragma once
// A modal dialog that runs a long operation on a worker thread: a busy bar and a changing
// text while it runs, then a success or failure text with its icon and, when the operation
// left an error text, a "Dettagli ..." button that shows it. The operation is a task
// derived from CDorvoProgressDialog::CProgressTask; it reaches the dialog only through
// queued calls, so it never touches a control from its own thread.
#include <QDialog>
#include <QString>
#include <atomic>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

class CDorvoProgressDialog : public QDialog {
    Q_OBJECT
public:
    class CProgressTask {
    public:
        CProgressTask() = default;
        CProgressTask(const CProgressTask&) = default;
        CProgressTask& operator=(const CProgressTask&) = default;
        virtual ~CProgressTask();

        // The operation; 1 is success.
        virtual int Run() = 0;
        virtual bool InitInstance() { return true; }
        virtual void ExitInstance() {}

        // Callable from the worker: each reaches the dialog as a queued call.
        void SetTitle(const QString& text);
        void SetText(const QString& text);
        void SetErrorText(const QString& text);
        // Ends the dialog's wait with `result` while Run goes on.
        void Exit(int result);
        bool IsActionCancelled() const;
        void SetProgressDialog(CDorvoProgressDialog* dialog) { m_pDialog = dialog; }
        // Runs the task on the calling thread and reports its end to the dialog.
        int Start();

    protected:
        CDorvoProgressDialog* m_pDialog = nullptr;
    };

    CDorvoProgressDialog(CProgressTask* task, bool cancellable, QWidget* parent = nullptr);
    ~CDorvoProgressDialog() override;

    // Runs the dialog; returns when the user presses "Chiudi" after the task ended (1).
    int DoModal();
    // The dialog closes by itself once the task has ended, without waiting for "Chiudi": for
    // a caller that reports the outcome in its own words. Set before DoModal.
    void SetCloseWhenEnded(bool on) { m_bCloseWhenEnded = on; }
    // The result the task ended with (0 while it runs).
    int GetResult() const { return m_nResult; }
    bool IsEnded() const { return m_bEnded; }
    bool IsCancelled() const { return m_bCancelled.load(); }

    QLabel* TextLabel() const { return m_text; }
    QLabel* ResultLabel() const { return m_resultText; }
    QPushButton* CloseButton() const { return m_close; }
    QPushButton* StopButton() const { return m_stop; }
    QPushButton* DetailsButton() const { return m_details; }
    const QString& GetErrorText() const { return m_strErrorText; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape: as "Interrompi"

private:
    friend class CProgressTask;
    void StartWorker();
    void OnDorvoProSetText(const QString& text);
    void OnDorvoProSetTitle(const QString& text);
    void OnDorvoProSetErrorText(const QString& text);
    void OnDorvoProExit(int result);
    void OnCancel();
    void OnClose();
    void OnBnClickedDorvoproErrore();
    void WaitForWorker();

    CProgressTask* m_pTask;
    bool m_bCancellable;
    std::atomic<bool> m_bCancelled{false};
    std::atomic<bool> m_bWorkerDone{false};
    bool m_bStarted = false;
    bool m_bEnded = false;
    bool m_bCloseWhenEnded = false;
    int m_nResult = 0;
    QString m_strErrorText;
    std::thread m_worker;

    QLabel* m_icon;
    QLabel* m_text;
    QLabel* m_resultText;
    QProgressBar* m_busy;
    QPushButton* m_close;
    QPushButton* m_stop;
    QPushButton* m_details;
};
