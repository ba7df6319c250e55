/*
 * Composes one fax request and sends it to the fax server in repeated attempts without blocking
 * the window. The text fields mirror string members through DoDataExchange: the pickers change the
 * members and Mostra displays them. OnInvia checks the request and fills m_fax, AvviaTentativo
 * sends a copy on a worker thread, and TentativoConcluso, back on the window's thread, either ends
 * through FineInvio or starts the pause timer that leads to the next attempt. A sending counts as
 * under way while m_pThread is set or that timer is active.
 */
#include "partners/partners/CDlgInviaFax.h"

#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CDlgSelInfoAzienda.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

IMPLEMENT_DYNCREATE(CDlgInviaFax, CDorvoDialog)

namespace {

// Reads one row by its bound id; the callback takes it. False after a database error (shown).
template <class Read> bool leggi(QWidget* owner, CDatabase* database, const char* sql, long id, Read read) {
    // A missing row is no error: read is not called, the caller's members keep their values and
    // the result is still true.
    try {
        CODBCRecordset set(database);
        set.addFilterParam(static_cast<qlonglong>(id));
        set.Open(sql, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!set.IsEOF())
            read(set);
        set.Close();
        return true;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return false;
    }
}

// A text as a number: an empty or non-numeric text gives 0.
int numero(const QString& text) {
    // A number beyond the int range gives 0 as well: " 42 " becomes 42, "3000000000" becomes 0.
    return text.trimmed().toInt();
}

} // namespace

CDlgInviaFax::CDlgInviaFax(QWidget* parent, CDatabase* database)
    : CDorvoDialog(QStringLiteral("Invia Fax"), parent, database) {
    setWindowTitle(QStringLiteral("Invia Fax"));
    auto* layout = new QVBoxLayout(this);

    auto* soggetto = new QGroupBox(QStringLiteral("Soggetto"), this);
    auto* soggettoLayout = new QHBoxLayout(soggetto);
    m_editIdAzienda = FormFields::NewEdit(soggetto, 0, false, true);
    m_editIdAzienda->setMaximumWidth(80);
    m_editRagioneSociale = FormFields::NewEdit(soggetto, 0, false, true);
    soggettoLayout->addWidget(m_editIdAzienda);
    soggettoLayout->addWidget(m_editRagioneSociale, 1);
    layout->addWidget(soggetto);

    auto* persona = new QGroupBox(QStringLiteral("Persona"), this);
    auto* personaLayout = new QHBoxLayout(persona);
    m_editIdPersona = FormFields::NewEdit(persona, 0, false, true);
    m_editIdPersona->setMaximumWidth(80);
    m_editCognomePersona = FormFields::NewEdit(persona, 0, false, true);
    m_editNomePersona = FormFields::NewEdit(persona, 0, false, true);
    m_editTitoloPersona = FormFields::NewEdit(persona, 0, false, true);
    m_btnPersona = PartnerFormUi::NewSmallButton(QStringLiteral("..."), persona);
    for (QWidget* w : {static_cast<QWidget*>(m_editIdPersona), static_cast<QWidget*>(m_editCognomePersona),
                       static_cast<QWidget*>(m_editNomePersona), static_cast<QWidget*>(m_editTitoloPersona),
                       static_cast<QWidget*>(m_btnPersona)})
        personaLayout->addWidget(w);
    layout->addWidget(persona);

    auto* recapito = new QGroupBox(QStringLiteral("Recapito Fax"), this);
    auto* recapitoLayout = new QHBoxLayout(recapito);
    m_editRecapito = FormFields::NewEdit(recapito, 0, false, true);
    m_btnRecapito = PartnerFormUi::NewSmallButton(QStringLiteral("..."), recapito);
    recapitoLayout->addWidget(m_editRecapito, 1);
    recapitoLayout->addWidget(m_btnRecapito);
    layout->addWidget(recapito);

    auto* operatore = new QGroupBox(QStringLiteral("Operatore"), this);
    auto* operatoreLayout = new QHBoxLayout(operatore);
    m_editCognomeOperatore = FormFields::NewEdit(operatore, 0, false, true);
    m_editNomeOperatore = FormFields::NewEdit(operatore, 0, false, true);
    m_editIdOperatore = FormFields::NewEdit(operatore, 0, false, true);
    m_editIdOperatore->setMaximumWidth(80);
    m_btnOperatore = PartnerFormUi::NewSmallButton(QStringLiteral("..."), operatore);
    for (QWidget* w :
         {static_cast<QWidget*>(m_editCognomeOperatore), static_cast<QWidget*>(m_editNomeOperatore),
          static_cast<QWidget*>(m_editIdOperatore), static_cast<QWidget*>(m_btnOperatore)})
        operatoreLayout->addWidget(w);
    layout->addWidget(operatore);

    auto* modello = new QGroupBox(QStringLiteral("Modello"), this);
    auto* modelloLayout = new QGridLayout(modello);
    m_radioModello = new QRadioButton(QStringLiteral("Da modello"), modello);
    m_comboModello = new QComboBox(modello);
    m_radioFile = new QRadioButton(QStringLiteral("Da file"), modello);
    m_editFile = new QLineEdit(modello);
    m_btnFile = PartnerFormUi::NewSmallButton(QStringLiteral("..."), modello);
    modelloLayout->addWidget(m_radioModello, 0, 0);
    modelloLayout->addWidget(m_comboModello, 0, 1, 1, 2);
    modelloLayout->addWidget(m_radioFile, 1, 0);
    modelloLayout->addWidget(m_editFile, 1, 1);
    modelloLayout->addWidget(m_btnFile, 1, 2);
    layout->addWidget(modello);

    auto* societa = new QGroupBox(QStringLiteral("Società"), this);
    auto* societaLayout = new QHBoxLayout(societa);
    m_comboSocieta = new QComboBox(societa);
    societaLayout->addWidget(m_comboSocieta);
    layout->addWidget(societa);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnInvia = new QPushButton(QStringLiteral("Invia"), this);
    m_btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    buttons->addWidget(m_btnInvia);
    buttons->addWidget(m_btnChiudi);
    layout->addLayout(buttons);

    // The operator and the number are the choices OnInvia refuses to go without; it makes no such
    // test of its own for the person's fields below.
    for (QWidget* w : {m_editCognomeOperatore, m_editNomeOperatore, m_editIdOperatore, m_editRecapito})
        PartnerFormUi::PaintMandatoryChoice(w);
    for (QWidget* w : {m_editIdPersona, m_editCognomePersona, m_editNomePersona, m_editTitoloPersona})
        PartnerFormUi::PaintOptionalChoice(w);

    // One failed attempt must lead to one next attempt. A repeating timer could call
    // AvviaTentativo while a thread is still running and overwrite m_pThread.
    m_timerPausa.setSingleShot(true);
    connect(&m_timerPausa, &QTimer::timeout, this, [this] { AvviaTentativo(); });
    connect(m_btnPersona, &QPushButton::clicked, this, [this] { OnPersona(); });
    connect(m_btnRecapito, &QPushButton::clicked, this, [this] { OnRecapito(); });
    connect(m_btnOperatore, &QPushButton::clicked, this, [this] { OnOperatore(); });
    // The same button starts and stops. During a sending, pauses included, it stops, so a second
    // sending cannot start over the first.
    connect(m_btnInvia, &QPushButton::clicked, this, [this] {
        if (IsInvioInCorso())
            Interrompi();
        else
            OnInvia();
    });
    connect(m_btnChiudi, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// The order matters. Stopping the timer prevents a new attempt, and disconnecting keeps the
// finished handler from running on a dialog being destroyed and deleting the thread a second time.
// The wait is needed because destroying a running QThread aborts the program; it blocks the
// window's thread until the attempt ends.
CDlgInviaFax::~CDlgInviaFax() {
    m_timerPausa.stop();
    if (m_pThread) {
        // The attempt under way ends within its timeouts; its result is no one's any more.
        m_pThread->disconnect(this);
        m_pThread->wait();
        delete m_pThread;
    }
}

// Call it before the dialog opens, since a kind other than 0 keeps OnInitDialog from reading the
// configuration. The port passes through a signed short and is turned back here: 40000 arrives as
// -25536 and is stored as 40000.
void CDlgInviaFax::SetServerFaxType(const QString& cartellaModelli, const QString& host, short porta) {
    m_nTipo = kTipoServerFax;
    m_strCartellaModelli = cartellaModelli;
    m_strHost = host;
    m_nPorta = static_cast<unsigned short>(porta);
}

// Takes only the folder; host and port keep their values.
void CDlgInviaFax::SetDoc2000FaxType(const QString& cartellaModelli) {
    m_nTipo = kTipoDoc2000;
    m_strCartellaModelli = cartellaModelli;
}

void CDlgInviaFax::SetDocXPFaxType(const QString& cartellaModelli) {
    m_nTipo = kTipoDocXP;
    m_strCartellaModelli = cartellaModelli;
}

// Carries the text fields only. The template and company combos are read straight from the
// controls in OnInvia.
void CDlgInviaFax::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editIdAzienda, m_strIdAzienda);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editIdPersona, m_strIdPersona);
    DDX_Text(pDX, m_editCognomePersona, m_strCognomePersona);
    DDX_Text(pDX, m_editNomePersona, m_strNomePersona);
    DDX_Text(pDX, m_editTitoloPersona, m_strTitoloPersona);
    DDX_Text(pDX, m_editRecapito, m_strRecapitoFax);
    DDX_Text(pDX, m_editCognomeOperatore, m_strCognomeOperatore);
    DDX_Text(pDX, m_editNomeOperatore, m_strNomeOperatore);
    DDX_Text(pDX, m_editIdOperatore, m_strIdOperatore);
}

// The settings come first because CaricaModelli needs the kind and the folder, and Mostra comes
// last to display the names just read. After a database error the form still opens, but without
// templates, so OnInvia stops at its first check.
BOOL CDlgInviaFax::OnInitDialog() {
    CDorvoDialog::OnInitDialog();
    if (m_nTipo == 0) {
        // Opened without a caller's settings: the fax server of the configuration.
        CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
        // Without a configuration the text is empty and the port becomes 0, as it does for a text
        // that is not a number or exceeds 65535.
        const QString porta = config ? config->GetParam(QStringLiteral("fax/porta")) : QString();
        SetServerFaxType(config ? config->GetParam(QStringLiteral("fax/modelli")) : QString(),
                         config ? config->GetParam(QStringLiteral("fax/host")) : QString(),
                         static_cast<short>(porta.toUShort()));
    }
    // The template is the only source offered: the choice is set, then locked, and the file
    // controls are disabled.
    m_radioModello->setChecked(true);
    m_radioModello->setEnabled(false);
    m_radioFile->setEnabled(false);
    m_btnFile->setEnabled(false);
    m_editFile->setEnabled(false);
    if (CaricaDati())
        CaricaModelli();
    Mostra();
    return TRUE;
}

// Stops at the first database error, so the later reads are skipped. The partner and the person
// are looked up only if an id was given.
bool CDlgInviaFax::CaricaDati() {
    try {
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT ID, NOME FROM SOCIETA ORDER BY NOME", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        m_comboSocieta->clear();
        for (; !set.IsEOF(); set.MoveNext())
            m_comboSocieta->addItem(set.GetString("NOME"), static_cast<qlonglong>(set.GetLong("ID")));
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    // The logged-in user's company, else the first.
    const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    // The id is cast to the type the items were stored with, so that findData can match it. No
    // match gives -1, as does a missing user; the next line then selects item 0, or nothing if
    // there are no companies.
    const int mine = user ? m_comboSocieta->findData(static_cast<qlonglong>(user->GetIDSOCIETA())) : -1;
    m_comboSocieta->setCurrentIndex(mine >= 0 ? mine : (m_comboSocieta->count() > 0 ? 0 : -1));

    if (!m_strIdAzienda.isEmpty() &&
        !leggi(this, GetDatabase(), "SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?", GetIdAzienda(),
               [this](CODBCRecordset& set) { m_strRagioneSociale = set.GetString("RAGIONESOCIALE"); }))
        return false;
    if (!m_strIdPersona.isEmpty() &&
        !leggi(this, GetDatabase(), "SELECT COGNOME, NOME, NOMETITOLO FROM PERSONA_COMPLETA WHERE ID = ?",
               GetIdPersona(), [this](CODBCRecordset& set) {
                   m_strCognomePersona = set.GetString("COGNOME");
                   m_strNomePersona = set.GetString("NOME");
                   m_strTitoloPersona = set.GetString("NOMETITOLO");
               }))
        return false;
    return true;
}

void CDlgInviaFax::CaricaModelli() {
    m_comboModello->clear();
    // An empty path would make QDir list the program's working directory.
    if (m_strCartellaModelli.isEmpty())
        return;
    const QString filtro = m_nTipo == kTipoServerFax ? QStringLiteral("*.ps") : QStringLiteral("*.doc");
    const QDir cartella(m_strCartellaModelli);
    // entryList gives bare file names, so the request carries the template's name without its
    // folder. A folder that does not exist gives an empty combo.
    m_comboModello->addItems(
        cartella.entryList({filtro}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase));
}

void CDlgInviaFax::Mostra() {
    UpdateData(FALSE);
}

// The controls are read first because GetIdAzienda works from the member and the caller's Mostra
// later writes the fields back. The caller owns the picker, so it can still take the results from
// it after this returns.
bool CDlgInviaFax::ScegliDaAzienda(int tipo, CDlgSelInfoAzienda& picker) {
    UpdateData(TRUE);
    picker.SetTipoOperazione(tipo);
    picker.SetIdAzienda(GetIdAzienda());
    return picker.DoModal() == IDOK;
}

void CDlgInviaFax::OnPersona() {
    CDlgSelInfoAzienda picker(this, GetDatabase());
    if (!ScegliDaAzienda(2, picker))
        return;
    // Id, names and title are replaced together, so that the id sent belongs to the person shown.
    m_strNomePersona = picker.GetNomePersona();
    m_strCognomePersona = picker.GetCognomePersona();
    m_strIdPersona = QString::number(picker.GetIdPersona());
    m_strTitoloPersona = picker.GetTitoloPersona();
    Mostra();
}

void CDlgInviaFax::OnRecapito() {
    CDlgSelInfoAzienda picker(this, GetDatabase());
    if (!ScegliDaAzienda(1, picker))
        return;
    m_strRecapitoFax = picker.GetRecapito();
    Mostra();
}

void CDlgInviaFax::OnOperatore() {
    // The operator does not come through ScegliDaAzienda, so the controls have to be read here
    // before Mostra writes them back.
    UpdateData(TRUE);
    CDlgListaCollaboratori list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    m_strCognomeOperatore = list.GetCognome();
    m_strNomeOperatore = list.GetNome();
    m_strIdOperatore = QString::number(list.GetId());
    Mostra();
}

// Checks the template, the operator, the number and then CFax's own rules. A failed check shows
// its message and returns before the counter, the flag or the button has changed.
void CDlgInviaFax::OnInvia() {
    UpdateData(TRUE);
    m_strModello = m_comboModello->currentText();
    if (m_strModello.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima il modello fax da inviare"), MB_ICONWARNING);
        return;
    }
    if (m_strIdOperatore.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima l'operatore"), MB_ICONWARNING);
        return;
    }
    if (m_strRecapitoFax.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima il recapito fax"), MB_ICONWARNING);
        return;
    }
    if (m_nTipo != kTipoServerFax)
        return;
    // No selected company goes out as 0, the value numero also gives for an empty partner or
    // person id.
    const int societa = m_comboSocieta->currentIndex() >= 0 ? m_comboSocieta->currentData().toInt() : 0;
    m_fax.SetSingleFax(numero(m_strIdAzienda), societa, numero(m_strIdOperatore), numero(m_strIdPersona),
                       m_strRagioneSociale,
                       m_strTitoloPersona + QLatin1Char(' ') + m_strCognomePersona + QLatin1Char(' ') +
                           m_strNomePersona,
                       m_strModello, m_strRecapitoFax);
    QString motivo;
    // An empty result lets the request through; otherwise it names the field, and motivo completes
    // the message.
    const QString campo = m_fax.InvalidField(&motivo);
    if (!campo.isEmpty()) {
        AfxMessageBox(QStringLiteral("Impossibile inviare il fax: %1 %2.").arg(campo, motivo),
                      MB_ICONWARNING);
        return;
    }
    // Both are reset before the first attempt: an old count of 15 or an old stop flag would make
    // TentativoConcluso give up after the first failure.
    m_nTentativi = 0;
    m_bInterrotto = false;
    m_btnInvia->setText(QStringLiteral("Interrompi"));
    AvviaTentativo();
}

// Runs one attempt, for OnInvia or for the pause timer. No other may be running, because m_pThread
// holds a single thread.
void CDlgInviaFax::AvviaTentativo() {
    ++m_nTentativi;
    // Shared by the worker and the finished handler, so it lives until both have let go of it. It
    // starts at 0, and only a Send result of 1 counts as sent.
    auto esito = std::make_shared<std::atomic<int>>(0);
    // The worker gets copies of the request, host and port and does not capture this, so it
    // touches no member of the dialog while the window stays in use.
    CFax fax = m_fax;
    const QString host = m_strHost;
    const unsigned short porta = m_nPorta;
    m_pThread = QThread::create([esito, fax, host, porta]() mutable { esito->store(fax.Send(host, porta)); });
    // With this as context the handler runs on the window's thread, where widgets may be used. The
    // pointer is cleared before TentativoConcluso, or IsInvioInCorso would still report a sending
    // while FineInvio shows its message. Connecting before start keeps a quick finish from being
    // missed.
    connect(m_pThread, &QThread::finished, this, [this, esito] {
        delete m_pThread;
        m_pThread = nullptr;
        TentativoConcluso(esito->load() == 1);
    });
    m_pThread->start();
}

void CDlgInviaFax::TentativoConcluso(bool inviato) {
    emit tentativoConcluso(m_nTentativi, inviato);
    // Tested before the stop flag: an attempt that succeeds after "Interrompi" is still reported
    // as sent.
    if (inviato) {
        FineInvio(true);
        return;
    }
    // A failed attempt 14 starts another pause and a failed attempt 15 ends the sending, so there
    // are at most 14 pauses, about 14 seconds at the default 1000 ms.
    if (m_bInterrotto || m_nTentativi >= kTentativi) {
        FineInvio(false);
        return;
    }
    m_timerPausa.start(m_nPausaMs);
}

void CDlgInviaFax::Interrompi() {
    m_bInterrotto = true;
    // In a pause no thread is left to report the end, so it is reported here. A stop after failed
    // attempt 4 leaves GetTentativi at 4.
    if (m_timerPausa.isActive()) {
        m_timerPausa.stop();
        FineInvio(false);
    }
    // Else the attempt under way ends first and then reports.
}

// The single end of a sending, whatever its outcome. The message box is modal, so invioConcluso
// goes out after the user has closed it, and a requested closing of the window comes last.
void CDlgInviaFax::FineInvio(bool inviato) {
    m_btnInvia->setText(QStringLiteral("Invia"));
    if (inviato)
        AfxMessageBox(QStringLiteral("Fax inserito nella coda del fax server"), MB_ICONINFORMATION);
    else if (m_bInterrotto)
        AfxMessageBox(QStringLiteral("Invio fax interrotto"), MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("Invio fax fallito"), MB_ICONEXCLAMATION);
    emit invioConcluso(inviato);
    if (m_bChiudiDopo)
        CDorvoDialog::OnCancel();
}

void CDlgInviaFax::OnCancel() {
    if (IsInvioInCorso()) {
        // Closing stops the attempts; the window closes once the one under way has ended.
        m_bChiudiDopo = true;
        // m_bChiudiDopo has to be set before this call: in a pause Interrompi runs FineInvio at
        // once, which reads the flag to close the window.
        Interrompi();
        return;
    }
    CDorvoDialog::OnCancel();
}
