/*
 * Shows one instalment in a form, checks what the user enters and writes it back, to the database
 * too if m_bAggiornaDatabase is set. FromDomainToDialog fills the form and FromDialogToDomain
 * empties it again; Salva sits between the OK command and the write, and puts the instalment back
 * as it was if a check or the write fails. The due date, the payment date and their two tick boxes
 * drive one another, with m_bSincronizza stopping the handlers from answering changes made by the
 * code. The associated payments live in a list whose item data holds their IDs, and choosing or
 * showing one goes through functions registered with RegistraEffetti.
 */
#include "warehouse/payments/schedules/CDlgScadenza.h"
#include "dblib/DecimalRounding.h"
#include "platform/CSqlStatement.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/tables/CDlgListaTipoPagamento.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainScadenza.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgScadenza, CDorvoFormDialog)

namespace dlg_scadenza {

// The two functions that choose and show payments, shared by all the dialogs of the program.
// Either may be empty, and the commands test for that before calling.
struct SEffetti {
    CDlgScadenza::SelettoreEffetti selettore;
    CDlgScadenza::VisualizzaEffetto visualizza;
};

SEffetti& effetti() {
    // Built at the first call, so a registration made during static initialisation finds it ready
    // whatever the order of the source files.
    static SEffetti s;
    return s;
}

// The accelerator table sends these IDs and OnCommand turns them into buttons; both sides must use
// the same ones.
enum { ID_AGGIUNGI = 32771, ID_MOSTRA = 32772, ID_ELIMINA = 32773 };

// Keeps the day and sets the time to midnight.
COleDateTime DaData(const QDate& d) {
    return COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0);
}

// A date field cannot be empty, so a null or invalid date turns into today's local date. Where a
// missing date matters, as for the payment, the caller must test the status first.
QDate AData(const COleDateTime& d) {
    return d.GetStatus() == COleDateTime::valid ? d.ToQDateTime().date() : CClock::Now().toLocalTime().date();
}

QDateEdit* NuovaData(QWidget* parent, int id) {
    auto* e = new QDateEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    CDialogItem::SetID(e, id);
    return e;
}

} // namespace dlg_scadenza

using ScadenzarioUi::Colore;

// Replaces both functions at once; whatever was registered before is dropped.
void CDlgScadenza::RegistraEffetti(SelettoreEffetti selettore, VisualizzaEffetto visualizza) {
    dlg_scadenza::effetti() = {std::move(selettore), std::move(visualizza)};
}

CDlgScadenza::CDlgScadenza(QWidget* parent, CDatabase* database, CDomainScadenza& scadenza)
    : CDorvoFormDialog(IDD, parent, database), m_scadenza(scadenza),
      m_lIdSocieta(CLoggedUser::Current().GetIDSOCIETA()) {
    setWindowTitle(QStringLiteral("scadenza"));
    // The table is registered under a fixed ID and outlives the dialog, so later dialogs find it
    // there and skip this.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F2), dlg_scadenza::ID_AGGIUNGI},
                                                       {QKeySequence(Qt::Key_F4), dlg_scadenza::ID_MOSTRA},
                                                       {QKeySequence(Qt::Key_F6), dlg_scadenza::ID_ELIMINA}});
    m_editDescrizione = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editDescrizione, IDC_SCAD_DESCRIZIONE);
    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editSoggetto, IDC_SCAD_SOGGETTO);
    m_comboAttivo = new QComboBox(this);
    // Passive first and active second: FromDomainToDialog selects by these positions. The box
    // stays disabled because the direction is shown and not edited here.
    m_comboAttivo->addItems({QStringLiteral("Scadenzario PASSIVO"), QStringLiteral("Scadenzario ATTIVO")});
    m_comboAttivo->setEnabled(false);
    CDialogItem::SetID(m_comboAttivo, IDC_SCAD_ATTIVO);
    m_dataRegistrazione = dlg_scadenza::NuovaData(this, IDC_SCAD_DATAREG);
    m_dataScadenza = dlg_scadenza::NuovaData(this, IDC_SCAD_DATASCAD);
    m_editImporto = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editImporto, IDC_SCAD_IMPORTO);
    m_chkPagaScadenza = new QCheckBox(QStringLiteral("Pagamento alla scadenza"), this);
    CDialogItem::SetID(m_chkPagaScadenza, IDC_SCAD_PAGASCAD);
    m_chkDataPagamento = new QCheckBox(QStringLiteral("Data pagamento"), this);
    m_dataPagamento = dlg_scadenza::NuovaData(this, IDC_SCAD_DATAPAG);
    m_comboTipoPagamento = new QComboBox(this);
    CDialogItem::SetID(m_comboTipoPagamento, IDC_SCAD_TIPOPAG);
    m_btnTipoPagamento = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnTipoPagamento, IDC_SCAD_TIPOPAG_LISTA);
    m_radioNonEvasa = new QRadioButton(QStringLiteral("NON EVASA"), this);
    m_radioEvasa = new QRadioButton(QStringLiteral("EVASA"), this);
    CDialogItem::SetID(m_radioNonEvasa, IDC_SCAD_NONEVASA);
    CDialogItem::SetID(m_radioEvasa, IDC_SCAD_EVASA);
    // The group makes the two states exclusive, so the code can tick one and rely on the other
    // being cleared.
    auto* stati = new QButtonGroup(this);
    stati->addButton(m_radioNonEvasa);
    stati->addButton(m_radioEvasa);
    m_editNota = new QPlainTextEdit(this);
    m_editNota->setMaximumHeight(60);
    CDialogItem::SetID(m_editNota, IDC_SCAD_NOTA);
    m_btnAssocia = ScadenzarioUi::Bottone(this, IDC_SCAD_ASSOCIA, QStringLiteral("Aggiungi [F2]"), 11366,
                                          QStringLiteral("Aggiungi uno o più pagamenti [F2]"));
    m_btnVisualizza =
        ScadenzarioUi::Bottone(this, IDC_SCAD_VISUALIZZA, QStringLiteral("Mostra [F4]"), 11377,
                               QStringLiteral("Visualizza il dettaglio del pagamento selezionato [F4]"));
    m_btnDissocia = ScadenzarioUi::Bottone(this, IDC_SCAD_DISSOCIA, QStringLiteral("Elimina [F6]"), 11360,
                                           QStringLiteral("Dissocia il pagamento selezionato dalla scadenza [F6]"));
    m_editTotale = new CDecimalCurrencyEdit(this);
    m_editTotale->setReadOnly(true);
    CDialogItem::SetID(m_editTotale, IDC_SCAD_TOTALE);
    m_listEffetti = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_listEffetti, IDC_SCAD_EFFETTI);

    auto* layout = new QVBoxLayout(this);
    auto* gruppo = new QGroupBox(QStringLiteral("Scadenzario"), this);
    auto* testa = new QFormLayout(gruppo);
    testa->addRow(QString(), m_editDescrizione);
    testa->addRow(QStringLiteral("Soggetto"), m_editSoggetto);
    testa->addRow(QStringLiteral("Attivo/Passivo"), m_comboAttivo);
    layout->addWidget(gruppo);
    auto* campi = new QGridLayout;
    int r = 0;
    campi->addWidget(new QLabel(QStringLiteral("Data registraz."), this), r, 0);
    campi->addWidget(m_dataRegistrazione, r++, 1);
    campi->addWidget(new QLabel(QStringLiteral("Data scadenza"), this), r, 0);
    campi->addWidget(m_dataScadenza, r, 1);
    campi->addWidget(m_chkPagaScadenza, r++, 2);
    campi->addWidget(new QLabel(QStringLiteral("IMPORTO"), this), r, 0);
    campi->addWidget(m_editImporto, r++, 1);
    campi->addWidget(m_chkDataPagamento, r, 0);
    campi->addWidget(m_dataPagamento, r++, 1);
    campi->addWidget(new QLabel(QStringLiteral("Tipo pagamento"), this), r, 0);
    campi->addWidget(m_comboTipoPagamento, r, 1);
    campi->addWidget(m_btnTipoPagamento, r++, 2);
    auto* stato = new QGroupBox(QStringLiteral("Stato"), this);
    auto* statoLayout = new QHBoxLayout(stato);
    statoLayout->addWidget(m_radioNonEvasa);
    statoLayout->addWidget(m_radioEvasa);
    campi->addWidget(stato, r++, 0, 1, 3);
    campi->addWidget(new QLabel(QStringLiteral("Nota"), this), r, 0);
    campi->addWidget(m_editNota, r++, 1, 1, 2);
    layout->addLayout(campi);
    auto* pagamenti = new QGroupBox(QStringLiteral("Pagamenti"), this);
    auto* pagLayout = new QVBoxLayout(pagamenti);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnAssocia);
    comandi->addWidget(m_btnVisualizza);
    comandi->addWidget(m_btnDissocia);
    comandi->addStretch(1);
    comandi->addWidget(new QLabel(QStringLiteral("Totale"), this));
    comandi->addWidget(m_editTotale);
    pagLayout->addLayout(comandi);
    pagLayout->addWidget(m_listEffetti, 1);
    layout->addWidget(pagamenti, 1);
    ButtonRows::AddOkCancel(this, layout);

    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_dataScadenza, &QDateEdit::dateChanged, this, guarded([this] { OnDatetimechangeScadDatascad(); }));
    // clicked comes from the user alone, whereas dateChanged and toggled also fire when the code
    // sets a value. That is why the handlers of the latter two test m_bSincronizza and this one
    // does not.
    connect(m_chkPagaScadenza, &QCheckBox::clicked, this, guarded([this] { OnScadPagascad(); }));
    connect(m_dataPagamento, &QDateEdit::dateChanged, this, guarded([this] { OnDatetimechangeScadDatapag(); }));
    connect(m_chkDataPagamento, &QCheckBox::toggled, this, guarded([this] { OnDatetimechangeScadDatapag(); }));
    connect(m_btnAssocia, &QPushButton::clicked, this, guarded([this] { OnScadAssociaEffetti(); }));
    connect(m_btnDissocia, &QPushButton::clicked, this, guarded([this] { OnScadDissociaEffetti(); }));
    connect(m_btnVisualizza, &QPushButton::clicked, this, guarded([this] { OnScadVisualizzaEffetto(); }));
    connect(m_btnTipoPagamento, &QPushButton::clicked, this, guarded([this] { OnScadTipoPagLista(); }));
    connect(m_radioNonEvasa, &QRadioButton::clicked, this, guarded([this] { OnBnClickedScadEvasa(); }));
    connect(m_radioEvasa, &QRadioButton::clicked, this, guarded([this] { OnBnClickedScadEvasaSi(); }));
    connect(m_comboTipoPagamento, &QComboBox::activated, this, guarded([this] { OnCbnSelchangeScadTipoPag(); }));
}

CDlgScadenza::~CDlgScadenza() = default;

// The shortcut keys press the same buttons as the mouse, so both ways share one handler. A key
// whose button is disabled is still reported as handled and does nothing.
BOOL CDlgScadenza::OnCommand(UINT id) {
    QPushButton* b = id == dlg_scadenza::ID_AGGIUNGI ? m_btnAssocia
                     : id == dlg_scadenza::ID_MOSTRA ? m_btnVisualizza
                     : id == dlg_scadenza::ID_ELIMINA ? m_btnDissocia
                                        : nullptr;
    if (b) {
        if (b->isEnabled())
            b->click();
        return TRUE;
    }
    return CDorvoFormDialog::OnCommand(id);
}

bool CDlgScadenza::OnEventPreLoad() {
    // Comes first because both amount fields are set up with this precision. The payment types and
    // the columns must also be in place before OnEventLoad selects a type and adds rows.
    m_nPrecisione = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali"));
    LoadAcceleratorsA(IDR_ACCELERATORI);
    RiempiComboTipoPagamento();
    InserisciColonne();
    m_editImporto->Init(Decimal(0), m_nPrecisione, false);
    m_editTotale->Init(Decimal(0), m_nPrecisione, true);
    return true;
}

bool CDlgScadenza::OnEventLoad() {
    FromDomainToDialog();
    // The payment type is not part of FromDomainToDialog, because the selection is also needed
    // alone after the combo has been refilled.
    SelezionaTipoPagamento();
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
        // A new instalment starts unpaid whatever date it came with. This runs with m_bSincronizza
        // off, so clearing a ticked box also disables the date field through the toggled handler.
        m_chkDataPagamento->setChecked(false);
        m_chkPagaScadenza->setChecked(false);
        m_dataScadenza->setFocus();
    }
    return true;
}

bool CDlgScadenza::OnEventPostLoad() {
    // In view mode a payment can still be opened, so the list to pick it from and the button are
    // enabled; the colours that mark fields to fill in are left out.
    if (GetOperation() == eOperationView) {
        m_btnVisualizza->setEnabled(true);
        m_listEffetti->setEnabled(true);
        return true;
    }
    ScadenzarioUi::Colora(m_dataRegistrazione, Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_dataScadenza, Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_editImporto, Colore::EditObbligatorio);
    ScadenzarioUi::Colora(m_dataPagamento, Colore::SelezioneFacoltativa);
    ScadenzarioUi::Colora(m_editNota, Colore::EditFacoltativo);
    ColoraTipoPagamento();
    return true;
}

// The payment type is marked as mandatory while EVASA is ticked, matching the check in
// CheckFields. It has to be called after each change of state, including those made by code.
void CDlgScadenza::ColoraTipoPagamento() {
    if (GetOperation() == eOperationView)
        return;
    ScadenzarioUi::Colora(m_comboTipoPagamento, m_radioEvasa->isChecked() ? Colore::SelezioneObbligatoria
                                                                           : Colore::SelezioneFacoltativa);
}

void CDlgScadenza::InserisciColonne() {
    CDorvoListWindowSupport::InsertColumn(*m_listEffetti, 0, QStringLiteral("Data registrazione"), 100,
                                          LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_listEffetti, 1, QStringLiteral("Importo"), 110, LVCFMT_RIGHT,
                                          11);
    CDorvoListWindowSupport::InsertColumn(*m_listEffetti, 2, QStringLiteral("Tipo effetto"), 200, LVCFMT_LEFT,
                                          1);
    CDorvoListWindowSupport::InsertColumn(*m_listEffetti, 3, QStringLiteral("Soggetto"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_listEffetti, 4, QStringLiteral("Note"), 100, LVCFMT_LEFT, 1);
}

void CDlgScadenza::RiempiComboTipoPagamento() {
    m_comboTipoPagamento->clear();
    // The blank entry stands for no payment type and carries -1. It is added before the query, so
    // it is there even if the reading fails.
    m_comboTipoPagamento->addItem(QString(), qlonglong(-1));
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO ORDER BY DESCRIZIONE"));
        q.Open();
        while (q.Next())
            m_comboTipoPagamento->addItem(q.Value(1).toString(), q.Value(0).toLongLong());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

void CDlgScadenza::SelezionaTipoPagamento() {
    // An ID that is not in the combo, such as -1 or a type no longer in the table, falls back to
    // the blank first entry when -1 is absent from the data too.
    const int index = m_comboTipoPagamento->findData(qlonglong(m_scadenza.Get_ID_TIPO_PAGAMENTO()));
    m_comboTipoPagamento->setCurrentIndex(index < 0 ? 0 : index);
}

// Copies the ID and the text together so that they stay a pair; the blank entry stores -1, which
// CheckFields refuses for a fulfilled instalment.
void CDlgScadenza::MemorizzaTipoPagamento() {
    const int index = m_comboTipoPagamento->currentIndex();
    if (index < 0) {
        m_scadenza.Set_ID_TIPO_PAGAMENTO(-1);
        m_scadenza.Set_DESCRIZIONE_TIPO_PAGAMENTO(QString());
        return;
    }
    m_scadenza.Set_ID_TIPO_PAGAMENTO(long(m_comboTipoPagamento->itemData(index).toLongLong()));
    m_scadenza.Set_DESCRIZIONE_TIPO_PAGAMENTO(m_comboTipoPagamento->itemText(index));
}

void CDlgScadenza::FromDomainToDialog() {
    // The setters below fire the date handlers. Without the flag, setting one date while the tick
    // box still holds its old state could overwrite the other.
    m_bSincronizza = true;
    m_dataRegistrazione->setDate(dlg_scadenza::AData(m_scadenza.Get_DATA_REGISTRAZIONE()));
    m_dataScadenza->setDate(dlg_scadenza::AData(m_scadenza.Get_DATA_SCADENZA()));
    const bool pagata = m_scadenza.Get_DATA_PAGAMENTO().GetStatus() == COleDateTime::valid;
    m_chkDataPagamento->setChecked(pagata);
    m_dataPagamento->setEnabled(pagata);
    // With no payment date the field shows the due date, disabled and unticked; it is then a
    // suggestion, not a value to save.
    m_dataPagamento->setDate(pagata ? dlg_scadenza::AData(m_scadenza.Get_DATA_PAGAMENTO()) : m_dataScadenza->date());
    m_editImporto->Set_Number(m_scadenza.Get_IMPORTO());
    (m_scadenza.Get_F_EVASA() != 0 ? m_radioEvasa : m_radioNonEvasa)->setChecked(true);
    m_editNota->setPlainText(m_scadenza.Get_NOTA());
    m_editSoggetto->setText(m_scadenza.Get_SOGGETTO());
    m_editDescrizione->setText(m_scadenza.Get_DESCRIZIONE_SCADENZARIO());
    m_comboAttivo->setCurrentIndex(m_scadenza.Get_F_ATTIVA() == -1 ? 0 : 1);
    // The box is not stored but worked out: due 10/03 and paid 10/03 ticks it, paid 12/03 does
    // not, and neither does a missing payment date.
    m_chkPagaScadenza->setChecked(pagata && m_dataPagamento->date() == m_dataScadenza->date());
    m_bSincronizza = false;
    m_listEffetti->DeleteAllItems();
    // The instalment holds just the payments' IDs; what the rows show is read from the database
    // here.
    AggiungiEffetti(QList<long>(m_scadenza.EFFETTI().begin(), m_scadenza.EFFETTI().end()));
}

// Subject, schedule description and direction are not copied back, because the form does not let
// the user change them.
void CDlgScadenza::FromDialogToDomain() {
    m_scadenza.Set_DATA_REGISTRAZIONE(dlg_scadenza::DaData(m_dataRegistrazione->date()));
    m_scadenza.Set_DATA_SCADENZA(dlg_scadenza::DaData(m_dataScadenza->date()));
    if (m_chkDataPagamento->isChecked()) {
        m_scadenza.Set_DATA_PAGAMENTO(dlg_scadenza::DaData(m_dataPagamento->date()));
    } else {
        // The date field holds some date even when unticked, so the absence of a payment has to be
        // written as a null status.
        COleDateTime nulla;
        nulla.SetStatus(COleDateTime::null);
        m_scadenza.Set_DATA_PAGAMENTO(nulla);
    }
    m_scadenza.Set_IMPORTO(m_editImporto->Get_Number());
    m_scadenza.Set_F_EVASA(m_radioEvasa->isChecked() ? 1 : 0);
    // A longer note is cut without a message: of 2,300 characters the last 300 are dropped.
    m_scadenza.Set_NOTA(m_editNota->toPlainText().left(2000));
    MemorizzaTipoPagamento();
    // The rows now in the list replace the instalment's payments, so additions and removals made
    // in the form take effect here and not earlier.
    QVector<long> keys;
    for (long id : Effetti())
        keys.append(id);
    m_scadenza.EFFETTI_Copy(keys);
}

QList<long> CDlgScadenza::Effetti() const {
    QList<long> out;
    for (int row = 0; row < m_listEffetti->GetItemCount(); ++row)
        out << long(m_listEffetti->GetItemData(row, 0));
    return out;
}

// Reads the given payments and calls riga for each, by date and then ID. The rows are all in
// memory before the first call, so riga may open a message box without holding up the query.
// Database errors are not caught here.
void CDlgScadenza::LeggiEffetti(const QList<long>& ids, const std::function<void(const QVariantList&)>& riga) {
    // With no IDs the IN list would have no markers and the statement would not be valid SQL.
    if (ids.isEmpty())
        return;
    const QVector<QVariantList> righe =
        CSqlStatement::Rows(GetDatabase(),
                            QStringLiteral("SELECT ID, DATA_REGISTRAZIONE, IMPORTO, TIPO_EFFETTO, SOGGETTO, NOTE, F_ATTIVO "
                                           "FROM EFFETTO_COMPLETO WHERE ID IN ( %1 ) ORDER BY DATA_REGISTRAZIONE, ID")
                                .arg(CSqlStatement::Markers(int(ids.size()))),
                            ScadenzarioUi::Valori(ids));
    for (const QVariantList& r : righe)
        riga(r);
}

void CDlgScadenza::AggiungiEffetti(const QList<long>& ids) {
    // Taken before any row is added, so the check below is against what was in the list when the
    // call began.
    const QList<long> presenti = Effetti();
    LeggiEffetti(ids, [&](const QVariantList& r) {
        const long id = long(r.value(0).toLongLong());
        const QDateTime quando = r.value(1).toDateTime();
        const COleDateTime data(quando);
        const Decimal importo(r.value(2).toString(), 127);
        // A payment already listed is reported and skipped, and the rest go on: with 5 and 8 in
        // the list, choosing 8 and 9 gives a message for 8 and a new row for 9.
        if (presenti.contains(id)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE\nIl pagamento %1 del %2 di € %3 è già associato a questa "
                                         "scadenza per cui non sarà reinserito")
                              .arg(r.value(3).toString(), ScadenzarioUi::TestoData(data),
                                   ScadenzarioUi::TestoMessaggio(RoundHalfAway(importo, m_nPrecisione))),
                          MB_ICONINFORMATION);
            return;
        }
        const int row = m_listEffetti->InsertItem(m_listEffetti->GetItemCount(), ScadenzarioUi::TestoData(data),
                                                  r.value(6).toLongLong() == -1 ? 0 : 1);
        // Effetti, the show command and the save all find the payment through this ID.
        m_listEffetti->SetItemData(row, 0, DWORD(id));
        m_listEffetti->SetItemText(row, 1, ScadenzarioUi::TestoCella(importo, m_nPrecisione));
        m_listEffetti->SetItemText(row, 2, r.value(3).toString());
        m_listEffetti->SetItemText(row, 3, r.value(4).toString());
        m_listEffetti->SetItemText(row, 4, r.value(5).toString());
        m_listEffetti->SelectItem(row, true);
        m_listEffetti->EnsureVisible(row, false);
    });
    AggiornaTotaleEffetti();
}

// Adds up the text of the amount column, so the total agrees with the figures on screen. Whatever
// format TestoCella gives must therefore remain one that Decimal can read.
void CDlgScadenza::AggiornaTotaleEffetti() {
    Decimal totale(0);
    for (int row = 0; row < m_listEffetti->GetItemCount(); ++row)
        totale += Decimal(m_listEffetti->GetItemText(row, 1), 127);
    m_editTotale->Set_Number(totale);
}

// Copies the due date into the payment date while the box is ticked. Unticking it changes nothing:
// the payment date stays as it was.
void CDlgScadenza::PagamentoAllaScadenza() {
    if (!m_chkPagaScadenza->isChecked())
        return;
    // Without the flag, setting the payment date would run OnDatetimechangeScadDatapag, which
    // copies dates the opposite way.
    m_bSincronizza = true;
    m_chkDataPagamento->setChecked(true);
    m_dataPagamento->setEnabled(true);
    m_dataPagamento->setDate(m_dataScadenza->date());
    m_bSincronizza = false;
}

// While the box is ticked the payment date follows: moving the due date from 10/03 to 15/03 moves
// the payment to 15/03 as well.
void CDlgScadenza::OnDatetimechangeScadDatascad() {
    if (!m_bSincronizza)
        PagamentoAllaScadenza();
}

void CDlgScadenza::OnScadPagascad() {
    PagamentoAllaScadenza();
}

// Handles both the payment date and its tick box. While payment at the due date is ticked the link
// works this way too: a payment date of 20/05 moves the due date to 20/05.
void CDlgScadenza::OnDatetimechangeScadDatapag() {
    if (m_bSincronizza)
        return;
    m_dataPagamento->setEnabled(m_chkDataPagamento->isChecked());
    if (!m_chkPagaScadenza->isChecked())
        return;
    m_bSincronizza = true;
    if (m_chkDataPagamento->isChecked())
        m_dataScadenza->setDate(m_dataPagamento->date());
    else
        m_chkPagaScadenza->setChecked(false);
    m_bSincronizza = false;
}

void CDlgScadenza::OnCbnSelchangeScadTipoPag() {
    MemorizzaTipoPagamento();
}

void CDlgScadenza::OnScadTipoPagLista() {
    // Stores the current choice first, so that after a cancelled selection the refilled combo
    // returns to it.
    MemorizzaTipoPagamento();
    CDlgListaTipoPagamento lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK)
        m_scadenza.Set_ID_TIPO_PAGAMENTO(lista.GetId());
    // Refilled after a cancel too, since the types may have changed while their list was open.
    RiempiComboTipoPagamento();
    SelezionaTipoPagamento();
}

void CDlgScadenza::OnBnClickedScadEvasa() {
    ColoraTipoPagamento();
}

void CDlgScadenza::OnBnClickedScadEvasaSi() {
    ColoraTipoPagamento();
}

void CDlgScadenza::OnScadAssociaEffetti() {
    if (!dlg_scadenza::effetti().selettore) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    // No value means that the choice was given up and leaves the list alone; an empty list of IDs
    // adds no rows and just recalculates the total.
    if (const std::optional<QList<long>> scelti = dlg_scadenza::effetti().selettore(*this))
        AggiungiEffetti(*scelti);
}

void CDlgScadenza::OnScadVisualizzaEffetto() {
    // Starting from -1 finds the first selected row.
    const int row = m_listEffetti->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    if (!dlg_scadenza::effetti().visualizza) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    dlg_scadenza::effetti().visualizza(this, GetDatabase(), long(m_listEffetti->GetItemData(row, 0)));
}

// Takes payments out of the list and not out of the database. With a row selected it asks about
// that one; with none selected it offers to empty the list. No is the default button in both
// questions.
void CDlgScadenza::OnScadDissociaEffetti() {
    const int row = m_listEffetti->GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
        const QString testo = QStringLiteral("Eliminare il pagamento %1 del %2 di € %3?")
                                  .arg(m_listEffetti->GetItemText(row, 2), m_listEffetti->GetItemText(row, 0),
                                       ScadenzarioUi::TestoMessaggio(Decimal(m_listEffetti->GetItemText(row, 1), 127)));
        if (AfxMessageBox(testo, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
            m_listEffetti->DeleteItem(row);
    } else if (m_listEffetti->GetItemCount() > 0) {
        if (AfxMessageBox(QStringLiteral("Non è stato selezionato nessun elemento dalla lista.\nEliminare tutti gli "
                                         "elementi dalla lista?"),
                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
            m_listEffetti->DeleteAllItems();
    }
    // Run whatever the answer was; if nothing was removed, the sum comes out the same.
    AggiornaTotaleEffetti();
}

// Settles a payment date on an instalment still marked NON EVASA. Yes marks it EVASA, No keeps the
// state and goes on, and Cancel returns false, which stops the save.
bool CDlgScadenza::CheckChiusura() {
    if (m_chkDataPagamento->isChecked() && m_radioNonEvasa->isChecked()) {
        const int risposta = AfxMessageBox(QStringLiteral("ATTENZIONE!!!\n\nLa data di pagamento è stata impostata\nma "
                                                          "la scadenza risulta non evasa.\n\nImpostare la scadenza "
                                                          "come EVASA?"),
                                           MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (risposta == IDCANCEL)
            return false;
        (risposta == IDYES ? m_radioEvasa : m_radioNonEvasa)->setChecked(true);
        // setChecked does not emit clicked, so the colour has to be brought up to date here.
        ColoraTipoPagamento();
    }
    return true;
}

bool CDlgScadenza::CheckFields() {
    // Asked before the checks below because a Yes may turn the instalment into EVASA, and then
    // those checks apply to it.
    if (!CheckChiusura())
        return false;
    // An instalment still open needs neither a payment date nor a payment type.
    if (!m_radioEvasa->isChecked())
        return true;
    if (!m_chkDataPagamento->isChecked()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nSpecificare la data di pagamento della scadenza"), MB_ICONEXCLAMATION);
        m_chkDataPagamento->setFocus();
        return false;
    }
    // Looks at the instalment and not at the combo, so Salva must store the combo's choice before
    // calling this.
    if (m_scadenza.Get_ID_TIPO_PAGAMENTO() <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nSpecificare il tipo di pagamento con cui è stata evasa la scadenza"),
                      MB_ICONEXCLAMATION);
        m_comboTipoPagamento->setFocus();
        m_comboTipoPagamento->showPopup();
        return false;
    }
    return true;
}

bool CDlgScadenza::OnEventNew() {
    return Salva(true);
}

bool CDlgScadenza::OnEventUpdate() {
    return Salva(false);
}

// Shared by new and modified instalments. True lets the caller go on; false leaves the instalment
// as it was on entry, while the form keeps what the user typed for another try.
bool CDlgScadenza::Salva(bool nuovo) {
    // Copied before the payment type is stored, since that step already changes the instalment.
    const CDomainScadenza prima = m_scadenza;
    MemorizzaTipoPagamento();
    if (!CheckFields()) {
        m_scadenza = prima;
        return false;
    }
    FromDialogToDomain();
    // With the flag off the work ends at the instalment in memory, and storing it is left to
    // whoever opened the dialog.
    if (!m_bAggiornaDatabase)
        return true;
    bool ok = false;
    try {
        m_scadenza.SetDatabase(GetDatabase());
        // An exception leaves ok at false, so an error and a refused write both lead to the
        // restore below.
        ok = CAllOrNothingWrite::Run(GetDatabase(), [&] { return nuovo ? m_scadenza.DB_AddNew() : m_scadenza.DB_Edit(); });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    if (!ok)
        m_scadenza = prima;
    return ok;
}
