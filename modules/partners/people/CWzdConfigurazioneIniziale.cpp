/*
 * Builds the wizard's window and pages, chooses which pages to show and stores what they collected
 * when the user finishes. Build makes the controls and all the pages, OnCreate counts the
 * companies to choose the mode and adds the pages that fit it, and OnEventOK wraps Registra in a
 * transaction. Registra reads the page members directly and inserts company, site, collaborator
 * and user in that order, since each row carries the key of the one before. The numbering, the
 * opening of the year and the starting rows follow. The credentials are copied to the wizard's own
 * members after the commit.
 */
#include "CWzdConfigurazioneIniziale.h"
#include "CWzdConfInizPageAutenticazione.h"
#include "CWzdConfInizPageCollaboratore.h"
#include "CWzdConfInizPageFine.h"
#include "CWzdConfInizPageFineSocieta.h"
#include "CWzdConfInizPageIntro.h"
#include "CWzdConfInizPageSedeSocieta.h"
#include "CWzdConfInizPageSocieta.h"
#include "dblib/CDorvoImageHelper.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/CProcedureId.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CPasswordHash.h"
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CWzdConfigurazioneIniziale, CDorvoWizard)

namespace {

// Keys and numbers as the driver binds them.
QVariant key(long value) { return QVariant(static_cast<int>(value)); }
// An empty text as NULL, as the forms write it.
QVariant text(const QString& value) { return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value); }

// Opens the named key procedure, copies its result before closing the recordset and returns it.
// Each call asks for a new key, so call it once per record and keep the value.
long newKey(CDatabase* db, const char* procedure) {
    CProcedureId id(db);
    id.Open(QString::fromLatin1(procedure));
    const long key = id.m_ID;
    id.Close();
    return key;
}

// The first column of the first row as a number, or -1 when there is no row. The statement is cut
// at the first " WHERE " (capitals, one space each side): "SELECT COUNT(*) FROM CC_USER WHERE
// USERNAME = ?" opens the part up to CC_USER with "USERNAME = ?" as its filter. Without that word
// `params` is ignored.
long long scalar(CDatabase* db, const QString& sql, const QVariantList& params = {}) {
    CODBCRecordset set(db);
    const int where = sql.indexOf(QLatin1String(" WHERE "));
    const QByteArray select = (where < 0 ? sql : sql.left(where)).toUtf8();
    // 7 is the length of " WHERE ", so the filter starts right after it.
    if (where >= 0) {
        set.m_strFilter = sql.mid(where + 7);
        set.setFilterParams(params);
    }
    set.Open(select.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
    return set.IsEOF() ? -1 : set.GetString(0).toLongLong();
}

} // namespace

// The constructor without arguments is the one that dynamic creation needs; it gives the base
// class no database.
CWzdConfigurazioneIniziale::CWzdConfigurazioneIniziale() : CDorvoWizard(IDD, nullptr) { Build(); }

CWzdConfigurazioneIniziale::CWzdConfigurazioneIniziale(QWidget* parent, CDatabase* database)
    : CDorvoWizard(IDD, parent, database) {
    Build();
}

// Defined here, where the page classes are complete: the header only declares them, and unique_ptr
// needs the full type to delete its object.
CWzdConfigurazioneIniziale::~CWzdConfigurazioneIniziale() = default;

// Makes both closing pages, because the mode is not known until OnCreate has asked the database.
// The pages get no parent here and belong to the unique_ptr members; the controls are children of
// the wizard, which deletes them.
void CWzdConfigurazioneIniziale::Build() {
    m_pPageIntro = std::make_unique<CWzdConfInizPageIntro>();
    m_pPageSocieta = std::make_unique<CWzdConfInizPageSocieta>();
    m_pPageSedeSocieta = std::make_unique<CWzdConfInizPageSedeSocieta>();
    m_pPageCollaboratore = std::make_unique<CWzdConfInizPageCollaboratore>();
    m_pPageAutenticazione = std::make_unique<CWzdConfInizPageAutenticazione>();
    m_pPageFine = std::make_unique<CWzdConfInizPageFine>();
    m_pPageFineSocieta = std::make_unique<CWzdConfInizPageFineSocieta>();

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    // The picture beside the pages: the program's name.
    auto* picture = new QLabel(QStringLiteral("corvaBiz"), this);
    QFont font = picture->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    picture->setFont(font);
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    picture->setMinimumWidth(140);
    body->addWidget(picture);
    // The area set aside for the pages; its stretch of 1 gives it the spare width, while the
    // picture keeps its own.
    auto* placeholder = new QGroupBox(this);
    placeholder->setMinimumSize(560, 360);
    CDialogItem::SetID(placeholder, IDC_PLACEHOLDER);
    body->addWidget(placeholder, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("< Indietro"), this);
    auto* next = new QPushButton(QStringLiteral("Avanti >"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    // The numeric ids make these controls findable by number, as with the placeholder, so a
    // replaced button must carry the same id.
    CDialogItem::SetID(back, IDC_BACK);
    CDialogItem::SetID(next, IDC_NEXT);
    CDialogItem::SetID(cancel, IDC_CANCEL);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(next);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// Runs once: m_bCreated stops a second call from adding the same pages again. The mode is fixed
// here and does not change if companies are added later while the wizard is open.
void CWzdConfigurazioneIniziale::OnCreate() {
    if (m_bCreated)
        return;
    m_bCreated = true;
    bool iniziale = false;
    try {
        // No company at all means initial mode. If the count fails, the error is shown and the
        // wizard goes on in new-company mode.
        iniziale = scalar(GetDatabase(), QStringLiteral("SELECT COUNT(*) FROM SOCIETA")) == 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        iniziale = false;
    }
    m_bIniziale = iniziale;
    // Every page gets the database, including those that the chosen mode leaves out.
    CDatabase* db = GetDatabase();
    for (CDorvoWizardPage* page :
         std::initializer_list<CDorvoWizardPage*>{m_pPageIntro.get(), m_pPageSocieta.get(), m_pPageSedeSocieta.get(),
                                                  m_pPageCollaboratore.get(), m_pPageAutenticazione.get(),
                                                  m_pPageFine.get(), m_pPageFineSocieta.get()})
        page->SetDatabase(db);
    // The order of the AddPage calls is the order of the pages. Initial mode has six, from the
    // introduction to m_pPageFine; new-company mode has five, starting at the company page and
    // ending with m_pPageFineSocieta.
    if (iniziale) {
        SetTitle(QStringLiteral("corvaBiz: Configurazione iniziale"));
        AddPage(m_pPageIntro.get(), CWzdConfInizPageIntro::IDD);
    } else {
        SetTitle(QStringLiteral("corvaBiz: Nuova società"));
    }
    AddPage(m_pPageSocieta.get(), CWzdConfInizPageSocieta::IDD);
    AddPage(m_pPageSedeSocieta.get(), CWzdConfInizPageSedeSocieta::IDD);
    AddPage(m_pPageCollaboratore.get(), CWzdConfInizPageCollaboratore::IDD);
    AddPage(m_pPageAutenticazione.get(), CWzdConfInizPageAutenticazione::IDD);
    if (iniziale)
        AddPage(m_pPageFine.get(), CWzdConfInizPageFine::IDD);
    else
        AddPage(m_pPageFineSocieta.get(), CWzdConfInizPageFineSocieta::IDD);
}

// The pages are added before the base class initialises the dialog, so that it finds them in
// place.
BOOL CWzdConfigurazioneIniziale::OnInitDialog() {
    OnCreate();
    return CDorvoWizard::OnInitDialog();
}

// Hands out the addresses of the wizard's own members, so a pointer is valid only as long as the
// wizard exists. Both texts are empty until a finish has succeeded.
void* CWzdConfigurazioneIniziale::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("Username"))
        return &m_strUserName;
    if (name == QLatin1String("Password"))
        return &m_strPassword;
    return nullptr;
}

// Commits when Registra returns true and rolls back when it refuses or raises. Both rollbacks come
// before the message box, so no transaction stays open while the user reads. The typed data stays
// in the pages.
bool CWzdConfigurazioneIniziale::OnEventOK() {
    CDatabase* db = GetDatabase();
    QString message;
    bool stored = false;
    try {
        db->BeginTrans();
        stored = Registra(message);
        if (stored)
            db->CommitTrans();
        else
            db->Rollback();
    } catch (const CDBException& e) {
        // BeginTrans itself may have raised, in which case there is nothing to roll back.
        if (db->IsInTransaction())
            db->Rollback();
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    if (!stored) {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return false;
    }
    // Copied only after the commit, so the getters do not give credentials of a user that was not
    // stored.
    m_strUserName = m_pPageAutenticazione->m_strUsername;
    m_strPassword = m_pPageAutenticazione->m_strPassword;
    return true;
}

bool CWzdConfigurazioneIniziale::Registra(QString& message) {
    CDatabase* db = GetDatabase();
    const CWzdConfInizPageSocieta& societa = *m_pPageSocieta;
    const CWzdConfInizPageSedeSocieta& sede = *m_pPageSedeSocieta;
    const CWzdConfInizPageCollaboratore& collaboratore = *m_pPageCollaboratore;
    const CWzdConfInizPageAutenticazione& credenziali = *m_pPageAutenticazione;
    // The clock is read once, so that the collaborator's date, the numbering and the opening of
    // the year agree even if midnight passes during the finish.
    const QDate today = CClock::Now().date();
    const int year = today.year();

    // A user name already taken stops the finish before anything is written.
    if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM CC_USER WHERE USERNAME = ?"), {credenziali.m_strUsername}) >
        0) {
        message = QStringLiteral("ATTENZIONE!\n\nIl nome utente \"%1\" è già in uso.\nSpecificarne un altro.")
                      .arg(credenziali.m_strUsername);
        return false;
    }

    // Set before the inserts, so after a refused or failed finish it holds a key without a
    // company; read it only when OnEventOK has returned true.
    m_lIdSocieta = newKey(db, "GET_ID_SOCIETA");
    // The logo is copied as "img/NNN_logo.jpg" under the report folder; without one the company
    // names no logo file.
    QVariant fileLogo(QMetaType(QMetaType::QString));
    if (!societa.m_strFileLogo.isEmpty()) {
        // Key 7 gives "img/007_logo.jpg" and key 1234 gives "img/1234_logo.jpg", as the width of
        // three is a minimum. This relative name goes into the row; the full path serves only to
        // write the file.
        const QString relative = QString::asprintf("img/%03ld_logo.jpg", m_lIdSocieta);
        // Without a registry, or without a "Report Path" value, the folder stays empty. The target
        // is then empty too and the finish is refused, but only when a logo was chosen.
        QString folder;
        if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
            registry->GetApplicationStringValue(QStringLiteral("Report Path"), folder);
        const QString target = folder.isEmpty() ? QString() : QDir(folder).filePath(relative);
        // The conditions run left to right: a target must exist, then its folder is created, then
        // the image is saved there. No company row has been written yet when this refuses.
        if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).path()) ||
            !CDorvoImageHelper::SaveImageAsJPEG(societa.m_strFileLogo, target, 100)) {
            message = QStringLiteral("ATTENZIONE!\n\nImpossibile salvare il logo della società in \"%1\".\nScegliere "
                                     "un'altra immagine o nessuna.")
                          .arg(target.isEmpty() ? relative : target);
            return false;
        }
        fileLogo = relative;
    }
    // Cuts the time to whole seconds: 10:15:30.250 becomes 10:15:30.
    QDateTime inserimento = societa.m_dtInserimento;
    inserimento.setTime(QTime(inserimento.time().hour(), inserimento.time().minute(), inserimento.time().second()));
    // The values are bound in the order of the columns. An empty partita IVA or codice fiscale is
    // stored as NULL, not as an empty text.
    db->ExecuteSQL(QStringLiteral("INSERT INTO SOCIETA (ID, NOME, PARTITAIVA, RAGIONESOCIALE, CODICEFISCALE, "
                                  "DATAINSERIMENTO, FILE_LOGO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {key(m_lIdSocieta), societa.m_strNome, text(societa.m_strPartitaIva),
                    societa.m_strRagioneSociale, text(societa.m_strCodiceFiscale), inserimento, fileLogo});

    // The site repeats the company's ragione sociale, and its province and postal zone go in as
    // texts, whereas the collaborator stores the zone's id. SEDEFATTURAZIONE is the literal 1, so
    // ten columns take nine bound values.
    const long idSede = newKey(db, "GET_ID_SEDE_SOCIETA");
    db->ExecuteSQL(QStringLiteral("INSERT INTO SEDE_SOCIETA_COMPLETA (ID, IDSOCIETA, NOMETIPOSEDE, RAGIONESOCIALE, "
                                  "SEDEFATTURAZIONE, VIA, NOMEZONAPOSTALE, CAP, SIGLAPROVINCIA, NOMEPROVINCIA) "
                                  "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                   {key(idSede), key(m_lIdSocieta), sede.m_strTipoSede,
                    societa.m_strRagioneSociale, sede.m_strVia, sede.m_strZonaPostale, sede.m_strCap,
                    sede.m_strSiglaProvincia, sede.m_strNomeProvincia});

    // The collaborator: the code typed (the generator then moves past it, so that later keys
    // never meet it) or a new key; the postal zone picked in the list.
    long idCollaboratore = -1;
    if (!collaboratore.m_strCodice.isEmpty()) {
        idCollaboratore = collaboratore.m_strCodice.toLong();
        // A step of 0 reads the generator without moving it. With the generator at 10 and a typed
        // code of 25, the step is 15 and the next key is 26; a typed code of 5 leaves it at 10.
        // The move is not undone by a rollback, which costs no more than a gap in the codes.
        const long long current =
            scalar(db, QStringLiteral("SELECT GEN_ID(GEN_COLLABORATORE_ID, 0) FROM RDB$DATABASE"));
        if (current < idCollaboratore)
            scalar(db, QStringLiteral("SELECT GEN_ID(GEN_COLLABORATORE_ID, %1) FROM RDB$DATABASE")
                           .arg(idCollaboratore - current));
    } else {
        idCollaboratore = newKey(db, "GET_ID_COLLABORATORE");
    }
    // Value 1 of m_nSesso is stored as F and any other as M. A negative title id means none chosen
    // and becomes NULL. The entry date is today at midnight, and idSede ties the collaborator to
    // the site just inserted.
    db->ExecuteSQL(QStringLiteral("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, SESSO, DATAINSERIMENTO, "
                                  "VIAABITAZIONE, IDZONAPOSTALE, IDTITOLO, IDSEDESOCIETA) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {key(idCollaboratore), collaboratore.m_strCognome, collaboratore.m_strNome,
                    collaboratore.m_nSesso == 1 ? QStringLiteral("F") : QStringLiteral("M"),
                    QDateTime(today, QTime(0, 0)), collaboratore.m_strIndirizzo,
                    key(collaboratore.m_lIdZonaPostale),
                    collaboratore.m_lIdTitolo < 0 ? QVariant(QMetaType(QMetaType::Int))
                                                  : key(collaboratore.m_lIdTitolo),
                    key(idSede)});

    // The password is kept as its hash only.
    const long idUser = newKey(db, "GET_ID_CC_USER");
    // ID_REFERENCE holds the collaborator's key and USER_TYPE 'COL' marks the user as one, which
    // is how the deletion checks on companies and sites find it again.
    db->ExecuteSQL(QStringLiteral("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, ID_REFERENCE, STATUS) "
                                  "VALUES (?, ?, ?, 'COL', ?, 'A')"),
                   {key(idUser), credenziali.m_strUsername,
                    CPasswordHash::Make(credenziali.m_strPassword), key(idCollaboratore)});

    // Copies every template row, keeping its ID, number and series, and adds the current year and
    // the new company. It goes before the next insert, whose rows name these by id, year and
    // company.
    db->ExecuteSQL(QStringLiteral("INSERT INTO PROGRESSIVO (ID, NUMERO, SERIE, RESET_NEW_YEAR, ANNO, ID_SOCIETA) "
                                  "SELECT ID, NUMERO, SERIE, RESET_NEW_YEAR, ?, ? FROM PROGRESSIVO_TMPL"),
                   {year, key(m_lIdSocieta)});
    db->ExecuteSQL(QStringLiteral("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, "
                                  "ID_SOCIETA) SELECT ID_PROGRESSIVO, ?, ID_CAUSALE, ? FROM PROGRESSIVO_CAUSALE_TMPL"),
                   {year, key(m_lIdSocieta)});
    // Takes the company first and the year second, the reverse of the two inserts above.
    db->ExecuteSQL(QStringLiteral("{call AGGIORNA_APERTURA_ANNUALE( ?, ? )}"), {key(m_lIdSocieta), year});
    // What the first task of each area needs (payment terms, the company's cash account, the
    // contract, fuel-station, billboard and restaurant rows), where the database lacks it.
    QFile rows(QStringLiteral(":/database/start/starting-rows.sql"));
    // The script is a Qt resource inside the program, not a file on disk. Returning false here
    // makes OnEventOK roll back the rows inserted so far.
    if (!rows.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("ATTENZIONE!\n\nImpossibile leggere le tabelle iniziali del programma.");
        return false;
    }
    // Runs last, when the company, site and collaborator that its rows may need are already there.
    CDatabaseBuilder::RunScript(*db, QString::fromUtf8(rows.readAll()));
    return true;
}
