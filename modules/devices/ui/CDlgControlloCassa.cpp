/*
 * Runs a modal panel from which the operator connects to a fiscal printer driver and sends it
 * programming, closure and sales commands. ControllaPostazione reads the workstation's row and
 * opens the panel; OnEventLoad gets the driver from the factory and gives it logger, workstation,
 * parameters and port. Once OnConnetti has created and opened the driver, the device commands go
 * through Esegui, which runs each call on a worker thread behind a progress dialog and turns its
 * outcome into messages. m_bBusy is the shared guard: while it is set, the handlers refuse another
 * command, a port change, a disconnection or closing.
 */
#include "devices/ui/CDlgControlloCassa.h"
#include "devices/CCassaFolder.h"
#include "devices/CStampanteFiscaleException.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/ui/CDlgControlloCassaErrore.h"
#include "devices/ui/CDlgControlloCassaMessaggio.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "warehouse/CPostazioneSet.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"
#include "framework/dbtools/CDorvoProgressDialog.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <exception>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgControlloCassa, CDorvoDialog)

const CDlgControlloCassa::COperazione CDlgControlloCassa::kOperazioni[] = {
    {IDC_ARTICOLI, "Programmazione PLU ARTICOLI", IStampanteFiscale::eFeatureSendArticoli},
    {IDC_ARTICOLI_MODIFICATI, "Programmazione PLU ARTICOLI MODIFICATI", IStampanteFiscale::eFeatureSendArticoli},
    {IDC_REIMPOSTA_MODIFICATI, "Reimposta stato ARTICOLI MODIFICATI", IStampanteFiscale::eFeatureSendArticoli},
    {IDC_AZZERA_ARTICOLI, "Azzeramento PLU ARTICOLI", IStampanteFiscale::eFeatureDeleteArticoli},
    {IDC_REPARTI, "Programmazione REPARTI", IStampanteFiscale::eFeatureSendReparti},
    {IDC_IVA, "Programmazione tabella IVA", IStampanteFiscale::eFeatureSendIVA},
    {IDC_PROMOZIONI, "Programmazione PROMOZIONI", IStampanteFiscale::eFeatureSendPromozioni},
    {IDC_AZZERA_PROMOZIONI, "Azzeramento PROMOZIONI", IStampanteFiscale::eFeatureDeletePromozioni},
    {IDC_MSG_HALLO, "Messaggio Hallo", IStampanteFiscale::eFeatureSendMsgHallo},
    {IDC_MSG_HEAD, "Intestazione e Messaggio di cortesia", IStampanteFiscale::eFeatureSendMsgHead},
    {IDC_INVIA_COMANDO, "Invia comando", IStampanteFiscale::eFeatureSendCommand},
    {IDC_COMANDO, nullptr, IStampanteFiscale::eFeatureSendCommand},
    {IDC_CHIUSURA, "Chiusura giornaliera", IStampanteFiscale::eFeatureSendChiusura},
    {IDC_LEGGI_VENDITE, "Acquisisci vendite giornaliere", IStampanteFiscale::eFeatureReadVendite},
    {IDC_AZZERA_VENDITE, "Azzeramento vendite giornaliere", IStampanteFiscale::eFeatureDeleteVendite},
    {IDC_VENDITE_REPARTI, "Acquisizione totali per REPARTO", IStampanteFiscale::eFeatureReadVenditeReparti},
};

// Shows the line in the list and appends it to the log file in the workstation's folder. The
// widgets belong to the GUI thread, so a call from another thread does nothing but queue itself
// there.
void CDlgControlloCassa::CLogger::Log(const QString& text) {
    // A driver running on the progress dialog's worker: the line goes to the GUI thread, in
    // the order written (and is dropped with the panel).
    if (QThread::currentThread() != m_pOwner->thread()) {
        // The lambda keeps its own copy of the text but only a bare pointer to the logger, so the
        // logger has to live as long as the panel can receive queued calls.
        QMetaObject::invokeMethod(
            m_pOwner, [this, text] { Log(text); }, Qt::QueuedConnection);
        return;
    }
    m_pList->addItem(text);
    // The oldest lines go first. takeItem hands the item over to the caller, hence the delete.
    while (m_pList->count() > MaxLogLines)
        delete m_pList->takeItem(0);
    m_pList->scrollToBottom();
    // When the folder cannot be had, the line stays in the list and is not written to disk.
    const QString folder = CCassaFolder::Ensure(m_pOwner->m_strPostazione);
    if (folder.isEmpty())
        return;
    // Opened and closed for each line, so that a line is on file as soon as Log returns. A file
    // that does not open is ignored: logging never stops the driver.
    QFile file(m_pOwner->LogFileName());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toUtf8() + "\r\n");
}

// Empties the list only; the log file keeps its lines. A call from the worker is queued like those
// of Log, so it keeps its place among the lines written before and after it.
void CDlgControlloCassa::CLogger::Clear() {
    if (QThread::currentThread() != m_pOwner->thread()) {
        QMetaObject::invokeMethod(
            m_pOwner, [this] { Clear(); }, Qt::QueuedConnection);
        return;
    }
    m_pList->clear();
}

// Build must come first: the logger is given m_lstLog, which Build creates.
CDlgControlloCassa::CDlgControlloCassa(QWidget* parent, CDatabase* database) : CDorvoDialog(IDD, parent, database) {
    Build();
    m_pLogger = new CLogger(m_lstLog, this);
}

// The driver goes before the logger, because it was handed the logger's pointer in OnEventLoad.
// After a normal closing done() has already released the driver and the first call does nothing.
CDlgControlloCassa::~CDlgControlloCassa() {
    ReleaseStampante();
    delete m_pLogger;
}

void CDlgControlloCassa::Build() {
    setWindowTitle(QStringLiteral("Gestione cassa"));
    // Buttons start disabled and are switched on by OnEventLoad and EnableControls. With
    // autoDefault off, Enter in the command field cannot press one of them and so start an
    // operation on the device.
    auto button = [this](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        CDialogItem::SetID(b, id);
        b->setEnabled(false);
        b->setAutoDefault(false);
        return b;
    };
    m_cmbPorta = new QComboBox(this);
    CDialogItem::SetID(m_cmbPorta, IDC_PORTA);
    m_cmbPorta->setEnabled(false);
    m_editComando = new QLineEdit(this);
    CDialogItem::SetID(m_editComando, IDC_COMANDO);
    m_editComando->setEnabled(false);
    m_lstLog = new QListWidget(this);
    CDialogItem::SetID(m_lstLog, IDC_LOG);
    m_lstLog->setUniformItemSizes(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Porta"), this));
    top->addWidget(m_cmbPorta);
    QPushButton* connetti = button(IDC_CONNETTI, QStringLiteral("Connetti"));
    QPushButton* disconnetti = button(IDC_DISCONNETTI, QStringLiteral("Disconnetti"));
    top->addWidget(connetti);
    top->addWidget(disconnetti);
    top->addStretch();
    layout->addLayout(top);

    // Fills the grid row by row: with 2 columns the eighth widget has i = 7 and lands in row 3,
    // column 1, both counted from 0.
    auto group = [&](const QString& title, std::initializer_list<QWidget*> widgets, int columns) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        int i = 0;
        for (QWidget* w : widgets) {
            grid->addWidget(w, i / columns, i % columns);
            ++i;
        }
        layout->addWidget(box);
    };
    // Takes the caption from kOperazioni, so that a button's text and the feature that enables it
    // stay in one table. IDC_COMANDO has a null caption there and must not be asked for here: its
    // entry serves only to let EnableControls switch the edit field.
    auto op = [&](int id) {
        for (const COperazione& o : kOperazioni)
            if (o.id == id)
                return button(id, QString::fromUtf8(o.caption));
        return button(id, QString());
    };
    group(QStringLiteral("Programmazione messaggi"), {op(IDC_MSG_HEAD), op(IDC_MSG_HALLO)}, 2);
    group(QStringLiteral("Operazioni avanzate sulla cassa"),
          {op(IDC_INVIA_COMANDO), new QLabel(QStringLiteral("Comando"), this), m_editComando}, 3);
    group(QStringLiteral("Programmazione dati"),
          {op(IDC_REPARTI), op(IDC_IVA), op(IDC_ARTICOLI), op(IDC_AZZERA_ARTICOLI), op(IDC_ARTICOLI_MODIFICATI),
           op(IDC_REIMPOSTA_MODIFICATI), op(IDC_PROMOZIONI), op(IDC_AZZERA_PROMOZIONI)},
          2);
    group(QStringLiteral("Operazioni sulla cassa"),
          {op(IDC_CHIUSURA), op(IDC_LEGGI_VENDITE), op(IDC_AZZERA_VENDITE), op(IDC_VENDITE_REPARTI)}, 2);
    layout->addWidget(m_lstLog, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    CDialogItem::SetID(chiudi, IDC_CHIUDI);
    bottom->addWidget(chiudi);
    layout->addLayout(bottom);
    resize(640, 720);

    connect(connetti, &QPushButton::clicked, this, [this] { OnConnetti(); });
    connect(disconnetti, &QPushButton::clicked, this, [this] { OnDisconnetti(); });
    // activated is emitted for a choice made by the user, not for setCurrentIndex, so filling the
    // combo and selecting the saved port do not run OnSelchangePorta.
    connect(m_cmbPorta, &QComboBox::activated, this, [this] { OnSelchangePorta(); });
    connect(chiudi, &QPushButton::clicked, this, [this] { OnOK(); });
    // Looks the button up by its id, so the groups above must already have created it.
    auto on = [this](int id, std::function<void()> f) {
        connect(Button(id), &QPushButton::clicked, this, std::move(f));
    };
    // Reads the member when the command runs. Here, during construction, the driver does not exist
    // yet: a copy of the pointer taken now would be null.
    auto driver = [this] { return m_pStampante; };
    on(IDC_ARTICOLI, [=, this] {
        Esegui([=] { return driver()->SendArticoli(false); }, QStringLiteral("Programmazione PLU articoli terminata: tutto OK"),
               {}, QStringLiteral("Programmazione PLU articoli"), {});
    });
    // Same driver call as for IDC_ARTICOLI, with the flag set to true for the modified articles.
    on(IDC_ARTICOLI_MODIFICATI, [=, this] {
        Esegui([=] { return driver()->SendArticoli(true); }, QStringLiteral("Programmazione PLU articoli terminata: tutto OK"),
               {}, QStringLiteral("Programmazione PLU articoli"), {});
    });
    on(IDC_IVA, [=, this] {
        Esegui([=] { return driver()->SendIVA(); }, QStringLiteral("Programmazione posizioni IVA terminata: tutto OK"), {},
               QStringLiteral("Programmazione posizioni IVA"), {});
    });
    on(IDC_REPARTI, [=, this] {
        Esegui([=] { return driver()->SendReparti(); }, QStringLiteral("Programmazione dei Reparti terminata: tutto OK"), {},
               QStringLiteral("Programmazione dei Reparti"), {});
    });
    on(IDC_PROMOZIONI, [=, this] {
        Esegui([=] { return driver()->SendPromozioni(); }, QStringLiteral("Invio promozioni terminato: tutto OK"), {},
               QStringLiteral("Invio promozioni"), {});
    });
    on(IDC_AZZERA_ARTICOLI, [=, this] {
        Esegui([=] { return driver()->DeleteArticoli(); }, QStringLiteral("Azzeramento PLU ARTICOLI terminato: tutto OK"),
               QStringLiteral("Azzeramento PLU ARTICOLI terminato: ERRORE!!!!!!"),
               QStringLiteral("Azzeramento PLU ARTICOLI"), {});
    });
    on(IDC_AZZERA_PROMOZIONI, [=, this] {
        Esegui([=] { return driver()->DeletePromozioni(); }, QStringLiteral("Azzeramento PROMOZIONI terminato: tutto OK"),
               QStringLiteral("Azzeramento PROMOZIONI terminato: ERRORE!!!!!!"),
               QStringLiteral("Azzeramento PROMOZIONI"), {});
    });
    on(IDC_LEGGI_VENDITE, [=, this] {
        // The action string has two uses in Esegui: it names the window opened after a success,
        // and its ending selects the table whose rows are brought over from the worker's
        // connection. Changing one means checking the other.
        Esegui([=] { return driver()->ReadVendite(); }, QStringLiteral("Acquisizione vendite terminato: tutto OK"), {},
               QStringLiteral("Acquisizione vendite"), QStringLiteral("?module=magazzino&action=venditamisuratore"));
    });
    on(IDC_VENDITE_REPARTI, [=, this] {
        Esegui([=] { return driver()->ReadVenditeReparti(); },
               QStringLiteral("Acquisizione vendite per reparto terminato: tutto OK"), {},
               QStringLiteral("Acquisizione vendite per reparto"),
               QStringLiteral("?module=magazzino&action=venditarepartomisuratore"));
    });
    on(IDC_AZZERA_VENDITE, [=, this] {
        Esegui([=] { return driver()->DeleteVendite(); }, QStringLiteral("Azzeramento VENDITE terminato: tutto OK"), {},
               QStringLiteral("Azzeramento VENDITE"), {});
    });
    on(IDC_CHIUSURA, [=, this] {
        // The name goes in the last argument and operazione stays empty. This makes the call one
        // that cannot be interrupted, and a plain false return then shows only the warning,
        // without the error dialog.
        Esegui([=] { return driver()->SendChiusura(); }, QStringLiteral("Invio chiusura terminato: tutto OK"),
               QStringLiteral("Invio chiusura terminato: ERRORE!!!!!!"), {}, {}, QStringLiteral("Invio chiusura"));
    });
    on(IDC_INVIA_COMANDO, [=, this] {
        // Brings the text of the edit field into m_strComando; without it the command sent would
        // be the one of the previous exchange.
        if (!UpdateData(TRUE))
            return;
        // The worker gets its own copy of the text and does not read the panel's member from
        // another thread.
        const QString comando = m_strComando;
        Esegui([=] { return driver()->SendCommand(comando); }, QStringLiteral("Invio comando terminato: tutto OK"),
               QStringLiteral("Invio comando terminato: ERRORE!!!!!!"), {}, {}, QStringLiteral("Invio comando"));
    });
    on(IDC_MSG_HALLO, [=, this] {
        QStringList rows;
        // Checked before the editor opens, so that nobody types a message that cannot be sent;
        // Esegui checks again afterwards. The numbers are type 2, at most 12 rows of 14
        // characters. Leaving the editor without OK sends nothing.
        if (m_bBusy || !CheckStampante() || !EditaMessaggio(2, 12, 14, rows))
            return;
        Esegui([=] { return driver()->SendMsgHallo(rows); },
               QStringLiteral("Programmazione messaggio Hallo terminata: tutto OK"), {},
               QStringLiteral("Programmazione messaggio Hallo"), {});
    });
    on(IDC_MSG_HEAD, [=, this] {
        QStringList rows;
        // As for the Hallo message, with type 1 and at most 8 rows of 28 characters.
        if (m_bBusy || !CheckStampante() || !EditaMessaggio(1, 8, 28, rows))
            return;
        Esegui([=] { return driver()->SendMsgHead(rows); },
               QStringLiteral("Programmazione Intestazione e messaggio di cortesia terminata: tutto OK"), {},
               QStringLiteral("Programmazione Intestazione e messaggio di cortesia"), {});
    });
    // Works on the database alone, so it needs neither the driver call nor the progress dialog of
    // Esegui.
    on(IDC_REIMPOSTA_MODIFICATI, [this] { OnReimpostaModificati(); });
}

// The cast is not checked at run time: pass only ids given to push buttons, not those of the
// combo, the list or the edit field, which share the same lookup.
QPushButton* CDlgControlloCassa::Button(int id) const { return static_cast<QPushButton*>(GetDlgItem(id)); }

QString CDlgControlloCassa::LogFileName() const {
    return QDir(CCassaFolder::Path(m_strPostazione)).filePath(QStringLiteral("CONTROLLOCASSA.LOG"));
}

void CDlgControlloCassa::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editComando, m_strComando);
}

// The number kept with each entry is what the driver receives: COM1 to COM11 give 1 to 11, FILE
// gives 0. It differs from the entry's position, since COM1 is at index 0 and FILE at index 11.
void CDlgControlloCassa::CaricaPorta() {
    m_cmbPorta->clear();
    for (int n = 1; n <= 11; ++n)
        m_cmbPorta->addItem(QStringLiteral("COM%1").arg(n), n);
    m_cmbPorta->addItem(QStringLiteral("FILE"), 0);
}

// A number that is not in the list makes findData return -1, which leaves the combo without a
// selection: 3 selects COM3, while -1 or 20 select nothing.
void CDlgControlloCassa::SelezionaPorta() { m_cmbPorta->setCurrentIndex(m_cmbPorta->findData(int(m_lPorta))); }

// The reverse of SelezionaPorta: no selection is stored as -1, because 0 already means FILE.
void CDlgControlloCassa::MemorizzaPorta() {
    m_lPorta = m_cmbPorta->currentIndex() >= 0 ? m_cmbPorta->currentData().toInt() : -1;
}

// Prepares the driver without connecting it. It returns true even when the factory gives no
// driver: the panel then opens with its device controls still disabled.
bool CDlgControlloCassa::OnEventLoad() {
    CaricaPorta();
    SelezionaPorta();
    m_pStampante = CStampanteFiscaleFactory::GetInterfaccia(GetDatabase(), m_strType);
    if (!m_pStampante) {
        ShowErrore(QStringLiteral("Allocazione interfaccia misuratore fiscale"), false);
        return true;
    }
    m_pStampante->SetLogger(m_pLogger);
    m_pStampante->SetPostazione(m_strPostazione);
    m_pStampante->SetIdSocieta(m_lIdSocieta);
    m_pStampante->SetParametri(m_strParametri);
    // Read from the combo and not from m_lPorta, so a saved number missing from the list reaches
    // the driver as -1.
    m_pStampante->SetPort(m_cmbPorta->currentIndex() >= 0 ? m_cmbPorta->currentData().toInt() : -1);
    // Without this feature the combo and Connetti stay disabled, and since the command buttons
    // wait for a connection, only Chiudi can be used.
    if (m_pStampante->QueryFeature(IStampanteFiscale::eFeatureProgrammazione)) {
        m_cmbPorta->setEnabled(true);
        Button(IDC_CONNETTI)->setEnabled(true);
    }
    return true;
}

// A control is on only when the driver has both the general programming feature and the one of its
// own table entry. Passing false switches them all off whatever the features, so it also works
// without a driver.
void CDlgControlloCassa::EnableControls(bool enable) {
    for (const COperazione& o : kOperazioni) {
        const bool on = enable && m_pStampante && m_pStampante->QueryFeature(IStampanteFiscale::eFeatureProgrammazione) &&
                        m_pStampante->QueryFeature(o.feature);
        if (QWidget* w = GetDlgItem(o.id))
            w->setEnabled(on);
    }
}

// Drops the connection made for the former port before giving the driver the new one: first Close,
// then Destroy, so that the next OnConnetti goes through Create again.
void CDlgControlloCassa::OnSelchangePorta() {
    if (!m_pStampante || m_bBusy)
        return;
    try {
        if (m_pStampante->IsOpen())
            m_pStampante->Close();
        if (m_pStampante->IsCreate())
            m_pStampante->Destroy();
    } catch (const std::exception& e) {
        // A failure here is only reported. The buttons below still return to the disconnected
        // state and the new port is still set.
        CMessageBoxUtility::AfxMessageBox(this, QString::fromUtf8(e.what()), MB_ICONWARNING);
    }
    Button(IDC_CONNETTI)->setEnabled(true);
    Button(IDC_DISCONNETTI)->setEnabled(false);
    EnableControls(false);
    m_pStampante->SetPort(m_cmbPorta->currentIndex() >= 0 ? m_cmbPorta->currentData().toInt() : -1);
}

// Creates the driver if needed, then opens the communication. Both calls run on the GUI thread,
// unlike the commands of Esegui.
void CDlgControlloCassa::OnConnetti() {
    if (!m_pStampante) {
        CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Stampante fiscale non allocata"), MB_ICONWARNING);
        return;
    }
    if (m_bBusy)
        return;
    m_bBusy = true;
    QString failed;
    try {
        // OnDisconnetti closes the driver without destroying it, so a second connection on the
        // same port skips Create and goes straight to Open.
        if (!m_pStampante->IsCreate() && !m_pStampante->Create(this)) {
            failed = QStringLiteral("Creazione interfaccia misuratore fiscale");
        } else {
            // The company of the current user replaces the one set in OnEventLoad; without a user
            // the earlier value stays.
            CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
            if (user)
                m_pStampante->SetIdSocieta(user->GetIDSOCIETA());
            if (m_pStampante->Open()) {
                Button(IDC_CONNETTI)->setEnabled(false);
                Button(IDC_DISCONNETTI)->setEnabled(true);
                // Locked while connected, so the port cannot change under an open communication;
                // OnDisconnetti unlocks it.
                m_cmbPorta->setEnabled(false);
                EnableControls(true);
            } else {
                failed = QStringLiteral("Apertura comunicazione con il misuratore fiscale");
            }
        }
    } catch (const CStampanteFiscaleException& e) {
        m_bBusy = false;
        // The exception carries its own message and details, shown directly in place of the
        // driver's files that ShowErrore would name.
        CDlgControlloCassaErrore dlg(this, GetDatabase());
        dlg.SetStrOperazione(QStringLiteral("Apertura comunicazione con il misuratore fiscale"));
        dlg.SetTestoErrore(e.GetErrorMessage() + QStringLiteral("\r\n"));
        dlg.SetTestoDettagli(e.GetLogMessage() + QStringLiteral("\r\n"));
        dlg.DoModal();
        return;
    }
    m_bBusy = false;
    if (!failed.isEmpty())
        ShowErrore(failed, true);
}

// A Close that returns false and one that throws are treated alike: the controls stay as they are
// for a connected device, so the operator can try again.
void CDlgControlloCassa::OnDisconnetti() {
    if (!m_pStampante) {
        CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Stampante fiscale non allocata"), MB_ICONWARNING);
        return;
    }
    if (m_bBusy)
        return;
    bool closed = false;
    try {
        closed = m_pStampante->Close();
    } catch (const std::exception&) {
        closed = false;
    }
    if (!closed) {
        CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Stampante non chiusa"), MB_ICONWARNING);
        return;
    }
    Button(IDC_CONNETTI)->setEnabled(true);
    Button(IDC_DISCONNETTI)->setEnabled(false);
    m_cmbPorta->setEnabled(true);
    EnableControls(false);
}

// Reports the first missing step, in the order allocated, created, connected. The null test must
// stay first, since the others call the driver.
bool CDlgControlloCassa::CheckStampante() {
    QString text;
    if (!m_pStampante)
        text = QStringLiteral("Stampante non allocata");
    else if (!m_pStampante->IsCreate())
        text = QStringLiteral("Stampante non creata");
    else if (!m_pStampante->IsOpen())
        text = QStringLiteral("Stampante non connessa");
    if (text.isEmpty())
        return true;
    CMessageBoxUtility::AfxMessageBox(this, text, MB_ICONWARNING);
    return false;
}

// With conFile the dialog also gets the names of the driver's error and log files; OnEventLoad
// passes false because there is no driver to ask.
void CDlgControlloCassa::ShowErrore(const QString& operazione, bool conFile) {
    CDlgControlloCassaErrore dlg(this, GetDatabase());
    dlg.SetStrOperazione(operazione);
    if (conFile && m_pStampante) {
        dlg.SetErrFileName(m_pStampante->GetErrorFileName());
        dlg.SetLogFileName(m_pStampante->GetLogFileName());
    }
    dlg.DoModal();
}

namespace {

// One driver call on the progress dialog's worker thread. A Qt database connection serves
// only the thread that opened it: the driver works, for the call, on a connection the worker
// opens on the same database, and gets the panel's back afterwards. What the call throws is
// kept and thrown again on the GUI thread. The rows a successful call wrote into the
// connection-private tables it was given are read before the worker's connection closes.
class CTaskCassa : public CDorvoProgressDialog::CProgressTask {
public:
    CTaskCassa(IStampanteFiscale* driver, std::function<bool()> call, QString testo, QStringList tabelle)
        : m_pDriver(driver), m_pShared(driver->GetDatabase()), m_call(std::move(call)),
          m_strTesto(std::move(testo)), m_tabelle(std::move(tabelle)) {
        // Runs on the GUI thread, so the parameters are copied before the worker starts. If the
        // driver has no open connection, m_pShared becomes null and this turns off the change of
        // connection in Run as well as the copy of the tables.
        if (m_pShared && m_pShared->IsOpen())
            m_params = m_pShared->Params();
        else
            m_pShared = nullptr;
    }
    // Runs on the worker thread. Nothing thrown leaves it: the exception is kept in m_error, and
    // the result is 1 only for a call that returned true.
    int Run() override {
        SetText(m_strTesto);
        try {
            std::unique_ptr<CDatabase> own;
            if (m_pShared) {
                own = std::make_unique<CDatabase>();
                own->Open(m_params);
                m_pDriver->SetDatabase(own.get());
            }
            m_bDone = m_call();
            // A refused call leaves m_righe empty. After a success it holds one entry for each
            // table, in the order of m_tabelle, which is how RiportaTabelle pairs them.
            if (m_bDone && own)
                for (const QString& tabella : m_tabelle)
                    m_righe.append(Righe(*own, tabella));
        } catch (...) {
            // This also takes a failure in reading the rows, after the driver call itself had
            // succeeded: m_bDone goes back to false and the whole task counts as failed.
            m_error = std::current_exception();
            m_bDone = false;
        }
        // Reached after success, refusal and exception alike. The worker's connection ended with
        // the try block, so the driver must not be left with its pointer.
        if (m_pShared)
            m_pDriver->SetDatabase(m_pShared);
        return m_bDone ? 1 : 0;
    }
    bool Done() const { return m_bDone; }
    const std::exception_ptr& Error() const { return m_error; }
    // On the GUI thread, after a success: the tables' rows replace the panel's own.
    void RiportaTabelle() {
        // The sizes differ when tables were asked for but their rows were not all read, and the
        // panel's tables are then left alone. With no tables both sizes are 0 and the loop has
        // nothing to do.
        if (!m_pShared || m_righe.size() != m_tabelle.size())
            return;
        // When BeginTrans returns false the statements still run, but neither the commit nor the
        // rollback is made here.
        const bool began = m_pShared->BeginTrans();
        try {
            for (qsizetype t = 0; t < m_tabelle.size(); ++t) {
                // Emptied first, so that rows of an earlier reading do not mix with the new ones.
                // If the worker's table was empty, the panel's ends up empty too.
                m_pShared->ExecuteSQL(QStringLiteral("DELETE FROM ") + m_tabelle[t]);
                for (const auto& [sql, values] : m_righe[t])
                    m_pShared->ExecuteSQL(sql, values);
            }
            if (began)
                m_pShared->CommitTrans();
        } catch (...) {
            if (began)
                m_pShared->Rollback();
            // Passed on to EseguiInAttesa, which records it as the error of the operation.
            throw;
        }
    }

private:
    using Riga = std::pair<QString, QVariantList>;
    // Turns each row into an INSERT with its values beside it, ready to be run on another
    // connection. For a table T with columns A and B every row gives "INSERT INTO T (A,B) VALUES
    // (?,?)" and two values. The table name goes into the SQL as it is, so it must be a fixed name
    // such as those Esegui passes.
    static QList<Riga> Righe(CDatabase& db, const QString& tabella) {
        QList<Riga> righe;
        CSqlStatement q(&db, QStringLiteral("SELECT * FROM ") + tabella);
        const QStringList nomi = q.ColumnNames();
        QStringList segni;
        for (int c = 0; c < nomi.size(); ++c)
            segni << QStringLiteral("?");
        q.Open();
        while (q.Next()) {
            QVariantList valori;
            for (int c = 0; c < nomi.size(); ++c)
                valori << q.Value(c);
            righe.append({QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabella, nomi.join(QLatin1Char(',')), segni.join(QLatin1Char(','))),
                          valori});
        }
        return righe;
    }

    IStampanteFiscale* m_pDriver;
    // The panel's connection, or null when the driver had none open. Run only hands the pointer
    // back to the driver; the statements on it are made in RiportaTabelle.
    CDatabase* m_pShared;
    CDatabaseParams m_params;
    std::function<bool()> m_call;
    QString m_strTesto;
    QStringList m_tabelle;
    // The outer list has one entry per table, the inner one an entry per row.
    QList<QList<Riga>> m_righe;
    // This and m_error are written by the worker and read by the panel after the progress dialog
    // has returned.
    bool m_bDone = false;
    std::exception_ptr m_error;
};

} // namespace

// Runs the call on the worker and waits for it in the modal dialog. The result says whether it
// succeeded; an exception comes back in error and is not thrown here, and cancelled tells whether
// the driver saw a request to stop.
bool CDlgControlloCassa::EseguiInAttesa(const std::function<bool()>& call, const QString& operazione,
                                        bool interrompibile, std::exception_ptr& error, bool& cancelled,
                                        const QStringList& tabelle) {
    // With the name "Invio chiusura" the text is "Invio chiusura in corso... attendere!".
    CTaskCassa task(m_pStampante, call,
                    (operazione.isEmpty() ? QStringLiteral("Operazione") : operazione) +
                        QStringLiteral(" in corso... attendere!"),
                    tabelle);
    // The driver asks this function whether the user wants to stop. It refers to the local task,
    // so it has to be taken away below before this method returns.
    m_pStampante->SetCancelCheck([&task] { return task.IsActionCancelled(); });
    {
        // The inner block ends the dialog, which holds a pointer to the task, before the results
        // are read.
        CDorvoProgressDialog progress(&task, interrompibile, this);
        progress.setWindowTitle(windowTitle());
        // The panel tells the outcome itself: the dialog goes as soon as the call returns.
        progress.SetCloseWhenEnded(true);
        progress.DoModal();
    }
    cancelled = m_pStampante->WasCancelled();
    m_pStampante->SetCancelCheck({});
    error = task.Error();
    // Done here because the panel's connection belongs to the GUI thread. If the copy fails, the
    // result is false with an error even though the device did its part: the sales window would
    // not find the rows.
    if (task.Done() && !error) {
        try {
            task.RiportaTabelle();
        } catch (...) {
            error = std::current_exception();
            return false;
        }
    }
    return task.Done();
}

// The common path of the device commands: checks, call, then one outcome among success, stopped by
// the user and failure. The operation is named by operazione or, when that is empty, by nome;
// avviso is an extra warning for failures, and azione the window to open after a success.
void CDlgControlloCassa::Esegui(const std::function<bool()>& call, const QString& ok, const QString& avviso,
                                const QString& operazione, const QString& azione, const QString& nome) {
    if (m_bBusy || !CheckStampante())
        return;
    m_bBusy = true;
    bool done = false;
    QString errore, dettagli;
    bool thrown = false;
    bool stopped = false;
    try {
        std::exception_ptr error;
        // The sales read back live in tables private to a connection: the worker's rows come
        // over to the panel's connection, where the window of the action reads them.
        QStringList tabelle;
        if (azione.endsWith(QLatin1String("=venditamisuratore")))
            tabelle << QStringLiteral("VENDITA_MISURATORE");
        else if (azione.endsWith(QLatin1String("=venditarepartomisuratore")))
            tabelle << QStringLiteral("VENDITA_REPARTO_MISURATORE");
        // A call that has a nome cannot be interrupted: this is so for the closure and the free
        // command, while the others can be stopped.
        done = EseguiInAttesa(call, operazione.isEmpty() ? nome : operazione, nome.isEmpty(), error, stopped, tabelle);
        // Thrown again on this thread, so that exceptions of the worker and of the copy meet the
        // same handlers.
        if (error)
            std::rethrow_exception(error);
    } catch (const CStampanteFiscaleException& e) {
        thrown = true;
        errore = e.GetErrorMessage();
        dettagli = e.GetLogMessage();
    } catch (const CDBException& e) {
        thrown = true;
        errore = CMessageBoxUtility::GetExceptionText(e);
    } catch (const std::exception& e) {
        thrown = true;
        errore = QString::fromUtf8(e.what());
    } catch (...) {
        thrown = true;
        errore = QStringLiteral("Errore imprevisto del driver del misuratore fiscale");
    }
    // A stop request counts only if the call returned false without throwing. A call that
    // completed in spite of it is a success, and an exception is shown as an error.
    const bool cancelled = !done && !thrown && stopped;
    // Every way out of the try block comes through here, since the last handler takes whatever the
    // others leave; otherwise the panel could stay blocked and refuse to close.
    m_bBusy = false;
    if (done && !thrown) {
        CMessageBoxUtility::AfxMessageBox(this, ok, MB_ICONINFORMATION);
        if (!azione.isEmpty())
            ApriAzione(azione);
        return;
    }
    if (cancelled) {
        // Stopped by the user: said as it is, neither success nor a communication error.
        CMessageBoxUtility::AfxMessageBox(
            this,
            QStringLiteral(
                "ATTENZIONE!\n\n%1: operazione interrotta dall'utente.\nL'operazione non è stata completata.")
                .arg(operazione.isEmpty() ? nome : operazione),
            MB_ICONWARNING);
        return;
    }
    if (!avviso.isEmpty())
        CMessageBoxUtility::AfxMessageBox(this, avviso, MB_ICONWARNING);
    // An exception brings its own texts. A plain false return shows the driver's error and log
    // files instead, and only if operazione is given: a closure that returns false stops at the
    // warning above.
    if (thrown) {
        CDlgControlloCassaErrore dlg(this, GetDatabase());
        // The closure and the free command leave operazione empty, so their warning text takes its
        // place in the dialog.
        dlg.SetStrOperazione(operazione.isEmpty() ? avviso : operazione);
        dlg.SetTestoErrore(errore + QStringLiteral("\r\n"));
        if (!dettagli.isEmpty())
            dlg.SetTestoDettagli(dettagli + QStringLiteral("\r\n"));
        dlg.DoModal();
    } else if (!operazione.isEmpty()) {
        ShowErrore(operazione, true);
    }
}

// Opens the window registered for the action, on top of the panel, and returns when it is closed.
void CDlgControlloCassa::ApriAzione(const QString& action) {
    CDorvoDialog* dlg = CApplicationAdministrator::GetInstance()->GetObjecAsDorvoDialog(CDorvoActionString(action));
    if (!dlg) {
        CMessageBoxUtility::AfxMessageBox(
            this, QStringLiteral("ATTENZIONE!\n\nLa finestra delle vendite acquisite non è disponibile."), MB_ICONWARNING);
        return;
    }
    dlg->SetDialogParent(this);
    // The rows read back live on the panel's connection.
    dlg->SetDatabase(GetDatabase());
    dlg->DoModal();
    // The window came as a pointer from the administrator; it is released through its own Delete
    // once the modal loop is over.
    dlg->Delete();
}

// The limits must be set before DoModal. If the editor is not left with OK, rows is not touched
// and the caller sends nothing.
bool CDlgControlloCassa::EditaMessaggio(int tipo, int righe, int caratteri, QStringList& rows) {
    CDlgControlloCassaMessaggio dlg(this, GetDatabase());
    dlg.m_strPostazione = m_strPostazione;
    dlg.m_nTipo = tipo;
    dlg.m_nMaxRighe = righe;
    dlg.m_nMaxCaratteri = caratteri;
    dlg.SetOperation(eOperationModify);
    if (dlg.DoModal() != IDOK)
        return false;
    rows = dlg.m_arrRighe;
    return true;
}

void CDlgControlloCassa::OnReimpostaModificati() {
    if (m_bBusy)
        return;
    // No is the default button, so a stray Enter does not clear the state.
    const int answer = CMessageBoxUtility::AfxMessageBox(
        this,
        QStringLiteral("ATTENZIONE!\n\nLo stato di modifica degli articoli verrà reimpostato.\nQuesto vuol dire che gli "
                       "<b>articoli</b> che attualmente risultano <b>modificati</b>\nassumeranno lo stato di <b>non "
                       "modificati</b>.\n\nSi vuole procedere con l'operazione?"),
        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer != IDYES)
        return;
    CDatabase* db = GetDatabase();
    bool began = false;
    try {
        CWaitCursor wait;
        began = db->BeginTrans();
        db->ExecuteSQL(QStringLiteral("UPDATE ARTICOLO SET F_MODIFICATO = 0 WHERE F_MODIFICATO = 1"));
        db->CommitTrans();
        // Cleared after the commit, so the handler rolls back only a transaction that is still
        // open, including one whose commit failed.
        began = false;
    } catch (const CDBException& e) {
        if (began)
            db->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Operazione terminata con successo!"), MB_OK);
}

// Returning false keeps the panel open.
bool CDlgControlloCassa::OnEventOK() {
    // Not while a driver call runs on the worker: the panel owns the driver.
    if (m_bBusy)
        return false;
    if (m_pStampante && m_pStampante->IsOpen()) {
        try {
            m_pStampante->Close();
        } catch (...) {
            // A device that fails while the panel closes is let go.
        }
    }
    return true;
}

// Leaving by cancel follows the same rule, so it cannot get round the busy check or leave the
// device open.
bool CDlgControlloCassa::OnEventCancel() { return OnEventOK(); }

// Delete stands outside the try block, so the driver is released even when Destroy throws. The
// pointer is then set to null, which lets both done and the destructor call this method.
void CDlgControlloCassa::ReleaseStampante() {
    if (!m_pStampante)
        return;
    try {
        if (m_pStampante->IsCreate())
            m_pStampante->Destroy();
    } catch (...) {
        // As above: the panel is going.
    }
    m_pStampante->Delete();
    m_pStampante = nullptr;
}

// Another stop for a closing during a driver call, on top of the one in OnEventOK, for the paths
// that reach done directly. The driver is released as soon as the panel has ended, without waiting
// for its destructor.
void CDlgControlloCassa::done(int result) {
    if (m_bBusy)
        return;
    CDorvoDialog::done(result);
    ReleaseStampante();
}

// Looks up the workstation and opens the panel for it. An id that is not found ends with a message
// and no panel, while a database error still opens the panel.
void CDlgControlloCassa::ControllaPostazione(QWidget* parent, CDatabase* database, const QString& id) {
    QString type, parametri;
    long porta = -1;
    try {
        CPostazioneSet set(database);
        set.m_strFilter = QStringLiteral("(ID = ?)");
        set.setFilterParams({id});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (set.IsEOF()) {
            set.Close();
            CMessageBoxUtility::AfxMessageBox(parent, QStringLiteral("ATTENZIONE!\n\nImpossibile trovare la postazione indicata"),
                                              MB_ICONWARNING);
            return;
        }
        type = set.m_ID_STAMPANTE_FISCALE;
        // A null port becomes -1, no selection. It must not become 0, which would select FILE.
        porta = set.IsFieldNull(&set.m_PORTA) ? -1 : set.m_PORTA;
        parametri = set.m_PARAMETRI;
        set.Close();
    } catch (const CDBException& e) {
        // The panel still opens, without the workstation's data: the printer can be chosen
        // by hand.
        CMessageBoxUtility::AfxMessageBox(parent, e);
        CDlgControlloCassa dlg(parent, database);
        dlg.DoModal();
        return;
    }
    CDlgControlloCassa dlg(parent, database);
    // OnEventLoad reads these values to choose the driver and the port, so they have to be set
    // before DoModal.
    dlg.SetPostazione(id);
    dlg.SetType(type);
    dlg.SetPorta(porta);
    dlg.SetParametri(parametri);
    dlg.DoModal();
}
