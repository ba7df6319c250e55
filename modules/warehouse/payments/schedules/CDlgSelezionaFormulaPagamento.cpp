/*
 * Runs a modal question with two groups of choices: a payment formula, and a payment type plus
 * account used when the schedule is to be closed. Each choice lives both in a combo, whose entries
 * carry the record's ID, and in a member that callers set before the dialog runs and read
 * afterwards. The combos are filled before loading, then positioned from the members; when the
 * dialog's data is saved, the members are read back from the combos. ID -1 stands for no choice
 * throughout, shown as a blank entry or as no selection. Both confirming answers share one check
 * on the closing data, but only the automatic one also demands a formula.
 */
#include "warehouse/payments/schedules/CDlgSelezionaFormulaPagamento.h"

#include "data/core/CConfigReader.h"
#include "framework/dialogs/FormFields.h"
#include "partners/tables/CDlgListaConto.h"
#include "partners/tables/CDlgListaFormulaPagamento.h"
#include "partners/tables/CDlgListaTipoPagamento.h"
#include "platform/CDatabase.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSelezionaFormulaPagamento, CDorvoDialog)

namespace dlg_formula {

// Auto-default is off because a push button in a Qt dialog has it on, and Enter could then clear a
// choice instead of confirming.
QPushButton* Togli(QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("X"), parent);
    b->setAutoDefault(false);
    b->setMaximumWidth(28);
    return b;
}

// One combo with its "..." and "X" in a row.
QHBoxLayout* Riga(QComboBox* combo, QPushButton* scegli, QPushButton* togli) {
    // Created without a parent: the layout it is later added to takes ownership. The stretch of 1
    // gives spare width to the combo alone.
    auto* r = new QHBoxLayout;
    r->addWidget(combo, 1);
    r->addWidget(scegli);
    r->addWidget(togli);
    return r;
}

} // namespace dlg_formula

using ScadenzarioUi::Colore;

CDlgSelezionaFormulaPagamento::CDlgSelezionaFormulaPagamento(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Generazione scadenzario"));
    // Both settings are read in the constructor into public members, so a value the caller assigns
    // before running the dialog replaces the configured one.
    m_nNote = CConfigReader::GetParamAsInt(database, QStringLiteral("default/scadenzario/scadenzeinnotedocumento"));
    m_nObbligatorio =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/scadenzario/generazioneobbligatoria"));

    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    m_comboFormula = new QComboBox(this);
    m_btnFormula = FormFields::NewPickButton(this);
    m_btnNoFormula = dlg_formula::Togli(this);
    m_chkNote = new QCheckBox(QStringLiteral("Riporta le scadenze generate nelle note del documento"), this);
    m_chkChiudi = new QCheckBox(QStringLiteral("Chiudi scadenzario"), this);
    m_comboTipoPagamento = new QComboBox(this);
    m_btnTipoPagamento = FormFields::NewPickButton(this);
    m_btnNoTipoPagamento = dlg_formula::Togli(this);
    m_comboConto = new QComboBox(this);
    m_btnConto = FormFields::NewPickButton(this);
    m_btnNoConto = dlg_formula::Togli(this);

    auto* layout = new QVBoxLayout(this);
    auto* testo = new QLabel(QStringLiteral(
                                 "È possibile generare una nuova voce di scadenzario associata al documento appena "
                                 "inserito:\n- in automatico, con le condizioni di pagamento scelte, premendo "
                                 "\"Genera in automatico\";\n- a mano, premendo \"Inserisci manualmente\";\n- "
                                 "nessuna, premendo \"Non inserire lo scadenzario\"."),
                             this);
    testo->setWordWrap(true);
    layout->addWidget(testo);
    auto* campi = new QGridLayout;
    campi->addWidget(new QLabel(QStringLiteral("Soggetto:"), this), 0, 0);
    campi->addWidget(m_editSoggetto, 0, 1);
    campi->addWidget(new QLabel(QStringLiteral("Condizioni di pagamento"), this), 1, 0);
    campi->addLayout(dlg_formula::Riga(m_comboFormula, m_btnFormula, m_btnNoFormula), 1, 1);
    campi->addWidget(m_chkNote, 2, 0, 1, 2);
    layout->addLayout(campi);
    auto* chiusura = new QGroupBox(QStringLiteral("Chiusura scadenzario"), this);
    // The tick box, combos and buttons were created as children of the dialog; adding them to this
    // box's layout, directly or through a row, makes them children of the box.
    auto* chiusuraLayout = new QGridLayout(chiusura);
    chiusuraLayout->addWidget(m_chkChiudi, 0, 0, 1, 2);
    chiusuraLayout->addWidget(new QLabel(QStringLiteral("Tipo pagamento"), chiusura), 1, 0);
    chiusuraLayout->addLayout(dlg_formula::Riga(m_comboTipoPagamento, m_btnTipoPagamento, m_btnNoTipoPagamento), 1, 1);
    chiusuraLayout->addWidget(new QLabel(QStringLiteral("Conto"), chiusura), 2, 0);
    chiusuraLayout->addLayout(dlg_formula::Riga(m_comboConto, m_btnConto, m_btnNoConto), 2, 1);
    layout->addWidget(chiusura);
    auto* bottoni = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Genera in automatico"), this);
    CDialogItem::SetID(ok, IDOK);
    m_btnManuale = new QPushButton(QStringLiteral("Inserisci manualmente"), this);
    m_btnManuale->setAutoDefault(false);
    CDialogItem::SetID(m_btnManuale, IDC_INSERISCI_MANUALMENTE);
    auto* cancel = new QPushButton(QStringLiteral("Non inserire lo scadenzario"), this);
    CDialogItem::SetID(cancel, IDCANCEL);
    bottoni->addWidget(ok);
    bottoni->addStretch(1);
    bottoni->addWidget(m_btnManuale);
    bottoni->addStretch(1);
    bottoni->addWidget(cancel);
    layout->addLayout(bottoni);

    // Exceptions must not travel through Qt's signal delivery, so handlers that open lists, run
    // queries or do more than copy an ID go through this wrapper.
    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnManuale, &QPushButton::clicked, this, guarded([this] { OnInserisciManualmente(); }));
    connect(m_chkChiudi, &QCheckBox::clicked, this, guarded([this] { OnChiudiScadenzario(); }));
    // The assignment inside the call clears the member and moves the combo to its blank entry in
    // one step, so the two cannot disagree.
    connect(m_btnNoFormula, &QPushButton::clicked, this, guarded([this] { Seleziona(m_comboFormula, m_lId = -1); }));
    connect(m_btnNoTipoPagamento, &QPushButton::clicked, this,
            guarded([this] { Seleziona(m_comboTipoPagamento, m_lIdTipoPagamento = -1); }));
    connect(m_btnNoConto, &QPushButton::clicked, this, guarded([this] { Seleziona(m_comboConto, m_lIdConto = -1); }));
    // The activated signal comes only from the user's own choice, not from clear() or
    // setCurrentIndex(). Refilling a combo therefore leaves the member intact, ready to restore
    // the selection.
    connect(m_comboFormula, &QComboBox::activated, this, [this] { m_lId = Scelto(m_comboFormula); });
    connect(m_comboTipoPagamento, &QComboBox::activated, this,
            [this] { m_lIdTipoPagamento = Scelto(m_comboTipoPagamento); });
    connect(m_comboConto, &QComboBox::activated, this, [this] { m_lIdConto = Scelto(m_comboConto); });
    // The combo is refilled even when the list is cancelled, and the refill drops its selection.
    // Selecting again afterwards restores the former formula, or shows the new one if OK was
    // pressed.
    connect(m_btnFormula, &QPushButton::clicked, this, guarded([this] {
                CDlgListaFormulaPagamento lista(this, GetDatabase());
                lista.SetOperation(eOperationSelect);
                if (lista.DoModal() == IDOK)
                    m_lId = lista.GetId();
                CaricaComboFormulaPagamento();
                Seleziona(m_comboFormula, m_lId);
            }));
    connect(m_btnTipoPagamento, &QPushButton::clicked, this, guarded([this] {
                CDlgListaTipoPagamento lista(this, GetDatabase());
                lista.SetOperation(eOperationSelect);
                if (lista.DoModal() == IDOK)
                    m_lIdTipoPagamento = lista.GetId();
                CaricaComboTipoPagamento();
                Seleziona(m_comboTipoPagamento, m_lIdTipoPagamento);
            }));
    // The refill applies the company filter again, so a chosen account outside it leaves the combo
    // without a selection and counts as not chosen when closing is checked.
    connect(m_btnConto, &QPushButton::clicked, this, guarded([this] {
                CDlgListaConto lista(this, GetDatabase());
                lista.SetOperation(eOperationSelect);
                if (lista.DoModal() == IDOK)
                    m_lIdConto = lista.GetId();
                CaricaComboConto();
                Seleziona(m_comboConto, m_lIdConto);
            }));
}

CDlgSelezionaFormulaPagamento::~CDlgSelezionaFormulaPagamento() = default;

void CDlgSelezionaFormulaPagamento::OnEventInitButtons() {
    CDorvoDialog::OnEventInitButtons();
    // The three answers keep their own captions.
    if (m_btnCancel)
        m_btnCancel->setText(QStringLiteral("Non inserire lo scadenzario"));
}

// The company must be set before this point, because the account query uses it. The tick state set
// by the caller is applied here too, so the closing fields start out enabled or disabled
// correctly.
bool CDlgSelezionaFormulaPagamento::OnEventPreLoad() {
    CaricaComboFormulaPagamento();
    CaricaComboTipoPagamento();
    CaricaComboConto();
    if (m_nObbligatorio != 0 && m_btnCancel)
        m_btnCancel->setEnabled(false);
    AbilitaChiusura();
    ScadenzarioUi::Colora(m_comboFormula, Colore::SelezioneObbligatoria);
    return true;
}

// Needs the combos already filled, since selection looks the ID up among their entries.
bool CDlgSelezionaFormulaPagamento::OnEventLoad() {
    Seleziona(m_comboFormula, m_lId);
    Seleziona(m_comboTipoPagamento, m_lIdTipoPagamento);
    Seleziona(m_comboConto, m_lIdConto);
    return true;
}

void CDlgSelezionaFormulaPagamento::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editSoggetto, m_strSoggetto);
    DDX_Check(pDX, m_chkNote, m_nNote);
    DDX_Check(pDX, m_chkChiudi, m_nChiudi);
    // The combos are read only on saving; in the other direction OnEventLoad positions them. A
    // blank or missing selection is stored as -1.
    if (pDX->m_bSaveAndValidate) {
        m_lId = Scelto(m_comboFormula);
        m_lIdTipoPagamento = Scelto(m_comboTipoPagamento);
        m_lIdConto = Scelto(m_comboConto);
    }
}

// On a database error the user is warned and the combo keeps the blank entry and any rows already
// added, so the dialog stays usable.
void CDlgSelezionaFormulaPagamento::Carica(QComboBox* combo, const QString& sql, const QVariantList& valori) {
    combo->clear();
    combo->addItem(QStringLiteral(" "), qlonglong(-1));
    try {
        CSqlStatement q(GetDatabase(), sql);
        q.Open(valori);
        while (q.Next())
            combo->addItem(q.Value(1).toString(), q.Value(0).toLongLong());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
    }
}

void CDlgSelezionaFormulaPagamento::CaricaComboFormulaPagamento() {
    Carica(m_comboFormula, QStringLiteral("SELECT ID, DESCRIZIONE FROM FORMULA_PAGAMENTO ORDER BY DESCRIZIONE"), {});
}

void CDlgSelezionaFormulaPagamento::CaricaComboTipoPagamento() {
    Carica(m_comboTipoPagamento, QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO ORDER BY DESCRIZIONE"),
           {});
}

// Offers accounts tied to no company plus those of the current one. COALESCE matters because
// joining a null with || gives null, which would blank the whole caption.
void CDlgSelezionaFormulaPagamento::CaricaComboConto() {
    Carica(m_comboConto,
           QStringLiteral("SELECT ID, COALESCE(DESCRIZIONE, '') || ' ' || COALESCE(CONTO_CORRENTE, '') "
                          "FROM CONTO_COMPLETO WHERE ID_SOCIETA IS NULL OR ID_SOCIETA = ? "
                          "ORDER BY ID_SOCIETA, DESCRIZIONE, CONTO_CORRENTE"),
           {qlonglong(m_lIdSocieta)});
}

// With entries -1, 3 and 7, ID 7 selects index 2, -1 selects the blank at index 0, and 9 is not
// found, giving index -1. The cast matches the type stored in the entries.
void CDlgSelezionaFormulaPagamento::Seleziona(QComboBox* combo, long id) {
    // No entry of that key: no selection at all, so that a choice is asked for.
    combo->setCurrentIndex(combo->findData(qlonglong(id)));
}

// Without the index test, a combo with no selection would yield 0 from its empty data, and 0
// passes the callers' "less than zero" checks as a real ID.
long CDlgSelezionaFormulaPagamento::Scelto(const QComboBox* combo) {
    const int index = combo->currentIndex();
    return index < 0 ? -1 : long(combo->itemData(index).toLongLong());
}

// Disabling does not clear the combos, so type and account IDs can still be returned with the box
// unticked; they count only when m_nChiudi is not 0.
void CDlgSelezionaFormulaPagamento::AbilitaChiusura() {
    const bool on = m_nChiudi != 0;
    for (QWidget* w : {static_cast<QWidget*>(m_comboTipoPagamento), static_cast<QWidget*>(m_btnTipoPagamento),
                       static_cast<QWidget*>(m_btnNoTipoPagamento), static_cast<QWidget*>(m_comboConto),
                       static_cast<QWidget*>(m_btnConto), static_cast<QWidget*>(m_btnNoConto)})
        w->setEnabled(on);
    const Colore colore = on ? Colore::SelezioneObbligatoria : Colore::SelezioneFacoltativa;
    ScadenzarioUi::Colora(m_comboTipoPagamento, colore);
    ScadenzarioUi::Colora(m_comboConto, colore);
}

// The member is updated at the click, not at the next data exchange, because both the enabling and
// the closing check read it.
void CDlgSelezionaFormulaPagamento::OnChiudiScadenzario() {
    m_nChiudi = m_chkChiudi->isChecked() ? 1 : 0;
    AbilitaChiusura();
}

// Tests stop at the first missing choice, type before account, so one message appears at a time.
// It reads the combos rather than the members, so it sees what is on screen.
bool CDlgSelezionaFormulaPagamento::ChiusuraCompleta() {
    if (m_nChiudi == 0)
        return true;
    const QString casella = QStringLiteral(" \"%1\"").arg(m_chkChiudi->text());
    if (Scelto(m_comboTipoPagamento) < 0) {
        AfxMessageBox(QStringLiteral("Selezionare il tipo di pagamento desiderato o rimuovere la spunta da") + casella,
                      MB_ICONINFORMATION);
        return false;
    }
    if (Scelto(m_comboConto) < 0) {
        AfxMessageBox(QStringLiteral("Selezionare il conto desiderato o rimuovere la spunta da") + casella,
                      MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Returning false refuses the confirmation. The formula is asked for first, and the message quotes
// the cancel button's current caption as the other way out.
bool CDlgSelezionaFormulaPagamento::OnEventOK() {
    if (Scelto(m_comboFormula) < 0) {
        AfxMessageBox(QStringLiteral("Selezionare le condizioni di pagamento desiderate o cliccare sul bottone \"%1\"")
                          .arg(m_btnCancel ? m_btnCancel->text() : QStringLiteral("Annulla")),
                      MB_ICONINFORMATION);
        return false;
    }
    return ChiusuraCompleta();
}

// This button does not pass through OnEventOK, so it saves the fields itself before checking. No
// formula is required here and its ID may stay -1; the distinct result code lets the caller tell
// this answer from IDOK.
void CDlgSelezionaFormulaPagamento::OnInserisciManualmente() {
    if (!UpdateData(TRUE) || !ChiusuraCompleta())
        return;
    EndDialog(IDC_INSERISCI_MANUALMENTE);
}
