/*
 * Runs one download on a worker thread while the dialog's event loop goes on. The first showEvent
 * starts the worker, which streams CHttpsClient::Get into a QSaveFile and sends progress and the
 * result back as queued calls, so the widgets are touched on the dialog's thread alone. Cancelling
 * travels the other way, through the atomic m_bCancel that the progress callback reads. OnFinished
 * then joins the worker and ends the dialog.
 */
#include "framework/dbtools/CHttpDownloadDlg.h"
#include "framework/dbtools/CHttpsClient.h"
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

CHttpDownloadDlg::CHttpDownloadDlg(const QString& url, const QString& localFile, QWidget* parent)
    : QDialog(parent), m_strUrl(url), m_strFile(localFile) {
    setWindowTitle(QStringLiteral("Download del file"));
    setModal(true);
    m_caption = new QLabel(QStringLiteral("Download del file %1").arg(QUrl(url).fileName()), this);
    m_status = new QLabel(this);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_bar);
    layout->addWidget(m_status);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Destroying a std::thread that is still joinable terminates the process, so the flag is raised
// first and the join waits until the worker has seen it.
CHttpDownloadDlg::~CHttpDownloadDlg() {
    m_bCancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CHttpDownloadDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_bStarted)
        return;
    // A dialog can be shown more than once; the flag keeps it to one transfer. The worker reads
    // m_maxSize, so SetMaxSize must come before the first show.
    m_bStarted = true;
    QPointer<CHttpDownloadDlg> self(this);
    m_worker = std::thread([this, self] {
        // QSaveFile writes to a temporary file and replaces m_strFile only in commit(), so a file
        // already there survives a failed or cancelled transfer.
        QSaveFile out(m_strFile);
        bool ok = out.open(QIODevice::WriteOnly);
        QString error = ok ? QString() : QStringLiteral("Impossibile scrivere il file %1.").arg(m_strFile);
        if (ok) {
            out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            const CHttpsClient::Result r = CHttpsClient::Get(
                m_strUrl, [&](const char* data, qint64 n) { return out.write(data, n) == n; }, m_maxSize,
                [this, self](qint64 done, qint64 total) {
                    QMetaObject::invokeMethod(
                        this, [self, done, total] {
                            if (self)
                                self->OnProgress(done, total);
                        },
                        Qt::QueuedConnection);
                    return !m_bCancel.load();
                });
            ok = r.ok && out.commit();
            if (!r.ok)
                error = r.error;
            else if (!ok)
                error = QStringLiteral("Impossibile scrivere il file %1.").arg(m_strFile);
            if (!ok)
                out.cancelWriting();
        }
        QMetaObject::invokeMethod(
            this, [self, ok, error] {
                if (self)
                    self->OnFinished(ok, error);
            },
            Qt::QueuedConnection);
    });
}

void CHttpDownloadDlg::OnProgress(qint64 done, qint64 total) {
    const QLocale it(QLocale::Italian, QLocale::Italy);
    if (total > 0) {
        // Multiplied before dividing: 750 of 1000 bytes gives 75000 / 1000 = 75, where 750 / 1000
        // would give 0.
        const int percent = static_cast<int>(done * 100 / total);
        m_bar->setValue(percent);
        m_status->setText(QStringLiteral("%1% di %2 completato").arg(percent).arg(it.formattedDataSize(total)));
    } else {
        m_status->setText(QStringLiteral("%1 ricevuti").arg(it.formattedDataSize(done)));
    }
}

void CHttpDownloadDlg::OnFinished(bool ok, const QString& error) {
    if (m_worker.joinable())
        m_worker.join();
    m_strError = error;
    // The base class's reject() is named on purpose: the override only raises the flag and would
    // leave the dialog open.
    if (ok)
        accept();
    else
        QDialog::reject();
}

void CHttpDownloadDlg::reject() {
    // "Annulla" and Escape stop the transfer; the dialog ends when the worker has.
    m_bCancel = true;
    m_cancel->setEnabled(false);
}
