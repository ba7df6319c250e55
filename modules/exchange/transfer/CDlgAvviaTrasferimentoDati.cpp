/*
 * Runs a data transfer from a window: OnAvvia builds the procedure, a channel and four handlers,
 * fills in the parameters and starts a worker. Lines, progress and the end come back through the
 * OnExchange methods, which touch widgets and so must run on the window's thread. OnExchangeEnd
 * frees the whole set through Release and enables the controls again. A non-null m_pProcedure is
 * what counts as running, so whatever ends a transfer, a cancelled parameter dialog included, has
 * to pass through Release.
 */
#include "exchange/transfer/CDlgAvviaTrasferimentoDati.h"
#include "core/CEsportazioneSet.h"
#include "exchange/config/CDlgConfigruazioneTrasferimentoDati.h"
#include "exchange/core/CDorvoImport.h"
#include "exchange/core/CExchangeChannel.h"
#include "exchange/core/CExchangeErrorHandler.h"
#include "exchange/core/CExchangeFactory.h"
#include "exchange/core/CExchangeLogHandler.h"
#include "exchange/core/CExchangeParserFactory.h"
#include "exchange/core/CExchangeProgressHandler.h"
#include "exchange/core/CExchangePromptHandler.h"
#include "exchange/core/CExchangeWorker.h"
#include "exchange/transfer/CTransferLogModel.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "platform/CDBException.h"
#include "platform/ServeEventsUntil.h"
#include "platform/widgets/CDataExchange.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgAvviaTrasferimentoDati, CDorvoDialog)

namespace {

// Null when there is no application object. The callers test for it and then neither read nor
// store anything.
CRegistryAdministrator* registry() {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    return app ? app->GetRegistry() : nullptr;
}

// Auto-default is switched off so that a focused button does not take the Enter key from AVVIA,
// the one default button. The dialog is the context of the connection, so the call cannot outlive
// it.
QPushButton* button(const QString& caption, QWidget* parent, void (CDlgAvviaTrasferimentoDati::*slot)(),
                    CDlgAvviaTrasferimentoDati* dialog) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, dialog, [dialog, slot] { (dialog->*slot)(); });
    return b;
}

} // namespace

CDlgAvviaTrasferimentoDati::CDlgAvviaTrasferimentoDati(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Avvia trasferimento dati"));
    setSizeGripEnabled(true);
    m_cmbTrasferimento = new QComboBox(this);
    // The slot uses the folder fields and CONFIGURA, which are created further down. The box stays
    // empty until OnEventLoad, so the slot does not run before they exist.
    connect(m_cmbTrasferimento, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeTrasferimento(); });

    auto* sorgente = new QGroupBox(QStringLiteral("Cartella sorgente"), this);
    m_editSorgente = new QLineEdit(sorgente);
    m_btnSfogliaSorgente = button(QStringLiteral("..."), sorgente, &CDlgAvviaTrasferimentoDati::OnSfogliaSorgente, this);
    m_btnCancellaSorgente = button(QStringLiteral("X"), sorgente, &CDlgAvviaTrasferimentoDati::OnCancellaSorgente, this);
    auto* rowSorgente = new QHBoxLayout(sorgente);
    rowSorgente->addWidget(m_editSorgente, 1);
    rowSorgente->addWidget(m_btnSfogliaSorgente);
    rowSorgente->addWidget(m_btnCancellaSorgente);

    auto* destinazione = new QGroupBox(QStringLiteral("Cartella destinazione"), this);
    m_editDestinazione = new QLineEdit(destinazione);
    m_btnSfogliaDestinazione =
        button(QStringLiteral("..."), destinazione, &CDlgAvviaTrasferimentoDati::OnSfogliaDestinazione, this);
    m_btnCancellaDestinazione =
        button(QStringLiteral("X"), destinazione, &CDlgAvviaTrasferimentoDati::OnCancellaDestinazione, this);
    auto* rowDestinazione = new QHBoxLayout(destinazione);
    rowDestinazione->addWidget(m_editDestinazione, 1);
    rowDestinazione->addWidget(m_btnSfogliaDestinazione);
    rowDestinazione->addWidget(m_btnCancellaDestinazione);

    m_btnAvvia = button(QStringLiteral("AVVIA"), this, &CDlgAvviaTrasferimentoDati::OnAvvia, this);
    // Has to follow button(), which clears the auto-default setting.
    m_btnAvvia->setDefault(true);
    m_btnInterrompi = button(QStringLiteral("INTERROMPI"), this, &CDlgAvviaTrasferimentoDati::OnInterrompi, this);
    m_btnChiudi = button(QStringLiteral("CHIUDI"), this, &CDlgAvviaTrasferimentoDati::OnChiudi, this);
    m_btnConfigura = button(QStringLiteral("CONFIGURA"), this, &CDlgAvviaTrasferimentoDati::OnConfigura, this);
    m_btnSalvaRapporto =
        button(QStringLiteral("SALVA RAPPORTO"), this, &CDlgAvviaTrasferimentoDati::OnSalvaRapporto, this);

    m_lblTotale = new QLabel(QStringLiteral("N° operazioni da effettuare"), this);
    m_lblParziale = new QLabel(QStringLiteral("Stato operazione corrente"), this);
    m_progTotale = new QProgressBar(this);
    m_progParziale = new QProgressBar(this);
    for (QProgressBar* bar : {m_progTotale, m_progParziale}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
    }

    m_log = new CTransferLogModel(this);
    m_listLog = new QListView(this);
    m_listLog->setModel(m_log);
    m_listLog->setUniformItemSizes(true);
    m_listLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listLog->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listLog->setIconSize(QSize(16, 16));
    m_listLog->setMinimumHeight(160);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_cmbTrasferimento);
    auto* folders = new QHBoxLayout;
    folders->addWidget(sorgente, 1);
    folders->addWidget(destinazione, 1);
    layout->addLayout(folders);
    auto* progress = new QGridLayout;
    progress->addWidget(m_lblTotale, 0, 0);
    progress->addWidget(m_progTotale, 1, 0);
    progress->addWidget(m_lblParziale, 2, 0);
    progress->addWidget(m_progParziale, 3, 0);
    layout->addLayout(progress);
    layout->addWidget(m_listLog, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnConfigura);
    buttons->addWidget(m_btnSalvaRapporto);
    buttons->addStretch();
    buttons->addWidget(m_btnAvvia);
    buttons->addWidget(m_btnInterrompi);
    buttons->addWidget(m_btnChiudi);
    layout->addLayout(buttons);
    resize(720, 520);
}

// The stop comes first, as the worker still uses what Release frees. After a transfer that has
// ended, all pointers are null and both calls do nothing.
CDlgAvviaTrasferimentoDati::~CDlgAvviaTrasferimentoDati() {
    StopAndWait();
    Release();
}

// Couples the two folder fields with their strings. OnAvvia relies on it: a typed path reaches the
// strings only through UpdateData(TRUE).
void CDlgAvviaTrasferimentoDati::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDestinazione, m_strDestFolder);
    DDX_Text(pDX, m_editSorgente, m_strSrcFolder);
}

bool CDlgAvviaTrasferimentoDati::OnEventLoad() {
    if (m_bLockScelta)
        m_cmbTrasferimento->setEnabled(false);
    m_btnInterrompi->setEnabled(false);
    {
        // The first addItem on an empty box selects that item and signals the change. The slot
        // would then overwrite m_lNumero before the wanted transfer is looked up below.
        const QSignalBlocker block(m_cmbTrasferimento);
        m_cmbTrasferimento->clear();
        try {
            CEsportazioneSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ATTIVA = 1");
            rs.m_strSort = QStringLiteral("DESCRIZIONE");
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            while (!rs.IsEOF()) {
                // The number is stored as qlonglong, the type findData is given below, so that the
                // two compare equal.
                m_cmbTrasferimento->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_NUMERO));
                rs.MoveNext();
            }
            rs.Close();
        } catch (const CDBException& e) {
            // After a failed read the window still opens, with the transfers added up to then.
            AfxMessageBox(e);
        }
        // A number in the action string wins over one given earlier through SetID.
        if (GetActionString().IsParamDefined(QStringLiteral("idExport")))
            m_lNumero = GetActionString().GetParamAsLong(QStringLiteral("idExport"));
        // A transfer that is not among the active ones gives way to the first in the list. With 12
        // wanted and only 7 and 3 listed in that order, index -1 becomes 0 and m_lNumero becomes
        // 7. An empty list leaves both at -1.
        int index = m_cmbTrasferimento->findData(qlonglong(m_lNumero));
        if (index < 0 && m_cmbTrasferimento->count() > 0)
            index = 0;
        m_cmbTrasferimento->setCurrentIndex(index);
        m_lNumero = index < 0 ? -1 : long(m_cmbTrasferimento->itemData(index).toLongLong());
    }
    // The blocked signal has kept the slot from loading the folders, so they are loaded here, once
    // m_lNumero is settled.
    LoadFolders();
    SetRunning(false);
    return true;
}

void CDlgAvviaTrasferimentoDati::LoadFolders() {
    // Cleared first, so that without a selection or a registry the fields come out empty and not
    // with the previous transfer's folders.
    m_strSrcFolder.clear();
    m_strDestFolder.clear();
    if (m_cmbTrasferimento->currentIndex() >= 0) {
        if (CRegistryAdministrator* r = registry()) {
            // The number is part of the name: transfer 12 reads ImpExp12InDir and ImpExp12OutDir.
            r->GetUserStringValue(QStringLiteral("ImpExp%1InDir").arg(m_lNumero), m_strSrcFolder);
            r->GetUserStringValue(QStringLiteral("ImpExp%1OutDir").arg(m_lNumero), m_strDestFolder);
        }
    }
    m_editSorgente->setText(m_strSrcFolder);
    m_editDestinazione->setText(m_strDestFolder);
}

// Writes the strings and not the fields, so UpdateData must have run. OnAvvia is the one caller:
// folders changed without starting a transfer are not kept.
void CDlgAvviaTrasferimentoDati::StoreFolders() {
    if (CRegistryAdministrator* r = registry()) {
        r->SetUserStringValue(QStringLiteral("ImpExp%1InDir").arg(m_lNumero), m_strSrcFolder);
        r->SetUserStringValue(QStringLiteral("ImpExp%1OutDir").arg(m_lNumero), m_strDestFolder);
    }
}

// Clearing the box gives index -1 and so number -1. Loading the new transfer's folders discards
// what was typed for the previous one.
void CDlgAvviaTrasferimentoDati::OnSelchangeTrasferimento() {
    const int index = m_cmbTrasferimento->currentIndex();
    m_lNumero = index < 0 ? -1 : long(m_cmbTrasferimento->itemData(index).toLongLong());
    LoadFolders();
    // While a transfer runs CONFIGURA must stay disabled, whatever happens to the selection.
    if (!IsRunning())
        m_btnConfigura->setEnabled(index >= 0);
}

void CDlgAvviaTrasferimentoDati::SetRunning(bool running) {
    // A locked choice stays locked.
    m_cmbTrasferimento->setEnabled(!running && !m_bLockScelta);
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnChiudi, m_btnAvvia, m_btnSalvaRapporto, m_editSorgente,
                                                      m_editDestinazione, m_btnSfogliaSorgente, m_btnCancellaSorgente,
                                                      m_btnSfogliaDestinazione, m_btnCancellaDestinazione})
        w->setEnabled(!running);
    // Configuring needs a selected transfer, so an empty list leaves this button disabled even at
    // rest.
    m_btnConfigura->setEnabled(!running && m_cmbTrasferimento->currentIndex() >= 0);
    m_btnInterrompi->setEnabled(running);
}

// SetRunning switches CHIUDI, so its enabled state tells whether the window may close.
bool CDlgAvviaTrasferimentoDati::OnEventOK() {
    // Enter while a transfer runs does not close the window either.
    return m_btnChiudi->isEnabled();
}

bool CDlgAvviaTrasferimentoDati::OnEventCancel() {
    return m_btnChiudi->isEnabled();
}

void CDlgAvviaTrasferimentoDati::OnChiudi() {
    OnOK();
}

int CDlgAvviaTrasferimentoDati::exec() {
    const int result = CDorvoDialog::exec();
    // The loop ended while a transfer ran (the program is ending): stopped and waited for.
    StopAndWait();
    return result;
}

void CDlgAvviaTrasferimentoDati::StopAndWait() {
    // Without a procedure or a channel no end would ever arrive, and the wait below would not
    // finish.
    if (!m_pProcedure || !m_pChannel)
        return;
    // This is a request: the worker goes on until the procedure takes notice, hence the wait.
    m_pProcedure->SetStopped(true);
    // The end releases the procedure; the worker's questions are answered meanwhile.
    ServeEventsUntil([this] {
        // Handling the end calls Release, which sets the channel to null, so it is tested anew in
        // each round.
        if (m_pChannel)
            m_pChannel->Flush();
        return !m_pProcedure;
    });
}

// Order matters here: the handlers need the channel, the parameter dialog needs the parameters
// already set, and the worker starts last, when nothing more is changed in the procedure.
void CDlgAvviaTrasferimentoDati::OnAvvia() {
    // A second start would overwrite the pointers of the running transfer. UpdateData brings the
    // typed folders into the strings used below.
    if (IsRunning() || !UpdateData(TRUE))
        return;
    if (m_cmbTrasferimento->currentIndex() < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima il tipo di importazione/esportazione da effettuare."),
                      MB_ICONEXCLAMATION);
        return;
    }
    CExchangeFactory factory(GetDatabase());
    CDorvoImport* procedure = factory.GetExchangeProcedure(m_lNumero);
    // Leaving here needs no clean-up, since no member has been set yet.
    if (!procedure) {
        AfxMessageBox(QStringLiteral("Tipo di trasferimento non supportato"), MB_ICONEXCLAMATION);
        return;
    }
    m_pChannel = new CExchangeChannel(this, this);
    m_pLogHandler = new CExchangeLogHandler(m_pChannel);
    m_pErrorHandler = new CExchangeErrorHandler(m_pChannel);
    m_pProgressHandler = new CExchangeProgressHandler(m_pChannel);
    m_pPromptHandler = new CExchangePromptHandler(m_pChannel, this);
    procedure->SetLogHandler(m_pLogHandler);
    procedure->SetErrorHandler(m_pErrorHandler);
    procedure->SetProgressHandler(m_pProgressHandler);
    procedure->SetPromptHandler(m_pPromptHandler);
    // From here IsRunning() is true, so every early return has to call Release first.
    m_pProcedure = procedure;

    // Without a logged user the numbers stay -1 and are passed on as "-1", with an empty
    // workstation.
    long collaboratore = -1, societa = -1, sede = -1;
    QString postazione;
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance()) {
        if (const CUserAdministrator* user = app->GetUser()) {
            collaboratore = user->GetIDREFERENCE();
            societa = user->GetIDSOCIETA();
            sede = user->GetIDSEDESOCIETA();
            postazione = user->GetIDPOSTAZIONE();
        }
    }
    procedure->SetFilterParam(QStringLiteral("exp_id_operatore"), QString::number(collaboratore));
    // Agent and operator are the same person here, as further down the deposit is the user's site.
    procedure->SetFilterParam(QStringLiteral("exp_id_agente"), QString::number(collaboratore));
    procedure->SetFilterParam(QStringLiteral("exp_id_postazione"), postazione);
    procedure->SetFilterParam(QStringLiteral("exp_id_societa"), QString::number(societa));
    procedure->SetFilterParam(QStringLiteral("exp_id_sede_societa"), QString::number(sede));
    procedure->SetFilterParam(QStringLiteral("exp_id_deposito"), QString::number(sede));
    procedure->SetFilterParam(QStringLiteral("srcfolder"), m_strSrcFolder);
    procedure->SetFilterParam(QStringLiteral("destfolder"), m_strDestFolder);
    // Set after the built-in parameters, so a caller's value for one of those names, given through
    // AddParam, is the later one.
    for (auto it = m_mapParams.cbegin(); it != m_mapParams.cend(); ++it)
        procedure->SetFilterParam(it.key(), it.value());
    try {
        procedure->ReadParamsFormDb(GetDatabase(), m_lNumero);
    } catch (const CDBException& e) {
        // A failed read is shown but does not stop the start: the transfer goes on with the
        // parameters set so far.
        AfxMessageBox(e);
    }

    CExchangeParserFactory parsers;
    // A transfer may have no parameter dialog and then starts without asking. Where there is one,
    // each branch has to end it with Delete(), even when it is not shown.
    if (CDorvoParserDialog* parser = parsers.GetParser(procedure, this)) {
        if (!m_bExecuteParser) {
            parser->Delete();
        } else {
            parser->AddWhereKeyword(false);
            parser->SetDialogParent(this);
            // On cancel the window looks as before, because SetRunning has not been called and the
            // folders have not been stored.
            if (parser->DoModal() != IDOK) {
                parser->Delete();
                Release();
                return;
            }
            // The answers are read from the dialog before its Delete().
            procedure->SetFilterParams(parser->GetParams(), false);
            procedure->SetFilterParamValues(QStringLiteral("parametro"), parser->GetSQLWhereValues());
            parser->Delete();
        }
    }
    StoreFolders();
    // Called on the window's thread, before the worker exists.
    procedure->CaptureEnvironment();
    m_log->Clear();
    // Otherwise a flag left set would keep the first line of the new run from queuing a flush.
    m_bFlushQueued = false;
    m_pWorker = new CExchangeWorker(procedure, m_pChannel);
    // Comes before start(), so INTERROMPI can be used as soon as the worker runs, and the
    // SetRunning(false) of the end is the last word.
    SetRunning(true);
    m_pWorker->start();
}

// Frees one transfer's objects and sets each pointer to null, so a second call does nothing. It
// also serves a start cancelled before there was a worker.
void CDlgAvviaTrasferimentoDati::Release() {
    if (m_pWorker) {
        // The thread uses the procedure and the channel, so it must be over before either is
        // deleted.
        m_pWorker->wait();
        delete m_pWorker;
        m_pWorker = nullptr;
    }
    delete m_pErrorHandler;
    m_pErrorHandler = nullptr;
    delete m_pLogHandler;
    m_pLogHandler = nullptr;
    delete m_pProgressHandler;
    m_pProgressHandler = nullptr;
    delete m_pPromptHandler;
    m_pPromptHandler = nullptr;
    if (m_pProcedure) {
        // The handlers it was given are already gone, so Delete() must not report through them.
        m_pProcedure->Delete();
        // IsRunning() turns false here, which also ends the wait in StopAndWait.
        m_pProcedure = nullptr;
    }
    if (m_pChannel) {
        // The channel may be delivering this very end.
        m_pChannel->deleteLater();
        m_pChannel = nullptr;
    }
}

void CDlgAvviaTrasferimentoDati::FlushLog() {
    // Cleared before the model is flushed, so that a line arriving later queues a new flush.
    m_bFlushQueued = false;
    if (m_log->Flush())
        m_listLog->scrollToBottom();
}

// Lines are collected and shown together: 500 arriving before the event loop gets round to the
// timer cause one flush and one scroll, not 500. The window is the timer's context, so a pending
// flush is dropped when it is destroyed.
void CDlgAvviaTrasferimentoDati::OnExchangeLog(const QString& text, int level) {
    m_log->Queue(text, level);
    if (!m_bFlushQueued) {
        m_bFlushQueued = true;
        QTimer::singleShot(0, this, [this] { FlushLog(); });
    }
}

// Errors join the same list in order of arrival; only their level can set them apart.
void CDlgAvviaTrasferimentoDati::OnExchangeError(const QString& text, int level) {
    OnExchangeLog(text, level);
}

void CDlgAvviaTrasferimentoDati::OnExchangeProgress(const CExchangeProgress& p) {
    // An empty text means no change, so the label keeps its last one.
    if (!p.totalText.isEmpty())
        m_lblTotale->setText(p.totalText);
    if (!p.partialText.isEmpty())
        m_lblParziale->setText(p.partialText);
    // An upper bound below the lower is raised to it: 0 and -1 give 0 to 0, which Qt draws as a
    // busy bar. The range goes first because setValue ignores a position outside the current
    // range.
    m_progTotale->setRange(p.totalLower, std::max(p.totalLower, p.totalUpper));
    m_progTotale->setValue(p.totalPos);
    m_progParziale->setRange(p.partialLower, std::max(p.partialLower, p.partialUpper));
    m_progParziale->setValue(p.partialPos);
}

// The last lines are shown first, then the worker is joined and the controls enabled. The message
// comes last, as its box runs an event loop and the window must be in its final state by then.
void CDlgAvviaTrasferimentoDati::OnExchangeEnd(bool result) {
    FlushLog();
    Release();
    SetRunning(false);
    if (result)
        AfxMessageBox(QStringLiteral("Operazione terminata con successo!"), MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("Operazione terminata"));
}

void CDlgAvviaTrasferimentoDati::OnInterrompi() {
    if (!m_pProcedure)
        return;
    // The transfer goes on while the question is open and may end meanwhile, with Release setting
    // the pointer to null. That is why m_pProcedure is tested again after the answer. The
    // preselected answer is No.
    if (AfxMessageBox(QStringLiteral("Si è sicuri di voler interrompere l'operazione in corso?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES &&
        m_pProcedure)
        m_pProcedure->SetStopped(true);
}

void CDlgAvviaTrasferimentoDati::OnConfigura() {
    CDlgConfigruazioneTrasferimentoDati dialog(this, GetDatabase());
    dialog.SetID(m_lNumero);
    dialog.SetOperation(eOperationModify);
    dialog.DoModal();
}

// Only ASCII letters and digits survive, and each other character becomes one underscore:
// "Disponibilità 2" gives "Disponibilit__2". An empty description gives "log".
QString CDlgAvviaTrasferimentoDati::LogFileName(const QString& description) {
    QString name = description.isEmpty() ? QStringLiteral("log") : description;
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')))
            c = QLatin1Char('_');
    }
    return name;
}

void CDlgAvviaTrasferimentoDati::OnSalvaRapporto() {
    // Lines still waiting for the timer have to be in the model, since the file is written from
    // its rows.
    FlushLog();
    const QString description =
        m_cmbTrasferimento->currentIndex() >= 0 ? m_cmbTrasferimento->currentText() : QString();
    QString root;
    if (CRegistryAdministrator* r = registry())
        r->GetApplicationStringValue(QStringLiteral("RootDirectory"), root);
    const QString folder = root + QStringLiteral("/log");
    QDir().mkpath(folder);
    QFileDialog chooser(this, QStringLiteral("Salva rapporto"), folder + QLatin1Char('/') + LogFileName(description));
    chooser.setObjectName(QStringLiteral("transferLogChooser"));
    chooser.setOption(QFileDialog::DontUseNativeDialog, true);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilters({QStringLiteral("File di log (*.txt)"), QStringLiteral("Tutti i file (*.*)")});
    // Added when the user types a name without an extension; the proposed name has none either.
    chooser.setDefaultSuffix(QStringLiteral("txt"));
    chooser.selectFile(LogFileName(description));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString path = chooser.selectedFiles().constFirst();
    // Nothing returns between here and the restore below, or the wait cursor would stay on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QFile file(path);
    // An existing file is overwritten, not appended to.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ok) {
        QByteArray bytes;
        for (int row = 0; row < m_log->rowCount(); ++row)
            bytes += m_log->Text(row).toUtf8() + "\r\n";
        // A short write counts as a failure too.
        ok = file.write(bytes) == bytes.size();
        file.close();
        // The bytes may still be in the file's buffer after write(), so a full disk can show up
        // only at closing. For this reason the error is checked after close().
        ok = ok && file.error() == QFileDevice::NoError;
    }
    const QString reason = file.errorString();
    QApplication::restoreOverrideCursor();
    if (ok)
        AfxMessageBox(QStringLiteral("File ") + path + QStringLiteral(" salvato"), MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("Impossibile salvare il file %1.\n%2").arg(path, reason), MB_ICONEXCLAMATION);
}

// An empty result means that the user cancelled; the callers then leave the current folder alone.
QString CDlgAvviaTrasferimentoDati::ChooseFolder(const QString& title, const QString& initial) {
    QFileDialog chooser(this, title, initial);
    chooser.setObjectName(QStringLiteral("transferFolderChooser"));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly, true);
    chooser.setOption(QFileDialog::DontUseNativeDialog, true);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return QString();
    return chooser.selectedFiles().constFirst();
}

void CDlgAvviaTrasferimentoDati::OnSfogliaSorgente() {
    // Starts from the text in the field, because a path just typed is not yet in m_strSrcFolder.
    const QString folder = ChooseFolder(QStringLiteral("Selezionare la cartella sorgente."), m_editSorgente->text());
    if (!folder.isEmpty()) {
        m_strSrcFolder = folder;
        m_editSorgente->setText(folder);
    }
}

void CDlgAvviaTrasferimentoDati::OnSfogliaDestinazione() {
    const QString folder =
        ChooseFolder(QStringLiteral("Selezionare la cartella destinazione."), m_editDestinazione->text());
    if (!folder.isEmpty()) {
        m_strDestFolder = folder;
        m_editDestinazione->setText(folder);
    }
}

// Empties the window's values only; the stored folder stays until the next start writes the empty
// one over it.
void CDlgAvviaTrasferimentoDati::OnCancellaSorgente() {
    m_strSrcFolder.clear();
    m_editSorgente->clear();
}

void CDlgAvviaTrasferimentoDati::OnCancellaDestinazione() {
    m_strDestFolder.clear();
    m_editDestinazione->clear();
}
