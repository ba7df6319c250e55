/*
 * Runs a task on its own thread behind a modal dialog and keeps the widgets on the dialog's
 * thread. The first showEvent starts the worker, which goes through CProgressTask::Start; the
 * task's texts and its result come back as queued calls to the OnDorvoPro... methods. The stop
 * request travels the other way, as an atomic flag that the task has to poll. OnDorvoProExit
 * switches the dialog to its ended state, and OnClose then joins the thread before it leaves the
 * modal loop. The task object must outlive the worker, which uses it through a plain pointer.
 */
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "framework/application/CIconTable.h"
#include "platform/ServeEventsUntil.h"
#include "platform/MessageBox.h"
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QIcon icon(UINT id, QStyle::StandardPixmap fallback) {
    return CIconTable::Contains(id) ? CIconTable::GetIcon(id) : QApplication::style()->standardIcon(fallback);
}

// A call of the dialog on its own thread, queued; dropped when the dialog is gone.
template <class F> void post(CDorvoProgressDialog* dialog, F f) {
    if (!dialog)
        return;
    // The lambda holds its own copies of the guard and of f with its captured text, so the worker
    // may go on or let its strings go before the call is delivered.
    QPointer<CDorvoProgressDialog> guard(dialog);
    QMetaObject::invokeMethod(
        dialog, [guard, f] {
            if (guard)
                f(guard.data());
        },
        Qt::QueuedConnection);
}

} // namespace

CDorvoProgressDialog::CProgressTask::~CProgressTask() = default;

void CDorvoProgressDialog::CProgressTask::SetTitle(const QString& text) {
    post(m_pDialog, [text](CDorvoProgressDialog* d) { d->OnDorvoProSetTitle(text); });
}

void CDorvoProgressDialog::CProgressTask::SetText(const QString& text) {
    post(m_pDialog, [text](CDorvoProgressDialog* d) { d->OnDorvoProSetText(text); });
}

void CDorvoProgressDialog::CProgressTask::SetErrorText(const QString& text) {
    post(m_pDialog, [text](CDorvoProgressDialog* d) { d->OnDorvoProSetErrorText(text); });
}

void CDorvoProgressDialog::CProgressTask::Exit(int result) {
    post(m_pDialog, [result](CDorvoProgressDialog* d) { d->OnDorvoProExit(result); });
}

bool CDorvoProgressDialog::CProgressTask::IsActionCancelled() const {
    // Read directly from the worker, without the queue, which is why the flag is atomic. A task
    // without a dialog counts as not cancelled.
    return m_pDialog && m_pDialog->m_bCancelled.load();
}

int CDorvoProgressDialog::CProgressTask::Start() {
    // 2 is what a failed InitInstance reports; neither Run nor ExitInstance is called then.
    int result = 2;
    if (InitInstance()) {
        result = Run();
        ExitInstance();
    }
    // Posted after ExitInstance. If Run has already called Exit, the dialog ignores this second
    // result, while the caller of Start still gets the value of Run.
    Exit(result);
    return result;
}

CDorvoProgressDialog::CDorvoProgressDialog(CProgressTask* task, bool cancellable, QWidget* parent)
    : QDialog(parent), m_pTask(task), m_bCancellable(cancellable) {
    setWindowTitle(QStringLiteral("Operazione in corso..."));
    setModal(true);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(32, 32);
    m_text = new QLabel(QStringLiteral("Operazione in corso... attendere!"), this);
    m_text->setWordWrap(true);
    m_resultText = new QLabel(this);
    m_busy = new QProgressBar(this);
    m_busy->setRange(0, 0); // busy: moves without an end
    m_busy->setTextVisible(false);
    m_close = new QPushButton(icon(11346, QStyle::SP_DialogCloseButton), QStringLiteral("Chiudi"), this);
    m_stop = new QPushButton(icon(11401, QStyle::SP_BrowserStop), QStringLiteral("Interrompi"), this);
    m_details =
        new QPushButton(icon(11337, QStyle::SP_FileDialogDetailedView), QStringLiteral("Dettagli ..."), this);
    for (QPushButton* b : {m_close, m_stop, m_details}) {
        b->setIconSize(QSize(32, 32));
        // Without autoDefault, Enter does not press a button that lacks the focus.
        b->setAutoDefault(false);
    }
    m_close->setEnabled(false);
    m_stop->setEnabled(cancellable);
    m_details->setVisible(false);
    m_details->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(m_icon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_text);
    texts->addWidget(m_resultText);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_details);
    buttons->addStretch();
    buttons->addWidget(m_stop);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_busy);
    layout->addLayout(buttons);

    connect(m_close, &QPushButton::clicked, this, [this] { OnClose(); });
    connect(m_stop, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_details, &QPushButton::clicked, this, [this] { OnBnClickedDorvoproErrore(); });
}

CDorvoProgressDialog::~CDorvoProgressDialog() {
    WaitForWorker();
}

int CDorvoProgressDialog::DoModal() {
    return exec();
}

void CDorvoProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_bStarted)
        StartWorker();
}

void CDorvoProgressDialog::StartWorker() {
    // Set before anything else because a dialog can be shown more than once, and assigning to a
    // std::thread that is still joinable would end the program.
    m_bStarted = true;
    if (!m_pTask) {
        m_bWorkerDone = true;
        OnDorvoProExit(2);
        return;
    }
    // Must come before the thread starts: the task's calls read this pointer from the worker.
    m_pTask->SetProgressDialog(this);
    m_worker = std::thread([this] {
        m_pTask->Start();
        m_bWorkerDone = true;
        // Wakes a wait for the end at once.
        QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
    });
}

void CDorvoProgressDialog::WaitForWorker() {
    // True when no thread was started or it was already joined, so the destructor may call this
    // again after OnClose.
    if (!m_worker.joinable())
        return;
    // The worker may still ask this thread for something: keep serving it while waiting.
    ServeEventsUntil([this] { return m_bWorkerDone.load(); });
    // The flag is set just before the worker's last call, so this join has little left to wait
    // for.
    m_worker.join();
}

void CDorvoProgressDialog::OnDorvoProSetText(const QString& text) {
    m_text->setText(text);
}

void CDorvoProgressDialog::OnDorvoProSetTitle(const QString& text) {
    setWindowTitle(text);
}

void CDorvoProgressDialog::OnDorvoProSetErrorText(const QString& text) {
    m_strErrorText = text;
}

// Reached through the queue in the order the worker posted, so an error text set before Exit is
// already stored here. One set later is kept but does not bring up the details button.
void CDorvoProgressDialog::OnDorvoProExit(int result) {
    // Only the first end counts (an early Exit, then the end of Run).
    if (m_bEnded)
        return;
    m_bEnded = true;
    m_nResult = result;
    const bool ok = result == 1;
    m_resultText->setText(ok ? QStringLiteral("Operazione terminata correttamente.")
                             : QStringLiteral("Operazione fallita!!!"));
    m_icon->setPixmap(icon(ok ? 11331 : 11312, ok ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical)
                          .pixmap(32, 32));
    // Leaving the 0..0 range stops the busy movement and shows a full bar.
    m_busy->setRange(0, 1);
    m_busy->setValue(1);
    if (!m_strErrorText.isEmpty()) {
        m_details->setVisible(true);
        m_details->setEnabled(true);
    }
    m_stop->setEnabled(false);
    m_close->setEnabled(true);
    if (m_bCloseWhenEnded) // queued: the end may come while the dialog is still opening
        QMetaObject::invokeMethod(this, [this] { OnClose(); }, Qt::QueuedConnection);
}

void CDorvoProgressDialog::OnCancel() {
    if (!m_bCancellable || m_bEnded)
        return;
    // Only a request: the thread goes on until the task asks IsActionCancelled and returns.
    m_bCancelled = true;
    m_stop->setEnabled(false);
}

// QDialog::reject is not called, so Escape cannot close the dialog while the worker is running.
void CDorvoProgressDialog::reject() {
    OnCancel();
}

void CDorvoProgressDialog::closeEvent(QCloseEvent* event) {
    // The window's close box does what "Chiudi" does, and only when it is enabled.
    event->ignore();
    // Before the end the click is swallowed and, unlike Escape, does not ask the task to stop.
    if (m_bEnded)
        OnClose();
}

void CDorvoProgressDialog::OnClose() {
    if (!m_bEnded)
        return;
    // After an early Exit the task may still run: the dialog waits for it.
    m_close->setEnabled(false);
    WaitForWorker();
    // The code is 1 for a failed task too; the outcome is read from GetResult. Since the join
    // comes first, the caller may destroy the task once DoModal returns.
    done(1);
}

void CDorvoProgressDialog::OnBnClickedDorvoproErrore() {
    AfxMessageBox(m_strErrorText, MB_ICONERROR);
}
