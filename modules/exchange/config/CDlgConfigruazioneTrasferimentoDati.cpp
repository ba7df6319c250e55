/*
 * Edits ten text settings of one transfer and stores them as rows keyed by a number from 1 to 10.
 * The constructor builds the controls, OnEventPreLoad fills the two combos, OnEventLoad reads the
 * rows into the members and OnEventPostLoad picks the combo entries, so the hooks have to run in
 * that order. On the way back DoDataExchange takes the edits and combos into the members, and
 * OnEventUpdate replaces the rows with them. Loading and storing share field(), which ties each
 * number to its member.
 */
#include "exchange/config/CDlgConfigruazioneTrasferimentoDati.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CODBCRecordset.h"
#include "exchange/core/CExchangeSecret.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgConfigruazioneTrasferimentoDati, CDorvoFormDialog)

namespace {

// The edit belongs to `parent` by Qt's ownership rule, so nobody deletes it here. QLineEdit also
// applies the maximum length to text set by code, so the limit must not fall below the longest
// value that is stored.
QLineEdit* newSettingEdit(QWidget* parent, bool password) {
    auto* edit = new QLineEdit(parent);
    // A password is stored encrypted, which makes it longer: 128 characters fit in any case.
    edit->setMaxLength(password ? 128 : 1024);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

CDlgConfigruazioneTrasferimentoDati::CDlgConfigruazioneTrasferimentoDati(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Configurazione trasferimento dati"));
    m_cmbSrcConfig = new QComboBox(this);
    m_cmbDestConfig = new QComboBox(this);
    auto* ftp = new QGroupBox(QStringLiteral("Connessione FTP"), this);
    m_editFtpServer = newSettingEdit(ftp, false);
    m_editFtpUsername = newSettingEdit(ftp, false);
    m_editFtpPassword = newSettingEdit(ftp, true);
    m_editFtpFolder = newSettingEdit(ftp, false);
    auto* http = new QGroupBox(QStringLiteral("Connessione HTTP"), this);
    m_editHttpServer = newSettingEdit(http, false);
    m_editHttpUsername = newSettingEdit(http, false);
    m_editHttpPassword = newSettingEdit(http, true);
    m_editHttpPath = newSettingEdit(http, false);

    auto* layout = new QVBoxLayout(this);
    auto* configurations = new QFormLayout;
    configurations->addRow(QStringLiteral("Configurazione sorgente"), m_cmbSrcConfig);
    configurations->addRow(QStringLiteral("Configurazione destinazione"), m_cmbDestConfig);
    layout->addLayout(configurations);
    auto* ftpForm = new QFormLayout(ftp);
    ftpForm->addRow(QStringLiteral("Server"), m_editFtpServer);
    ftpForm->addRow(QStringLiteral("Username"), m_editFtpUsername);
    ftpForm->addRow(QStringLiteral("Password"), m_editFtpPassword);
    ftpForm->addRow(QStringLiteral("Cartella remota"), m_editFtpFolder);
    layout->addWidget(ftp);
    auto* httpForm = new QFormLayout(http);
    httpForm->addRow(QStringLiteral("Server"), m_editHttpServer);
    httpForm->addRow(QStringLiteral("Username"), m_editHttpUsername);
    httpForm->addRow(QStringLiteral("Password"), m_editHttpPassword);
    httpForm->addRow(QStringLiteral("Percorso"), m_editHttpPath);
    layout->addWidget(http);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    ok->setDefault(true);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(460, 400);

    // `activated` is emitted for a user's choice only. Filling the combos and setting their index
    // in the load hooks therefore does not run these handlers, which would overwrite the members
    // just loaded.
    connect(m_cmbSrcConfig, &QComboBox::activated, this, [this] { OnSelchangeSrcConfig(); });
    connect(m_cmbDestConfig, &QComboBox::activated, this, [this] { OnSelchangeDestConfig(); });
}

CDlgConfigruazioneTrasferimentoDati::~CDlgConfigruazioneTrasferimentoDati() = default;

// Gives the address of the member, so the same mapping serves for reading and writing: id 5 is the
// FTP password in both directions. An id outside 1 to 10 gives null, which OnEventLoad tests for
// and OnEventUpdate does not, because its loop stays in that range. A new setting needs a case
// here and a higher end of that loop.
QString* CDlgConfigruazioneTrasferimentoDati::field(long id) {
    switch (id) {
    case 1:
        return &m_strSrcConfig;
    case 2:
        return &m_strDestConfig;
    case 3:
        return &m_strFtpServer;
    case 4:
        return &m_strFtpUsername;
    case 5:
        return &m_strFtpPassword;
    case 6:
        return &m_strFtpFolder;
    case 7:
        return &m_strHttpServer;
    case 8:
        return &m_strHttpUsername;
    case 9:
        return &m_strHttpPassword;
    case 10:
        return &m_strHttpPath;
    }
    return nullptr;
}

// The eight edits are exchanged in both directions, the combos only when saving. Their way to the
// screen is OnEventPostLoad, because a stored name first has to be looked up in the list.
void CDlgConfigruazioneTrasferimentoDati::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editFtpServer, m_strFtpServer);
    DDX_Text(pDX, m_editFtpUsername, m_strFtpUsername);
    DDX_Text(pDX, m_editFtpPassword, m_strFtpPassword);
    DDX_Text(pDX, m_editFtpFolder, m_strFtpFolder);
    DDX_Text(pDX, m_editHttpServer, m_strHttpServer);
    DDX_Text(pDX, m_editHttpUsername, m_strHttpUsername);
    DDX_Text(pDX, m_editHttpPassword, m_strHttpPassword);
    DDX_Text(pDX, m_editHttpPath, m_strHttpPath);
    if (pDX->m_bSaveAndValidate) {
        OnSelchangeSrcConfig();
        OnSelchangeDestConfig();
    }
}

bool CDlgConfigruazioneTrasferimentoDati::OnEventPreLoad() {
    QStringList names;
    CApplicationAdministrator::GetInstance()->GetRegistry()->GetINIConfigNames(names);
    // "Default" is not offered as a choice, so a stored "Default" finds no entry in
    // OnEventPostLoad and is cleared.
    names.removeAll(QStringLiteral("Default"));
    names.sort(Qt::CaseInsensitive);
    for (QComboBox* combo : {m_cmbSrcConfig, m_cmbDestConfig}) {
        combo->clear();
        // The blank entry must stay first: it stands for no configuration, and OnEventPostLoad
        // selects index 0 when it has no match.
        combo->addItem(QString());
        combo->addItems(names);
    }
    return true;
}

bool CDlgConfigruazioneTrasferimentoDati::OnEventLoad() {
    const QString current = CApplicationAdministrator::GetInstance()->GetRegistry()->GetConfigurationName();
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({QVariant::fromValue(qlonglong(m_lNumero))});
        rs.Open("SELECT * FROM ESPORTAZIONE_PARAMETRO WHERE ID_ESPORTAZIONE = ?", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        // The rows may come in any order, since each one finds its member by id. A setting without
        // a row leaves its member as it was.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long id = rs.GetLong("ID_PARAMETRO");
            QString* value = field(id);
            if (!value)
                continue;
            *value = rs.GetString("VALORE");
            // The placeholder is resolved while loading, because the combos list real names only.
            // With "Negozio" as the current configuration, "<current>" becomes "Negozio", and a
            // save then writes that name.
            if ((id == 1 || id == 2) && *value == QLatin1String("<current>"))
                *value = current;
            // The member holds the plain password from here on; OnEventUpdate encrypts it again
            // under the same test, so both must agree on which ids are secret.
            if (CExchangeSecret::IsSecretParameter(id))
                *value = CExchangeSecret::Decrypt(*value);
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgConfigruazioneTrasferimentoDati::OnEventPostLoad() {
    // The match ignores case: a stored "NEGOZIO" selects the entry "Negozio", and the member takes
    // the entry's spelling at the next save. A name that is no longer in the list clears the
    // member and shows the blank entry, so the screen and the member agree.
    auto select = [](QComboBox* combo, QString& value) {
        const int at = value.isEmpty() ? -1 : combo->findText(value, Qt::MatchFixedString);
        if (at < 0)
            value.clear();
        combo->setCurrentIndex(at < 0 ? 0 : at);
    };
    select(m_cmbDestConfig, m_strDestConfig);
    select(m_cmbSrcConfig, m_strSrcConfig);
    // Without a transfer there is nothing to store the settings under.
    if (m_btnOK)
        m_btnOK->setEnabled(m_lNumero >= 0);
    return true;
}

// Runs on a user's choice and again from DoDataExchange when saving, so the member follows the
// combo even if the user never touched it.
void CDlgConfigruazioneTrasferimentoDati::OnSelchangeSrcConfig() {
    m_strSrcConfig = m_cmbSrcConfig->currentText();
}

void CDlgConfigruazioneTrasferimentoDati::OnSelchangeDestConfig() {
    m_strDestConfig = m_cmbDestConfig->currentText();
}

bool CDlgConfigruazioneTrasferimentoDati::OnEventUpdate() {
    // A negative number means no transfer, and the save is refused without a message;
    // OnEventPostLoad has already disabled OK in that case.
    if (m_lNumero < 0)
        return false;
    CDatabase* db = GetDatabase();
    const QVariant numero = QVariant::fromValue(qlonglong(m_lNumero));
    try {
        // The passwords are encrypted before anything is written: a key that cannot be made
        // leaves the rows as they were.
        QList<QPair<long, QString>> rows;
        // Empty settings produce no row. If only the FTP server and folder are filled in, the list
        // holds ids 3 and 6, and emptying a field removes its old row at the next save.
        for (long id = 1; id <= 10; ++id) {
            const QString value = *field(id);
            if (!value.isEmpty())
                rows << qMakePair(id, CExchangeSecret::IsSecretParameter(id) ? CExchangeSecret::Encrypt(value)
                                                                             : value);
        }
        // The old rows are deleted first, so an insert never meets an earlier row of the same
        // transfer and id. Any further statement that must succeed or fail with these belongs
        // inside the same call.
        CAllOrNothingWrite::Run(db, [&] {
            db->ExecuteSQL(QStringLiteral("DELETE FROM ESPORTAZIONE_PARAMETRO WHERE ID_ESPORTAZIONE = ?"),
                           {numero});
            for (const auto& row : rows)
                db->ExecuteSQL(
                    QStringLiteral("INSERT INTO ESPORTAZIONE_PARAMETRO (ID_ESPORTAZIONE, ID_PARAMETRO, "
                                   "VALORE) VALUES (?, ?, ?)"),
                    {numero, QVariant::fromValue(qlonglong(row.first)), row.second});
            return true;
        });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    } catch (const std::exception& e) {
        // Takes failures that are not database errors, such as one raised while encrypting. Like
        // the handler above it returns false after the message, so the caller knows that the save
        // did not succeed.
        AfxMessageBox(QString::fromUtf8(e.what()), MB_ICONERROR);
        return false;
    }
    return true;
}
