/*
 * Keeps the state a counter sale is numbered by: workstation, operator, date, causal, series and
 * next number. VerificaPostazione reads the workstation row by station key, OnEventLoad sets
 * operator, date and default causal, and changes of date or causal lead to AggiornaSerieNumero,
 * which works out the number. The values live in string members that the getters return, and
 * MostraCampi copies them to the read-only fields. The numbering query filters on the workstation
 * name, so it has to run again once that name is known, which VerificaPostazione does itself.
 */
#include "warehouse/counter/CChildPostazioneDesk.h"

#include "controls/CDateEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CStationKey.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/application/CWinApp.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/counter/CDlgBloccoSessioneLavoro.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/counter/CounterWidgets.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

CChildPostazioneDesk::CChildPostazioneDesk(CDatabase* database, QWidget* parent)
    : CDorvoChildDialog(IDD, parent, database), m_causale(database),
      m_beanCausale(std::make_unique<CBeanComboCausaleMagazzino>(database)) {
    using counter_widgets::CampoSolaLettura;
    auto* group = new QGroupBox(QStringLiteral("Postazione"), this);
    CDialogItem::SetID(group, 8867);
    m_editPostazione = CampoSolaLettura(group, IDC_POSTAZIONE);
    m_editOperatore = CampoSolaLettura(group, IDC_OPERATORE);
    m_comboCausale = new CExtComboBox(group);
    CDialogItem::SetID(m_comboCausale, IDC_CAUSALE);
    m_dateData = new CDateEdit(group);
    m_dateData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateData->setCalendarPopup(true);
    // Stays locked until OnEventLoad has read the parameter that decides whether the operator may
    // change the date.
    m_dateData->setEnabled(false);
    CDialogItem::SetID(m_dateData, IDC_DATA);
    m_editSerie = CampoSolaLettura(group, IDC_SERIE);
    m_editNumero = CampoSolaLettura(group, IDC_NUMERO);
    m_btnOperatore = counter_widgets::PulsanteStrettoSenzaFuoco(group, QStringLiteral("..."), IDC_MENU_OPERATORE);

    // One caption and its field a row, so that the pane stands beside the sale's list.
    auto* grid = new QGridLayout(group);
    // The field spans columns 1 and 2, so it ends level with the operator row, where column 2
    // holds the "..." button.
    const auto riga = [group, grid](int row, const QString& caption, QWidget* field) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        grid->addWidget(field, row, 1, 1, 2);
    };
    riga(0, QStringLiteral("Postazione"), m_editPostazione);
    riga(1, QStringLiteral("Data"), m_dateData);
    grid->addWidget(new QLabel(QStringLiteral("Operatore"), group), 2, 0);
    grid->addWidget(m_editOperatore, 2, 1);
    grid->addWidget(m_btnOperatore, 2, 2);
    riga(3, QStringLiteral("Causale"), m_comboCausale);
    riga(4, QStringLiteral("Serie"), m_editSerie);
    riga(5, QStringLiteral("Numero"), m_editNumero);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    // activated fires only on a choice by the user, not on a selection made in code, so
    // SelezionaCausale and OnEventLoad call OnCausaleCambiata themselves.
    connect(m_comboCausale, &QComboBox::activated, this, [this] { OnCausaleCambiata(); });
    connect(m_dateData, &QDateEdit::dateChanged, this, [this] { AggiornaSerieNumero(); });
    connect(m_btnOperatore, &QPushButton::clicked, this, [this] {
        // The menu has the pane as its parent but is owned here, so it goes when the handler ends
        // instead of piling up with each click. The chosen action belongs to the menu, so its data
        // must be read before then.
        std::unique_ptr<QMenu> menu(CreaMenuOperatore(this));
        m_btnOperatore->setDown(true);
        QAction* scelta = menu->exec(m_btnOperatore->mapToGlobal(QPoint(0, m_btnOperatore->height())));
        m_btnOperatore->setDown(false);
        if (scelta)
            ComandoOperatore(scelta->data().toUInt());
    });
}

// The body runs while the combo still exists: child widgets are deleted later, by the base class
// destructor.
CChildPostazioneDesk::~CChildPostazioneDesk() {
    m_beanCausale->Scarica();
}

// The module is taken over here, so SetIdModulo must be called earlier; any negative module
// becomes -1. The bean gets its settings before it is bound to the combo, and its entries are
// loaded only in OnEventLoad.
bool CChildPostazioneDesk::OnEventPreLoad() {
    m_beanCausale->SetIdModulo(m_nIdModulo < 0 ? -1 : m_nIdModulo);
    m_beanCausale->SetVenditaBanco(true);
    m_beanCausale->SetCheckFNuovo(true);
    CDataExchange dx(this, false);
    DDX_BeanComboControl(&dx, m_comboCausale, *m_beanCausale);
    return true;
}

bool CChildPostazioneDesk::OnEventLoad() {
    CDatabase* db = GetDatabase();
    m_lIdOperatore = CLoggedUser::Current().GetIDREFERENCE();
    QString cognome, nome;
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        if (CUserAdministrator* user = app->GetUser()) {
            cognome = user->GetSURNAME();
            nome = user->GetNAME();
        }
    // The ID is padded to two digits: 7 gives "07 - " before surname and name, while 123 stays as
    // it is. Surname and name are filled in by one arg call, so a percent sign in the surname is
    // not taken for a placeholder.
    m_strOperatore =
        QStringLiteral("%1 - %2 %3").arg(m_lIdOperatore, 2, 10, QLatin1Char('0')).arg(cognome, nome);
    {
        // Without the blocker the new date would start the numbering before the default causal is
        // loaded; OnCausaleCambiata below does it once with both in place.
        const QSignalBlocker block(m_dateData);
        m_dateData->setDate(CClock::Now().date());
    }
    m_dateData->setEnabled(CConfigReader::GetParam(db, QStringLiteral("default/banco/datamodificabile")) ==
                           QLatin1String("1"));
    m_strSerie.clear();
    // The default causal's ID is set before the entries are loaded, so that Seleziona can look for
    // it among them.
    m_beanCausale->SetID(
        CConfigReader::GetParamAsInt(db, QStringLiteral("default/banco/causale_predefinita")));
    m_beanCausale->Carica();
    m_beanCausale->Seleziona();
    OnCausaleCambiata();
    return true;
}

QDate CChildPostazioneDesk::GetData() const {
    return m_dateData->date();
}

// A date different from the current one emits dateChanged and so renumbers the sale; setting the
// same date again does nothing.
void CChildPostazioneDesk::SetData(const QDate& data) {
    m_dateData->setDate(data);
}

long CChildPostazioneDesk::GetIdCausale() const {
    return m_causale.Get_ID();
}

void CChildPostazioneDesk::SelezionaCausale(long id) {
    m_beanCausale->SetID(id);
    m_beanCausale->Seleziona();
    OnCausaleCambiata();
}

void CChildPostazioneDesk::MostraCampi() {
    m_editPostazione->setText(m_strPostazione);
    m_editOperatore->setText(m_strOperatore);
    m_editSerie->setText(m_strSerie);
    m_editNumero->setText(m_strNumero);
}

void CChildPostazioneDesk::RitornaFocus() {
    if (m_ritornoFocus)
        m_ritornoFocus();
}

// Takes the combo's choice into the bean, loads that causal, and then renumbers. The sound tells a
// return from other causals, and a return also alerts the main window.
void CChildPostazioneDesk::OnCausaleCambiata() {
    m_beanCausale->Memorizza();
    const long id = m_beanCausale->GetID();
    // Loaded into a local object first, so that m_causale never holds a half-read causal. With no
    // valid ID or a failed load it becomes an empty one, and the previous causal does not linger.
    CDomainCausaleMagazzino causale(GetDatabase());
    causale.Set_ID(id);
    if (id > 0 && causale.DB_Load())
        m_causale = causale;
    else
        m_causale = CDomainCausaleMagazzino(GetDatabase());
    if (m_causale.IsValid() && m_causale.IsReso()) {
        CCounterSound::Play(CCounterSound::eQuestion);
        if (QWidget* main = window())
            QApplication::alert(main);
        CCounterSound::Beep(320, 128);
    } else {
        CCounterSound::Play(CCounterSound::eExclamation);
    }
    // The progressive belongs to the previous causal; it stays empty if the search for the new one
    // finds no row.
    m_strProgressivo.clear();
    AggiornaSerieNumero();
}

// Writes the members only when a row is found, and database errors pass to the caller. If several
// rows share the station key, the one with the lowest ID counts. A null PORTA becomes 1.
bool CChildPostazioneDesk::LeggiPostazione() {
    const QList<QVariantList> righe = counter_sql::Righe(
        GetDatabase(),
        QStringLiteral("SELECT ID, STAFIS_ID, STAMPANTE_RICEVUTE, PORTA, CUSTOMER_DISPLAY, "
                       "CUSTOMER_DISPLAY_PARAMETRI, PARAMETRI FROM POSTAZIONE_COMPLETA WHERE PRODOTTO = ? ORDER BY ID"),
        {CStationKey::Get()});
    if (righe.isEmpty())
        return false;
    const QVariantList& r = righe.first();
    m_strPostazione = r.value(0).toString().trimmed();
    m_strStampanteFiscale = r.value(1).toString().trimmed();
    m_strStampanteRicevute = r.value(2).toString().trimmed();
    m_nPorta = r.value(3).isNull() ? 1 : r.value(3).toInt();
    m_strCustomerDisplay = r.value(4).toString().trimmed();
    m_strCustomerDisplayParametri = r.value(5).toString();
    m_strParametri = r.value(6).toString().trimmed();
    return true;
}

// Everything is emptied before the read, so after a failure or an unknown station key no device of
// an earlier workstation remains and the number shows 0. A numbering error is reported by
// AggiornaSerieNumero and does not change the result.
bool CChildPostazioneDesk::VerificaPostazione() {
    m_strPostazione.clear();
    m_strSerie.clear();
    m_strProgressivo.clear();
    m_strStampanteFiscale.clear();
    m_strStampanteRicevute.clear();
    m_strCustomerDisplay.clear();
    m_strCustomerDisplayParametri.clear();
    m_strParametri.clear();
    m_nPorta = 1;
    m_strNumero = QStringLiteral("0");
    bool trovata = false;
    try {
        trovata = LeggiPostazione();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        MostraCampi();
        return false;
    }
    if (!trovata)
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nQuesta postazione non è abilitata alla vendita al banco."),
            MB_ICONERROR);
    MostraCampi();
    if (trovata)
        AggiornaSerieNumero();
    return trovata;
}

// Unlike VerificaPostazione it clears nothing first: if the row is missing or the read fails, the
// values already held stay in use.
void CChildPostazioneDesk::RileggiDispositivi() {
    try {
        if (LeggiPostazione())
            MostraCampi();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Looks up the progressive by causal, company and the year of the sale's date, with -1 as the year
// of an invalid date. With no row, series, progressive and number stay as they were. `numero`
// false takes only series and progressive, keeping a number the caller has already computed.
void CChildPostazioneDesk::CercaProgressivo(bool numero) {
    const QDate data = GetData();
    const int anno = data.isValid() ? data.year() : -1;
    const QList<QVariantList> righe = counter_sql::Righe(
        GetDatabase(),
        QStringLiteral("SELECT SERIE_PROG, ID_PROGRESSIVO, NUMERO_PROG FROM PROGRESSIVO_CAUSALE_COMPLETO "
                       "WHERE ID_CAUSALE = ? AND ID_SOCIETA = ? AND ANNO_PROG = ?"),
        {qlonglong(m_causale.Get_ID()), qlonglong(CLoggedUser::Current().GetIDSOCIETA()), anno});
    if (righe.isEmpty())
        return;
    const QVariantList& r = righe.first();
    m_strSerie = r.value(0).toString().trimmed();
    m_strProgressivo = r.value(1).toString().trimmed();
    if (numero && !r.value(2).isNull())
        m_strNumero = QString::number(r.value(2).toLongLong());
}

void CChildPostazioneDesk::AggiornaSerieNumero() {
    try {
        // A causal that unloads both quantity and value is numbered from the documents already
        // stored for that day, company, depot, workstation and causal: a highest number of 41
        // gives 42, and no document gives a null maximum and so 1. Other causals take NUMERO_PROG
        // as it stands, with nothing added.
        if (m_causale.IsScaricoQuantita() && m_causale.IsScaricoValore()) {
            const QDate data = GetData();
            const QVariant max = counter_sql::Valore(
                GetDatabase(),
                QStringLiteral(
                    "SELECT MAX(NUMERO) FROM DOCUMENTO WHERE DATA_DOCUMENTO = ? AND DATA_MOVIMENTO = ? "
                    "AND ID_SOCIETA = ? AND ID_DEPOSITO = ? AND POSTAZIONE = ? AND ID_CAUSALE = ?"),
                {QDateTime(data, QTime(0, 0)), QDateTime(data, QTime(0, 0)),
                 qlonglong(CLoggedUser::Current().GetIDSOCIETA()),
                 qlonglong(CLoggedUser::Current().GetIDSEDESOCIETA()), m_strPostazione,
                 qlonglong(m_causale.Get_ID())});
            m_strNumero = QString::number(max.isNull() ? 1 : max.toLongLong() + 1);
            CercaProgressivo(false);
        } else {
            CercaProgressivo(true);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Reached after a database error too, so the fields match the members in either case.
    MostraCampi();
}

QMenu* CChildPostazioneDesk::CreaMenuOperatore(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setFont(font());
    menu->addAction(QStringLiteral("Blocca sessione di lavoro"))->setData(ID_BLOCCA_SESSIONE);
    menu->addAction(QStringLiteral("Cambia utente"))->setData(ID_CAMBIA_UTENTE);
    menu->addSeparator();
    // Data 0 matches no command, so ComandoOperatore does nothing with this entry.
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(0u);
    return menu;
}

void CChildPostazioneDesk::ComandoOperatore(UINT id) {
    if (id == ID_CAMBIA_UTENTE) {
        RitornaFocus();
        CWinApp* app = AfxGetApp();
        // The command is queued on the frame, so it runs from the event loop after the menu's
        // click handler has returned, not while this pane's code is still on the stack. If the
        // frame is destroyed first, Qt drops the call.
        if (auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(app ? app->m_pMainWnd : nullptr))
            QMetaObject::invokeMethod(
                frame, [frame] { frame->OnCmdMsg(ID_CAMBIA_UTENTE); }, Qt::QueuedConnection);
    } else if (id == ID_BLOCCA_SESSIONE) {
        CDlgBloccoSessioneLavoro dlg(this);
        dlg.DoModal();
    }
}
