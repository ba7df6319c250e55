/*
 * Edits a payment and the instalments linked to it, working on a CDomainEffetto owned by the
 * caller. OnEventPreLoad prepares columns, combos and selectors, OnEventLoad and OnEventPostLoad
 * copy the domain object into them, and OnEventNew reads them back, checks them and rebuilds the
 * instalments. While the form is open the list rows are the working copy of the instalments:
 * hidden columns and the data words of the cells carry what the user does not see. Total and rest
 * are derived from the rows, the amount and the direction (1 active, -1 passive), so a change to
 * one of these must be followed by a recalculation.
 */
#include "warehouse/payments/bills/CDlgEffetto.h"
#include "dblib/DecimalRounding.h"
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/tables/CDlgListaConto.h"
#include "partners/tables/CDlgListaTipoPagamento.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/CDomainListaScadenze.h"
#include "data/warehouse/CDomainScadenza.h"
#include "warehouse/combos/CChildComboSelectAttivoPassivo.h"
#include "warehouse/payments/bills/EffettoSql.h"
#include "warehouse/payments/schedules/CDlgListaScadenze.h"
#include "warehouse/payments/schedules/CDlgScadenza.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CDlgEffetto, CDorvoFormDialog)

namespace dlg_effetto {

// Command ids sent by the accelerators F2, F4 and F6; OnCommand turns them into clicks on the
// matching buttons.
enum { ID_AGGIUNGI = 32781, ID_MOSTRA = 32782, ID_ELIMINA = 32783 };
// The data word of a cell often holds something other than its column title suggests: COL_DATA
// keeps the instalment id, COL_SCADENZARIO the schedule id, COL_IMPORTO the instalment number,
// COL_SOGGETTO the subject id, COL_DATAREG the number of instalments in the schedule and COL_NOTE
// the payment type id. GestisciElementoListaScadenze writes them and FromDialogToDomain reads
// them, so the two must agree.
enum { COL_DATA, COL_SCADENZARIO, COL_IMPORTO, COL_SOGGETTO, COL_DATAREG, COL_NOTE, COL_DATASCADENZARIO, COL_ATTIVA };

QDateEdit* NuovaData(QWidget* parent, int id) {
    auto* e = new QDateEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    CDialogItem::SetID(e, id);
    return e;
}

// A date edit cannot be empty, so a date that is not valid is shown as today in local time.
// LeggiControlli then stores that day in the payment.
QDate AData(const COleDateTime& d) {
    return d.GetStatus() == COleDateTime::valid ? d.ToQDateTime().date() : CClock::Now().toLocalTime().date();
}

COleDateTime DaData(const QDate& d) {
    return COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0);
}

// Fills a combo from a query: text column 1, data column 0.

} // namespace dlg_effetto

using namespace dlg_effetto;
using ScadenzarioUi::Colore;

// The payment is held by reference and the handlers write to it while the form is open, so it has
// to outlive the dialog.
CDlgEffetto::CDlgEffetto(QWidget* parent, CDatabase* database, CDomainEffetto& effetto)
    : CDorvoFormDialog(IDD, parent, database), m_effetto(effetto) {
    setWindowTitle(QStringLiteral("pagamento"));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    m_nGestisciAcconto = CConfigReader::GetParamAsInt(database, QStringLiteral("default/pagamento/gestisciacconti"));
    // The table is registered under its id the first time such a form is built; later instances
    // find it there and skip this.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F2), ID_AGGIUNGI},
                                                       {QKeySequence(Qt::Key_F4), ID_MOSTRA},
                                                       {QKeySequence(Qt::Key_F6), ID_ELIMINA}});
    m_selAttivo = new CChildComboSelectAttivoPassivo(this, database);
    m_selPiano = new CChildComboSelectPianoDeiConti(this, database);
    m_selPiano->EnableNullItem(true, QStringLiteral("*** Nessuna movimentazione ***"), -1);
    m_selMastroSoggetto = new CChildComboSelectContoDiMastro(this, database);
    m_selMastroSoggetto->EnableNullItem(true, QStringLiteral("*** Nessun conto ***"), -1);
    m_selMastroConto = new CChildComboSelectContoDiMastro(this, database);
    m_selMastroConto->EnableNullItem(true, QStringLiteral("*** Nessun conto ***"), -1);

    m_comboSocieta = new QComboBox(this);
    CDialogItem::SetID(m_comboSocieta, IDC_EFF_SOCIETA);
    m_dataRegistrazione = NuovaData(this, IDC_EFF_DATAREG);
    m_dataPagamento = NuovaData(this, IDC_EFF_DATAPAG);
    m_editImporto = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editImporto, IDC_EFF_IMPORTO);
    m_comboTipo = new QComboBox(this);
    CDialogItem::SetID(m_comboTipo, IDC_EFF_TIPO);
    m_btnTipo = FormFields::NewPickButton(this);
    m_btnTipo->setToolTip(QStringLiteral("Seleziona tipo effetto"));
    CDialogItem::SetID(m_btnTipo, IDC_EFF_TIPO_LISTA);
    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editSoggetto, IDC_EFF_SOGGETTO);
    m_btnSoggetto = FormFields::NewPickButton(this);
    m_btnSoggetto->setToolTip(QStringLiteral("Seleziona soggetto"));
    CDialogItem::SetID(m_btnSoggetto, IDC_EFF_SOGGETTO_SEL);
    m_btnSoggettoX = new QPushButton(QStringLiteral("X"), this);
    m_btnSoggettoX->setToolTip(QStringLiteral("Deseleziona soggetto"));
    CDialogItem::SetID(m_btnSoggettoX, IDC_EFF_SOGGETTO_X);
    m_comboConto = new QComboBox(this);
    CDialogItem::SetID(m_comboConto, IDC_EFF_CONTO);
    m_btnConto = FormFields::NewPickButton(this);
    m_btnConto->setToolTip(QStringLiteral("Seleziona un conto"));
    CDialogItem::SetID(m_btnConto, IDC_EFF_CONTO_LISTA);
    m_editNote = new QPlainTextEdit(this);
    m_editNote->setMaximumHeight(60);
    CDialogItem::SetID(m_editNote, IDC_EFF_NOTE);
    m_chkGiornale = new QCheckBox(QStringLiteral("Registra pagamento nel giornale cassa"), this);
    CDialogItem::SetID(m_chkGiornale, IDC_EFF_GIORNALE);
    m_chkChiudi = new QCheckBox(QStringLiteral("Chiusura/apertura automatica delle scadenze"), this);
    CDialogItem::SetID(m_chkChiudi, IDC_EFF_CHIUDI);
    m_chkAcconto = new QCheckBox(QStringLiteral("Gestisci acconto su scadenza"), this);
    CDialogItem::SetID(m_chkAcconto, IDC_EFF_ACCONTO);
    m_btnAggiungi = ScadenzarioUi::Bottone(this, IDC_EFF_AGGIUNGI, QStringLiteral("Aggiungi [F2]"), 11366,
                                           QStringLiteral("Associa una nuova scadenza al pagamento [F2]"));
    m_btnMostra = ScadenzarioUi::Bottone(this, IDC_EFF_MOSTRA, QStringLiteral("Mostra [F4]"), 11377,
                                         QStringLiteral("Mostra il dettaglio della scadenza selezionata [F4]"));
    m_btnElimina = ScadenzarioUi::Bottone(this, IDC_EFF_ELIMINA, QStringLiteral("Elimina [F6]"), 11360,
                                          QStringLiteral("Dissocia la scadenza selezionata [F6]"));
    m_list = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_list, IDC_EFF_SCADENZE);
    m_editResto = new CDecimalCurrencyEdit(this);
    m_editResto->setReadOnly(true);
    CDialogItem::SetID(m_editResto, IDC_EFF_RESTO);
    m_editTotale = new CDecimalCurrencyEdit(this);
    m_editTotale->setReadOnly(true);
    CDialogItem::SetID(m_editTotale, IDC_EFF_TOTALE);
    // Empty labels that keep the grid cells of the four selectors, which are put in their place in
    // OnEventPreLoad.
    m_placeAttivo = new QLabel(this);
    m_placePiano = new QLabel(this);
    m_placeMastroSoggetto = new QLabel(this);
    m_placeMastroConto = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    int r = 0;
    // Adds one row to the grid and moves r, captured by reference, to the next. It returns the
    // label so that the accounting rows can be collected in m_contabilita.
    auto riga = [&](const QString& label, QWidget* w, QWidget* b1 = nullptr, QWidget* b2 = nullptr) {
        auto* l = new QLabel(label, this);
        campi->addWidget(l, r, 0);
        campi->addWidget(w, r, 1);
        if (b1)
            campi->addWidget(b1, r, 2);
        if (b2)
            campi->addWidget(b2, r, 3);
        ++r;
        return l;
    };
    riga(QStringLiteral("Società"), m_comboSocieta);
    riga(QStringLiteral("Data registrazione"), m_dataRegistrazione);
    riga(QStringLiteral("Data pagamento"), m_dataPagamento);
    riga(QStringLiteral("Attivo/Passivo"), m_placeAttivo);
    riga(QStringLiteral("IMPORTO"), m_editImporto);
    riga(QStringLiteral("Tipo"), m_comboTipo, m_btnTipo);
    m_contabilita << riga(QStringLiteral("Piano dei conti"), m_placePiano);
    riga(QStringLiteral("Soggetto"), m_editSoggetto, m_btnSoggetto, m_btnSoggettoX);
    m_contabilita << riga(QStringLiteral("Conto di mastro soggetto"), m_placeMastroSoggetto);
    riga(QStringLiteral("Conto"), m_comboConto, m_btnConto);
    m_contabilita << riga(QStringLiteral("Conto di mastro conto/banca"), m_placeMastroConto);
    riga(QStringLiteral("Note"), m_editNote);
    layout->addLayout(campi);
    // The accounting labels stay hidden until OnEventPreLoad has created the selectors that belong
    // beside them.
    for (QWidget* w : m_contabilita)
        w->hide();
    auto* opzioni = new QGroupBox(QStringLiteral("Opzioni"), this);
    auto* opzLayout = new QVBoxLayout(opzioni);
    opzLayout->addWidget(m_chkGiornale);
    opzLayout->addWidget(m_chkChiudi);
    opzLayout->addWidget(m_chkAcconto);
    layout->addWidget(opzioni);
    auto* scadenze = new QGroupBox(QStringLiteral("Scadenze"), this);
    auto* scadLayout = new QVBoxLayout(scadenze);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnAggiungi);
    comandi->addWidget(m_btnMostra);
    comandi->addWidget(m_btnElimina);
    comandi->addStretch(1);
    scadLayout->addLayout(comandi);
    scadLayout->addWidget(m_list, 1);
    auto* totali = new QHBoxLayout;
    totali->addStretch(1);
    totali->addWidget(new QLabel(QStringLiteral("Resto"), this));
    totali->addWidget(m_editResto);
    totali->addWidget(new QLabel(QStringLiteral("Tot. scadenze"), this));
    totali->addWidget(m_editTotale);
    scadLayout->addLayout(totali);
    layout->addWidget(scadenze, 1);
    ButtonRows::AddOkCancel(this, layout);

    // Qt does not support exceptions that leave a slot, so the handlers below are wrapped before
    // being connected; a new one should be wrapped in the same way.
    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guarded([this] { OnAggiungi(); }));
    connect(m_btnMostra, &QPushButton::clicked, this, guarded([this] { OnMostra(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guarded([this] { OnElimina(); }));
    connect(m_btnSoggetto, &QPushButton::clicked, this, guarded([this] { OnSelezionaSoggetto(); }));
    connect(m_btnSoggettoX, &QPushButton::clicked, this, guarded([this] { OnDeselezionaSoggetto(); }));
    connect(m_btnTipo, &QPushButton::clicked, this, guarded([this] { OnListaTipoEffetto(); }));
    connect(m_btnConto, &QPushButton::clicked, this, guarded([this] { OnListaConto(); }));
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // SelezionaSocieta can set the company during the load without emptying the account.
    connect(m_comboSocieta, &QComboBox::activated, this, guarded([this] { OnCambiaSocieta(); }));
    // The flag shuts this handler while code sets the amount. Without it, the Init to 0 in
    // OnEventPreLoad could write 0 over the amount of the payment before it has been shown.
    connect(m_editImporto, &CDecimalNumEdit::changed, this, guarded([this] {
                if (m_bCaricamento)
                    return;
                m_effetto.Set_IMPORTO(m_editImporto->Get_Number());
                AggiornaResto();
            }));
    // The clicked signal is not emitted by setChecked, so filling the box in OnEventLoad does not
    // come through here.
    connect(m_chkGiornale, &QCheckBox::clicked, this, guarded([this] {
                m_effetto.Set_F_REG_GIORNALE_CASSA(m_chkGiornale->isChecked() ? 1 : 0);
                ColoraConto();
            }));
    // A change of direction recomputes the rest at once.
    connect(m_selAttivo->GetComboBox(), &QComboBox::activated, this, guarded([this] {
                // Any other value leaves the direction as it was: it is used as a factor in the
                // rest, where 0 would cancel the amount.
                const long attivo = m_selAttivo->GetID();
                if (attivo == 1 || attivo == -1)
                    m_effetto.Set_F_ATTIVO(attivo);
                AggiornaResto();
            }));
}

CDlgEffetto::~CDlgEffetto() {
    // This body runs before the base class is destroyed, so the selectors go while the dialog and
    // its other widgets still exist.
    delete m_selAttivo;
    delete m_selPiano;
    delete m_selMastroSoggetto;
    delete m_selMastroConto;
}

// The shortcuts go through the buttons and so obey their enabled state. With Elimina disabled, F6
// does nothing, yet the command still counts as handled and is not passed to the base class.
BOOL CDlgEffetto::OnCommand(UINT id) {
    QPushButton* b = id == ID_AGGIUNGI ? m_btnAggiungi : id == ID_MOSTRA ? m_btnMostra : id == ID_ELIMINA ? m_btnElimina : nullptr;
    if (b) {
        if (b->isEnabled())
            b->click();
        return TRUE;
    }
    return CDorvoFormDialog::OnCommand(id);
}

bool CDlgEffetto::OnEventPreLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    m_comboSocieta->setEnabled(true);
    // With the list locked, instalments cannot be added, removed or set to close automatically,
    // while Mostra is left as it is so that they can still be looked at.
    if (!m_bAbilitaListaScadenze) {
        m_btnAggiungi->setEnabled(false);
        m_btnElimina->setEnabled(false);
        m_chkChiudi->setEnabled(false);
    }
    CDorvoListWindowSupport::InsertColumn(*m_list, COL_DATA, QStringLiteral("Data scadenza"), 90,
                                          LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_list, COL_SCADENZARIO, QStringLiteral("Scadenzario"), 250,
                                          LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_list, COL_IMPORTO, QStringLiteral("Importo"), 90, LVCFMT_RIGHT,
                                          11);
    CDorvoListWindowSupport::InsertColumn(*m_list, COL_SOGGETTO, QStringLiteral("Soggetto"), 250, LVCFMT_LEFT,
                                          1);
    // The columns of width 0 are storage, not leftovers: the registration date, the notes and the
    // direction are read back from their texts by FromDialogToDomain.
    CDorvoListWindowSupport::InsertColumn(*m_list, COL_DATAREG, QStringLiteral("Data registrazione"), 0,
                                          LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_list, COL_NOTE, QStringLiteral("Note"), 0, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_list, COL_DATASCADENZARIO, QStringLiteral("Data scadenzario"), 0,
                                          LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_list, COL_ATTIVA, QStringLiteral("Attiva"), 0, LVCFMT_CENTER, 2);
    // Init sets the numbers to 0; the flag keeps that from reaching the payment through the
    // changed handler.
    m_bCaricamento = true;
    m_editImporto->Init(Decimal(0), m_nPrecisione, false);
    m_editResto->Init(Decimal(0), m_nPrecisione, true);
    m_editTotale->Init(Decimal(0), m_nPrecisione, true);
    m_bCaricamento = false;
    // The combos must be filled before OnEventLoad and OnEventPostLoad, which select their entries
    // by id. The accounts depend on the company already held by the payment.
    RiempiComboSocieta();
    RiempiComboTipoEffetto();
    RiempiComboConto();
    struct {
        CDorvoAutoChildComboSelect* sel;
        QLabel* place;
    } selettori[] = {{m_selAttivo, m_placeAttivo},
                     {m_selPiano, m_placePiano},
                     {m_selMastroSoggetto, m_placeMastroSoggetto},
                     {m_selMastroConto, m_placeMastroConto}};
    // Each selector is created first and then put where its label stands in the grid.
    for (auto& s : selettori) {
        s.sel->Create(this);
        CDorvoWindowSupport::AddChildDialogWithPlaceHolder(this, s.sel, s.place, true);
    }
    for (QWidget* w : m_contabilita)
        w->show();
    return true;
}

// The order follows the dependencies: the company limits the charts of accounts, and the chart
// chosen limits the two ledger account selectors, so each is set before the next one loads.
bool CDlgEffetto::OnEventLoad() {
    m_selPiano->SetIdSocieta(m_effetto.Get_ID_SOCIETA());
    m_selAttivo->SetID(m_effetto.Get_F_ATTIVO());
    m_selAttivo->Load();
    m_selAttivo->Select();
    m_selPiano->SetID(m_effetto.Get_ID_PIANO_DEI_CONTI());
    m_selPiano->Load();
    m_selPiano->Select();
    // A new payment without a chart of accounts takes the current one. The id goes back into the
    // payment at once because the ledger selectors below load for the chart found there.
    if (GetOperation() == eOperationInsert && m_selPiano->GetID() < 1) {
        m_selPiano->SelectCurrent();
        m_effetto.Set_ID_PIANO_DEI_CONTI(m_selPiano->GetID());
    }
    for (auto [sel, id] : {std::pair{m_selMastroSoggetto, m_effetto.Get_ID_CONTO_MASTRO_SOGGETTO()},
                           std::pair{m_selMastroConto, m_effetto.Get_ID_CONTO_MASTRO_CONTO()}}) {
        sel->SetIdPianoDeiConti(m_effetto.Get_ID_PIANO_DEI_CONTI());
        sel->SetID(id);
        sel->Load();
        sel->Select();
    }
    FromDomainToDialog();
    // Names are fetched when there is an id but no text, so a payment that arrives complete costs
    // no further query.
    if (m_effetto.Get_ID_SOGGETTO() > 0 && m_effetto.Get_SOGGETTO().isEmpty())
        m_effetto.DB_Load_SOGGETTO(false);
    if (m_effetto.Get_ID_CONTO() > 0 && m_effetto.Get_DESCRIZIONE_CONTO().isEmpty())
        m_effetto.DB_Load_CONTO();
    SelezionaSocieta();
    SelezionaConto();
    m_dataRegistrazione->setDate(AData(m_effetto.Get_DATA_REGISTRAZIONE()));
    m_dataPagamento->setDate(AData(m_effetto.Get_DATA_EFFETTO()));
    m_editSoggetto->setText(m_effetto.Get_SOGGETTO());
    m_editNote->setPlainText(m_effetto.Get_NOTE());
    m_chkGiornale->setChecked(m_effetto.Get_F_REG_GIORNALE_CASSA() != 0);
    m_chkChiudi->setChecked(m_effetto.Get_F_CHIUDI_SCADENZE() != 0);
    // This box starts from the configuration parameter read in the constructor, not from anything
    // stored in the payment.
    m_chkAcconto->setChecked(m_nGestisciAcconto != 0);
    // The starting number of rows, against which CheckFields later tells whether instalments were
    // added. It must be taken after FromDomainToDialog has filled the list.
    m_nRigheCaricate = m_list->GetItemCount();
    return true;
}

bool CDlgEffetto::OnEventPostLoad() {
    SelezionaTipoEffetto();
    // The amount comes from the payment itself, so the handler is kept shut; the rest is then
    // recomputed explicitly by AggiornaResto.
    m_bCaricamento = true;
    m_editImporto->Set_Number(m_effetto.Get_IMPORTO());
    m_bCaricamento = false;
    AggiornaResto();
    // When the payment is only being viewed, the list and Mostra are enabled explicitly so that
    // the instalments can still be browsed and opened; the colours for fields to fill in are
    // skipped.
    if (GetOperation() == eOperationView) {
        m_btnMostra->setEnabled(true);
        m_list->setEnabled(true);
        return true;
    }
    ScadenzarioUi::Colora(m_comboSocieta, Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_dataRegistrazione, Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_dataPagamento, Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_comboTipo, Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_editSoggetto, Colore::SelezioneFacoltativa);
    ScadenzarioUi::Colora(m_editNote, Colore::EditFacoltativo);
    ColoraConto();
    return true;
}

// The account is marked as compulsory when the payment goes into the cash journal, the same
// condition under which CheckFields demands it. It is called again at each click on that box.
void CDlgEffetto::ColoraConto() {
    if (GetOperation() == eOperationView)
        return;
    ScadenzarioUi::Colora(m_comboConto, m_effetto.Get_F_REG_GIORNALE_CASSA() != 0 ? Colore::SelezioneObbligatoria
                                                                                   : Colore::SelezioneFacoltativa);
}

// Rebuilds the list from the payment. The rows are appended in domain order and sorted by due date
// at the end, once they are all in.
void CDlgEffetto::FromDomainToDialog() {
    m_list->DeleteAllItems();
    for (int i = 0; i < m_effetto.SCADENZE_GetSize(); ++i)
        GestisciElementoListaScadenze(m_list->GetItemCount(), m_effetto.SCADENZE_GetAt(i), true);
    AggiornaTotaleScadenze();
    m_list->SortColumn(COL_DATA, 1, TRUE);
}

// Writes one instalment into a row, either new or existing. For a new one, row becomes the
// position returned by InsertItem, which the calls below must use because the list may place it
// elsewhere than asked.
void CDlgEffetto::GestisciElementoListaScadenze(int row, const CDomainScadenza& s, bool insert) {
    const int image = s.Get_F_ATTIVA() == 1 ? 1 : 0;
    if (insert)
        row = m_list->InsertItem(row, ScadenzarioUi::TestoData(s.Get_DATA_SCADENZA()), image);
    else
        m_list->SetItemText(row, COL_DATA, ScadenzarioUi::TestoData(s.Get_DATA_SCADENZA()));
    m_list->SetItemImage(row, 0, image);
    m_list->SetItemData(row, COL_DATA, DWORD(s.Get_ID()));
    m_list->SetItemText(row, COL_SCADENZARIO, s.Get_DESCRIZIONE_SCADENZARIO());
    m_list->SetItemData(row, COL_SCADENZARIO, DWORD(s.Get_ID_SCADENZARIO()));
    // The cell shows a signed amount: the size comes from the absolute value and the sign from the
    // direction. A passive instalment of 50 gives -50 whether it is held as 50 or as -50, so a
    // sign already present is not applied twice.
    const Decimal firmato = s.Get_IMPORTO().Absolute() * Decimal(qlonglong(s.Get_F_ATTIVA() == 1 ? 1 : -1));
    m_list->SetItemText(row, COL_IMPORTO, ScadenzarioUi::TestoCella(firmato, m_nPrecisione));
    m_list->SetItemData(row, COL_IMPORTO, DWORD(s.Get_NUMERO()));
    m_list->SetItemText(row, COL_SOGGETTO, s.Get_SOGGETTO());
    m_list->SetItemData(row, COL_SOGGETTO, DWORD(s.Get_ID_SOGGETTO()));
    m_list->SetItemText(row, COL_DATAREG, ScadenzarioUi::TestoData(s.Get_DATA_REGISTRAZIONE()));
    m_list->SetItemData(row, COL_DATAREG, DWORD(s.Get_NUMERO_SCADENZE_SCADENZARIO()));
    m_list->SetItemText(row, COL_NOTE, s.Get_NOTA());
    m_list->SetItemData(row, COL_NOTE, DWORD(s.Get_ID_TIPO_PAGAMENTO()));
    // Direction as text, 1 or -1, compared literally with "1" by OnElimina and FromDialogToDomain.
    m_list->SetItemText(row, COL_ATTIVA, QString::number(s.Get_F_ATTIVA() == 1 ? 1 : -1));
}

// Adds up the signed amounts as written in the cells, so the total agrees with what the user sees:
// an active 100 and a passive 30 give 70. It has to be called after rows are added or removed, and
// it refreshes the rest as well.
void CDlgEffetto::AggiornaTotaleScadenze() {
    Decimal totale(0);
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        totale += Decimal(m_list->GetItemText(row, COL_IMPORTO), 127);
    m_totaleScadenze = totale;
    m_editTotale->Set_Number(m_totaleScadenze);
    AggiornaResto();
}

void CDlgEffetto::AggiornaResto() {
    // The amount is entered without the sign of its direction, so it is multiplied by it before
    // being compared with the signed total. Active: 100 - 1 * 80 = 20 left. Passive: -100 - (-1) *
    // 80 = -20, which is again 20 left but in the passive direction.
    m_resto = m_totaleScadenze - Decimal(qlonglong(m_effetto.Get_F_ATTIVO())) * m_effetto.Get_IMPORTO();
    m_editResto->Set_Number(m_resto);
}

void CDlgEffetto::RiempiComboSocieta() {
    m_comboSocieta->clear();
    effetto_sql::RiempiCombo(this, m_comboSocieta, GetDatabase(), QStringLiteral("SELECT ID, NOME FROM SOCIETA ORDER BY NOME"), {});
}

// With nothing selected the payment gets id -1 and an empty name, the form in which the other
// combos also record a missing choice.
void CDlgEffetto::MemorizzaSocieta() {
    const int i = m_comboSocieta->currentIndex();
    m_effetto.Set_ID_SOCIETA(i < 0 ? -1 : long(m_comboSocieta->itemData(i).toLongLong()));
    m_effetto.Set_NOME_SOCIETA(i < 0 ? QString() : m_comboSocieta->itemText(i));
}

void CDlgEffetto::SelezionaSocieta() {
    // For an id that is not in the combo, findData returns -1, which leaves the combo without a
    // selection instead of on a wrong entry.
    m_comboSocieta->setCurrentIndex(m_comboSocieta->findData(qlonglong(m_effetto.Get_ID_SOCIETA())));
}

void CDlgEffetto::RiempiComboTipoEffetto() {
    m_comboTipo->clear();
    effetto_sql::RiempiCombo(this, m_comboTipo, GetDatabase(),
           QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO ORDER BY DESCRIZIONE"), {});
}

void CDlgEffetto::MemorizzaTipoEffetto() {
    const int i = m_comboTipo->currentIndex();
    m_effetto.Set_ID_TIPO_EFFETTO(i < 0 ? -1 : long(m_comboTipo->itemData(i).toLongLong()));
    m_effetto.Set_TIPO_EFFETTO(i < 0 ? QString() : m_comboTipo->itemText(i));
}

void CDlgEffetto::SelezionaTipoEffetto() {
    m_comboTipo->setCurrentIndex(m_comboTipo->findData(qlonglong(m_effetto.Get_ID_TIPO_EFFETTO())));
}

void CDlgEffetto::RiempiComboConto() {
    m_comboConto->clear();
    // The blank first entry carries -1, so a payment without an account selects it, and the user
    // can choose it to remove an account.
    m_comboConto->addItem(QString(), qlonglong(-1));
    // Offers the accounts without a company together with those of the payment's company. That
    // company is read from m_effetto, so a new choice must be stored there before this is called.
    effetto_sql::RiempiCombo(this, m_comboConto, GetDatabase(),
           QStringLiteral("SELECT ID, DESCRIZIONE FROM CONTO_COMPLETO WHERE ID_SOCIETA IS NULL OR ID_SOCIETA = ? "
                          "ORDER BY ID_SOCIETA, DESCRIZIONE"),
           {qlonglong(m_effetto.Get_ID_SOCIETA())});
}

void CDlgEffetto::MemorizzaConto() {
    const int i = m_comboConto->currentIndex();
    m_effetto.Set_ID_CONTO(i < 0 ? -1 : long(m_comboConto->itemData(i).toLongLong()));
    m_effetto.Set_DESCRIZIONE_CONTO(i < 0 ? QString() : m_comboConto->itemText(i));
}

void CDlgEffetto::SelezionaConto() {
    m_comboConto->setCurrentIndex(m_comboConto->findData(qlonglong(m_effetto.Get_ID_CONTO())));
}

// The company is stored first because the account query reads it from the payment. The selection
// is then dropped, since the account chosen before may belong to the former company.
void CDlgEffetto::OnCambiaSocieta() {
    MemorizzaSocieta();
    RiempiComboConto();
    m_comboConto->setCurrentIndex(-1);
}

// Copies the controls into the payment; the result is true in all cases. The subject is not read
// here because its handlers write it directly, and the instalments follow later in
// FromDialogToDomain.
bool CDlgEffetto::LeggiControlli() {
    MemorizzaSocieta();
    MemorizzaTipoEffetto();
    MemorizzaConto();
    m_effetto.Set_DATA_REGISTRAZIONE(DaData(m_dataRegistrazione->date()));
    m_effetto.Set_DATA_EFFETTO(DaData(m_dataPagamento->date()));
    m_effetto.Set_IMPORTO(m_editImporto->Get_Number());
    const long attivo = m_selAttivo->GetID();
    if (attivo == 1 || attivo == -1)
        m_effetto.Set_F_ATTIVO(attivo);
    // Notes are cut to their first 2000 characters without a message.
    m_effetto.Set_NOTE(m_editNote->toPlainText().left(2000));
    m_effetto.Set_F_REG_GIORNALE_CASSA(m_chkGiornale->isChecked() ? 1 : 0);
    m_effetto.Set_F_CHIUDI_SCADENZE(m_chkChiudi->isChecked() ? 1 : 0);
    m_nGestisciAcconto = m_chkAcconto->isChecked() ? 1 : 0;
    m_effetto.Set_ID_PIANO_DEI_CONTI(m_selPiano->GetID());
    m_effetto.Set_ID_CONTO_MASTRO_SOGGETTO(m_selMastroSoggetto->GetID());
    m_effetto.Set_ID_CONTO_MASTRO_CONTO(m_selMastroConto->GetID());
    return true;
}

void CDlgEffetto::OnSelezionaSoggetto() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    if (dlg.DoModal() != IDOK)
        return;
    m_effetto.Set_ID_SOGGETTO(dlg.GetId());
    m_effetto.DB_Load_SOGGETTO(true);
    // The direction is taken again from the payment after the subject has been loaded, and the
    // rest is recomputed below because its sign depends on it.
    m_selAttivo->SetID(m_effetto.Get_F_ATTIVO());
    m_selAttivo->Select();
    m_editSoggetto->setText(m_effetto.Get_SOGGETTO());
    AggiornaResto();
}

void CDlgEffetto::OnDeselezionaSoggetto() {
    // The direction and the amount stay as they are, so the rest needs no update.
    m_effetto.Set_ID_SOGGETTO(-1);
    m_effetto.Set_SOGGETTO(QString());
    m_editSoggetto->clear();
}

void CDlgEffetto::OnListaTipoEffetto() {
    // The current choice is saved first, because the combo is refilled even when the list is
    // cancelled; SelezionaTipoEffetto then restores it, or selects the type just picked.
    MemorizzaTipoEffetto();
    CDlgListaTipoPagamento dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    if (dlg.DoModal() == IDOK)
        m_effetto.Set_ID_TIPO_EFFETTO(dlg.GetId());
    RiempiComboTipoEffetto();
    SelezionaTipoEffetto();
}

void CDlgEffetto::OnListaConto() {
    CDlgListaConto dlg(this, GetDatabase());
    dlg.SetSocieta(m_effetto.Get_ID_SOCIETA());
    if (dlg.DoModal() != IDOK)
        return;
    m_effetto.Set_ID_CONTO(dlg.GetId());
    // The combo is filled again before selecting, so that an account it did not yet contain can be
    // found by its id.
    RiempiComboConto();
    SelezionaConto();
}

void CDlgEffetto::OnAggiungi() {
    // The controls are read first because the list of instalments is filtered by the company and
    // direction now on screen, not by those loaded.
    if (!m_btnAggiungi->isEnabled() || !LeggiControlli())
        return;
    CDomainListaScadenze scelte(GetDatabase());
    CDlgListaScadenze dlg(this, GetDatabase());
    dlg.SetOperation(eOperationMultiSelect);
    dlg.SetIdSoggetto(m_effetto.Get_ID_SOGGETTO());
    dlg.SetIdSocieta(m_effetto.Get_ID_SOCIETA());
    dlg.SetEvase(CDlgListaScadenze::eNonEvase);
    dlg.SetAttive(m_effetto.Get_F_ATTIVO() == 1 ? CDlgListaScadenze::eAttive : CDlgListaScadenze::ePassive);
    // The window delivers the chosen instalments into scelte, which is declared before it and
    // therefore destroyed after it.
    dlg.m_pRisultato = &scelte;
    if (dlg.DoModal() != IDOK)
        return;
    for (int i = 0; i < scelte.GetSize(); ++i) {
        const CDomainScadenza& s = scelte.GetAt(i);
        bool presente = false;
        // An instalment is linked once: one whose id is already in the list is skipped, and its
        // row is left untouched.
        for (int row = 0; row < m_list->GetItemCount() && !presente; ++row)
            presente = long(m_list->GetItemData(row, COL_DATA)) == s.Get_ID();
        if (presente)
            continue;
        // Position i asks for the chosen rows at the top, in the order picked. The minimum keeps
        // it inside the list when a repeated pick was skipped: 5, 5, 6 on an empty list go to 0
        // and 1, not to 0 and 2.
        GestisciElementoListaScadenze(std::min(i, m_list->GetItemCount()), s, true);
        // An instalment removed earlier and now linked again no longer counts as removed.
        m_scadenzeEliminate.remove(s.Get_ID());
    }
    AggiornaTotaleScadenze();
    m_effetto.Set_NUM_SCADENZE(m_list->GetItemCount());
}

// With a row selected, that instalment alone is unlinked; with none selected, the user is offered
// to empty the whole list. Both questions have No as the default button.
void CDlgEffetto::OnElimina() {
    if (!m_btnElimina->isEnabled() || m_list->GetItemCount() == 0)
        return;
    const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
        const QString testo =
            QStringLiteral("Eliminare la scadenza %1 del %2 di € %3?")
                .arg(m_list->GetItemText(row, COL_ATTIVA) == QLatin1String("1") ? QStringLiteral("attiva")
                                                                                 : QStringLiteral("passiva"),
                     m_list->GetItemText(row, COL_DATA),
                     ScadenzarioUi::TestoMessaggio(Decimal(m_list->GetItemText(row, COL_IMPORTO), 127)));
        if (AfxMessageBox(testo, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
            return;
        // The id is remembered because the number of rows does not tell the whole story: with 3
        // loaded, one removed and another added, the count is 3 again although the list has
        // changed.
        m_scadenzeEliminate.insert(long(m_list->GetItemData(row, COL_DATA)), 0);
        m_list->DeleteItem(row);
        AggiornaTotaleScadenze();
        m_effetto.Set_NUM_SCADENZE(m_list->GetItemCount());
        return;
    }
    if (AfxMessageBox(QStringLiteral("Non è stato selezionato nessun elemento dalla lista.\nEliminare tutti gli "
                                     "elementi dalla lista?"),
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    m_list->DeleteAllItems();
    AggiornaTotaleScadenze();
}

void CDlgEffetto::OnMostra() {
    const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    // The instalment is read again from the database by its id and opened for viewing, so the
    // window shows the stored record and not the contents of the row. If the load fails, nothing
    // opens.
    CDomainScadenza s(GetDatabase());
    s.Set_ID(long(m_list->GetItemData(row, COL_DATA)));
    if (!s.DB_Load())
        return;
    CDlgScadenza dlg(this, GetDatabase(), s);
    dlg.SetOperation(eOperationView);
    dlg.DoModal();
}

// Works on the values already in the payment, on m_totaleScadenze and on m_resto, so
// LeggiControlli and AggiornaResto must have run before it. A missing type or account stops the
// save; the checks after them are questions that the user may answer with yes to go on.
bool CDlgEffetto::CheckFields() {
    // No is the default, so Enter goes back to the form instead of confirming a doubtful payment.
    auto domanda = [this](const QString& testo, UINT icona = MB_ICONQUESTION) {
        return AfxMessageBox(testo, MB_YESNO | MB_DEFBUTTON2 | icona) == IDYES;
    };
    if (m_effetto.Get_ID_TIPO_EFFETTO() < 0 || m_comboTipo->currentIndex() < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nSelezionare il tipo di pagamento"), MB_ICONINFORMATION);
        m_comboTipo->setFocus();
        m_comboTipo->showPopup();
        return false;
    }
    if (m_effetto.Get_F_REG_GIORNALE_CASSA() != 0 && m_effetto.Get_ID_CONTO() < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nSelezionare il conto"), MB_ICONINFORMATION);
        m_comboConto->setFocus();
        m_comboConto->showPopup();
        return false;
    }
    const Decimal zero(0);
    // A payment of zero is allowed, but has to be confirmed.
    if (m_effetto.Get_IMPORTO() == zero &&
        !domanda(QStringLiteral("ATTENZIONE\n\nNon è stato inserito un importo del pagamento.\n\nSicuri di voler "
                                "continuare?"),
                 MB_ICONWARNING)) {
        m_editImporto->setFocus();
        return false;
    }
    if (m_effetto.Get_F_REG_GIORNALE_CASSA() == 0 && m_effetto.Get_IMPORTO() > zero &&
        !domanda(QStringLiteral("ATTENZIONE\n\nLa registrazione nel giornale cassa non è stata selezionata,\nma è "
                                "stato inserito un importo del pagamento.\n\nSicuri di voler continuare?"))) {
        m_chkGiornale->setFocus();
        return false;
    }
    if (m_effetto.Get_F_CHIUDI_SCADENZE() == 0) {
        QString testo;
        // When modifying, more rows than were loaded or a remembered removal shows that the list
        // has changed: 3 loaded and 4 present raises the question, 3 untouched rows do not.
        if (GetOperation() == eOperationModify &&
            (m_list->GetItemCount() > m_nRigheCaricate || !m_scadenzeEliminate.isEmpty()))
            testo = QStringLiteral("ATTENZIONE\n\nLa chiusura/apertura delle scadenze non è stata selezionata,\nma "
                                   "sono state aggiunte/eliminate alcune scadenze.\nSe si prosegue, tali scadenze "
                                   "dovranno essere chiuse/aperte manualmente.\n\n");
        // A payment being modified asks only about instalments added or removed: those loaded
        // were settled (or left) when it was stored.
        else if (GetOperation() != eOperationModify && m_list->GetItemCount() > 0)
            testo = QStringLiteral("ATTENZIONE\n\nLa chiusura delle scadenze non è stata selezionata,\nma sono "
                                   "presenti alcune scadenze da pagare.\nSe si prosegue, tali scadenze dovranno "
                                   "essere chiuse manualmente.\n\n");
        if (!testo.isEmpty() && !domanda(testo + QStringLiteral("Sicuri di voler continuare?"), MB_ICONWARNING)) {
            m_chkChiudi->setFocus();
            return false;
        }
    }
    // Sizes are compared without sign, since the total of passive instalments is negative: a
    // payment of 120 against a total of -100 asks for confirmation.
    if (m_effetto.Get_IMPORTO().Absolute() > m_totaleScadenze.Absolute() &&
        !domanda(QStringLiteral("ATTENZIONE\n\nL'importo del pagamento è maggiore del totale delle scadenze.\n\n"
                                "Sicuri di voler continuare?")))
        return false;
    // Multiplying by the direction makes an uncovered remainder positive both ways. A passive
    // total of -100 paid with 80 leaves a rest of -20, and -1 * -20 = 20 raises the question, just
    // as an active rest of 20 does.
    if (m_nGestisciAcconto == 0 && Decimal(qlonglong(m_effetto.Get_F_ATTIVO())) * m_resto > zero &&
        !domanda(QStringLiteral("ATTENZIONE\n\nLa gestione automatica dell'acconto non è stata selezionata\nma il "
                                "totale delle scadenze è maggiore dell'importo del pagamento.\nSe si prosegue, la "
                                "scadenza di acconto dovrà essere generata manualmente.\n\nSicuri di voler "
                                "continuare?"),
                 MB_ICONWARNING)) {
        m_chkAcconto->setFocus();
        return false;
    }
    return true;
}

// The rest is recomputed between reading and checking because CheckFields relies on it. The
// instalments in the payment are replaced after the checks have passed, so a refusal leaves them
// as they were.
bool CDlgEffetto::OnEventNew() {
    LeggiControlli();
    AggiornaResto();
    if (!CheckFields())
        return false;
    FromDialogToDomain();
    return true;
}

// Rebuilds the instalments of the payment from the rows, the reverse of
// GestisciElementoListaScadenze. The objects are new, so a field that is not kept in a cell text
// or data word is lost here; one added there must be read here too.
void CDlgEffetto::FromDialogToDomain() {
    m_effetto.SCADENZE_RemoveAll();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        CDomainScadenza s(GetDatabase());
        s.Set_F_ATTIVA(m_list->GetItemText(row, COL_ATTIVA) == QLatin1String("1") ? 1 : -1);
        s.Set_ID(long(m_list->GetItemData(row, COL_DATA)));
        s.Set_ID_SCADENZARIO(long(m_list->GetItemData(row, COL_SCADENZARIO)));
        s.Set_NUMERO(long(m_list->GetItemData(row, COL_IMPORTO)));
        s.Set_ID_SOGGETTO(long(m_list->GetItemData(row, COL_SOGGETTO)));
        s.Set_NUMERO_SCADENZE_SCADENZARIO(long(m_list->GetItemData(row, COL_DATAREG)));
        // The data word is unsigned and 32 bits wide. Going through int32_t brings back a stored
        // -1, which would otherwise become 4294967295 where long has 64 bits.
        s.Set_ID_TIPO_PAGAMENTO(long(int32_t(m_list->GetItemData(row, COL_NOTE))));
        s.Set_DATA_SCADENZA(m_list->GetItemText(row, COL_DATA));
        s.Set_DESCRIZIONE_SCADENZARIO(m_list->GetItemText(row, COL_SCADENZARIO));
        s.Set_SOGGETTO(m_list->GetItemText(row, COL_SOGGETTO));
        s.Set_DATA_REGISTRAZIONE(m_list->GetItemText(row, COL_DATAREG));
        s.Set_NOTA(m_list->GetItemText(row, COL_NOTE));
        // The amount goes back with the sign shown in the cell, so a passive 50 is stored as -50;
        // the row writer takes the absolute value and can therefore show it again unchanged.
        s.Set_IMPORTO(RoundHalfAway(Decimal(m_list->GetItemText(row, COL_IMPORTO), 127), m_nPrecisione));
        m_effetto.SCADENZE_Add(s);
    }
    // Sorting and the calculation of the advance come after the loop, since they need the complete
    // list; the box read by LeggiControlli decides whether the advance is handled.
    m_effetto.OrdinaScadenze();
    m_effetto.CalcolaAcconto(m_nGestisciAcconto != 0);
    m_effetto.SCADENZE_Set(CDomainListaScadenze(m_effetto.SCADENZE_Get()));
}
