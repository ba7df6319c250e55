#pragma once
// "DB Patcher": applies an SQL script, or a zip archive of scripts, to the current
// configuration's database through the framework's patcher. The database is backed up first
// (a script failing halfway leaves its earlier statements applied), the run goes on a worker
// behind the progress dialog, and the dialog closes after one run whatever its outcome.
#include "framework/dialogs/CDorvoDialog.h"
#include <QString>
#include <memory>

class CDbPatcherAdministrator;
class QLineEdit;
class QPushButton;

class CDlgDorvoDBPatcher : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgDorvoDBPatcher)
public:
    explicit CDlgDorvoDBPatcher(QWidget* parent = nullptr);
    ~CDlgDorvoDBPatcher() override;

    bool OnEventOK() override;
    void OnEventInitButtons() override;
    void OnSelectFilename();

    CDbPatcherAdministrator& Patcher() { return *m_pPatcher; }
    // Whether the last run treated the file as an archive.
    bool WasArchive() const { return m_bZip; }
    // The backup made before the last run; empty when none was made.
    const QString& BackupFile() const { return m_strBackup; }
    // 1 patched, 0 failed, -1 nothing ran.
    int LastResult() const { return m_nLastResult; }

    QLineEdit* m_editFile;
    QPushButton* m_btnSelFile;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strFile;
    bool m_bZip = false;
    QString m_strBackup;
    int m_nLastResult = -1;
    std::unique_ptr<CDbPatcherAdministrator> m_pPatcher;
};
