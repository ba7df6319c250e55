/*
 * Turns the amount, count, dates, interval and weekday window typed in a form into instalments.
 * Genera presets a dialog and runs it; DoDataExchange carries the values between members and
 * controls; OnGenscadGenera packs them into an SRateUguali and lets m_generate do the splitting.
 * The list control and m_generate are emptied and filled together, so row i shows element i.
 * OnEventOK copies m_generate into m_risultato, from which Genera takes its answer.
 */
#include "warehouse/payments/schedules/CDlgGeneraScadenze.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "dblib/CDomainClass.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgListaTipoPagamento.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgGeneraScadenze, CDorvoDialog)

namespace dlg_genera_scadenze {

// Command numbers the two keys send to OnCommand; ID_F6 follows as 32802.
enum { ID_F5 = 32801, ID_F6 };

// The item order is the stored value: DDX_CBIndex saves the index, so 0 is Monday and 6 is Sunday.
// Reordering or inserting items would shift the window handed to the generator.
QComboBox* Giorni(QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->addItems({QStringLiteral("Lunedì"), QStringLiteral("Martedì"), QStringLiteral("Mercoledì"),
                 QStringLiteral("Giovedì"), QStringLiteral("Venerdì"), QStringLiteral("Sabato"),
                 QStringLiteral("Domenica")});
    return c;
}

QDateEdit* Data(QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace dlg_genera_scadenze

using ScadenzarioUi::Colore;

// Reads the configured defaults, then builds controls, layout and connections. Both dates start at
// the current moment, for a caller that sets neither.
CDlgGeneraScadenze::CDlgGeneraScadenze(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_dataDecorrenza(CClock::Now()), m_dataRegistrazione(CClock::Now()),
      m_importo(0), m_generate(database), m_risultato(database) {
    setWindowTitle(QStringLiteral("Generazione scadenze"));
    // Read even though the weekday box starts cleared: OnGenscadGenera passes these two days
    // whether or not it is ticked.
    CDomainListaScadenze::FinestraSettimanaConfigurata(database, m_nGiornoDa, m_nGiornoA);
    m_nPrimaAllaDecorrenza =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/scadenzario/genprimascadenzadatadecorrenza"));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    // The table is registered under its id and outlives this dialog, so a second dialog must find
    // it and skip the registration.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F5), dlg_genera_scadenze::ID_F5},
                                                       {QKeySequence(Qt::Key_F6), dlg_genera_scadenze::ID_F6}});

    m_editImporto = new CDecimalCurrencyEdit(this);
    m_editNumero = new QLineEdit(this);
    // Nine digits at most keep the count within a 32-bit int (999999999). An empty field also
    // satisfies the pattern, and the count travels on as text.
    m_editNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this));
    m_editDecorrenza = dlg_genera_scadenze::Data(this);
    m_editRegistrazione = dlg_genera_scadenze::Data(this);
    m_chkPrimaAllaDecorrenza = new QCheckBox(QStringLiteral("Prima scadenza alla data di decorrenza"), this);
    m_comboIntervallo = new QComboBox(this);
    m_chkSettimana = new QCheckBox(QStringLiteral("Genera scadenze nei giorni da"), this);
    m_comboGiornoDa = dlg_genera_scadenze::Giorni(this);
    m_comboGiornoA = dlg_genera_scadenze::Giorni(this);
    m_comboTipoPagamento = new QComboBox(this);
    m_btnTipoPagamento = FormFields::NewPickButton(this);
    m_btnGenera = ScadenzarioUi::Bottone(this, 0, QStringLiteral("Genera scadenze [F5]"), 11353,
                                         QStringLiteral("Genera scadenze"));
    m_btnElimina = ScadenzarioUi::Bottone(this, 0, QStringLiteral("Elimina scadenze [F6]"), 11360,
                                          QStringLiteral("Elimina scadenze"));
    m_list = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_list, IDC_GENSCAD_LISTA);

    auto* layout = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    // r advances with the last widget placed on a row; a new row needs its own r++ or it lands on
    // top of the next one.
    int r = 0;
    campi->addWidget(new QLabel(QStringLiteral("Importo"), this), r, 0);
    campi->addWidget(m_editImporto, r, 1);
    campi->addWidget(new QLabel(QStringLiteral("N. scadenze"), this), r, 2);
    campi->addWidget(m_editNumero, r++, 3);
    campi->addWidget(new QLabel(QStringLiteral("Data di decorrenza"), this), r, 0);
    campi->addWidget(m_editDecorrenza, r, 1);
    campi->addWidget(new QLabel(QStringLiteral("Data registrazione"), this), r, 2);
    campi->addWidget(m_editRegistrazione, r++, 3);
    campi->addWidget(m_chkPrimaAllaDecorrenza, r++, 0, 1, 4);
    campi->addWidget(new QLabel(QStringLiteral("Genera una scadenza ogni"), this), r, 0);
    campi->addWidget(m_comboIntervallo, r++, 1);
    auto* settimana = new QHBoxLayout;
    settimana->addWidget(m_chkSettimana);
    settimana->addWidget(m_comboGiornoDa);
    settimana->addWidget(new QLabel(QStringLiteral("a"), this));
    settimana->addWidget(m_comboGiornoA);
    settimana->addStretch(1);
    campi->addLayout(settimana, r++, 0, 1, 4);
    campi->addWidget(new QLabel(QStringLiteral("Tipo di pagamento"), this), r, 0);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_comboTipoPagamento, 1);
    tipo->addWidget(m_btnTipoPagamento);
    campi->addLayout(tipo, r++, 1, 1, 3);
    layout->addLayout(campi);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnGenera);
    comandi->addWidget(m_btnElimina);
    comandi->addStretch(1);
    layout->addLayout(comandi);
    layout->addWidget(m_list, 1);
    ButtonRows::AddOkCancel(this, layout);

    // An exception must not leave a Qt slot, so each handler is connected through Guarded; connect
    // new ones the same way.
    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnGenera, &QPushButton::clicked, this, guarded([this] { OnGenscadGenera(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guarded([this] { OnGenscadElimina(); }));
    // clicked, unlike toggled, is not emitted by setChecked, so loading the box from m_nSettimana
    // does not run the handler.
    connect(m_chkSettimana, &QCheckBox::clicked, this, guarded([this] { OnGenscadUsasett(); }));
    connect(m_btnTipoPagamento, &QPushButton::clicked, this, guarded([this] { OnBnClickedGenscadTipoPagamentoSel(); }));
    // activated fires on the user's choice and not on setCurrentIndex, so the two day handlers can
    // move each other's combo without calling back and forth.
    connect(m_comboGiornoDa, &QComboBox::activated, this, guarded([this] { OnSelchangeGiornoDa(); }));
    connect(m_comboGiornoA, &QComboBox::activated, this, guarded([this] { OnSelchangeGiornoA(); }));
}

CDlgGeneraScadenze::~CDlgGeneraScadenze() = default;

// Runs the dialog with both dates set to the schedule's movement date. The instalments are copied
// out because the dialog and its lists die on return. After Cancel the result is empty; confermato
// may be null.
QList<CDomainScadenza> CDlgGeneraScadenze::Genera(QWidget* parent, CDatabase* database,
                                                  const CDomainScadenzario& scadenzario, const Decimal& residuo,
                                                  bool* confermato) {
    CDlgGeneraScadenze dlg(parent, database);
    dlg.SetImportoTotale(residuo);
    dlg.SetDataRegistrazione(scadenzario.Get_DATA_MOVIMENTO());
    dlg.SetDataDecorrenza(scadenzario.Get_DATA_MOVIMENTO());
    QList<CDomainScadenza> nuove;
    const bool ok = dlg.DoModal() == IDOK;
    if (confermato)
        *confermato = ok;
    if (ok)
        for (int i = 0; i < dlg.GetScadenze().GetSize(); ++i)
            nuove << dlg.GetScadenze().GetAt(i);
    return nuove;
}

// The keys go through the buttons rather than straight to the handlers, so a key and a click share
// one path. Other commands must reach the base class.
BOOL CDlgGeneraScadenze::OnCommand(UINT id) {
    if (id == dlg_genera_scadenze::ID_F5 || id == dlg_genera_scadenze::ID_F6) {
        ScadenzarioUi::Premi(id == dlg_genera_scadenze::ID_F5 ? m_btnGenera : m_btnElimina);
        return TRUE;
    }
    return CDorvoDialog::OnCommand(id);
}

// Prepares accelerators, columns and combos. The accelerator table has to be registered already,
// which the constructor sees to.
bool CDlgGeneraScadenze::OnEventLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    InserisciColonneLista();
    RiempiComboTipoPagamento();
    m_comboIntervallo->clear();
    // Gives 24 entries, 15 to 360 days. The number of days is kept as item data, so the label can
    // change without touching the calculation.
    for (int giorni = 15; giorni <= 360; giorni += 15)
        m_comboIntervallo->addItem(QStringLiteral("%1 giorni").arg(giorni), giorni);
    // Index 1 is the second entry, 30 days.
    m_comboIntervallo->setCurrentIndex(1);
    m_comboGiornoDa->setEnabled(m_nSettimana != 0);
    m_comboGiornoA->setEnabled(m_nSettimana != 0);
    m_editImporto->Init(m_importo, m_nPrecisione, true);
    ScadenzarioUi::Colora(m_editDecorrenza, Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_editNumero, Colore::EditObbligatorio);
    ScadenzarioUi::Colora(m_comboIntervallo, Colore::EditObbligatorio);
    ScadenzarioUi::Colora(m_comboGiornoDa, Colore::SelezioneFacoltativa);
    ScadenzarioUi::Colora(m_comboGiornoA, Colore::SelezioneFacoltativa);
    ScadenzarioUi::Colora(m_comboTipoPagamento, Colore::SelezioneFacoltativa);
    return true;
}

// Works both ways: m_bSaveAndValidate true reads the controls into the members, false writes them
// out. The interval combo is not exchanged here; OnGenscadGenera reads it directly.
void CDlgGeneraScadenze::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        m_importo = m_editImporto->Get_Number();
    else
        m_editImporto->Set_Number(m_importo);
    DDX_Text(pDX, m_editNumero, m_strNumero);
    DDX_DateTimeCtrl(pDX, m_editDecorrenza, m_dataDecorrenza);
    DDX_DateTimeCtrl(pDX, m_editRegistrazione, m_dataRegistrazione);
    DDX_Check(pDX, m_chkPrimaAllaDecorrenza, m_nPrimaAllaDecorrenza);
    DDX_Check(pDX, m_chkSettimana, m_nSettimana);
    DDX_CBIndex(pDX, m_comboGiornoDa, m_nGiornoDa);
    DDX_CBIndex(pDX, m_comboGiornoA, m_nGiornoA);
    // The payment type goes by its id and not by its index, because a type's position depends on
    // the rows in the table.
    if (pDX->m_bSaveAndValidate)
        MemorizzaTipoPagamento();
    else
        SelezionaTipoPagamento();
}

// The column numbers are the ones GestisciElementoLista writes to.
void CDlgGeneraScadenze::InserisciColonneLista() {
    CDorvoListWindowSupport::InsertColumn(*m_list, 0, QStringLiteral("Data scadenza"), 100, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_list, 1, QStringLiteral("Importo"), 90, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(*m_list, 2, QStringLiteral("Tipo pagamento"), 200, LVCFMT_LEFT, 1);
}

// Clearing the combo loses the choice, so a caller that wants it kept must save it before and
// select it again after. A failed read shows the message and leaves the entries added so far.
void CDlgGeneraScadenze::RiempiComboTipoPagamento() {
    m_comboTipoPagamento->clear();
    // The blank entry at index 0 stands for no payment type and carries -1.
    m_comboTipoPagamento->addItem(QString(), qlonglong(-1));
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO ORDER BY ID"));
        q.Open();
        while (q.Next())
            m_comboTipoPagamento->addItem(q.Value(1).toString(), q.Value(0).toLongLong());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

// An id that is not in the combo, such as the initial 0 when no type has that key, falls back to
// the blank entry.
void CDlgGeneraScadenze::SelezionaTipoPagamento() {
    const int index = m_comboTipoPagamento->findData(qlonglong(m_lIdTipoPagamento));
    m_comboTipoPagamento->setCurrentIndex(index < 0 ? 0 : index);
}

void CDlgGeneraScadenze::MemorizzaTipoPagamento() {
    // Reset first, so that a combo without a current item gives the same result as the blank
    // entry: -1 and no text.
    m_lIdTipoPagamento = -1;
    m_strTipoPagamento.clear();
    const int index = m_comboTipoPagamento->currentIndex();
    if (index < 0)
        return;
    m_lIdTipoPagamento = long(m_comboTipoPagamento->itemData(index).toLongLong());
    m_strTipoPagamento = m_comboTipoPagamento->itemText(index);
}

// Writes one instalment into a row, inserted first when asked. InsertItem returns the row really
// used, and the other cells must go to that one.
void CDlgGeneraScadenze::GestisciElementoLista(int row, const CDomainScadenza& s, bool insert) {
    if (insert)
        row = m_list->InsertItem(row, ScadenzarioUi::TestoData(s.Get_DATA_SCADENZA()));
    else
        m_list->SetItemText(row, 0, ScadenzarioUi::TestoData(s.Get_DATA_SCADENZA()));
    m_list->SetItemText(row, 1, ScadenzarioUi::TestoCella(s.Get_IMPORTO(), m_nPrecisione));
    m_list->SetItemText(row, 2, s.Get_DESCRIZIONE_TIPO_PAGAMENTO());
    m_list->SetItemData(row, 2, DWORD(s.Get_ID_TIPO_PAGAMENTO()));
}

// Rebuilds the instalments from what the controls hold now.
void CDlgGeneraScadenze::OnGenscadGenera() {
    if (!UpdateData(TRUE))
        return;
    // Comes after the validation: when UpdateData refuses the input, the previous instalments stay
    // listed.
    OnGenscadElimina();
    SRateUguali rate;
    rate.importo = m_importo;
    rate.numero = m_strNumero;
    rate.decorrenza = m_dataDecorrenza;
    rate.registrazione = m_dataRegistrazione;
    // The item data is the number of days, so "30 giorni" gives 30.
    rate.intervallo = m_comboIntervallo->currentData().toInt();
    rate.primaAllaDecorrenza = m_nPrimaAllaDecorrenza != 0;
    // The window goes in without looking at m_nSettimana. With the box cleared these members hold
    // the configured window, which OnGenscadUsasett puts back.
    rate.giornoDa = m_nGiornoDa;
    rate.giornoA = m_nGiornoA;
    rate.idTipoPagamento = m_lIdTipoPagamento;
    rate.tipoPagamento = m_strTipoPagamento;
    rate.precisione = m_nPrecisione;
    m_generate.GeneraRateUguali(rate);
    for (int i = 0; i < m_generate.GetSize(); ++i)
        GestisciElementoLista(i, m_generate.GetAt(i), true);
}

// Empties the control and m_generate together, since OnEventOK tests the row count of one and
// copies the other. m_risultato is left alone.
void CDlgGeneraScadenze::OnGenscadElimina() {
    m_list->DeleteAllItems();
    m_generate.RemoveAll();
}

// Turns the user's own weekday window on or off.
void CDlgGeneraScadenze::OnGenscadUsasett() {
    const bool attivo = m_chkSettimana->isChecked();
    m_nSettimana = attivo ? 1 : 0;
    if (!attivo) {
        // The configured window applies again.
        CDomainListaScadenze::FinestraSettimanaConfigurata(GetDatabase(), m_nGiornoDa, m_nGiornoA);
        // The combos must follow the members: the next UpdateData(TRUE) reads their indexes even
        // while they are disabled, and would bring back the user's old window.
        m_comboGiornoDa->setCurrentIndex(m_nGiornoDa);
        m_comboGiornoA->setCurrentIndex(m_nGiornoA);
    }
    m_comboGiornoDa->setEnabled(attivo);
    m_comboGiornoA->setEnabled(attivo);
}

// Keeps the first day at or before the last by moving the other end. With Monday to Wednesday (0
// to 2), choosing Friday (4) as the start makes the end Friday too. A window chosen here therefore
// cannot run over Sunday into the next week.
void CDlgGeneraScadenze::OnSelchangeGiornoDa() {
    if (m_comboGiornoDa->currentIndex() > m_comboGiornoA->currentIndex())
        m_comboGiornoA->setCurrentIndex(m_comboGiornoDa->currentIndex());
}

// The mirror case: with Wednesday to Friday (2 to 4), choosing Monday (0) as the end moves the
// start to Monday.
void CDlgGeneraScadenze::OnSelchangeGiornoA() {
    if (m_comboGiornoA->currentIndex() < m_comboGiornoDa->currentIndex())
        m_comboGiornoDa->setCurrentIndex(m_comboGiornoA->currentIndex());
}

// Saves the current choice before the refill clears it, so Cancel in the type list returns to it.
// The refill happens after either answer. The description may lag behind the id until the next
// UpdateData(TRUE), which OnGenscadGenera makes before using it.
void CDlgGeneraScadenze::OnBnClickedGenscadTipoPagamentoSel() {
    MemorizzaTipoPagamento();
    CDlgListaTipoPagamento lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK)
        m_lIdTipoPagamento = lista.GetId();
    RiempiComboTipoPagamento();
    SelezionaTipoPagamento();
}

// Refuses an empty list, so a confirmed dialog has at least one instalment to give.
bool CDlgGeneraScadenze::OnEventOK() {
    if (m_list->GetItemCount() == 0) {
        // The message takes its button names from the buttons themselves; "Annulla" stands in when
        // there is no Cancel button.
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nNon è stata generata alcuna scadenza.\nPremere il pulsante <%1> "
                                     "per generarle\no premere sul pusante <%2> per uscire senza generare le scadenze")
                          .arg(m_btnGenera->text(), m_btnCancel ? m_btnCancel->text() : QStringLiteral("Annulla")),
                      MB_ICONINFORMATION);
        return false;
    }
    // Emptied first, so a second pass through here does not add the instalments twice.
    m_risultato.RemoveAll();
    for (int i = 0; i < m_generate.GetSize(); ++i) {
        // The registration date is set on a copy; the elements of m_generate keep theirs.
        CDomainScadenza s = m_generate.GetAt(i);
        s.Set_DATA_REGISTRAZIONE(m_dataRegistrazione);
        m_risultato.Add(s);
    }
    return true;
}
