/*
 * Searches the single due dates of one company's payment schedules, with optional filters on
 * subject, schedule, state, direction, payment type and two periods. OnEventLoad turns the filter
 * controls into a condition and reads the record set, and ScriviRiga writes each row and records
 * its signed amount in m_totali for the totals bar. The four dates and their checks are parallel
 * arrays: even indices start a period and odd ones end it, with 0 and 1 for the due period and 2
 * and 3 for the payment period.
 */
#include "warehouse/payments/search/CRicercaScadenzeView.h"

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
#include "warehouse/CScadenzaCompletaSet.h"
#include "warehouse/payments/schedules/CChildTotaleScadenze.h"
#include "warehouse/payments/schedules/CDlgListaScadenzari.h"
#include "warehouse/payments/schedules/CProcessEliminaSingolaScadenza.h"
#include "warehouse/payments/schedules/CProcessModificaSingolaScadenza.h"
#include "warehouse/payments/schedules/CProcessVisualizzaSingolaScadenza.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CRicercaScadenzeView, CRicercaPagamentoView)

using EField = SearchViewSupport::EFieldClass;

namespace {

// ts must be the set's own member, not a copy, because IsFieldNull is given the field's address to
// recognise it. A null field gives an empty text.
QString Data(const CScadenzaCompletaSet& rs, const TIMESTAMP_STRUCT& ts) {
    QString text;
    if (!rs.IsFieldNull(&ts))
        CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(ts, text);
    return text;
}

// Joins several widgets so that they fill one grid cell. setLayout makes riga their parent. A
// stretch of 0 keeps the buttons at their own width, while the subject's id and name share the
// rest as 1 to 3.
QWidget* Riga(QWidget* parent, std::initializer_list<std::pair<QWidget*, int>> widgets) {
    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    for (const auto& [w, stretch] : widgets)
        box->addWidget(w, stretch);
    auto* riga = new QWidget(parent);
    riga->setLayout(box);
    return riga;
}

} // namespace

// One amount is kept per row, and ScriviRiga puts the record id in the item data of the due-date
// column; the arguments to the base must match both.
CRicercaScadenzeView::CRicercaScadenzeView() : CRicercaPagamentoView(IDD, 1, eColDataScad) {
    m_strTitle = QStringLiteral("Gestione scadenze");
    m_comboSocieta = NuovaCombo(IDC_SOCIETA, EField::MandatorySelection);
    m_comboSocieta->setEnabled(false);
    CreaSoggetto(IDC_ID_SOGGETTO, IDC_SOGGETTO, IDC_SELEZIONA, IDC_DESELEZIONA);
    SearchViewSupport::PaintField(m_editIdSoggetto, EField::OptionalEdit);
    m_comboStato = NuovaCombo(IDC_STATO, EField::OptionalSelection);
    m_comboTipo = NuovaCombo(IDC_TIPO, EField::OptionalSelection);
    m_comboTipoPagamento = NuovaCombo(IDC_TIPO_PAGAMENTO, EField::OptionalSelection);
    m_editScadenzario = new QLineEdit(this);
    CDialogItem::SetID(m_editScadenzario, IDC_SCADENZARIO);
    // Typing is blocked, because the filter needs the id that comes only from the selection
    // dialog.
    m_editScadenzario->setReadOnly(true);
    m_btnScadenzario = new QPushButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnScadenzario, IDC_SELEZIONA_SCADENZARIO);
    m_btnScadenzarioX = new QPushButton(QStringLiteral("X"), this);
    CDialogItem::SetID(m_btnScadenzarioX, IDC_DESELEZIONA_SCADENZARIO);
    for (QPushButton* b : {m_btnScadenzario, m_btnScadenzarioX})
        b->setFixedWidth(28);
    const int ids[4] = {IDC_SCADENZA_DAL, IDC_SCADENZA_AL, IDC_PAGAMENTO_DAL, IDC_PAGAMENTO_AL};
    for (int i = 0; i < 4; ++i)
        SearchViewLayout::NewPeriodDate(this, ids[i], m_date[i], m_check[i]);
    CreaPulsanteTotali(IDC_TOTALI);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    SearchViewLayout::AddLabelled(
        this, grid, 0, 2, QStringLiteral("Soggetto/cliente/fornitore"),
        Riga(this, {{m_editIdSoggetto, 1}, {m_editSoggetto, 3}, {m_btnSoggetto, 0}, {m_btnSoggettoX, 0}}));
    SearchViewLayout::AddLabelled(this, grid, 1, 0, QStringLiteral("Stato scadenze"), m_comboStato);
    SearchViewLayout::AddLabelled(
        this, grid, 1, 2, QStringLiteral("Scadenzario"),
        Riga(this, {{m_editScadenzario, 1}, {m_btnScadenzario, 0}, {m_btnScadenzarioX, 0}}));
    SearchViewLayout::AddLabelled(this, grid, 2, 0, QStringLiteral("Tipo scadenzario"), m_comboTipo);
    SearchViewLayout::AddLabelled(this, grid, 2, 2, QStringLiteral("Tipo pagamento"), m_comboTipoPagamento);
    SearchViewLayout::AddPeriod(this, grid, 3, 0, 2, QStringLiteral("Periodo scadenze"), m_check[0],
                                m_date[0], m_check[1], m_date[1]);
    SearchViewLayout::AddPeriod(this, grid, 3, 2, 1, QStringLiteral("Periodo pagamento"), m_check[2],
                                m_date[2], m_check[3], m_date[3]);
    grid->addWidget(m_btnTotali, 3, 3, Qt::AlignRight | Qt::AlignBottom);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    connect(m_btnScadenzario, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnSelezionaScadenzario(); }));
    connect(m_btnScadenzarioX, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnDeselezionaScadenzario(); }));
}

CRicercaScadenzeView::~CRicercaScadenzeView() = default;

// The refresh comes after the base's initial update, since before it the view is not yet set up.
void CRicercaScadenzeView::OnInitialUpdate() {
    CRicercaPagamentoView::OnInitialUpdate();
    OnRefresh();
}

void CRicercaScadenzeView::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    ImpostaImmagini(11325);
    auto* barra = new CChildTotaleScadenze(this, GetDatabase());
    InstallaTotali(barra, [barra](const CSearchTotals& t) {
        barra->SetImporto(t.All(0));
        barra->SetImportoSel(t.Selected(0));
    });
}

// New is switched off after the base has set up the buttons, so that the base cannot undo it; the
// test covers a form without that button.
void CRicercaScadenzeView::OnEventInitButtons() {
    CRicercaPagamentoView::OnEventInitButtons();
    if (m_btnNew)
        m_btnNew->setEnabled(false);
}

// The first entry of each combo means no filter, but its data differs: -1 for state and payment
// type, 0 for the direction, where -1 stands for the passive schedules. The reset runs last
// because it selects entries by index.
void CRicercaScadenzeView::OnEventInitFilters() {
    m_comboStato->clear();
    m_comboStato->addItem(QStringLiteral("*** Tutte ***"), -1);
    m_comboStato->addItem(QStringLiteral("Scadenze APERTE"), 0);
    m_comboStato->addItem(QStringLiteral("Scadenze CHIUSE"), 1);
    m_comboTipo->clear();
    m_comboTipo->addItem(QStringLiteral("*** Tutti ***"), 0);
    m_comboTipo->addItem(QStringLiteral("Scadenzari ATTIVI"), 1);
    m_comboTipo->addItem(QStringLiteral("Scadenzari PASSIVI"), -1);
    RiempiCombo(m_comboTipoPagamento, QStringLiteral("*** Tutti ***"), -1,
                QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO ORDER BY DESCRIZIONE"));
    OnEventResetFilters();
}

// By default only open due dates are searched, whatever their period. The dates are still
// prepared: on 18 May both start dates are 1 May and both end dates 18 May. Clearing the
// schedule's text is enough to drop that filter, since OnEventLoad tests the text before it uses
// m_lIdScadenzario.
void CRicercaScadenzeView::OnEventResetFilters() {
    OnDeselezionaSoggetto();
    m_editScadenzario->clear();
    const QDate oggi = CClock::Now().date();
    const QDate primo(oggi.year(), oggi.month(), 1);
    for (int i = 0; i < 4; ++i) {
        m_date[i]->setDate(i % 2 == 0 ? primo : oggi);
        // No period: the open due dates to come show beside the ones already due.
        m_check[i]->setChecked(false);
        m_date[i]->setEnabled(false);
    }
    m_comboStato->setCurrentIndex(1);
    m_comboTipo->setCurrentIndex(0);
    m_comboTipoPagamento->setCurrentIndex(m_comboTipoPagamento->count() > 0 ? 0 : -1);
    // The company list is refilled at each reset, and so also from OnEventInitFilters, which does
    // not fill it itself.
    RiempiSocieta();
    m_totali.Clear();
}

// The order must match the eCol indices that ScriviRiga writes to; a column inserted in the middle
// shifts the later cells unless the enum moves with it.
void CRicercaScadenzeView::OnEventInsertColumns() {
    static const SListColumn colonne[] = {
        {"Data reg.", LVCFMT_CENTER, 90, 6, false},      {"Data scad.", LVCFMT_CENTER, 90, 6, true},
        {"Data pagamento", LVCFMT_CENTER, 90, 6, false}, {"Soggetto", LVCFMT_LEFT, 200, 1, false},
        {"Importo", LVCFMT_RIGHT, 110, 11, true},        {"Evasa", LVCFMT_CENTER, 55, 1, false},
        {"Scadenzario", LVCFMT_LEFT, 230, 1, false},     {"Tipo pagamento", LVCFMT_LEFT, 230, 1, false},
    };
    ListColumns::Insert(m_List, colonne);
}

QString CRicercaScadenzeView::SqlSortKey(int column, int direction) const {
    switch (column) {
    case eColDataReg:
        return DaySortKey(QStringLiteral("SCA_DATA_REGISTRAZIONE"), direction);
    case eColDataScad:
        return DaySortKey(QStringLiteral("SCA_DATA_SCADENZA"), direction);
    case eColDataPag:
        return DaySortKey(QStringLiteral("SCA_DATA_PAGAMENTO"), direction);
    default:
        return {};
    }
}

void CRicercaScadenzeView::OnEventLoad() {
    const CWaitCursor wait;
    CSearchFilter filter;
    filter.AddEquals(QStringLiteral("SCAD_ID_SOCIETA"), qlonglong(IdSocieta()));
    // The id counts only while a description is shown, so an id still held after a reset has no
    // effect.
    if (!m_editScadenzario->text().isEmpty())
        filter.AddEquals(QStringLiteral("SCAD_ID"), qlonglong(m_lIdScadenzario));
    // Each period end has its column at the same index as its check and date. With only index 1
    // checked and 18 May in it, the search takes due dates until 18 May and leaves the payment
    // date free.
    const char* const colonne[4] = {"SCA_DATA_SCADENZA", "SCA_DATA_SCADENZA", "SCA_DATA_PAGAMENTO",
                                    "SCA_DATA_PAGAMENTO"};
    for (int i = 0; i < 4; ++i) {
        if (!m_check[i]->isChecked())
            continue;
        if (i % 2 == 0)
            filter.AddDayFrom(QString::fromLatin1(colonne[i]), m_date[i]->date());
        else
            filter.AddDayUntil(QString::fromLatin1(colonne[i]), m_date[i]->date());
    }
    FiltroSoggetto(filter, QStringLiteral("SCAD_SOGGETTO_ID"));
    if (const long tipo = Dato(m_comboTipo, 0); tipo != 0)
        filter.AddEquals(QStringLiteral("SCAD_F_ATTIVO"), qlonglong(tipo));
    if (const long stato = Dato(m_comboStato, -1); stato > -1)
        filter.AddEquals(QStringLiteral("SCA_F_EVASA"), qlonglong(stato));
    if (const long tipo = Dato(m_comboTipoPagamento, -1); tipo > -1)
        filter.AddEquals(QStringLiteral("SCA_ID_TIPO_PAGAMENTO"), qlonglong(tipo));
    // A list the user has sorted is sorted again by the frame; the first search keeps the
    // ascending due dates under a descending mark on "Data scad.".
    const bool ordinata = m_List.IsSorted();
    // The sort state is read above, before the list is emptied, so the test below does not depend
    // on what emptying does to it.
    Svuota();
    if (!ordinata)
        m_List.SetSortedColumn(eColDataScad, 2);
    try {
        auto rs = std::make_shared<CScadenzaCompletaSet>(GetDatabase());
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // The id settles the order of rows with equal due dates, so repeated searches list them
        // alike.
        rs->m_strSort = QStringLiteral("SCA_DATA_SCADENZA, SCA_ID");
        // What the rows show: the schedule's total (two pattern matches a row) and the notes
        // are neither computed nor sent.
        rs->SetReadColumns({QStringLiteral("SCA_ID"), QStringLiteral("SCA_DATA_REGISTRAZIONE"),
                            QStringLiteral("SCA_DATA_SCADENZA"), QStringLiteral("SCA_DATA_PAGAMENTO"),
                            QStringLiteral("SCAD_RAGIONE_SOCIALE"), QStringLiteral("SCA_IMPORTO"),
                            QStringLiteral("SCAD_F_ATTIVO"), QStringLiteral("SCA_F_EVASA"),
                            QStringLiteral("SCAD_DESCRIZIONE"), QStringLiteral("SCA_TIPO_PAGAMENTO")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        // After a database error the found display is still refreshed, but the totals are not
        // pushed, because the read did not complete.
        ShowFoundWhenRead();
        ShowDbError(e);
        return;
    }
    ShowFoundWhenRead();
    m_totali.Push();
}

void CRicercaScadenzeView::ScriviRiga(const CScadenzaCompletaSet& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    // A missing direction counts as active, which settles both the sign of the amount and the
    // icon: null and 1 give image 1, -1 gives image 0.
    const long segno = rs.IsFieldNull(&rs.m_SCAD_F_ATTIVO) ? 1 : rs.m_SCAD_F_ATTIVO;
    const Decimal importo = m_totali.Signed(rs.m_SCA_IMPORTO, segno);
    m_List.SetItemText(row, eColDataReg, Data(rs, rs.m_SCA_DATA_REGISTRAZIONE));
    m_List.SetItemImage(row, eColDataReg, segno == 1 ? 1 : 0);
    m_List.SetItemText(row, eColDataScad, Data(rs, rs.m_SCA_DATA_SCADENZA));
    m_List.SetItemData(row, eColDataScad, DWORD(rs.m_SCA_ID));
    m_List.SetItemText(row, eColDataPag, Data(rs, rs.m_SCA_DATA_PAGAMENTO));
    m_List.SetItemText(row, eColSoggetto, rs.m_SCAD_RAGIONE_SOCIALE);
    m_List.SetItemText(row, eColImporto, CSearchTotals::Text(importo));
    m_List.SetItemText(row, eColEvasa, rs.m_SCA_F_EVASA != 0 ? QStringLiteral("si") : QStringLiteral("no"));
    m_List.SetItemText(row, eColScadenzario, rs.m_SCAD_DESCRIZIONE);
    m_List.SetItemText(row, eColTipoPagamento, rs.m_SCA_TIPO_PAGAMENTO);
    m_totali.SetRow(rs.m_SCA_ID, {importo});
}

// OnEventUpdate removes the row when this returns false.
bool CRicercaScadenzeView::AggiornaRiga(int row, long id, bool inserisci) {
    return RileggiRiga<CScadenzaCompletaSet>(
        row, id, inserisci, "SCA_ID", [this](auto& rs, int r, bool nuova) { ScriviRiga(rs, r, nuova); });
}

// The edit can end in three ways. If Run returns false, nothing changes. If the record is gone,
// seen from an id below 1 or a failed reread, the row is removed and the count updated. Otherwise
// the row is rewritten in place and left as the only selected one. The id is tested first, so no
// reread is tried for a removed record.
void CRicercaScadenzeView::OnEventUpdate() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CProcessModificaSingolaScadenza process(this, GetDatabase());
    process.m_scadenza.Set_ID(id);
    if (!process.Run())
        return;
    // A due date the schedule's editor removed leaves the list with its amount.
    if (process.m_scadenza.Get_ID() < 1 || !AggiornaRiga(row, id, false)) {
        TogliRiga(row);
        UpdateFound(m_List.GetItemCount(), true);
        return;
    }
    SelectOnly(row);
}

void CRicercaScadenzeView::OnEventView() {
    CProcessVisualizzaSingolaScadenza process(this, GetDatabase());
    process.m_scadenza.Set_ID(IdRiga(GetListSelectedItem()));
    process.Run();
}

void CRicercaScadenzeView::OnEventDelete() {
    const int row = GetListSelectedItem();
    CProcessEliminaSingolaScadenza process(this, GetDatabase());
    process.m_scadenza.Set_ID(IdRiga(row));
    if (!process.Run())
        return;
    // The row is taken out only once the process has reported success, so a cancelled delete
    // leaves the list as it was.
    TogliRiga(row);
}

// The dialog starts from the company, subject and direction now in the filters. On cancel the
// earlier choice stays. The id and description are stored together, as the search reads both.
void CRicercaScadenzeView::OnSelezionaScadenzario() {
    CDlgListaScadenzari dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    dlg.SetIdSocieta(IdSocieta());
    dlg.m_strCodiceSoggetto = m_editIdSoggetto->text();
    dlg.m_strSoggetto = m_editSoggetto->text();
    dlg.SetTipoScadenzario(Dato(m_comboTipo, 0));
    if (dlg.DoModal() != IDOK)
        return;
    m_lIdScadenzario = dlg.GetId();
    m_editScadenzario->setText(dlg.GetDescrizione());
}

// Emptying the text is what turns the filter off; -1 marks that no schedule is held.
void CRicercaScadenzeView::OnDeselezionaScadenzario() {
    m_editScadenzario->clear();
    m_lIdScadenzario = -1;
}
