/*
 * Shows and edits the header of a payment schedule (company, date, subject, collaborator, amounts,
 * direction, state, note) and hosts two tab pages, one for its instalments and one for its
 * documents. Loading binds and fills the combos, creates the pages, then copies the domain object
 * into the controls. While the dialog is open many handlers write an edit straight into the domain
 * object; the description and the note reach it only on OK. OK runs Salva, which checks the
 * fields, the open or closed state and the totals, copies everything into the domain object and,
 * when asked to, stores it. A failed store puts the object back and keeps the save from
 * succeeding.
 */
#include "warehouse/payments/schedules/CDlgScadenzario.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/documents/CDlgCalcolaIVA.h"
#include "warehouse/payments/schedules/CChildScadenzarioDocumenti.h"
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgScadenzario, CDorvoFormDialog)

using ScadenzarioUi::Colore;

// Builds the controls, the layout and the connections only; no schedule data is read here. The
// signals are connected at the very end, so the values set while building, such as today's date,
// do not reach the handlers and do not touch the schedule.
CDlgScadenzario::CDlgScadenzario(QWidget* parent, CDatabase* database, CDomainScadenzario& scadenzario)
    : CDorvoFormDialog(IDD, parent, database), m_scadenzario(scadenzario),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanCollaboratore(std::make_unique<CBeanComboCollaboratore>(database)) {
    setWindowTitle(QStringLiteral("scadenzario"));
    // The number of decimals comes from the configuration. It formats the three amount fields and
    // rounds the sums shown by TotaliOk.
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    m_comboSocieta = new CExtComboBox(this);
    // The company combo stays disabled until OnEventPreLoad has loaded its rows.
    m_comboSocieta->setEnabled(false);
    CDialogItem::SetID(m_comboSocieta, IDC_SCADZ_SOCIETA);
    m_data = new QDateEdit(this);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setCalendarPopup(true);
    // Today is the starting value. It stays when the schedule has no valid date, and
    // FromDialogToDomain then writes it on OK.
    m_data->setDate(CClock::Now().toLocalTime().date());
    CDialogItem::SetID(m_data, IDC_SCADZ_DATA);
    m_editImponibile = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editImponibile, IDC_SCADZ_IMPONIBILE);
    m_btnCalcolaIva = new QPushButton(QStringLiteral("%"), this);
    // A push button in a dialog is auto-default in Qt, so Enter in a field could press it. The
    // small buttons beside the fields turn this off.
    m_btnCalcolaIva->setAutoDefault(false);
    CDialogItem::SetID(m_btnCalcolaIva, IDC_SCADZ_CALCOLA_IVA);
    m_editIva = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editIva, IDC_SCADZ_IVA);
    m_editTotale = new CDecimalCurrencyEdit(this);
    m_editTotale->setReadOnly(true);
    CDialogItem::SetID(m_editTotale, IDC_SCADZ_TOTALE);
    m_editDescrizione = FormFields::NewEdit(this, 252, false);
    CDialogItem::SetID(m_editDescrizione, IDC_SCADZ_DESCRIZIONE);
    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editSoggetto, IDC_SCADZ_SOGGETTO);
    m_btnSoggetto = new QPushButton(QStringLiteral(" ... "), this);
    m_btnSoggetto->setToolTip(QStringLiteral("Seleziona soggetto"));
    m_btnSoggetto->setAutoDefault(false);
    CDialogItem::SetID(m_btnSoggetto, IDC_SCADZ_GET_SOGGETTO);
    m_btnNoSoggetto = new QPushButton(QStringLiteral("X"), this);
    m_btnNoSoggetto->setToolTip(QStringLiteral("Deseleziona soggetto"));
    m_btnNoSoggetto->setAutoDefault(false);
    CDialogItem::SetID(m_btnNoSoggetto, IDC_SCADZ_UNGET_SOGGETTO);
    m_comboCollaboratore = new CExtComboBox(this);
    CDialogItem::SetID(m_comboCollaboratore, IDC_SCADZ_COLLABORATORE);
    m_btnCollaboratore = new QPushButton(QStringLiteral(" ... "), this);
    m_btnCollaboratore->setAutoDefault(false);
    CDialogItem::SetID(m_btnCollaboratore, IDC_SCADZ_GET_COLLABORATORE);
    m_radioPassivo = new QRadioButton(QStringLiteral("PASSIVO (dare)"), this);
    m_radioAttivo = new QRadioButton(QStringLiteral("ATTIVO (avere)"), this);
    CDialogItem::SetID(m_radioPassivo, IDC_SCADZ_PASSIVO);
    CDialogItem::SetID(m_radioAttivo, IDC_SCADZ_ATTIVO);
    m_radioAperto = new QRadioButton(QStringLiteral("APERTO"), this);
    m_radioChiuso = new QRadioButton(QStringLiteral("CHIUSO"), this);
    CDialogItem::SetID(m_radioAperto, IDC_SCADZ_APERTO);
    CDialogItem::SetID(m_radioChiuso, IDC_SCADZ_CHIUSO);
    // Each pair of radios gets its own group, so that choosing a direction never clears the state
    // and the other way round. DoDataExchange also needs the group to be able to clear both
    // direction radios.
    auto* direzione = new QButtonGroup(this);
    direzione->addButton(m_radioPassivo);
    direzione->addButton(m_radioAttivo);
    auto* stato = new QButtonGroup(this);
    stato->addButton(m_radioAperto);
    stato->addButton(m_radioChiuso);
    m_editNota = new QPlainTextEdit(this);
    m_editNota->setMaximumHeight(50);
    CDialogItem::SetID(m_editNota, IDC_SCADZ_NOTA);
    m_tabCtrl = new CDorvoTabCtrl(this);
    CDialogItem::SetID(m_tabCtrl, IDC_SCADZ_PAGINE);
    // The pages are only constructed here. Their windows are created in OnEventPreLoad, once the
    // operation is known.
    m_pScadenze = new CChildScadenzarioScadenze(this, database, m_scadenzario);
    m_pDocumenti = new CChildScadenzarioDocumenti(this, database, m_scadenzario);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("Società"), this), r, 0);
    grid->addWidget(m_comboSocieta, r, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Data"), this), r, 4);
    grid->addWidget(m_data, r++, 5);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione"), this), r, 0);
    grid->addWidget(m_editDescrizione, r++, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Soggetto"), this), r, 0);
    grid->addWidget(m_editSoggetto, r, 1, 1, 3);
    grid->addWidget(m_btnSoggetto, r, 4);
    grid->addWidget(m_btnNoSoggetto, r++, 5);
    grid->addWidget(new QLabel(QStringLiteral("Agente"), this), r, 0);
    grid->addWidget(m_comboCollaboratore, r, 1, 1, 3);
    grid->addWidget(m_btnCollaboratore, r++, 4);
    grid->addWidget(new QLabel(QStringLiteral("IMPORTO NETTO"), this), r, 0);
    grid->addWidget(m_editImponibile, r, 1);
    grid->addWidget(m_btnCalcolaIva, r, 2);
    grid->addWidget(new QLabel(QStringLiteral("IVA"), this), r, 3);
    grid->addWidget(m_editIva, r++, 4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("TOTALE"), this), r, 0);
    grid->addWidget(m_editTotale, r++, 1);
    layout->addLayout(grid);
    auto* gruppi = new QHBoxLayout;
    auto* boxDirezione = new QGroupBox(QStringLiteral("Attivo/Passivo"), this);
    auto* l1 = new QHBoxLayout(boxDirezione);
    l1->addWidget(m_radioPassivo);
    l1->addWidget(m_radioAttivo);
    auto* boxStato = new QGroupBox(QStringLiteral("Stato"), this);
    auto* l2 = new QHBoxLayout(boxStato);
    l2->addWidget(m_radioAperto);
    l2->addWidget(m_radioChiuso);
    gruppi->addWidget(boxDirezione);
    gruppi->addWidget(boxStato);
    layout->addLayout(gruppi);
    auto* nota = new QHBoxLayout;
    nota->addWidget(new QLabel(QStringLiteral("Nota"), this));
    nota->addWidget(m_editNota, 1);
    layout->addLayout(nota);
    layout->addWidget(m_tabCtrl, 1);
    ButtonRows::AddOkCancel(this, layout);

    // Qt does not support exceptions that leave a slot, so every handler connected here goes
    // through Guarded.
    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnSoggetto, &QPushButton::clicked, this, guarded([this] { OnScadzGetSoggetto(); }));
    connect(m_btnNoSoggetto, &QPushButton::clicked, this, guarded([this] { OnScadzUngetSoggetto(); }));
    connect(m_editImponibile, &CDecimalCurrencyEdit::changed, this, guarded([this] { OnChangeScadzImponibile(); }));
    connect(m_editIva, &CDecimalCurrencyEdit::changed, this, guarded([this] { OnChangeScadzIva(); }));
    // activated fires only when the user picks a row, so selecting a row from code while loading
    // does not write back to the schedule. The same holds for clicked on the radios, which
    // setChecked does not raise.
    connect(m_comboSocieta, &QComboBox::activated, this, guarded([this] { MemorizzaSocieta(); }));
    connect(m_btnCalcolaIva, &QPushButton::clicked, this, guarded([this] { OnScadzCalcolaIva(); }));
    connect(m_btnCollaboratore, &QPushButton::clicked, this, guarded([this] { OnScadzGetCollaboratore(); }));
    connect(m_comboCollaboratore, &QComboBox::activated, this, guarded([this] { MemorizzaCollaboratore(); }));
    connect(m_radioPassivo, &QRadioButton::clicked, this, guarded([this] { OnBnClickedScadzAttivo(); }));
    connect(m_radioAttivo, &QRadioButton::clicked, this, guarded([this] { OnBnClickedScadzAttivo(); }));
    connect(m_radioAperto, &QRadioButton::clicked, this, guarded([this] { OnBnClickedScadzStatoAperto(); }));
    connect(m_radioChiuso, &QRadioButton::clicked, this, guarded([this] { OnBnClickedScadzStatoChiuso(); }));
    connect(m_data, &QDateEdit::dateChanged, this, guarded([this] { OnDtnDatetimechangeScadzDataMovimento(); }));
}

CDlgScadenzario::~CDlgScadenzario() = default;

// Takes only operations 1 and 2; with any other value the earlier operation and instalment key
// both stay. It must be called before OnEventPreLoad, which hands the pair to the instalments
// page.
void CDlgScadenzario::SetScadenzaOperation(int operazione, long idScadenza) {
    if (operazione != 1 && operazione != 2)
        return;
    m_nOperazioneScadenza = operazione;
    m_lIdScadenza = idScadenza;
}

// Binds the two combos in both directions and moves the radios to and from two numbers. m_nAttivo
// is 0 for passive, 1 for active and -1 for no choice; m_nStato is 1 for closed and 0 for open.
void CDlgScadenzario::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboCollaboratore, *m_beanCollaboratore);
    if (pDX->m_bSaveAndValidate) {
        m_nAttivo = m_radioPassivo->isChecked() ? 0 : m_radioAttivo->isChecked() ? 1 : -1;
        m_nStato = m_radioChiuso->isChecked() ? 1 : 0;
    } else {
        m_radioPassivo->setChecked(m_nAttivo == 0);
        m_radioAttivo->setChecked(m_nAttivo == 1);
        // An exclusive group refuses to uncheck its checked button, so setChecked(false) alone
        // would leave the old choice visible. The group is made non-exclusive for a moment, both
        // radios are cleared, and exclusivity is restored.
        if (m_nAttivo < 0) {
            auto* group = m_radioPassivo->group();
            if (group)
                group->setExclusive(false);
            m_radioPassivo->setChecked(false);
            m_radioAttivo->setChecked(false);
            if (group)
                group->setExclusive(true);
        }
        (m_nStato == 1 ? m_radioChiuso : m_radioAperto)->setChecked(true);
    }
}

// Prepares everything that must exist before data is shown: bound and loaded combos, amount fields
// with their decimals, and both pages. OnEventLoad relies on it, since it fills the pages and
// selects rows in the combos.
bool CDlgScadenzario::OnEventPreLoad() {
    UpdateData(FALSE); // binds the combos
    m_beanSocieta->Carica();
    // The company and the extra "no collaborator" row, with key -1, are set before Carica fills
    // the list.
    m_beanCollaboratore->SetSocieta(m_scadenzario.Get_SOC_ID());
    m_beanCollaboratore->AggiungiElementoNull(true, QStringLiteral("*** Nessun collaboratore ***"), -1);
    m_beanCollaboratore->Carica();
    m_comboSocieta->setEnabled(true);
    m_editImponibile->Init(Decimal(0), m_nPrecisione, false);
    m_editIva->Init(Decimal(0), m_nPrecisione, false);
    m_editTotale->Init(Decimal(0), m_nPrecisione, false);
    // The operation and the requested instalment are passed before Create, so the page already has
    // them when its window comes into being.
    m_pScadenze->SetOperation(GetOperation());
    m_pScadenze->SetScadenzaOperation(m_nOperazioneScadenza, m_lIdScadenza);
    m_pScadenze->Create(CChildScadenzarioScadenze::IDD, this);
    m_tabCtrl->AddPage(QStringLiteral("Scadenze"), m_pScadenze);
    m_pDocumenti->SetOperation(GetOperation());
    m_pDocumenti->Create(CChildScadenzarioDocumenti::IDD, this);
    m_tabCtrl->AddPage(QStringLiteral("Documenti"), m_pDocumenti);
    m_tabCtrl->ActivatePage(0);
    // The colours tell mandatory fields from optional ones, which has no use when the schedule is
    // only viewed.
    if (GetOperation() != eOperationView) {
        ScadenzarioUi::Colora(m_comboSocieta, Colore::SelezioneObbligatoria);
        ScadenzarioUi::Colora(m_data, Colore::SelezioneObbligatoria);
        ScadenzarioUi::Colora(m_editImponibile, Colore::EditObbligatorio);
        ScadenzarioUi::Colora(m_editIva, Colore::EditObbligatorio);
        ScadenzarioUi::Colora(m_editDescrizione, Colore::EditObbligatorio);
        ScadenzarioUi::Colora(m_editSoggetto, Colore::SelezioneFacoltativa);
        ScadenzarioUi::Colora(m_comboCollaboratore, Colore::SelezioneFacoltativa);
        ScadenzarioUi::Colora(m_editNota, Colore::EditFacoltativo);
    }
    return true;
}

bool CDlgScadenzario::OnEventLoad() {
    FromDomainToDialog();
    SelezionaSocieta();
    SelezionaCollaboratore();
    return true;
}

// Copies the schedule into the controls and then lets both pages do the same. For direction and
// state it sets only m_nAttivo and m_nStato; the radios take them at the next UpdateData(FALSE).
void CDlgScadenzario::FromDomainToDialog() {
    // While this flag is set the two amount handlers return at once, so loading does not write
    // amounts back or show a total that mixes a new net amount with an old VAT. This is why
    // MostraTotale is called explicitly below.
    m_bCaricamento = true;
    // The schedule holds -1 for passive and 1 for active, against 0 and 1 in the dialog. Any other
    // value leaves m_nAttivo as it was.
    const long attivo = m_scadenzario.Get_F_ATTIVO();
    if (attivo == -1)
        m_nAttivo = 0;
    else if (attivo == 1)
        m_nAttivo = 1;
    m_nStato = m_scadenzario.Get_CHIUSO() != 0 ? 1 : 0;
    const COleDateTime& data = m_scadenzario.Get_DATA_MOVIMENTO();
    if (data.GetStatus() == COleDateTime::valid)
        m_data->setDate(data.ToQDateTime().date());
    m_editDescrizione->setText(m_scadenzario.Get_DESCRIZIONE());
    m_editSoggetto->setText(m_scadenzario.Get_SOGGETTO());
    m_editNota->setPlainText(m_scadenzario.Get_NOTA());
    m_editImponibile->Set_Number(m_scadenzario.Get_IMPORTO_IMPONIBILE());
    m_editIva->Set_Number(m_scadenzario.Get_IMPORTO_IVA());
    MostraTotale();
    m_pScadenze->FromDomainToDialog();
    m_pDocumenti->FromDomainToDialog();
    m_bCaricamento = false;
}

// The total is always derived from the two fields and is not written to the schedule: 100.00 net
// and 22.00 VAT show 122.00.
void CDlgScadenzario::MostraTotale() {
    m_editTotale->Set_Number(m_editImponibile->Get_Number() + m_editIva->Get_Number());
}

void CDlgScadenzario::SelezionaSocieta() {
    m_beanSocieta->SetID(m_scadenzario.Get_SOC_ID());
    m_beanSocieta->Seleziona();
}

void CDlgScadenzario::SelezionaCollaboratore() {
    m_beanCollaboratore->SetID(m_scadenzario.Get_ID_COLLABORATORE());
    m_beanCollaboratore->Seleziona();
}

void CDlgScadenzario::OnChangeScadzImponibile() {
    if (m_bCaricamento)
        return;
    MostraTotale();
    m_scadenzario.Set_IMPORTO_IMPONIBILE(m_editImponibile->Get_Number());
}

void CDlgScadenzario::OnChangeScadzIva() {
    if (m_bCaricamento)
        return;
    MostraTotale();
    m_scadenzario.Set_IMPORTO_IVA(m_editIva->Get_Number());
}

// Memorizza takes the combo's choice into the bean before its key is read. Any key that is not
// positive becomes -1, the value for no company, so 0 and -1 are stored alike.
void CDlgScadenzario::MemorizzaSocieta() {
    m_beanSocieta->Memorizza();
    const long id = m_beanSocieta->GetID();
    m_scadenzario.Set_SOC_ID(id > 0 ? id : -1);
}

void CDlgScadenzario::MemorizzaCollaboratore() {
    m_beanCollaboratore->Memorizza();
    const long id = m_beanCollaboratore->GetID();
    m_scadenzario.Set_ID_COLLABORATORE(id > 0 ? id : -1);
}

// Opens the VAT calculator on the current net amount and takes back what the user chose there: 1
// brings the VAT, 2 the net amount, 3 both. With 2, for instance, the VAT field keeps its old
// value and only the total is recomputed. Cancelling changes nothing.
void CDlgScadenzario::OnScadzCalcolaIva() {
    CDlgCalcolaIVA dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    dlg.SetImportoNetto(m_editImponibile->Get_Number());
    if (dlg.DoModal() != IDOK)
        return;
    const int riporta = dlg.GetRiporta();
    if (riporta == 2 || riporta == 3) {
        m_editImponibile->Set_Number(dlg.GetImportoNetto());
        m_scadenzario.Set_IMPORTO_IMPONIBILE(dlg.GetImportoNetto());
    }
    if (riporta == 1 || riporta == 3) {
        m_editIva->Set_Number(dlg.GetImportoIva());
        m_scadenzario.Set_IMPORTO_IVA(dlg.GetImportoIva());
    }
    MostraTotale();
}

void CDlgScadenzario::OnScadzGetSoggetto() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    if (dlg.DoModal() != IDOK)
        return;
    ImpostaSoggetto(dlg.GetId());
}

// Sets the subject and lets its data flow on: the key is stored first because DB_Load_SOGGETTO
// works from it, then the name is shown, and the instalments page selects and applies the payment
// formula.
void CDlgScadenzario::ImpostaSoggetto(long idSoggetto) {
    // Reads the radios into the members first; otherwise the UpdateData(FALSE) at the end would
    // put back an outdated open or closed state.
    UpdateData(TRUE);
    m_scadenzario.Set_ID_SOGGETTO(idSoggetto);
    m_scadenzario.DB_Load_SOGGETTO(true, true);
    m_editSoggetto->setText(m_scadenzario.Get_SOGGETTO());
    m_pScadenze->SelezionaFormula();
    m_pScadenze->ApplicaFormulaPagamento();
    // Runs after the formula, so the direction shown is the one the schedule holds by then. The
    // UpdateData(FALSE) that follows is what can clear both radios when there is no direction.
    SincronizzaAttivoPassivo(false, true);
    UpdateData(FALSE);
}

// Clears the key and the name together, so the schedule never keeps a name without its subject.
// The instalments and the payment formula are left alone.
void CDlgScadenzario::OnScadzUngetSoggetto() {
    m_scadenzario.Set_ID_SOGGETTO(-1);
    m_scadenzario.Set_SOGGETTO(QString());
    m_editSoggetto->clear();
}

// The combo's current choice is stored first, so that after a cancel the same collaborator is
// selected again. The combo is reloaded for the schedule's company whether or not the user
// confirmed.
void CDlgScadenzario::OnScadzGetCollaboratore() {
    MemorizzaCollaboratore();
    CDlgListaCollaboratori lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetIdSocieta(m_scadenzario.Get_SOC_ID());
    if (lista.DoModal() == IDOK)
        m_scadenzario.Set_ID_COLLABORATORE(lista.GetId());
    m_beanCollaboratore->SetSocieta(m_scadenzario.Get_SOC_ID());
    m_beanCollaboratore->CaricaESeleziona(1, m_scadenzario.Get_ID_COLLABORATORE());
}

// Serves both direction radios. The schedule gets -1 or 1, the dialog member 0 or 1.
void CDlgScadenzario::OnBnClickedScadzAttivo() {
    m_scadenzario.Set_F_ATTIVO(m_radioPassivo->isChecked() ? -1 : 1);
    m_nAttivo = m_radioPassivo->isChecked() ? 0 : 1;
}

void CDlgScadenzario::OnBnClickedScadzStatoAperto() {
    m_nStato = 0;
    m_scadenzario.Set_CHIUSO(0);
}

void CDlgScadenzario::OnBnClickedScadzStatoChiuso() {
    m_nStato = 1;
    m_scadenzario.Set_CHIUSO(1);
}

// dateChanged also fires when code sets another date, so this runs during loading too and writes
// the same day back with the time at 00:00:00.
void CDlgScadenzario::OnDtnDatetimechangeScadzDataMovimento() {
    const QDate d = m_data->date();
    m_scadenzario.Set_DATA_MOVIMENTO(COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0));
}

void CDlgScadenzario::SincronizzaAttivoPassivo(bool toDomain, bool withRadios) {
    if (toDomain) {
        if (withRadios)
            m_nAttivo = m_radioPassivo->isChecked() ? 0 : m_radioAttivo->isChecked() ? 1 : -1;
        if (m_nAttivo >= 0)
            m_scadenzario.Set_F_ATTIVO(m_nAttivo == 0 ? -1 : 1);
        return;
    }
    const long attivo = m_scadenzario.Get_F_ATTIVO();
    m_nAttivo = attivo == -1 ? 0 : attivo == 1 ? 1 : -1;
    if (withRadios) {
        m_radioPassivo->setChecked(m_nAttivo == 0);
        m_radioAttivo->setChecked(m_nAttivo == 1);
    }
}

// A description made only of spaces counts as empty. The direction must be chosen because
// FromDialogToDomain turns every value except 0 into active, so a -1 let through would be stored
// as active.
bool CDlgScadenzario::CheckFields() {
    if (m_editDescrizione->text().trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\nPrima di salvare è necessario inserire la descrizione della voce di "
                                     "scadenzario."),
                      MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    if (m_nAttivo < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\nPrima di salvare è necessario selezionare il tipo (Attivo/Passivo) "
                                     "della voce di scadenzario."),
                      MB_ICONEXCLAMATION);
        m_radioPassivo->setFocus();
        return false;
    }
    return true;
}

// Keeps the state in step with the instalments: closed needs all of them settled, open needs at
// least one unsettled. With two of three settled, closed is refused and open passes; with all
// three settled it is the reverse. An empty list is refused first, so IsTutteEvase is not asked
// about it.
bool CDlgScadenzario::CheckChiusura() {
    if (m_pScadenze->m_list->GetItemCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLo scadenzario non contiene scadenze.\n\nImpossibile salvare lo "
                                     "scadenzario senza scadenze!"),
                      MB_ICONEXCLAMATION);
        return false;
    }
    const bool tutteEvase = m_pScadenze->IsTutteEvase();
    if (m_nStato == 1 && !tutteEvase) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLo stato dello scadenzario è impostato su chiuso\nma sono presenti "
                                     "delle scadenze inevase.\n\nEvadere tutte le scadenze o riaprire lo scadenzario."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if (m_nStato == 0 && tutteEvase) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLo stato dello scadenzario è impostato su aperto\nma tutte le "
                                     "scadenze sono evase.\n\nRendere inevasa almeno una scadenza o chiudere lo "
                                     "scadenzario."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Compares the schedule's amount with the sum of its instalments and lets the user decide about
// oddities; nothing here blocks by itself. With 100 net, 22 VAT and instalments of 120 the
// question says the sum is smaller than 122.
bool CDlgScadenzario::TotaliOk() {
    const Decimal importo = m_editImponibile->Get_Number() + m_editIva->Get_Number();
    const Decimal scadenze = m_pScadenze->GetTotale();
    const bool totaleZero = importo.IsZero();
    // If both sums are zero the message names the schedule, and after a yes the equal sums pass
    // without a second question. If only one is zero, both questions are asked. No is the default
    // button here.
    if (totaleZero || scadenze.IsZero()) {
        const QString testo = QStringLiteral("ATTENZIONE!\n\n%1%2%3%4")
                                  .arg(QStringLiteral("L'importo "),
                                       totaleZero ? QStringLiteral("dello scadenzario ") : QStringLiteral("delle scadenze "),
                                       QStringLiteral("è uguale a zero.\n\n"), QStringLiteral("Si vuole continuare?"));
        if (AfxMessageBox(testo, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    if (scadenze == importo)
        return true;
    const Decimal s = RoundHalfAway(scadenze, m_nPrecisione);
    const Decimal i = RoundHalfAway(importo, m_nPrecisione);
    const QString testo = QStringLiteral("La somma degli importi delle scadenze (%1)\nè %2 dell'importo dello scadenzario "
                                         "(%3).\n\nSi vuole continuare?")
                              .arg(ScadenzarioUi::TestoMessaggio(s),
                                   s > i ? QStringLiteral("maggiore") : QStringLiteral("minore"),
                                   ScadenzarioUi::TestoMessaggio(i));
    return AfxMessageBox(testo, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Copies the dialog into the schedule and relies on CheckFields having passed. The keys of subject
// and collaborator are not copied, because their handlers store them when they are chosen.
void CDlgScadenzario::FromDialogToDomain() {
    MemorizzaSocieta();
    m_scadenzario.Set_F_ATTIVO(m_nAttivo == 0 ? -1 : 1);
    m_scadenzario.Set_CHIUSO(m_nStato);
    m_scadenzario.Set_IMPORTO_IMPONIBILE(m_editImponibile->Get_Number());
    m_scadenzario.Set_IMPORTO_IVA(m_editIva->Get_Number());
    m_scadenzario.Set_DESCRIZIONE(m_editDescrizione->text().trimmed().left(252));
    m_scadenzario.Set_SOGGETTO(m_editSoggetto->text());
    const QDate d = m_data->date();
    m_scadenzario.Set_DATA_MOVIMENTO(COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0));
    // The plain text editor sets no limit of its own, so a note longer than 2000 characters is cut
    // here.
    m_scadenzario.Set_NOTA(m_editNota->toPlainText().left(2000));
    m_pScadenze->FromDialogToDomain();
    m_pDocumenti->FromDialogToDomain();
}

bool CDlgScadenzario::OnEventNew() {
    return Salva(true);
}

bool CDlgScadenzario::OnEventUpdate() {
    return Salva(false);
}

// Common path of insert and update; nuovo chooses between DB_AddNew and DB_Edit. The checks stop
// at the first failure, so the user is not asked about totals while a field or the state is still
// wrong.
bool CDlgScadenzario::Salva(bool nuovo) {
    if (!CheckFields() || !CheckChiusura() || !TotaliOk())
        return false;
    // Taken after the checks and before the copy. It already holds what the handlers wrote while
    // the dialog was open, so a restore goes back to the moment of OK, not to the schedule as
    // first loaded.
    const CDomainScadenzario prima = m_scadenzario;
    FromDialogToDomain();
    // Without this flag the edited schedule is the whole result and nothing is stored here.
    if (!m_bAggiornaDatabase)
        return true;
    m_scadenzario.SetDatabase(GetDatabase());
    // Starts as false so that a database exception and a store that merely returns false end in
    // the same restore below.
    bool ok = false;
    try {
        // The schedule's save is all or nothing by itself: inside the caller's transaction
        // (not controller) it only takes back its own rows.
        ok = CAllOrNothingWrite::Run(GetDatabase(),
                                     [&] { return nuovo ? m_scadenzario.DB_AddNew() : m_scadenzario.DB_Edit(); });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    if (!ok) {
        // Also undoes whatever the failed store changed in the object, so a second OK starts from
        // the same state as the first.
        m_scadenzario = prima;
        return false;
    }
    return true;
}
