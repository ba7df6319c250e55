/*
 * Applies a patch file to the database after trying to back it up, then reports the outcome.
 * OnEventOK asks for confirmation, picks zip or SQL from the extension and runs a CPatchTask on
 * the progress dialog's worker, with the program's embedded connection detached meanwhile. The
 * task leaves its result, the backup's name and the user's refusal in public fields, which the
 * dialog reads only after the modal loop has ended. After a successful patch the configuration is
 * loaded again from the open database.
 */
#include "manager/dbtools/CDlgDorvoDBPatcher.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/dbtools/CDatabaseDetach.h"
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "framework/dbtools/CFirebirdTool.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgDorvoDBPatcher, CDorvoDialog)

namespace {

constexpr int kMaxPatchPath = 260;

// The backup, then the patch, on the progress dialog's worker. A failed backup asks the
// user (through the GUI thread) whether to go on.
class CPatchTask : public CDorvoProgressDialog::CProgressTask {
public:
    CPatchTask(CDbPatcherAdministrator& patcher, const QString& path, bool zip)
        : m_patcher(patcher), m_strPath(path), m_bZip(zip) {}
    // Runs on the worker. Returning 0 covers both a failed patch and a refusal to go on without a
    // backup, so the dialog looks at m_bDeclined before it trusts the result.
    int Run() override {
        SetText(QStringLiteral("Backup del DATABASE in corso... attendere!"));
        {
            // The block ends the backup administrator's life before the patch begins.
            CBackupAdministrator backup;
            backup.NewBkpFilename(true, false);
            // Only 1 counts as a backup. With any other result m_strBackup stays empty, and the
            // patch goes on only if the user answers yes; the default button is No.
            if (backup.Backup() == 1) {
                m_strBackup = backup.GetBkpFilename();
            } else if (AfxMessageBox(
                           QStringLiteral("ATTENZIONE!\n\nSi sono verificati degli errori durante il backup "
                                          "del DATABASE.\nPer ulteriori informazioni controllare il file di "
                                          "log:\n%1\n\nSi vuole continuare con l'esecuzione del file di "
                                          "patch senza backup?")
                               .arg(backup.GetLogFilename()),
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
                m_bDeclined = true;
                return 0;
            }
        }
        SetText(QStringLiteral("Esecuzione del file di patch in corso... attendere!"));
        m_nResult = m_bZip ? m_patcher.PatchDBFromZip(m_strPath) : m_patcher.PatchDBFromSql(m_strPath);
        return m_nResult;
    }
    // The patcher's code: 1 is success. It keeps its 0 if the patch is never reached.
    int m_nResult = 0;
    bool m_bDeclined = false;
    // Set only by a successful backup; the dialog's error message depends on its being empty
    // otherwise.
    QString m_strBackup;

private:
    // Owned by the dialog, which reads m_strError from it after the task has run.
    CDbPatcherAdministrator& m_patcher;
    QString m_strPath;
    bool m_bZip;
};

} // namespace

CDlgDorvoDBPatcher::CDlgDorvoDBPatcher(QWidget* parent)
    : CDorvoDialog(10186, parent), m_pPatcher(std::make_unique<CDbPatcherAdministrator>()) {
    setWindowTitle(QStringLiteral("DB Patcher"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("File"), this));
    m_editFile = new QLineEdit(this);
    m_editFile->setMaxLength(kMaxPatchPath);
    m_editFile->setMinimumWidth(320);
    CDialogItem::SetID(m_editFile, 10333);
    m_btnSelFile = new QPushButton(QStringLiteral("..."), this);
    m_btnSelFile->setAutoDefault(false);
    CDialogItem::SetID(m_btnSelFile, 10339);
    row->addWidget(m_editFile, 1);
    row->addWidget(m_btnSelFile);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* procedi = new QPushButton(QStringLiteral("Procedi"), this);
    procedi->setDefault(true);
    CDialogItem::SetID(procedi, IDOK);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    CDialogItem::SetID(chiudi, IDCANCEL);
    buttons->addWidget(procedi);
    buttons->addWidget(chiudi);
    layout->addLayout(buttons);
    connect(m_btnSelFile, &QPushButton::clicked, this, [this] { OnSelectFilename(); });
}

// Here rather than in the header, where CDbPatcherAdministrator is an incomplete type that
// unique_ptr could not delete.
CDlgDorvoDBPatcher::~CDlgDorvoDBPatcher() = default;

// The base runs first, so these captions replace any it has set.
void CDlgDorvoDBPatcher::OnEventInitButtons() {
    CDorvoDialog::OnEventInitButtons();
    if (m_btnOK)
        m_btnOK->setText(QStringLiteral("Procedi"));
    if (m_btnCancel)
        m_btnCancel->setText(QStringLiteral("Chiudi"));
}

// The length check follows the exchange of its own field and uses the same limit as the edit
// control.
void CDlgDorvoDBPatcher::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editFile, m_strFile);
    DDV_MaxChars(pDX, m_strFile, kMaxPatchPath);
}

void CDlgDorvoDBPatcher::OnSelectFilename() {
    // Takes the typed path into m_strFile, so the chooser starts from it and a cancel writes the
    // same text back.
    UpdateData(TRUE);
    QFileDialog chooser(this);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setNameFilters({QStringLiteral("File compressi (*.zip)"), QStringLiteral("File SQL (*.sql)"),
                            QStringLiteral("Tutti i file (*)")});
    chooser.setDefaultSuffix(QStringLiteral("zip"));
    if (!m_strFile.isEmpty())
        chooser.selectFile(m_strFile);
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        m_strFile = chooser.selectedFiles().constFirst();
    UpdateData(FALSE);
}

// Returns false, leaving the dialog open, if the user says no at the first question or after a
// failed backup. Once the patch has been tried it returns true, for success and failure alike.
bool CDlgDorvoDBPatcher::OnEventOK() {
    m_nLastResult = -1;
    if (AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nOperazione potenzialmente pericolosa.\nSi potrebbero verificare "
                           "perdite di dati.\n\nSicuri di voler continuare?"),
            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    CWaitCursor wait;
    // The file's own extension decides, however the path was entered.
    m_bZip = QFileInfo(m_strFile).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0;
    // A name left from an earlier run must not be reported as this run's backup.
    m_strBackup.clear();
    CPatchTask task(*m_pPatcher, m_strFile, m_bZip);
    {
        // The program's own embedded connection is closed on its thread while the tools work.
        CFirebirdTool::Target target;
        CFirebirdTool::ReadTarget(*CApplicationAdministrator::GetInstance()->GetRegistry(), target);
        // The path is passed only for a database with no host. The enclosing block matters: it
        // destroys this object before the code below asks whether the connection is open.
        CDatabaseDetach detach(target.host.isEmpty() ? target.database : QString());
        CDorvoProgressDialog progress(&task, false, this);
        progress.SetCloseWhenEnded(true);
        progress.DoModal();
    }
    m_strBackup = task.m_strBackup;
    // Must be tested before the result: the task's m_nResult is still 0 here and would be reported
    // as a failed patch.
    if (task.m_bDeclined) {
        m_nLastResult = -1;
        return false;
    }
    m_nLastResult = task.m_nResult;
    if (m_nLastResult == 1) {
        AfxMessageBox(QStringLiteral("Il file di patch è stato eseguito"), MB_ICONINFORMATION);
        // The settings may have changed with the schema: the program reads them again.
        CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
        CDatabase* db = app->GetConnection()->GetDatabase();
        // With no open connection or no configuration object there is nothing to reload, and the
        // patch still counts as done.
        if (db && db->IsOpen() && app->GetConfig())
            app->GetConfig()->Initialize(db);
    } else {
        QString text =
            QStringLiteral("Si sono verificati degli errori durante l'esecuzione del file di patch.\n") +
            m_pPatcher->m_strError + QStringLiteral("\n") +
            QStringLiteral("\nIl database potrebbe NON essere stato aggiornato.");
        // Tells the user whether there is a copy to go back to, since a failed patch may have
        // changed part of the database.
        text += m_strBackup.isEmpty()
                    ? QStringLiteral("\n\nNon è stato eseguito alcun backup prima della correzione.")
                    : QStringLiteral("\n\nIl backup eseguito prima della correzione è:\n%1").arg(m_strBackup);
        AfxMessageBox(text, MB_ICONERROR);
    }
    // Closes the dialog after a failed patch as well.
    return true;
}
