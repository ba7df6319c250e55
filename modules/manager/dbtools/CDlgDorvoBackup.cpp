/*
 * Lets the user back up the configuration's database or restore it, then offers the log of the
 * run. The logic works on the dialog's members: each click handler pulls the widgets into them
 * with UpdateData(TRUE), works on them and pushes them back with UpdateData(FALSE). OnEventOK
 * hands them to the backup administrator, asks before a restore and calls RunOperation, which runs
 * a CBackupTask on a worker while the GUI thread sits in the progress dialog's modal loop and a
 * timer feeds the log list. Dialog and worker share the one administrator, so its settings must be
 * complete before the run starts.
 */
#include "manager/dbtools/CDlgDorvoBackup.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/dbtools/CDatabaseDetach.h"
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "framework/dbtools/CFirebirdTool.h"
#include "manager/dbtools/CLogListView.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgDorvoBackup, CDorvoDialog)

namespace {

// Longest backup path: the edit field stops at this length and the data exchange checks the same
// limit, so the two must change together.
constexpr int kMaxPath = 260;

// The administrator's backup or restore, on the progress dialog's worker.
class CBackupTask : public CDorvoProgressDialog::CProgressTask {
public:
    CBackupTask(CBackupAdministrator& backup, bool restore) : m_backup(backup), m_bRestore(restore) {}
    // Runs on the worker thread and works on the administrator as OnEventOK left it. The return
    // value only tells success from failure; the exact code stays in m_nResult, because a restore
    // has more than one successful outcome.
    int Run() override {
        // The box names what runs; the dialog's log list shows its steps meanwhile.
        SetTitle(m_bRestore ? QStringLiteral("Ripristino del database")
                            : QStringLiteral("Copia di sicurezza del database"));
        SetText(m_bRestore ? QStringLiteral("Ripristino del database in corso... attendere!")
                           : QStringLiteral("Backup del database in corso... attendere!"));
        m_nResult = m_bRestore ? m_backup.Restore(true, true) : m_backup.Backup();
        return m_nResult != 0 ? 1 : 0;
    }
    // Read by RunOperation once the modal loop has ended; until Run has stored a code it gives 0,
    // the same value as a failure.
    int Result() const { return m_nResult; }

private:
    // Borrowed from the dialog, which owns it and outlives the task, a local of RunOperation.
    CBackupAdministrator& m_backup;
    bool m_bRestore;
    int m_nResult = 0;
};

} // namespace

CDlgDorvoBackup::CDlgDorvoBackup(QWidget* parent)
    : CDorvoDialog(10178, parent), m_pBackup(std::make_unique<CBackupAdministrator>()) {
    setWindowTitle(QStringLiteral("Copie di sicurezza"));
    auto* layout = new QVBoxLayout(this);

    auto* operazioni = new QGroupBox(QStringLiteral("Operazioni"), this);
    auto* grid = new QGridLayout(operazioni);
    m_radioBackup = new QRadioButton(QStringLiteral("Backup"), operazioni);
    m_radioRestore = new QRadioButton(QStringLiteral("Ripristino"), operazioni);
    CDialogItem::SetID(m_radioBackup, 10317);
    CDialogItem::SetID(m_radioRestore, 10318);
    grid->addWidget(m_radioBackup, 0, 0);
    grid->addWidget(m_radioRestore, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Login:"), operazioni), 1, 0);
    m_editLogin = new QLineEdit(operazioni);
    CDialogItem::SetID(m_editLogin, 10320);
    grid->addWidget(m_editLogin, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), operazioni), 2, 0);
    m_editPassword = new QLineEdit(operazioni);
    m_editPassword->setEchoMode(QLineEdit::Password);
    CDialogItem::SetID(m_editPassword, 10319);
    grid->addWidget(m_editPassword, 2, 1);
    m_checkRemoto = new QCheckBox(QStringLiteral("In remoto"), operazioni);
    CDialogItem::SetID(m_checkRemoto, 10321);
    grid->addWidget(m_checkRemoto, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("File di backup:"), operazioni), 4, 0, 1, 2);
    auto* fileRow = new QHBoxLayout;
    m_editFile = new QLineEdit(operazioni);
    m_editFile->setMaxLength(kMaxPath);
    CDialogItem::SetID(m_editFile, 10333);
    m_btnSelFile = new QPushButton(QStringLiteral("..."), operazioni);
    // Keeps Enter on "Procedi": an auto-default button would become the default one as soon as it
    // had the focus.
    m_btnSelFile->setAutoDefault(false);
    CDialogItem::SetID(m_btnSelFile, 10334);
    fileRow->addWidget(m_editFile, 1);
    fileRow->addWidget(m_btnSelFile);
    grid->addLayout(fileRow, 5, 0, 1, 2);
    m_labelVerifica = new QLabel(operazioni);
    m_labelVerifica->setWordWrap(true);
    // Takes no room until the file name calls for a note; the textChanged handler below shows and
    // hides it.
    m_labelVerifica->setVisible(false);
    grid->addWidget(m_labelVerifica, 6, 0, 1, 2);
    layout->addWidget(operazioni);

    auto* log = new QGroupBox(QStringLiteral("Log"), this);
    auto* logLayout = new QVBoxLayout(log);
    m_listLog = new CLogListView(log);
    CDialogItem::SetID(m_listLog, 10335);
    logLayout->addWidget(m_listLog);
    layout->addWidget(log, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* procedi = new QPushButton(QStringLiteral("Procedi"), this);
    procedi->setDefault(true);
    // No signal of "Procedi" or "Chiudi" is connected in this constructor: the standard ids IDOK
    // and IDCANCEL are what marks them for the base dialog.
    CDialogItem::SetID(procedi, IDOK);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    CDialogItem::SetID(chiudi, IDCANCEL);
    buttons->addWidget(procedi);
    buttons->addWidget(chiudi);
    layout->addLayout(buttons);

    // clicked, unlike toggled, is not emitted when code sets the button, so writing the members
    // back with UpdateData(FALSE) does not start these handlers again.
    connect(m_radioBackup, &QRadioButton::clicked, this, [this] { OnBackup(); });
    connect(m_radioRestore, &QRadioButton::clicked, this, [this] { OnRestore(); });
    connect(m_checkRemoto, &QCheckBox::clicked, this, [this] { OnRemoto(); });
    connect(m_btnSelFile, &QPushButton::clicked, this, [this] { OnSelfilename(); });
    // textChanged also fires when code sets the text, so the note follows the names proposed by
    // the mode steps and the file chooser as well as typed ones.
    connect(m_editFile, &QLineEdit::textChanged, this, [this](const QString& file) {
        const QString note = CBackupAdministrator::UncheckedFileNote(file);
        m_labelVerifica->setText(note);
        m_labelVerifica->setVisible(!note.isEmpty());
    });
}

// Defined here because the header only forward-declares CBackupAdministrator, and unique_ptr needs
// the complete type to delete it.
CDlgDorvoBackup::~CDlgDorvoBackup() = default;

// The base goes first so that these captions are the last ones set; either button may be absent.
void CDlgDorvoBackup::OnEventInitButtons() {
    CDorvoDialog::OnEventInitButtons();
    if (m_btnOK)
        m_btnOK->setText(QStringLiteral("Procedi"));
    if (m_btnCancel)
        m_btnCancel->setText(QStringLiteral("Chiudi"));
}

// The order of the radio buttons gives m_nMode its meaning: index 0 is backup, 1 is restore, and
// the rest of the class compares against these numbers. The length check comes right after the
// exchange of the field it belongs to.
void CDlgDorvoBackup::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, {m_radioBackup, m_radioRestore}, m_nMode);
    DDX_Text(pDX, m_editLogin, m_strLogin);
    DDX_Text(pDX, m_editPassword, m_strPassword);
    DDX_Check(pDX, m_checkRemoto, m_bRemoto);
    DDX_Text(pDX, m_editFile, m_strFile);
    DDV_MaxChars(pDX, m_strFile, kMaxPath);
}

// Builds on the caption saved by OnEventLoad rather than the current one, so switching modes
// replaces the suffix instead of adding another.
void CDlgDorvoBackup::SetTitle() {
    setWindowTitle(m_strBaseTitle + (m_nMode == 1 ? QStringLiteral(" -- RIPRISTINO del database")
                                                  : QStringLiteral(" -- COPIA DI SICUREZZA del database")));
}

// Works from m_bRemoto, not from the check box, and may reset it; the caller has to follow with
// UpdateData(FALSE) for the box to show the value. A remote run disables the file field, its
// button and the log list.
void CDlgDorvoBackup::EnableRemote() {
    // Without a host the tools cannot run on a server: the choice is not offered.
    if (!m_pBackup->HasHost()) {
        m_bRemoto = 0;
        m_pBackup->SetRemoto(0);
    }
    m_checkRemoto->setEnabled(m_pBackup->HasHost());
    const bool local = !m_bRemoto;
    m_editFile->setEnabled(local);
    m_btnSelFile->setEnabled(local);
    m_listLog->setEnabled(local);
    ApplyListColours();
}

// Gives the log list a different background in restore mode. Both colours come from the style's
// standard palette, not from the list's own, so going back to backup mode brings the normal colour
// back.
void CDlgDorvoBackup::ApplyListColours() {
    QPalette palette = m_listLog->palette();
    const QPalette standard = m_listLog->style()->standardPalette();
    palette.setColor(QPalette::Base,
                     m_nMode == 1 ? standard.color(QPalette::ToolTipBase) : standard.color(QPalette::Base));
    m_listLog->setPalette(palette);
}

bool CDlgDorvoBackup::OnEventLoad() {
    // Must be saved before the first SetTitle, which appends the mode to it.
    m_strBaseTitle = windowTitle();
    m_pBackup->SetRestore(m_nMode);
    m_strLogin = m_pBackup->GetLogin();
    m_strPassword = m_pBackup->GetPassword();
    // The last backup's name holds only for a restore; in backup mode it is replaced below by a
    // newly generated one.
    m_strFile = m_pBackup->GetLastBkpFilename();
    if (!m_pBackup->HasHost())
        m_pBackup->SetRemoto(0);
    if (m_nMode == 0) {
        m_pBackup->NewBkpFilename(true, true);
        m_strFile = m_pBackup->GetBkpFilename();
    }
    m_bRemoto = m_pBackup->IsRemoto();
    EnableRemote();
    UpdateData(FALSE);
    SetTitle();
    return false;
}

// Proposes a new file name, which replaces whatever the file field held. It changes members only,
// apart from the title, so callers read the widgets before it and write them after it.
void CDlgDorvoBackup::BackupModeSteps() {
    m_pBackup->SetRestore(m_nMode);
    SetTitle();
    m_pBackup->NewBkpFilename(true, true);
    m_strFile = m_pBackup->GetBkpFilename();
}

// Proposes the last backup made from this station and takes the remote choice back from the
// administrator. With no such backup the field ends up empty, and OnEventOK refuses to run until a
// file is given.
void CDlgDorvoBackup::RestoreModeSteps() {
    m_pBackup->SetRestore(m_nMode);
    SetTitle();
    m_strFile = m_pBackup->GetLastBkpFilename();
    if (!m_pBackup->HasHost())
        m_pBackup->SetRemoto(0);
    m_bRemoto = m_pBackup->IsRemoto();
    EnableRemote();
    if (m_strFile.isEmpty())
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nDa questa postazione non è stato effettuato alcun backup."),
            MB_ICONWARNING);
}

void CDlgDorvoBackup::OnBackup() {
    // Brings the clicked radio into m_nMode, which the steps hand to the administrator, and saves
    // the login and password typed so far from being overwritten by the UpdateData(FALSE) below.
    UpdateData(TRUE);
    BackupModeSteps();
    EnableRemote();
    UpdateData(FALSE);
    m_listLog->update();
}

void CDlgDorvoBackup::OnRestore() {
    UpdateData(TRUE);
    RestoreModeSteps();
    UpdateData(FALSE);
    m_listLog->update();
    QApplication::beep();
}

void CDlgDorvoBackup::OnRemoto() {
    // The click has already toggled the box: the administrator follows it.
    UpdateData(TRUE);
    // Without a host this gives false whatever the box says. It has to come before the steps,
    // since m_bRemoto is then read back from the administrator.
    m_pBackup->SetRemoto(m_pBackup->HasHost() && m_bRemoto);
    if (m_nMode == 1) {
        RestoreModeSteps();
    } else {
        BackupModeSteps();
        // BackupModeSteps leaves m_bRemoto alone, while RestoreModeSteps refreshes it and calls
        // EnableRemote itself; hence the extra lines in this branch only.
        m_bRemoto = m_pBackup->IsRemoto();
        EnableRemote();
    }
    UpdateData(FALSE);
    m_listLog->update();
}

void CDlgDorvoBackup::OnSelfilename() {
    // Also picks up the other fields, which the closing UpdateData(FALSE) would otherwise reset to
    // older values.
    UpdateData(TRUE);
    const QString filter = QStringLiteral("File backup database (*.%1 *.%2);;Tutti i file (*)")
                               .arg(QStringLiteral("fbz"), QStringLiteral("fbk"));
    QFileDialog chooser(this);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setNameFilter(filter);
    chooser.setDefaultSuffix(QStringLiteral("fbz"));
    // A restore needs a file that exists; a backup may name a new one.
    if (m_nMode == 1) {
        chooser.setAcceptMode(QFileDialog::AcceptOpen);
        chooser.setFileMode(QFileDialog::ExistingFile);
    } else {
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
    }
    if (!m_strFile.isEmpty())
        chooser.selectFile(m_strFile);
    // On cancel m_strFile keeps the path that was in the field.
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        m_strFile = chooser.selectedFiles().constFirst();
    UpdateData(FALSE);
}

int CDlgDorvoBackup::RunOperation() {
    // The program's own embedded connection is closed here, on its thread, before the worker
    // starts, and opened again after it.
    CFirebirdTool::Target target;
    CFirebirdTool::ReadTarget(*CApplicationAdministrator::GetInstance()->GetRegistry(), target);
    // An empty host means the database is opened in this process, so its path is passed; with a
    // host the name passed is empty. Being declared before the task and the progress dialog, this
    // object is destroyed after both.
    CDatabaseDetach detach(target.host.isEmpty() ? target.database : QString());
    CBackupTask task(*m_pBackup, m_nMode == 1);
    CDorvoProgressDialog progress(&task, false, this);
    progress.SetCloseWhenEnded(true);
    // On this station the log list follows the run's log as the tools write it (a remote
    // run's log lies on the server). An earlier run's log of the same name goes first.
    auto* log = static_cast<CLogListView*>(m_listLog);
    QTimer follow;
    if (!m_pBackup->IsRemoto()) {
        const QString file = m_pBackup->NextLogFilename();
        // Follow reads from the first byte, so lines left from an earlier run would show up as
        // this run's.
        QFile::remove(file);
        log->Follow(file);
        follow.setInterval(100);
        // The timer belongs to the GUI thread and fires inside DoModal's event loop, so the list
        // is touched only from that thread.
        connect(&follow, &QTimer::timeout, log, [log] { log->ReadNew(); });
        follow.start();
    }
    progress.DoModal();
    follow.stop();
    // Picks up what was written after the last tick, including a final line with no line end.
    log->ReadNew(true);
    return task.Result();
}

// Uses the members, so the exchange must have filled them before this call. Each path returns
// false, which keeps the dialog open for another run.
bool CDlgDorvoBackup::OnEventOK() {
    // Stays -1 when the file is missing or the restore is declined, so LastResult tells "nothing
    // ran" from a failure.
    m_nLastResult = -1;
    m_pBackup->SetLogin(m_strLogin);
    m_pBackup->SetPassword(m_strPassword);
    m_pBackup->SetRemoto(m_pBackup->HasHost() && m_bRemoto);
    if (m_strFile.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il file di backup o eseguire un backup prima di procedere."),
                      MB_ICONWARNING);
        m_editFile->setFocus();
        return false;
    }
    m_pBackup->SetBkpFilename(m_strFile);
    m_listLog->clear();

    if (m_nMode == 1) {
        const int answer = AfxMessageBox(
            QStringLiteral(
                "ATTENZIONE!\n\nSi è scelto di effettuare il RIPRISTINO dei dati:\nl'operazione è "
                "potenzialmente pericolosa.\nSi potrebbero verificare perdite di dati.\n\nSicuri di voler "
                "continuare?"),
            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
        if (answer != IDYES)
            return false;
        CWaitCursor wait;
        m_nLastResult = RunOperation();
        // Only a database actually replaced is announced as restored. Zero is the failure; any
        // other code gets no message here.
        if (m_nLastResult == CBackupAdministrator::RestoreReplaced) {
            QString text = QStringLiteral("Ripristino effettuato con successo.");
            if (!m_pBackup->KeptDatabaseName().isEmpty())
                text += QStringLiteral("\n\nLa base dati sostituita è stata conservata come:\n%1")
                            .arg(m_pBackup->KeptDatabaseName());
            if (const QString kept = m_pBackup->KeptDatabasesNote(); !kept.isEmpty())
                text += QStringLiteral("\n\n") + kept;
            AfxMessageBox(text, MB_ICONINFORMATION);
        } else if (m_nLastResult == 0) {
            AfxMessageBox(QStringLiteral("Si sono verificati degli errori durante il ripristino."),
                          MB_ICONWARNING);
        }
        // A copy left on the server: the administrator has already said where it waits.
    } else {
        CWaitCursor wait;
        // The backup counts only once restored into a scratch database and validated.
        m_pBackup->SetVerifyBackup(true);
        m_nLastResult = RunOperation();
        if (m_nLastResult == 1)
            AfxMessageBox(QStringLiteral("Backup effettuato con successo."), MB_ICONINFORMATION);
        else
            AfxMessageBox(QStringLiteral("Si sono verificati degli errori durante il backup."),
                          MB_ICONWARNING);
    }
    {
        CWaitCursor wait;
        // Reached after failed runs too, when the log is most useful.
        ViewLog();
    }
    return false;
}

void CDlgDorvoBackup::ViewLog() {
    if (m_pBackup->IsRemoto()) {
        AfxMessageBox(
            QStringLiteral("L'eventuale LOG è stato creato nella directory del database sul server remoto."),
            MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Visualizzare il LOG generato?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QString name = m_pBackup->GetLogFilename();
    // An empty name, a missing file and a directory all count as no log.
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        AfxMessageBox(QStringLiteral("Non è stato generato alcun LOG."), MB_ICONWARNING);
        return;
    }
    CWaitCursor wait;
    // The cast matters: clear is not virtual, and CLogListView's own version also resets the
    // widest line and the followed file. LoadFile appends, so the lines followed during the run
    // must go first or they would appear twice.
    static_cast<CLogListView*>(m_listLog)->clear();
    if (!static_cast<CLogListView*>(m_listLog)->LoadFile(name))
        AfxMessageBox(QStringLiteral("Impossibile aprire il file di LOG."), MB_ICONWARNING);
}
