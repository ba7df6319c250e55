/*
 * Gathers a name, a database path and optionally a backup for a new configuration, then writes and
 * selects it in the registry on a worker thread, restoring the backup when a new database is asked
 * for. The dialog's members, not its widgets, are the working state: handlers pull the widgets in
 * with UpdateData(TRUE), change a member, and push the result back with UpdateData(FALSE). On OK
 * the members are checked and copied into a task, whose result decides whether the OK is accepted.
 */
#include "administrator/CDlgNuovaConfigurazione.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

CRegistryAdministrator* configRegistry() {
    return CApplicationAdministrator::GetInstance()->GetRegistry();
}

// The new configuration, then its database from the backup, on the progress dialog's worker.
// Its messages reach the user through the GUI thread.
class CNuovaConfigurazioneTask : public CDorvoProgressDialog::CProgressTask {
public:
    // The four values are copied into the task, so the worker thread never reads the dialog's own
    // members.
    CNuovaConfigurazioneTask(const QString& nome, const QString& database, bool crea, const QString& backup)
        : m_strNome(nome), m_strDatabase(database), m_bCrea(crea), m_strBackup(backup) {}
    // Returns 1 when everything succeeded and 2 after a failure it has already reported; OnEventOK
    // compares with 1 and shows no message of its own.
    int Run() override {
        SetText(QStringLiteral("Aggiunta nuova configurazione... attendere!"));
        CRegistryAdministrator* reg = configRegistry();
        // The order matters and the first failure stops the chain: the name is added, the database
        // path is stored under that name, and only then does the configuration become the selected
        // one.
        if (!reg->AddConfigName(m_strNome) ||
            !reg->SetApplicationStringValue(QStringLiteral("database"), m_strDatabase, m_strNome) ||
            !reg->SetConfigurationName(m_strNome)) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nSi sono verificati degli errori durante l'aggiunta della "
                               "nuova configurazione."),
                MB_ICONERROR);
            return 2;
        }
        if (m_bCrea) {
            SetText(QStringLiteral("Creazione nuovo DATABASE in corso... attendere!"));
            // Restore is given the backup file but no database path, so this step relies on the
            // new configuration having been written and selected above.
            CBackupAdministrator backup;
            backup.SetRestore(1);
            backup.SetBkpFilename(m_strBackup);
            // Any outcome other than RestoreReplaced counts as a failure.
            if (backup.Restore(false, false) != CBackupAdministrator::RestoreReplaced) {
                AfxMessageBox(
                    QStringLiteral("ATTENZIONE!\n\nSi sono verificati degli errori durante la creazione "
                                   "del nuovo database."),
                    MB_ICONWARNING);
                return 2;
            }
        }
        return 1;
    }

private:
    QString m_strNome;
    QString m_strDatabase;
    bool m_bCrea;
    QString m_strBackup;
};

// Auto-default is switched off because a push button in a QDialog otherwise takes the Enter key,
// and Enter in the name field could open a file chooser or clear a path.
QPushButton* smallButton(const QString& text, int id, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    CDialogItem::SetID(b, id);
    return b;
}

// Returns an empty string when the user cancels, which callers take as "keep the present path".
// AnyFile also accepts a file that does not exist yet, as needed for a database still to be
// created; a name typed without extension gets the suffix, so "nuovo" becomes "nuovo.fdb".
QString chooseFile(QWidget* parent, const QStringList& filters, const QString& suffix,
                   const QString& current) {
    QFileDialog chooser(parent);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilters(filters);
    chooser.setDefaultSuffix(suffix);
    if (!current.isEmpty())
        chooser.selectFile(current);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return QString();
    return chooser.selectedFiles().constFirst();
}

} // namespace

CDlgNuovaConfigurazione::CDlgNuovaConfigurazione(QWidget* parent) : CDorvoDialog(4, parent) {
    setWindowTitle(QStringLiteral("Nuova configurazione"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nome configurazione"), this), 0, 0, 1, 3);
    m_editNome = new QLineEdit(this);
    CDialogItem::SetID(m_editNome, 110);
    grid->addWidget(m_editNome, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Utilizza il seguente file di database"), this), 2, 0, 1, 3);
    m_editDatabase = new QLineEdit(this);
    CDialogItem::SetID(m_editDatabase, 116);
    m_btnDatabase = smallButton(QStringLiteral("..."), 117, this);
    m_btnDatabaseX = smallButton(QStringLiteral("X"), 118, this);
    grid->addWidget(m_editDatabase, 3, 0);
    grid->addWidget(m_btnDatabase, 3, 1);
    grid->addWidget(m_btnDatabaseX, 3, 2);
    m_checkCrea = new QCheckBox(QStringLiteral("Crea un nuovo database"), this);
    CDialogItem::SetID(m_checkCrea, 112);
    grid->addWidget(m_checkCrea, 4, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Utilizza il seguente database sorgente"), this), 5, 0, 1, 3);
    m_editBackup = new QLineEdit(this);
    CDialogItem::SetID(m_editBackup, 119);
    m_btnBackup = smallButton(QStringLiteral("..."), 120, this);
    m_btnBackupX = smallButton(QStringLiteral("X"), 121, this);
    // Both paths are chosen with "...", never typed: the fields look as read-only as they are.
    CDorvoWindowSupport::SetEditReadOnly(m_editDatabase, true, true);
    CDorvoWindowSupport::SetEditReadOnly(m_editBackup, true, true);
    grid->addWidget(m_editBackup, 6, 0);
    grid->addWidget(m_btnBackup, 6, 1);
    grid->addWidget(m_btnBackupX, 6, 2);
    m_labelVerifica = new QLabel(this);
    m_labelVerifica->setWordWrap(true);
    m_labelVerifica->setVisible(false);
    grid->addWidget(m_labelVerifica, 7, 0, 1, 3);
    layout->addLayout(grid);
    ButtonRows::AddOkCancel(this, layout);
    setMinimumWidth(420);

    connect(m_btnDatabase, &QPushButton::clicked, this, [this] { OnSelDatabase(); });
    // The read comes first because UpdateData(FALSE) rewrites every field: without it, a name just
    // typed would be replaced by the older value of its member.
    connect(m_btnDatabaseX, &QPushButton::clicked, this, [this] {
        UpdateData(TRUE);
        m_strDatabase.clear();
        UpdateData(FALSE);
    });
    connect(m_btnBackup, &QPushButton::clicked, this, [this] { OnSelBackup(); });
    connect(m_btnBackupX, &QPushButton::clicked, this, [this] {
        UpdateData(TRUE);
        m_strBackup.clear();
        UpdateData(FALSE);
    });
    // The clicked signal comes from the user only, so the data exchange can set the box without
    // entering OnCrea again.
    connect(m_checkCrea, &QCheckBox::clicked, this, [this] { OnCrea(); });
    // Unlike clicked, textChanged also fires when the text is set by code, so the note follows the
    // proposed backup, a chosen one and a cleared one alike. An empty note hides the label.
    connect(m_editBackup, &QLineEdit::textChanged, this, [this](const QString& file) {
        const QString note = CBackupAdministrator::UncheckedFileNote(file);
        m_labelVerifica->setText(note);
        m_labelVerifica->setVisible(!note.isEmpty());
    });
}

CDlgNuovaConfigurazione::~CDlgNuovaConfigurazione() = default;

void CDlgNuovaConfigurazione::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_Text(pDX, m_editDatabase, m_strDatabase);
    DDX_Check(pDX, m_checkCrea, m_bCrea);
    DDX_Text(pDX, m_editBackup, m_strBackup);
}

bool CDlgNuovaConfigurazione::OnEventLoad() {
    // The backup that comes with the installation.
    QString root;
    // The root is cut to 260 characters and gets a slash only if it lacks one: "/opt/corva" and
    // "/opt/corva/" both give "/opt/corva/db/DORVOBK.FBK".
    configRegistry()->GetApplicationStringValue(QStringLiteral("RootDirectory"), root);
    root = root.left(260);
    if (!root.endsWith('/'))
        root += '/';
    m_strBackup = root + QStringLiteral("db/DORVOBK.FBK");
    EnableBackup();
    return true;
}

// Looks at m_bCrea, not at the check box, so the member must be current before the call: OnCrea
// reads the widgets first, while OnEventLoad relies on its initial FALSE. The note is only greyed
// here; its visibility depends on the backup's path.
void CDlgNuovaConfigurazione::EnableBackup() {
    for (QWidget* w : {static_cast<QWidget*>(m_editBackup), static_cast<QWidget*>(m_btnBackup),
                       static_cast<QWidget*>(m_btnBackupX)})
        w->setEnabled(m_bCrea);
    m_labelVerifica->setEnabled(m_bCrea);
}

void CDlgNuovaConfigurazione::OnCrea() {
    UpdateData(TRUE);
    EnableBackup();
}

// The whole exchange surrounds the chooser, so a typed name survives, and a cancelled choice
// writes the old path back unchanged.
void CDlgNuovaConfigurazione::OnSelDatabase() {
    UpdateData(TRUE);
    const QString chosen =
        chooseFile(this, {QStringLiteral("File database (*.fdb)"), QStringLiteral("Tutti i file (*)")},
                   QStringLiteral("fdb"), m_strDatabase);
    if (!chosen.isEmpty())
        m_strDatabase = chosen;
    UpdateData(FALSE);
}

void CDlgNuovaConfigurazione::OnSelBackup() {
    UpdateData(TRUE);
    const QString chosen = chooseFile(
        this, {QStringLiteral("File backup database (*.fbk *.fbz)"), QStringLiteral("Tutti i file (*)")},
        QStringLiteral("fbk"), m_strBackup);
    // The backup path is replaced only by a real choice; the proposed installation backup
    // otherwise stays.
    if (!chosen.isEmpty())
        m_strBackup = chosen;
    UpdateData(FALSE);
}

// Checks run from the name to the database path, and each refusal returns false before the task
// exists. A path of blanks only is refused too, but trimming serves the test alone: the path is
// passed on as it stands.
bool CDlgNuovaConfigurazione::OnEventOK() {
    if (!CRegistryAdministrator::CheckConfigName(m_strNome)) {
        AfxMessageBox(QStringLiteral(
                          "ATTENZIONE!\n\nI caratteri permessi per il nome di una configurazione sono:\n\n") +
                          CRegistryAdministrator::s_strChars,
                      MB_ICONWARNING);
        return false;
    }
    // A configuration without its database would open nothing: refused before anything is written.
    if (m_strDatabase.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIndicare il file di database della nuova configurazione "
                                     "(pulsante \"...\")."),
                      MB_ICONWARNING);
        m_btnDatabase->setFocus();
        return false;
    }
    // The task is declared before the progress dialog that holds its address, so it is destroyed
    // after it. The backup path is passed even when no database is to be created; Run then ignores
    // it.
    CNuovaConfigurazioneTask task(m_strNome, m_strDatabase, m_bCrea, m_strBackup);
    CDorvoProgressDialog progress(&task, false, this);
    progress.SetCloseWhenEnded(true);
    progress.DoModal();
    return progress.GetResult() == 1;
}
