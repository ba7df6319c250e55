/*
 * Searches payments by company, party, type, account, direction, notes and date, and opens the
 * processes that insert, modify, show or delete them. The constructor builds the controls without
 * using the database; OnEventInitForm adds the totals bar and OnEventInitFilters fills the combos.
 * OnEventLoad turns the filters into a query, and ScriviRiga writes each row and records its
 * signed amount in m_totali, which feeds the bar. The same ScriviRiga is given to the single-row
 * reread, so both routes format a row alike.
 */
#include "warehouse/payments/search/CRicercaEffettiView.h"

#include "controls/CDateEdit.h"
#include "dblib/CDomainClass.h"
#include "framework/lists/ListColumns.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CEffettoCompletoSet.h"
#include "warehouse/payments/bills/CProcessEliminaEffetto.h"
#include "warehouse/payments/bills/CProcessInserisciEffetto.h"
#include "warehouse/payments/bills/CProcessModificaEffetto.h"
#include "warehouse/payments/bills/CProcessVisualizzaEffetto.h"
#include "warehouse/payments/schedules/CChildTotaleEffetti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CRicercaEffettiView, CRicercaPagamentoView)

using EField = SearchViewSupport::EFieldClass;

CRicercaEffettiView::CRicercaEffettiView() : CRicercaPagamentoView(IDD, 1, eColDataReg) {
    m_strTitle = QStringLiteral("Gestione pagamenti");
    m_bSearchWaits = true;
    m_comboSocieta = NuovaCombo(IDC_SOCIETA, EField::MandatorySelection);
    // Stays off until OnEventInitForm enables it, since the combo has no companies to offer before
    // the filters are filled.
    m_comboSocieta->setEnabled(false);
    CreaSoggetto(IDC_ID_SOGGETTO, IDC_SOGGETTO, IDC_SELEZIONA, IDC_DESELEZIONA);
    m_comboTipo = NuovaCombo(IDC_TIPO, EField::OptionalSelection);
    m_comboConto = NuovaCombo(IDC_CONTO, EField::OptionalSelection);
    m_comboAttivo = NuovaCombo(IDC_ATTIVO, EField::OptionalSelection);
    m_editNote = new QLineEdit(this);
    CDialogItem::SetID(m_editNote, IDC_NOTE);
    SearchViewSupport::PaintField(m_editNote, EField::OptionalEdit);
    // The textEdited signal fires for user input only, so the setText below does not call this
    // handler again.
    connect(m_editNote, &QLineEdit::textEdited, m_editNote, [this](const QString& text) {
        if (text != text.toUpper()) {
            // setText moves the cursor to the end; saving and restoring the position lets the user
            // type in the middle of the text.
            const int pos = m_editNote->cursorPosition();
            m_editNote->setText(text.toUpper());
            m_editNote->setCursorPosition(pos);
        }
    });
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);
    CreaPulsanteTotali(IDC_TOTALI);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    auto* soggetto = new QHBoxLayout;
    soggetto->addWidget(m_editIdSoggetto, 1);
    soggetto->addWidget(m_editSoggetto, 3);
    soggetto->addWidget(m_btnSoggetto);
    soggetto->addWidget(m_btnSoggettoX);
    auto* riga = new QWidget(this);
    riga->setLayout(soggetto);
    // Without zero margins this nested row would sit indented and taller than the other fields of
    // the grid.
    soggetto->setContentsMargins(0, 0, 0, 0);
    SearchViewLayout::AddLabelled(this, grid, 0, 2, QStringLiteral("Soggetto/cliente/fornitore"), riga);
    SearchViewLayout::AddLabelled(this, grid, 1, 0, QStringLiteral("Tipo pagamento"), m_comboTipo);
    SearchViewLayout::AddLabelled(this, grid, 1, 2, QStringLiteral("Conto"), m_comboConto);
    SearchViewLayout::AddLabelled(this, grid, 2, 0, QStringLiteral("Passivo/Attivo"), m_comboAttivo);
    SearchViewLayout::AddLabelled(this, grid, 2, 2, QStringLiteral("Cerca nelle note"), m_editNote);
    SearchViewLayout::AddPeriod(this, grid, 3, 0, 3, QStringLiteral("Periodo data pagamento"), m_checkDal,
                                m_dateDal, m_checkAl, m_dateAl);
    grid->addWidget(m_btnTotali, 3, 3, Qt::AlignRight | Qt::AlignBottom);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    // The activated signal comes from a user's choice and not from changes made in code, which is
    // why OnEventInitFilters calls OnSelchangeSocieta itself.
    connect(m_comboSocieta, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeSocieta(); }));
}

CRicercaEffettiView::~CRicercaEffettiView() = default;

void CRicercaEffettiView::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    ImpostaImmagini(11365);
    auto* barra = new CChildTotaleEffetti(this, GetDatabase());
    // The bar is a child of this view, and the callback holds a plain pointer to it, so the
    // callback must not be used after the bar is destroyed. Index 0 is the amount, the single
    // value ScriviRiga stores per row.
    InstallaTotali(barra, [barra](const CSearchTotals& t) {
        barra->SetImporto(t.All(0));
        barra->SetImportoSel(t.Selected(0));
    });
}

// The order matters: the account query needs the selected company, so companies come first, and
// the final reset selects the first entry of combos that must already be filled.
void CRicercaEffettiView::OnEventInitFilters() {
    RiempiSocieta();
    OnSelchangeSocieta();
    RiempiCombo(m_comboTipo, QStringLiteral("*** Tutti ***"), -1,
                QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO ORDER BY ID"));
    m_comboAttivo->clear();
    // "All" is 0 here, while the type and account combos use -1 for it, because -1 already means
    // payable in this combo.
    m_comboAttivo->addItem(QStringLiteral("*** Tutti ***"), 0);
    m_comboAttivo->addItem(QStringLiteral("Pagamenti ATTIVI"), 1);
    m_comboAttivo->addItem(QStringLiteral("Pagamenti PASSIVI"), -1);
    OnEventResetFilters();
}

// Restores the starting filters but leaves the company as chosen, so the account list stays valid
// for it.
void CRicercaEffettiView::OnEventResetFilters() {
    m_editNote->clear();
    OnDeselezionaSoggetto();
    const QDate oggi = CClock::Now().date();
    m_dateAl->setDate(oggi);
    m_checkAl->setChecked(true);
    m_dateAl->setEnabled(true);
    // On 15 June 2024 the period ends on 15 June 2024 with its check on, while the start shows 1
    // January 2024 with its check off, so older payments are found too until the user ticks it.
    m_dateDal->setDate(QDate(oggi.year(), 1, 1));
    m_checkDal->setChecked(false);
    m_dateDal->setEnabled(false);
    for (QComboBox* combo : {m_comboTipo, m_comboConto, m_comboAttivo})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    m_totali.Clear();
}

// Refills the accounts for the current company, including those with no company of their own.
void CRicercaEffettiView::OnSelchangeSocieta() {
    RiempiCombo(m_comboConto, QStringLiteral("*** Tutte ***"), -1,
                QStringLiteral(
                    "SELECT ID, DESCRIZIONE FROM CONTO_COMPLETO WHERE ID_SOCIETA IS NULL OR ID_SOCIETA = ? "
                    "ORDER BY ID_SOCIETA, DESCRIZIONE"),
                {qlonglong(IdSocieta())});
}

void CRicercaEffettiView::OnEventInsertColumns() {
    // The order must follow the eCol constants, since ScriviRiga writes the cells by those indexes
    // and SqlSortKey compares against them.
    static const SListColumn colonne[] = {
        {"Data reg.", LVCFMT_CENTER, 95, 6, false}, {"Data pag.", LVCFMT_CENTER, 100, 6, true},
        {"N° sca", LVCFMT_CENTER, 60, 3, false},    {"Tipo", LVCFMT_LEFT, 140, 1, false},
        {"Importo", LVCFMT_RIGHT, 100, 11, true},   {"Conto", LVCFMT_LEFT, 250, 1, false},
        {"Soggetto", LVCFMT_LEFT, 250, 1, false},   {"Note", LVCFMT_LEFT, 100, 1, false},
    };
    ListColumns::Insert(m_List, colonne);
}

// Only the two date columns supply an SQL sort key; the others return an empty string.
QString CRicercaEffettiView::SqlSortKey(int column, int direction) const {
    switch (column) {
    case eColDataReg:
        return DaySortKey(QStringLiteral("DATA_REGISTRAZIONE"), direction);
    case eColDataPag:
        return DaySortKey(QStringLiteral("DATA_EFFETTO"), direction);
    default:
        return {};
    }
}

void CRicercaEffettiView::OnEventLoad() {
    const CWaitCursor wait;
    CSearchFilter filter;
    filter.AddEquals(QStringLiteral("ID_SOCIETA"), qlonglong(IdSocieta()));
    // The two ends of the period are independent: either can be off, which leaves that side open.
    if (m_checkDal->isChecked())
        filter.AddDayFrom(QStringLiteral("DATA_EFFETTO"), m_dateDal->date());
    if (m_checkAl->isChecked())
        filter.AddDayUntil(QStringLiteral("DATA_EFFETTO"), m_dateAl->date());
    FiltroSoggetto(filter, QStringLiteral("ID_SOGGETTO"));
    // Real keys are positive, so this test drops both the -1 of the "all" entry and the fallback
    // used when nothing is selected.
    if (const long conto = Dato(m_comboConto, -1); conto > 0)
        filter.AddEquals(QStringLiteral("ID_CONTO"), qlonglong(conto));
    if (const long tipo = Dato(m_comboTipo, -1); tipo > 0)
        filter.AddEquals(QStringLiteral("ID_TIPO_EFFETTO"), qlonglong(tipo));
    // Tested against 0 and not with "greater than 0" as above, or the payable choice, -1, would be
    // ignored.
    if (const long attivo = Dato(m_comboAttivo, 0); attivo != 0)
        filter.AddEquals(QStringLiteral("F_ATTIVO"), qlonglong(attivo));
    // Both sides are in upper case, so the search ignores case even for notes stored in mixed
    // case.
    filter.AddContains(QStringLiteral("UPPER(NOTE)"), m_editNote->text().toUpper());
    Svuota();
    // Marks the payment date as the sorted column, in agreement with the ORDER BY set on the
    // recordset below.
    m_List.SetSortedColumn(eColDataPag, 2);
    try {
        auto rs = std::make_shared<CEffettoCompletoSet>(GetDatabase());
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // The ID breaks ties between payments of the same day, so their order does not change from
        // one search to the next.
        rs->m_strSort = QStringLiteral("DATA_EFFETTO DESC, ID DESC");
        // What the rows show, total and keep.
        rs->SetReadColumns(
            {QStringLiteral("ID"), QStringLiteral("IMPORTO"), QStringLiteral("DATA_REGISTRAZIONE"),
             QStringLiteral("DATA_EFFETTO"), QStringLiteral("F_ATTIVO"), QStringLiteral("NUM_SCADENZE"),
             QStringLiteral("ID_TIPO_EFFETTO"), QStringLiteral("TIPO_EFFETTO"),
             QStringLiteral("DESCRIZIONE_CONTO"), QStringLiteral("SOGGETTO"), QStringLiteral("NOTE")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        ShowFoundWhenRead();
        ShowDbError(e);
        // Leaves before the Push below, so a failed search does not send its partial sums to the
        // totals bar from here.
        return;
    }
    ShowFoundWhenRead();
    m_totali.Push();
}

// Fills one row from the recordset's current record; `inserisci` adds the row first, otherwise the
// existing one is rewritten in place.
void CRicercaEffettiView::ScriviRiga(const CEffettoCompletoSet& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    // Payable only when marked so: a payment stored without a direction counts as its image shows.
    const long segno = rs.m_F_ATTIVO == -1 ? -1 : 1;
    // The same segno drives both the amount and the image: a stored direction of 0 becomes 1, so
    // such a payment takes the receivable sign and image 1.
    const Decimal importo = m_totali.Signed(rs.m_IMPORTO, segno);
    QString dataReg, dataPag;
    CDomainClass::From_COleDateTime_To_StringDate(rs.m_DATA_REGISTRAZIONE, dataReg);
    CDomainClass::From_COleDateTime_To_StringDate(rs.m_DATA_EFFETTO, dataPag);
    m_List.SetItemText(row, eColDataReg, dataReg);
    // The payment's key travels with the row in this column, which the constructor also names to
    // the base class.
    m_List.SetItemData(row, eColDataReg, DWORD(rs.m_ID));
    m_List.SetItemImage(row, eColDataReg, segno == -1 ? 0 : 1);
    m_List.SetItemText(row, eColDataPag, dataPag);
    m_List.SetItemText(row, eColNumScadenze, QString::number(rs.m_NUM_SCADENZE));
    m_List.SetItemText(row, eColTipo, rs.m_TIPO_EFFETTO);
    m_List.SetItemData(row, eColTipo, DWORD(rs.m_ID_TIPO_EFFETTO));
    m_List.SetItemText(row, eColImporto, CSearchTotals::Text(importo));
    m_List.SetItemText(row, eColConto, rs.m_DESCRIZIONE_CONTO);
    m_List.SetItemText(row, eColSoggetto, rs.m_SOGGETTO);
    m_List.SetItemText(row, eColNote, rs.m_NOTE);
    // Totals are recorded under the payment's ID and not the row number, which shifts when rows
    // are added or removed.
    m_totali.SetRow(rs.m_ID, {importo});
}

// Rereads one payment by its key and hands the record to ScriviRiga, which avoids running the
// whole search again after an insert or a change.
bool CRicercaEffettiView::AggiornaRiga(int row, long id, bool inserisci) {
    return RileggiRiga<CEffettoCompletoSet>(row, id, inserisci, "ID",
                                     [this](auto& rs, int r, bool nuova) { ScriviRiga(rs, r, nuova); });
}

// Starts the new payment from the current filters, so that a user who has narrowed the search need
// not enter the same values again.
void CRicercaEffettiView::OnEventNew() {
    CProcessInserisciEffetto process(this, GetDatabase());
    process.m_effetto.Set_ID_SOCIETA(IdSocieta());
    if (const long soggetto = IdSoggettoDigitato(); soggetto > 0)
        process.m_effetto.Set_ID_SOGGETTO(soggetto);
    // With "all" selected the direction is left untouched, and the new payment keeps the one it
    // was constructed with.
    if (const long attivo = Dato(m_comboAttivo, 0); attivo != 0)
        process.m_effetto.Set_F_ATTIVO(attivo < 0 ? -1 : 1);
    if (m_comboTipo->currentIndex() >= 0)
        process.m_effetto.Set_ID_TIPO_EFFETTO(Dato(m_comboTipo, -1));
    if (m_comboConto->currentIndex() >= 0)
        process.m_effetto.Set_ID_CONTO(Dato(m_comboConto, -1));
    // A false result leaves the list and its totals as they were.
    if (!process.Run())
        return;
    MostraNuovo(process.m_effetto.Get_ID());
}

void CRicercaEffettiView::OnEventUpdate() {
    // Row and key are taken before the dialog opens, so the update afterwards refers to the
    // payment that was selected at the start.
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CProcessModificaEffetto process(this, GetDatabase());
    process.m_effetto.Set_ID(id);
    if (!process.Run())
        return;
    MostraModificato(row, id);
}

// The result of Run is ignored because viewing changes nothing that the list would have to show.
void CRicercaEffettiView::OnEventView() {
    CProcessVisualizzaEffetto process(this, GetDatabase());
    process.m_effetto.Set_ID(IdRiga(GetListSelectedItem()));
    process.Run();
}

void CRicercaEffettiView::OnEventDelete() {
    const int row = GetListSelectedItem();
    CProcessEliminaEffetto process(this, GetDatabase());
    process.m_effetto.Set_ID(IdRiga(row));
    if (!process.Run())
        return;
    // The row goes only after the process reports success, so a refused or cancelled delete keeps
    // it in the list.
    TogliRiga(row);
}
