/*
 * Searches the payment schedules of one company, lists them with four signed amounts, and starts
 * the insert, edit, view, delete and print processes on the rows. OnEventLoad turns the filter
 * controls into one SQL condition and hands the record set to ReadFoundRows with ScriviRiga as the
 * row writer. ScriviRiga fills the cells and records the row's amounts in m_totali, which feeds
 * the totals bar installed in OnEventInitForm. AggiornaRiga rereads a single record through the
 * same ScriviRiga, so list and totals stay in step.
 */
#include "warehouse/payments/search/CRicercaScadenzariView.h"

#include "controls/CDateEdit.h"
#include "dblib/CDomainClass.h"
#include "framework/lists/ListColumns.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CScadenzarioCompletoSet.h"
#include "warehouse/payments/schedules/CChildTotaleScadenzari.h"
#include "warehouse/payments/schedules/CProcessEliminaScadenzario.h"
#include "warehouse/payments/schedules/CProcessInserisciScadenzario.h"
#include "warehouse/payments/schedules/CProcessModificaScadenzario.h"
#include "warehouse/payments/schedules/CProcessStampaListaScadenzari.h"
#include "warehouse/payments/schedules/CProcessVisualizzaScadenzario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CRicercaScadenzariView, CRicercaPagamentoView)

using EField = SearchViewSupport::EFieldClass;

// The 4 is the number of amounts ScriviRiga records per row, and eColData is the column whose item
// data it sets to the record id; both must change together with that method.
CRicercaScadenzariView::CRicercaScadenzariView() : CRicercaPagamentoView(IDD, 4, eColData) {
    m_strTitle = QStringLiteral("Gestione scadenzari");
    m_bSearchWaits = true;
    m_comboSocieta = NuovaCombo(IDC_SOCIETA, EField::MandatorySelection);
    m_comboSocieta->setEnabled(false);
    m_comboTipo = NuovaCombo(IDC_TIPO, EField::OptionalSelection);
    m_comboStato = NuovaCombo(IDC_STATO, EField::OptionalSelection);
    m_editDescrizione = new QLineEdit(this);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    SearchViewSupport::PaintField(m_editDescrizione, EField::OptionalEdit);
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);
    CreaSoggetto(IDC_ID_SOGGETTO, IDC_SOGGETTO, IDC_SELEZIONA, IDC_DESELEZIONA);
    CreaPulsanteTotali(IDC_TOTALI);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    SearchViewLayout::AddLabelled(this, grid, 0, 2, QStringLiteral("Tipo"), m_comboTipo);
    SearchViewLayout::AddLabelled(this, grid, 1, 0, QStringLiteral("Stato"), m_comboStato);
    SearchViewLayout::AddLabelled(this, grid, 1, 2, QStringLiteral("Descrizione"), m_editDescrizione);
    auto* soggetto = new QHBoxLayout;
    soggetto->setContentsMargins(0, 0, 0, 0);
    soggetto->addWidget(m_editIdSoggetto, 1);
    soggetto->addWidget(m_editSoggetto, 3);
    soggetto->addWidget(m_btnSoggetto);
    soggetto->addWidget(m_btnSoggettoX);
    auto* riga = new QWidget(this);
    riga->setLayout(soggetto);
    SearchViewLayout::AddLabelled(this, grid, 2, 0, QStringLiteral("Soggetto/cliente/fornitore"), riga);
    SearchViewLayout::AddPeriod(this, grid, 3, 0, 3, QStringLiteral("Periodo"), m_checkDal, m_dateDal,
                                m_checkAl, m_dateAl);
    grid->addWidget(m_btnTotali, 3, 3, Qt::AlignRight | Qt::AlignBottom);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);
}

CRicercaScadenzariView::~CRicercaScadenzariView() = default;

void CRicercaScadenzariView::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    ImpostaImmagini(11325);
    auto* barra = new CChildTotaleScadenzari(this, GetDatabase());
    // The callback holds the bar by raw pointer, so the bar must exist whenever the callback runs.
    // Each amount goes out twice, once for all rows and once for the selected ones.
    InstallaTotali(barra, [barra](const CSearchTotals& t) {
        barra->SetImportoNetto(t.All(eNetto));
        barra->SetImportoIva(t.All(eIva));
        barra->SetImportoTotale(t.All(eTotale));
        barra->SetImportoResiduo(t.All(eResiduo));
        barra->SetImportoNettoSel(t.Selected(eNetto));
        barra->SetImportoIvaSel(t.Selected(eIva));
        barra->SetImportoTotaleSel(t.Selected(eTotale));
        barra->SetImportoResiduoSel(t.Selected(eResiduo));
    });
}

// OnEventLoad filters on the item data, not on the text. The value for no filter differs: 0 for
// the type, whose real values are 1 and -1, but -1 for the state, where 0 means open. The reset
// comes last because it selects entries by index.
void CRicercaScadenzariView::OnEventInitFilters() {
    RiempiSocieta();
    m_comboTipo->clear();
    m_comboTipo->addItem(QStringLiteral("*** Tutti ***"), 0);
    m_comboTipo->addItem(QStringLiteral("Scadenzari ATTIVI"), 1);
    m_comboTipo->addItem(QStringLiteral("Scadenzari PASSIVI"), -1);
    m_comboStato->clear();
    m_comboStato->addItem(QStringLiteral("*** Tutti ***"), -1);
    m_comboStato->addItem(QStringLiteral("Scadenzari APERTI"), 0);
    m_comboStato->addItem(QStringLiteral("Scadenzari CHIUSI"), 1);
    OnEventResetFilters();
}

// By default the open schedules up to today are searched. On 18 May the end date is 18 May and
// active, while the start date holds 1 January but stays unchecked, so older open schedules are
// found too. The enabled state is set by hand, because setChecked emits no toggled signal when the
// state does not change.
void CRicercaScadenzariView::OnEventResetFilters() {
    OnDeselezionaSoggetto();
    m_editDescrizione->clear();
    const QDate oggi = CClock::Now().date();
    m_dateAl->setDate(oggi);
    m_checkAl->setChecked(true);
    m_dateAl->setEnabled(true);
    m_dateDal->setDate(QDate(oggi.year(), 1, 1));
    m_checkDal->setChecked(false);
    m_dateDal->setEnabled(false);
    m_comboStato->setCurrentIndex(1);
    m_comboTipo->setCurrentIndex(0);
    m_totali.Clear();
}

// The entries must follow the order of the eCol enum, since ScriviRiga addresses cells by those
// indices. That order differs from the amounts enum: the total is shown before net and VAT but
// stored after them.
void CRicercaScadenzariView::OnEventInsertColumns() {
    static const SListColumn colonne[] = {
        {"Data", LVCFMT_CENTER, 90, 6, false},        {"Soggetto", LVCFMT_LEFT, 150, 1, false},
        {"Descrizione", LVCFMT_LEFT, 185, 1, false},  {"Imp. totale", LVCFMT_RIGHT, 85, 11, true},
        {"Imp. netto", LVCFMT_RIGHT, 85, 11, false},  {"Imp. IVA", LVCFMT_RIGHT, 85, 11, false},
        {"Imp. residuo", LVCFMT_RIGHT, 85, 11, true}, {"Chiuso", LVCFMT_CENTER, 55, 1, false},
        {"N° scadenze", LVCFMT_CENTER, 85, 3, false}, {"Scad. non evase", LVCFMT_CENTER, 107, 12, false},
    };
    ListColumns::Insert(m_List, colonne);
}

QString CRicercaScadenzariView::SqlSortKey(int column, int direction) const {
    switch (column) {
    case eColData:
        return DaySortKey(QStringLiteral("DATA_MOVIMENTO"), direction);
    default:
        return {};
    }
}

void CRicercaScadenzariView::OnEventLoad() {
    const CWaitCursor wait;
    CSearchFilter filter;
    filter.AddEquals(QStringLiteral("SOC_ID"), qlonglong(IdSocieta()));
    // Case-sensitive, as the schedules were always searched.
    filter.AddContains(QStringLiteral("DESCRIZIONE"), m_editDescrizione->text());
    if (m_checkDal->isChecked())
        filter.AddDayFrom(QStringLiteral("DATA_MOVIMENTO"), m_dateDal->date());
    if (m_checkAl->isChecked())
        filter.AddDayUntil(QStringLiteral("DATA_MOVIMENTO"), m_dateAl->date());
    FiltroSoggetto(filter, QStringLiteral("ID_SOGGETTO"));
    if (const long tipo = Dato(m_comboTipo, 0); tipo != 0)
        filter.AddEquals(QStringLiteral("F_ATTIVO"), qlonglong(tipo));
    if (const long stato = Dato(m_comboStato, -1); stato > -1)
        filter.AddEquals(QStringLiteral("CHIUSO"), qlonglong(stato));
    Svuota();
    m_List.SetSortedColumn(eColData, 2);
    try {
        auto rs = std::make_shared<CScadenzarioCompletoSet>(GetDatabase());
        // Condition and Values come from the same filter and must be set together, or the
        // parameters would not match the condition.
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // The id breaks ties between schedules with the same date, which keeps their order fixed
        // from one search to the next; the newest come first, in line with the mark set on the
        // date column.
        rs->m_strSort = QStringLiteral("DATA_MOVIMENTO DESC, ID DESC");
        // What the rows show and total: the settled amount, the payment formula and the notes
        // are neither read nor sent.
        rs->SetReadColumns({QStringLiteral("ID"), QStringLiteral("DESCRIZIONE"),
                            QStringLiteral("DATA_MOVIMENTO"), QStringLiteral("SOGGETTO"),
                            QStringLiteral("IMPORTO_IMPONIBILE"), QStringLiteral("IMPORTO_IVA"),
                            QStringLiteral("IMPORTO_TOTALE"), QStringLiteral("PERC_SCADENZE_INEVASE"),
                            QStringLiteral("NUM_SCADENZE"), QStringLiteral("IMPORTO_RESIDUO"),
                            QStringLiteral("CHIUSO"), QStringLiteral("F_ATTIVO")});
        // ScriviRiga relies on the fields named in SetReadColumns above; a new cell needs its
        // column added there as well.
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        ShowFoundWhenRead();
        ShowDbError(e);
        return;
    }
    ShowFoundWhenRead();
    m_totali.Push();
}

// Writes one record into the list, either as a new row or over an existing one, so the load and a
// single-row reread give the same cells.
void CRicercaScadenzariView::ScriviRiga(const CScadenzarioCompletoSet& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    CSearchTotals::Amounts importi(4);
    importi[eNetto] = m_totali.Signed(rs.m_IMPORTO_IMPONIBILE, rs.m_F_ATTIVO);
    importi[eIva] = m_totali.Signed(rs.m_IMPORTO_IVA, rs.m_F_ATTIVO);
    importi[eTotale] = m_totali.Signed(rs.m_IMPORTO_TOTALE, rs.m_F_ATTIVO);
    importi[eResiduo] = m_totali.Signed(rs.m_IMPORTO_RESIDUO, rs.m_F_ATTIVO);
    QString data;
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(rs.m_DATA_MOVIMENTO, data);
    // A null date must show as an empty cell, so whatever the conversion wrote is dropped.
    if (rs.IsFieldNull(&rs.m_DATA_MOVIMENTO))
        data.clear();
    m_List.SetItemText(row, eColData, data);
    m_List.SetItemData(row, eColData, DWORD(rs.m_ID));
    m_List.SetItemImage(row, eColData, rs.m_F_ATTIVO == 1 ? 1 : 0);
    m_List.SetItemText(row, eColSoggetto, rs.m_SOGGETTO);
    m_List.SetItemText(row, eColDescrizione, rs.m_DESCRIZIONE);
    m_List.SetItemText(row, eColTotale, CSearchTotals::Text(importi[eTotale]));
    m_List.SetItemText(row, eColNetto, CSearchTotals::Text(importi[eNetto]));
    m_List.SetItemText(row, eColIva, CSearchTotals::Text(importi[eIva]));
    m_List.SetItemText(row, eColResiduo, CSearchTotals::Text(importi[eResiduo]));
    m_List.SetItemText(row, eColChiuso, rs.m_CHIUSO != 0 ? QStringLiteral("si") : QStringLiteral("no"));
    m_List.SetItemText(row, eColNumScadenze,
                       QString::number(rs.IsFieldNull(&rs.m_NUM_SCADENZE) ? 0 : rs.m_NUM_SCADENZE));
    m_List.SetItemText(row, eColInevase, rs.m_PERC_SCADENZE_INEVASE);
    // The amounts are filed under the record id, not the row index, which can change when rows are
    // sorted or removed.
    m_totali.SetRow(rs.m_ID, importi);
}

// The column name must be the key whose value ScriviRiga puts in the item data, since that value
// comes back here as id.
bool CRicercaScadenzariView::AggiornaRiga(int row, long id, bool inserisci) {
    return RileggiRiga<CScadenzarioCompletoSet>(
        row, id, inserisci, "ID", [this](auto& rs, int r, bool nuova) { ScriviRiga(rs, r, nuova); });
}

// A new schedule starts with the company, subject and direction of the current filters. A filter
// left open sets nothing, so the process keeps its own initial value.
void CRicercaScadenzariView::OnEventNew() {
    CProcessInserisciScadenzario process(this, GetDatabase());
    if (m_comboSocieta->currentIndex() >= 0)
        process.m_scadenzario.Set_SOC_ID(IdSocieta());
    if (const long soggetto = IdSoggettoDigitato(); soggetto > 0)
        process.m_scadenzario.Set_ID_SOGGETTO(soggetto);
    if (const long tipo = Dato(m_comboTipo, 0); tipo != 0)
        process.m_scadenzario.Set_F_ATTIVO(tipo < 0 ? -1 : 1);
    if (!process.Run())
        return;
    // The id is read only after Run succeeds, when the process holds the inserted schedule.
    MostraNuovo(process.m_scadenzario.Get_ID());
}

void CRicercaScadenzariView::OnEventUpdate() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CProcessModificaScadenzario process(this, GetDatabase());
    process.m_scadenzario.Set_ID(id);
    if (!process.Run())
        return;
    MostraModificato(row, id);
}

void CRicercaScadenzariView::OnEventView() {
    CProcessVisualizzaScadenzario process(this, GetDatabase());
    process.m_scadenzario.Set_ID(IdRiga(GetListSelectedItem()));
    process.Run();
}

void CRicercaScadenzariView::OnEventDelete() {
    const int row = GetListSelectedItem();
    CProcessEliminaScadenzario process(this, GetDatabase());
    process.m_scadenzario.Set_ID(IdRiga(row));
    if (!process.Run())
        return;
    TogliRiga(row);
}

// Each entry carries its command number as action data. The menu lives on the stack, which is
// enough because EseguiStampa runs before this method returns. Closing the popup without a choice
// prints nothing.
void CRicercaScadenzariView::OnEventPrint() {
    QMenu menu(this);
    const auto voce = [&menu](const char* testo, int id) {
        menu.addAction(QString::fromUtf8(testo))->setData(id);
    };
    voce("Stampa lista scadenzari...", ID_STAMPA_LISTA);
    menu.addSeparator();
    voce("Stampa scadenzari trovati", ID_STAMPA_TROVATI);
    voce("Stampa scadenzari selezionati", ID_STAMPA_SELEZIONATI);
    voce("Stampa scadenzari trovati (con anteprima)", ID_STAMPA_TROVATI_ANTEPRIMA);
    voce("Stampa scadenzari selezionati (con anteprima)", ID_STAMPA_SELEZIONATI_ANTEPRIMA);
    menu.addSeparator();
    voce("Stampa ricevute scadenzari trovati...", ID_RICEVUTE_TROVATI);
    voce("Stampa ricevute scadenzari selezionati...", ID_RICEVUTE_SELEZIONATI);
    voce("Stampa ricevute scadenzari trovati (con anteprima)", ID_RICEVUTE_TROVATI_ANTEPRIMA);
    voce("Stampa ricevute scadenzari selezionati (con anteprima)", ID_RICEVUTE_SELEZIONATI_ANTEPRIMA);
    menu.addSeparator();
    // Command 0 lies outside the range EseguiStampa accepts, so this entry just closes the menu.
    voce("Chiudi menù", 0);
    if (const QAction* scelta = SearchViewSupport::PopupUnderButton(&menu, m_btnPrint))
        EseguiStampa(scelta->data().toInt());
}

void CRicercaScadenzariView::EseguiStampa(int comando) {
    if (comando == ID_STAMPA_LISTA) {
        // The qualified call reaches the framework's print directly; a virtual call would come
        // back to OnEventPrint and open the menu again.
        CDorvoSearchListFormView::OnEventPrint();
        return;
    }
    if (comando < ID_STAMPA_TROVATI || comando > ID_RICEVUTE_SELEZIONATI_ANTEPRIMA)
        return;
    // The eight commands from ID_STAMPA_TROVATI on encode three choices, so their numbers must
    // stay consecutive and in this order. For ID_RICEVUTE_SELEZIONATI, 37 - 32 = 5: odd means
    // selected rows, 5 / 2 = 2 is even so there is no preview, and 5 is not below 4, which gives
    // type 2, the receipts.
    const int n = comando - ID_STAMPA_TROVATI; // 0..7
    const bool selezionati = n % 2 == 1;
    const bool anteprima = (n / 2) % 2 == 1;
    const int tipo = n < 4 ? 1 : 2;
    // Rows not yet read into the list must be fetched first, or the loop would miss them.
    m_List.EnsureAllRows();
    CProcessStampaListaScadenzari process(this, GetDatabase());
    int righe = 0;
    for (int row = 0; row < m_List.GetItemCount(); ++row)
        if (!selezionati || m_List.IsItemSelected(row)) {
            process.AddScadenzario(IdRiga(row));
            ++righe;
        }
    // With no matching row, such as a selected-rows print with nothing selected, no print is
    // started.
    if (righe == 0)
        return;
    process.SetTipoStampa(tipo);
    process.SetPreview(anteprima);
    process.Run();
}
