#pragma once
// The download dialog: fetches one HTTPS address into a local file on a worker thread,
// with a progress bar and the texts "Download del file" and "%1% di %2 completato". It ends
// with QDialog::Accepted only when the whole file was written; "Annulla" stops the transfer.
// A failed download leaves no file behind.
#include <QDialog>
#include <QString>
#include <atomic>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

class CHttpDownloadDlg : public QDialog {
    Q_OBJECT
public:
    CHttpDownloadDlg(const QString& url, const QString& localFile, QWidget* parent = nullptr);
    ~CHttpDownloadDlg() override;

    int DoModal() { return exec(); }
    // Why the download failed (empty after success).
    const QString& GetError() const { return m_strError; }
    // Largest file taken (bytes).
    void SetMaxSize(qint64 bytes) { m_maxSize = bytes; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void OnProgress(qint64 done, qint64 total);
    void OnFinished(bool ok, const QString& error);

    QString m_strUrl;
    QString m_strFile;
    QString m_strError;
    qint64 m_maxSize = qint64(1) << 30;
    bool m_bStarted = false;
    std::atomic<bool> m_bCancel{false};
    std::thread m_worker;
    QLabel* m_caption;
    QLabel* m_status;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};
