/*
 * Edits the instalments of a schedule in a working copy made of the list and m_righe, joined by a
 * key in the item data of each row. FromDomainToDialog fills the copy and FromDialogToDomain
 * writes it back; the formula choice is the exception, as it goes into the schedule at once. Every
 * change of the rows must be followed by AggiornaTotale, because the residual that guards and
 * prefills new instalments is the schedule's total minus the sum kept there. New instalments come
 * from the single-instalment dialog, from a registered generator or from a payment formula. The
 * schedule is held by reference and must outlive the page.
 */
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboFormulaPagamento.h"
#include "partners/tables/CDlgListaFormulaPagamento.h"
#include "platform/CDC.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "reporting/CDorvoReportEx.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/CDlgScadenza.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"
#include "warehouse/payments/schedules/StampaScadenzario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildScadenzarioScadenze, CDorvoChildDialog)

namespace pane_scadenze {

// Holds the one generator shared by all pages; it is empty until RegistraGeneratore is called.
CChildScadenzarioScadenze::Generatore& generatore() {
    static CChildScadenzarioScadenze::Generatore g;
    return g;
}

// F5 is left out, so the values do not run parallel to the key numbers: ID_F4 is 32783 and ID_F6
// is 32784.
enum { ID_F2 = 32781, ID_F3, ID_F4, ID_F6, ID_F7, ID_F8 };

} // namespace pane_scadenze


// The generator comes from outside, so this page does not depend on its code. While none is
// registered, OnGenera only shows a message.
void CChildScadenzarioScadenze::RegistraGeneratore(Generatore g) {
    pane_scadenze::generatore() = std::move(g);
}

CChildScadenzarioScadenze::CChildScadenzarioScadenze(QWidget* parent, CDatabase* database,
                                                     CDomainScadenzario& scadenzario)
    : CDorvoChildDialog(IDD, parent, database), m_scadenzario(scadenzario),
      m_beanFormula(std::make_unique<CBeanComboFormulaPagamento>(database)) {
    // The table is shared by its identifier, so it is registered by the first page only.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI,
                                    {{QKeySequence(Qt::Key_F2), pane_scadenze::ID_F2}, {QKeySequence(Qt::Key_F3), pane_scadenze::ID_F3},
                                     {QKeySequence(Qt::Key_F4), pane_scadenze::ID_F4}, {QKeySequence(Qt::Key_F6), pane_scadenze::ID_F6},
                                     {QKeySequence(Qt::Key_F7), pane_scadenze::ID_F7}, {QKeySequence(Qt::Key_F8), pane_scadenze::ID_F8}});
    CDatabase* db = database;
    // Fills both day members, which ApplicaFormulaPagamento later passes on to GeneraScadenze
    // together with the flag read next.
    CDomainListaScadenze::FinestraSettimanaConfigurata(db, m_nGiornoDa, m_nGiornoA);
    m_bMesiDiversi = CConfigReader::GetParamAsInt(db, QStringLiteral("default/scadenzario/genscadenzemesidiversi")) != 0;
    m_nPrecisione = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/totali"));

    using ScadenzarioUi::Bottone;
    m_btnAggiungi = Bottone(this, IDC_AGGIUNGI, QStringLiteral("Aggiungi [F2]"), 11366, QStringLiteral("Nuova scadenza"));
    m_btnModifica = Bottone(this, IDC_MODIFICA, QStringLiteral("Modifica [F3]"), 11364, QStringLiteral("Modifica scadenza"));
    m_btnMostra = Bottone(this, IDC_MOSTRA, QStringLiteral("Mostra [F4]"), 11377, QStringLiteral("Visualizza scadenza"));
    m_btnElimina = Bottone(this, IDC_ELIMINA, QStringLiteral("Elimina [F6]"), 11360, QStringLiteral("Elimina scadenza"));
    m_btnStampa = Bottone(this, IDC_STAMPA, QStringLiteral("Stampa [F7]"), 11372, QStringLiteral("Stampa"));
    m_btnGenera = Bottone(this, IDC_GENERA, QStringLiteral("Genera [F8]"), 11353, QStringLiteral("Genera scadenze"));
    // Creates the total field and the list and returns the page's layout, to which the formula row
    // is added further down.
    QVBoxLayout* layout = ScadenzarioUi::Pagina(this,
                                                {{m_btnAggiungi, [this] { OnAggiungi(); }},
                                                 {m_btnModifica, [this] { OnModifica(); }},
                                                 {m_btnMostra, [this] { OnMostra(); }},
                                                 {m_btnElimina, [this] { OnElimina(); }},
                                                 {m_btnStampa, [this] { OnStampa(); }},
                                                 {m_btnGenera, [this] { OnGenera(); }}},
                                                IDC_TOTALE, m_editTotale, IDC_LISTA, m_list);
    m_comboFormula = new CExtComboBox(this);
    CDialogItem::SetID(m_comboFormula, IDC_FORMULA);
    m_btnFormula = FormFields::NewPickButton(this);
    m_btnFormula->setToolTip(QStringLiteral("Seleziona formula pagamento"));
    CDialogItem::SetID(m_btnFormula, IDC_FORMULA_LISTA);
    m_btnApplica = new QPushButton(QStringLiteral("Applica"), this);
    m_btnApplica->setAutoDefault(false);
    CDialogItem::SetID(m_btnApplica, IDC_APPLICA);

    auto* formula = new QHBoxLayout;
    formula->addWidget(new QLabel(QStringLiteral("Cond. pag."), this));
    formula->addWidget(m_comboFormula, 1);
    formula->addWidget(m_btnFormula);
    formula->addWidget(m_btnApplica);
    layout->addLayout(formula);

    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnFormula, &QPushButton::clicked, this, guarded([this] { OnFormulaLista(); }));
    connect(m_btnApplica, &QPushButton::clicked, this, guarded([this] { ApplicaFormulaPagamento(); }));
    // A choice in the combo applies the formula at once, and the Applica button repeats it for the
    // entry already chosen. Since activated fires only on user action, SelezionaFormula does not
    // generate instalments when the page loads.
    connect(m_comboFormula, &QComboBox::activated, this, guarded([this] { ApplicaFormulaPagamento(); }));
    ScadenzarioUi::DoppioClic(m_list, this, [this] { OnDoppioClic(); }, [this] { OnDoppioClicDestro(); });
}

CChildScadenzarioScadenze::~CChildScadenzarioScadenze() = default;

// A function key is translated into its button and pressed there, so it ends in the same handler
// as a click. Unknown identifiers are left to the base class.
BOOL CChildScadenzarioScadenze::OnCommand(UINT id) {
    QPushButton* b = nullptr;
    switch (id) {
    case pane_scadenze::ID_F2: b = m_btnAggiungi; break;
    case pane_scadenze::ID_F3: b = m_btnModifica; break;
    case pane_scadenze::ID_F4: b = m_btnMostra; break;
    case pane_scadenze::ID_F6: b = m_btnElimina; break;
    case pane_scadenze::ID_F7: b = m_btnStampa; break;
    case pane_scadenze::ID_F8: b = m_btnGenera; break;
    default: return CDorvoChildDialog::OnCommand(id);
    }
    ScadenzarioUi::Premi(b);
    return TRUE;
}

void CChildScadenzarioScadenze::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboFormula, *m_beanFormula);
}

// Each operation other than view counts as editing.
bool CChildScadenzarioScadenze::InModifica() const {
    return GetOperation() != eOperationView;
}

bool CChildScadenzarioScadenze::OnEventPreLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    CDorvoListWindowSupport::InsertColumn(*m_list, 0, QStringLiteral("Data registrazione"), 100,
                                          LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_list, 1, QStringLiteral("Data scadenza"), 100, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_list, 2, QStringLiteral("Importo"), 90, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(*m_list, 3, QStringLiteral("Data pagamento"), 100, LVCFMT_CENTER,
                                          6);
    CDorvoListWindowSupport::InsertColumn(*m_list, 4, QStringLiteral("Tipo pagamento"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_list, 5, QStringLiteral("Evasa"), 50, LVCFMT_CENTER, 1);
    CDorvoListWindowSupport::InsertColumn(*m_list, 6, QStringLiteral("Pagamenti"), 72, LVCFMT_CENTER, 1);
    CDorvoListWindowSupport::InsertColumn(*m_list, 7, QStringLiteral("Note"), 200, LVCFMT_LEFT, 1);
    // The notes column is hidden but still filled by ScriviRiga, so the column numbers stay fixed.
    m_list->SetColumnVisible(7, FALSE);
    m_editTotale->Init(Decimal(0), m_nPrecisione, true);
    m_beanFormula->SetDatabase(GetDatabase());
    // The entry without a formula has key -1, the same value MemorizzaFormula stores when nothing
    // valid is chosen.
    m_beanFormula->AggiungiElementoNull(true, QStringLiteral("*** Nessuna condizione di pagamento ***"), -1);
    UpdateData(FALSE); // binds the formula combo
    m_beanFormula->Carica();
    if (InModifica())
        ScadenzarioUi::Colora(m_comboFormula, ScadenzarioUi::Colore::SelezioneFacoltativa);
    return true;
}

bool CChildScadenzarioScadenze::OnEventPostLoad() {
    // In view operation showing, printing and selecting rows remain available; the editing buttons
    // are not enabled here.
    if (!InModifica()) {
        m_btnMostra->setEnabled(true);
        m_btnStampa->setEnabled(true);
        m_list->setEnabled(true);
    }
    SelezionaFormula();
    // A command set through SetScadenzaOperation starts one second later, so that this method
    // returns before a modal dialog opens. With the page as the timer's context, the call is
    // dropped if the page is destroyed in the meantime.
    if (m_lIdScadenza >= 1 && (m_nOperazione == 1 || m_nOperazione == 2))
        QTimer::singleShot(1000, this, CExceptionReport::Guarded(this, [this] { EseguiComandoInSospeso(); }));
    return true;
}

void CChildScadenzarioScadenze::SelezionaFormula() {
    m_beanFormula->SetID(m_scadenzario.Get_ID_FORMULA_PAGAMENTO());
    m_beanFormula->Seleziona();
}

// Stores a command to run once the page is loaded: 1 modifies and 2 deletes the given instalment.
// Other values are ignored. It must be called before OnEventPostLoad, which is where the request
// is looked at.
void CChildScadenzarioScadenze::SetScadenzaOperation(int operazione, long idScadenza) {
    if (operazione != 1 && operazione != 2)
        return;
    m_nOperazione = operazione;
    m_lIdScadenza = idScadenza;
}

void CChildScadenzarioScadenze::EseguiComandoInSospeso() {
    // OnModifica and OnElimina work on the selected row, so the requested instalment is looked up
    // by its key and selected first.
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (Riga(row).Get_ID() == m_lIdScadenza) {
            SelezionaSolo(row);
            break;
        }
    if (m_nOperazione == 1)
        OnModifica();
    else if (m_nOperazione == 2)
        OnElimina();
}

// Writes an instalment to the list and to m_righe and returns its row. A negative row appends with
// a new key, while an existing row keeps its key and has its contents replaced. The total is left
// to the caller, which can then add several rows and sum once.
int CChildScadenzarioScadenze::ScriviRiga(int row, const CDomainScadenza& s) {
    if (row < 0) {
        row = m_list->InsertItem(m_list->GetItemCount(), ScadenzarioUi::TestoData(s.Get_DATA_REGISTRAZIONE()),
                                 s.Get_F_EVASA() != 0 ? 3 : 2);
        // Keys are not reused, even after a reload, so a key cannot lead to the data of an earlier
        // row.
        const DWORD chiave = m_nProssimaRiga++;
        m_list->SetItemData(row, 0, chiave);
    } else {
        m_list->SetItemText(row, 0, ScadenzarioUi::TestoData(s.Get_DATA_REGISTRAZIONE()));
        m_list->SetItemImage(row, 0, s.Get_F_EVASA() != 0 ? 3 : 2);
    }
    // For an existing key insert replaces the stored value, which is how a modification reaches
    // m_righe.
    m_righe.insert(m_list->GetItemData(row, 0), s);
    m_list->SetItemText(row, 1, ScadenzarioUi::TestoData(s.Get_DATA_SCADENZA()));
    m_list->SetItemText(row, 2, ScadenzarioUi::TestoCella(s.Get_IMPORTO(), m_nPrecisione));
    m_list->SetItemText(row, 3, ScadenzarioUi::TestoData(s.Get_DATA_PAGAMENTO()));
    m_list->SetItemText(row, 4, s.Get_DESCRIZIONE_TIPO_PAGAMENTO());
    // IsTutteEvase compares this cell with the text "No", so the wording is part of the logic and
    // not only display.
    m_list->SetItemText(row, 5, s.Get_F_EVASA() != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
    m_list->SetItemText(row, 6, QString::number(s.EFFETTI_GetSize()));
    m_list->SetItemText(row, 7, s.Get_NOTA());
    return row;
}

// Returns a copy, so a change to it has no effect until it is passed to ScriviRiga.
CDomainScadenza CChildScadenzarioScadenze::Riga(int row) const {
    return m_righe.value(m_list->GetItemData(row, 0));
}

int CChildScadenzarioScadenze::RigaSelezionata() const {
    return m_list->GetNextItem(-1, LVNI_SELECTED);
}

void CChildScadenzarioScadenze::SelezionaSolo(int row) {
    m_list->UnselectAllItems();
    m_list->SelectItem(row, true);
    m_list->EnsureVisible(row, false);
}

void CChildScadenzarioScadenze::AggiornaTotale() {
    // The sum is rebuilt from the stored amounts and not adjusted by differences, so it cannot
    // drift from the rows.
    m_totale = Decimal(0);
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_totale += Riga(row).Get_IMPORTO();
    m_editTotale->Set_Number(m_totale);
}

// With a schedule of 1000 and instalments of 600 the result is 400; with instalments of 1200 it is
// -200, so callers must expect a negative value. It relies on m_totale being up to date.
Decimal CChildScadenzarioScadenze::Residuo() const {
    return m_scadenzario.Get_IMPORTO_TOTALE() - m_totale;
}

void CChildScadenzarioScadenze::FromDomainToDialog() {
    m_list->DeleteAllItems();
    // The old entries must go together with the rows, since the new rows get new keys and would
    // leave them behind.
    m_righe.clear();
    for (int i = 0; i < m_scadenzario.SCADENZE_GetSize(); ++i)
        ScriviRiga(-1, m_scadenzario.SCADENZE_GetAt(i));
    m_list->SetSortedColumn(1, 1);
    AggiornaTotale();
}

void CChildScadenzarioScadenze::FromDialogToDomain() {
    CDomainListaScadenze lista(m_scadenzario.SCADENZE_Get());
    lista.RemoveAll();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        CDomainScadenza s = Riga(row);
        // From here each instalment takes over the schedule's key, description, direction and
        // partner. These may have changed since the row was written, so the values in the row are
        // not relied upon.
        s.SetDatabase(GetDatabase());
        s.Set_ID_SCADENZARIO(m_scadenzario.Get_ID());
        s.Set_DESCRIZIONE_SCADENZARIO(m_scadenzario.Get_DESCRIZIONE());
        s.Set_F_ATTIVA(m_scadenzario.Get_F_ATTIVO());
        s.Set_SOGGETTO(m_scadenzario.Get_SOGGETTO());
        s.Set_ID_SOGGETTO(m_scadenzario.Get_ID_SOGGETTO());
        lista.Add(s);
    }
    // The rebuilt list replaces the schedule's instalments as a whole, in the order of the rows.
    m_scadenzario.SCADENZE_Set(lista);
}

// True only if no row shows "No" in column 5; an empty list also gives true.
bool CChildScadenzarioScadenze::IsTutteEvase() const {
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetItemText(row, 5) == QStringLiteral("No"))
            return false;
    return true;
}

// Goes on without a question while something is left to distribute. At zero or below the user
// decides, and a refusal stops the calling command.
bool CChildScadenzarioScadenze::ControllaResiduo() {
    if (Residuo() > Decimal(0))
        return true;
    return AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'importo residuo dello scadenzario è zero.\n\nContinuare?"),
                         MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CChildScadenzarioScadenze::OnAggiungi() {
    // The residual question is asked only if the button is enabled; the test is needed because a
    // double click arrives here directly.
    if (!m_btnAggiungi->isEnabled() || !ControllaResiduo())
        return;
    CDomainScadenza s(GetDatabase());
    s.Set_ID_SCADENZARIO(m_scadenzario.Get_ID());
    s.Set_F_ATTIVA(m_scadenzario.Get_F_ATTIVO());
    s.Set_ID_SOGGETTO(m_scadenzario.Get_ID_SOGGETTO());
    s.Set_SOGGETTO(m_scadenzario.Get_SOGGETTO());
    s.Set_DESCRIZIONE_SCADENZARIO(m_scadenzario.Get_DESCRIZIONE());
    // The proposed amount is what is still missing, but not less than zero: with a residual of
    // -200 the dialog opens with 0.
    Decimal residuo = Residuo();
    if (residuo < Decimal(0))
        residuo = Decimal(0);
    s.Set_IMPORTO(RoundHalfAway(residuo, m_nPrecisione));
    CDlgScadenza dlg(this, GetDatabase(), s);
    dlg.SetOperation(eOperationInsert);
    dlg.SetIDSocieta(m_scadenzario.Get_SOC_ID());
    if (dlg.DoModal() != IDOK)
        return;
    // A zero amount needs a confirmation with No as the default. On refusal the new instalment is
    // simply dropped, as nothing has been added to the list yet.
    if (s.Get_IMPORTO().IsZero() &&
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'importo della scadenza è zero.\n\nContinuare?"),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    SelezionaSolo(ScriviRiga(-1, s));
    AggiornaTotale();
}

// Serves both modifying and showing. The dialog works on a copy of the row, which is written back
// only after OK in modify operation; in all other cases the copy is discarded and the list stays
// as it was.
bool CChildScadenzarioScadenze::ModificaRiga(int row, EDorvoWindowOperation operazione) {
    CDomainScadenza s = Riga(row);
    s.SetDatabase(GetDatabase());
    CDlgScadenza dlg(this, GetDatabase(), s);
    dlg.SetOperation(operazione);
    dlg.SetIDSocieta(m_scadenzario.Get_SOC_ID());
    const bool ok = dlg.DoModal() == IDOK;
    if (ok && operazione == eOperationModify) {
        ScriviRiga(row, s);
        SelezionaSolo(row);
        AggiornaTotale();
    }
    return ok;
}

void CChildScadenzarioScadenze::OnModifica() {
    if (!m_btnModifica->isEnabled())
        return;
    const int row = RigaSelezionata();
    // Clears the pending command, as 0 means that none is waiting.
    m_nOperazione = 0;
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    ModificaRiga(row, eOperationModify);
}

void CChildScadenzarioScadenze::OnMostra() {
    const int row = RigaSelezionata();
    if (!ScadenzarioUi::Scelta(m_btnMostra, row))
        return;
    ModificaRiga(row, eOperationView);
}

// Deletes the selected instalment or, with no selection, offers to delete them all. Both questions
// default to No. An empty list ends the method at once, so the second question is not asked
// without rows.
void CChildScadenzarioScadenze::OnElimina() {
    if (!m_btnElimina->isEnabled() || m_list->GetItemCount() == 0)
        return;
    const int row = RigaSelezionata();
    if (row >= 0) {
        const CDomainScadenza s = Riga(row);
        if (AfxMessageBox(QStringLiteral("Eliminare la scadenza del %1 di € %2?")
                              .arg(ScadenzarioUi::TestoData(s.Get_DATA_SCADENZA()),
                                   ScadenzarioUi::TestoMessaggio(s.Get_IMPORTO())),
                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES) {
            // The key is read from the row, so the stored data has to be removed before the row
            // is.
            m_righe.remove(m_list->GetItemData(row, 0));
            m_list->DeleteItem(row);
        } else {
            m_nOperazione = 0;
        }
    } else if (AfxMessageBox(QStringLiteral("Nessun elemento selezionato.\nEliminare tutti gli elementi della lista?"),
                             MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES) {
        m_list->DeleteAllItems();
        m_righe.clear();
    }
    AggiornaTotale();
}

void CChildScadenzarioScadenze::OnStampa() {
    QMenu menu(this);
    QAction* lista = menu.addAction(QStringLiteral("Stampa lista scadenze..."));
    menu.addSeparator();
    QAction* ricevute = menu.addAction(QStringLiteral("Stampa ricevute scadenze..."));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"));
    // The menu opens at the lower left corner of the button. Closing it gives a null action, and
    // that, like the last entry, matches neither test below, so nothing is printed.
    QAction* scelta = menu.exec(m_btnStampa->mapToGlobal(QPoint(0, m_btnStampa->height())));
    if (scelta == lista)
        StampaLista();
    else if (scelta == ricevute)
        StampaRicevute();
}

void CChildScadenzarioScadenze::StampaLista() {
    if (m_list->GetItemCount() == 0) {
        AfxMessageBox(QStringLiteral("Nessuna scadenza presente."), MB_ICONINFORMATION);
        return;
    }
    m_list->Print(1);
}

// Prints the receipts through a report that gets only the schedule's key, not the rows of this
// page. That is why the schedule must already be in the database, besides having at least one row
// here.
void CChildScadenzarioScadenze::StampaRicevute() {
    if (m_list->GetItemCount() == 0) {
        AfxMessageBox(QStringLiteral("Nessuna scadenza presente."), MB_ICONINFORMATION);
        return;
    }
    // a failed read counts as not registered
    qlonglong registrato = 0;
    try {
        registrato = CSqlStatement::Scalar(GetDatabase(), QStringLiteral("SELECT COUNT(*) FROM SCADENZARIO WHERE ID = ?"),
                                           {qlonglong(m_scadenzario.Get_ID())})
                         .toLongLong();
    } catch (const CDBException&) {
    }
    if (registrato == 0) {
        AfxMessageBox(QStringLiteral("Lo scadenzario non è stato ancora registrato.\nRegistrare lo scadenzario."),
                      MB_ICONINFORMATION);
        return;
    }
    CDorvoReportEx prova;
    std::unique_ptr<CDC> dc = StampaScadenzario::SelezionaStampante(prova, this);
    // Without a device context the command ends with no message.
    if (!dc)
        return;
    // a failed read counts as no report
    QVector<QVariantList> report;
    try {
        report = CSqlStatement::Rows(GetDatabase(), QStringLiteral("SELECT REPORT FROM INFO_STAMPA WHERE PERCORSO = ?"),
                                     {QStringLiteral("Ricevute scadenzario")});
    } catch (const CDBException&) {
    }
    if (report.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nNessuna stampa associata alle ricevute."), MB_ICONEXCLAMATION);
        return;
    }
    // Only the first report found is used. The device context stays owned by this method and is
    // freed on return, so it is merely lent to the print call.
    StampaScadenzario::Stampa(this, GetDatabase(), StampaScadenzario::PercorsoReport(report.first().at(0).toString()),
                              m_scadenzario.Get_ID(), dc.get(), false);
}

void CChildScadenzarioScadenze::OnGenera() {
    if (!m_btnGenera->isEnabled() || !ControllaResiduo())
        return;
    if (!pane_scadenze::generatore()) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    // The generator reports through this flag whether the user went ahead. It starts as false, so
    // a generator that leaves it alone adds nothing.
    bool confermato = false;
    const QList<CDomainScadenza> nuove = pane_scadenze::generatore()(this, GetDatabase(), m_scadenzario, Residuo(), &confermato);
    if (!confermato)
        return;
    // The generated instalments are appended; those already listed are kept.
    for (const CDomainScadenza& s : nuove)
        ScriviRiga(-1, s);
    AggiornaTotale();
}

// Takes the combo's choice into the schedule. Keys of 0 or less are all stored as -1 with an empty
// description, so "no formula" has one form only.
void CChildScadenzarioScadenze::MemorizzaFormula() {
    m_beanFormula->Memorizza();
    const long id = m_beanFormula->GetID();
    m_scadenzario.Set_ID_FORMULA_PAGAMENTO(id > 0 ? id : -1);
    m_scadenzario.Set_DESCRIZIONE_FORMULA_PAGAMENTO(id > 0 ? m_beanFormula->GetSelLBText() : QString());
}

void CChildScadenzarioScadenze::OnFormulaLista() {
    // The current choice is saved first, so that it can be restored below if the selection dialog
    // is cancelled.
    MemorizzaFormula();
    CDlgListaFormulaPagamento lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    const bool ok = lista.DoModal() == IDOK;
    if (ok)
        m_scadenzario.Set_ID_FORMULA_PAGAMENTO(lista.GetId());
    // The combo is reloaded and set to the schedule's formula after OK and cancel alike. This must
    // come before ApplicaFormulaPagamento, which reads the formula from the combo again and would
    // otherwise store the old one.
    m_beanFormula->CaricaESeleziona(1, m_scadenzario.Get_ID_FORMULA_PAGAMENTO());
    if (ok)
        ApplicaFormulaPagamento();
}

// Stores the chosen formula and, after up to three confirmations, generates instalments from it.
// Choosing no formula is still stored, but leaves the existing instalments alone. The formula also
// stays stored when a confirmation is refused.
void CChildScadenzarioScadenze::ApplicaFormulaPagamento() {
    MemorizzaFormula();
    if (m_scadenzario.Get_ID_FORMULA_PAGAMENTO() <= 0)
        return;
    if (m_scadenzario.Get_ID_SOGGETTO() <= 0 &&
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nNon è stato selezionato un soggetto.\n\nContinuare con la "
                                     "generazione delle scadenze\ncon le condizioni di pagamento selezionate?"),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    if (m_list->GetItemCount() > 0 &&
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nSono già presenti delle scadenze.\nContinuare con la generazione "
                                     "delle scadenze sull'importo residuo?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!ControllaResiduo())
        return;
    // GeneraScadenze works on the schedule, so the page's rows have to be written there first.
    // Without this step the edits made on the page would be lost, because FromDomainToDialog
    // afterwards empties the list and refills it from the schedule.
    FromDialogToDomain();
    m_scadenzario.GeneraScadenze(m_scadenzario.Get_ID_FORMULA_PAGAMENTO(), m_nGiornoDa, m_nGiornoA, m_bMesiDiversi);
    FromDomainToDialog();
}

void CChildScadenzarioScadenze::OnDoppioClic() {
    if (RigaSelezionata() >= 0)
        OnMostra();
    else
        OnAggiungi();
}

// The right double click is for editing only and does nothing in view operation. It modifies the
// selected instalment or, with no selection, starts the generator.
void CChildScadenzarioScadenze::OnDoppioClicDestro() {
    if (!InModifica())
        return;
    if (RigaSelezionata() >= 0)
        OnModifica();
    else
        OnGenera();
}
