/*
 * Builds the search form of the cash journal, turns its fields into a filter with bound values and
 * lists the matching entries with signed totals. The filters are filled before a search: the
 * chosen company decides which accounts are offered, and both go into the condition. Rows from a
 * search and rows read again after an edit pass through the same row writer, which fills the
 * cells, stores the entry's ID in the row and registers its amount for the totals. The commands on
 * a selected row work from that ID, not from the displayed text.
 */
#include "warehouse/payments/cashjournal/CRicercaGiornaleCassaView.h"

#include "controls/CDateEdit.h"
#include "dblib/CDomainClass.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainVoceGiornaleCassa.h"
#include "warehouse/CVoceGiornaleCassaCompletaSet.h"
#include "warehouse/payments/cashjournal/CChildTotaleGiornaleCassa.h"
#include "warehouse/payments/cashjournal/CDlgVoceGiornaleCassa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CRicercaGiornaleCassaView, CRicercaPagamentoView)

using EField = SearchViewSupport::EFieldClass;

// The base class is given eColSocieta, the same column in which ScriviRiga stores the entry's ID;
// the two must stay in step.
CRicercaGiornaleCassaView::CRicercaGiornaleCassaView() : CRicercaPagamentoView(IDD, 1, eColSocieta) {
    m_strTitle = QStringLiteral("Gestione giornale cassa");
    m_bSearchWaits = true;
    m_comboSocieta = NuovaCombo(IDC_SOCIETA, EField::MandatorySelection);
    // Stays disabled until OnEventInitForm enables it.
    m_comboSocieta->setEnabled(false);
    m_comboConto = NuovaCombo(IDC_CONTO, EField::OptionalSelection);
    CreaSoggetto(IDC_ID_SOGGETTO, IDC_SOGGETTO, IDC_SELEZIONA, IDC_DESELEZIONA);
    m_comboCollaboratore = NuovaCombo(IDC_COLLABORATORE, EField::OptionalSelection);
    m_comboTipo = NuovaCombo(IDC_TIPO, EField::OptionalSelection);
    m_editDescrizione = new QLineEdit(this);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    SearchViewSupport::PaintField(m_editDescrizione, EField::OptionalEdit);
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);
    CreaPulsanteTotali(IDC_TOTALI);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    SearchViewLayout::AddLabelled(this, grid, 0, 2, QStringLiteral("Banca/Conto Corrente/Cassa"),
                                  m_comboConto);
    // ID, name and the two buttons share one grid cell, so they are wrapped in a widget of their
    // own. The name stretches three times as much as the ID.
    auto* soggetto = new QHBoxLayout;
    soggetto->setContentsMargins(0, 0, 0, 0);
    soggetto->addWidget(m_editIdSoggetto, 1);
    soggetto->addWidget(m_editSoggetto, 3);
    soggetto->addWidget(m_btnSoggetto);
    soggetto->addWidget(m_btnSoggettoX);
    auto* riga = new QWidget(this);
    riga->setLayout(soggetto);
    SearchViewLayout::AddLabelled(this, grid, 1, 0, QStringLiteral("Soggetto/cliente/fornitore"), riga);
    SearchViewLayout::AddLabelled(this, grid, 1, 2, QStringLiteral("Collaboratore"), m_comboCollaboratore);
    SearchViewLayout::AddLabelled(this, grid, 2, 0, QStringLiteral("Descrizione"), m_editDescrizione);
    SearchViewLayout::AddLabelled(this, grid, 2, 2, QStringLiteral("Tipo"), m_comboTipo);
    SearchViewLayout::AddPeriod(this, grid, 3, 0, 3, QStringLiteral("Periodo"), m_checkDal, m_dateDal,
                                m_checkAl, m_dateAl);
    grid->addWidget(m_btnTotali, 3, 3, Qt::AlignRight | Qt::AlignBottom);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    // Qt emits activated only for a choice by the user, not when code changes the index, so
    // OnEventInitFilters has to call OnSelchangeSocieta itself.
    connect(m_comboSocieta, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeSocieta(); }));
}

CRicercaGiornaleCassaView::~CRicercaGiornaleCassaView() = default;

void CRicercaGiornaleCassaView::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    ImpostaImmagini(11320);
    auto* barra = new CChildTotaleGiornaleCassa(this, GetDatabase());
    // Index 0 is the one amount that ScriviRiga registers for each row; the bar receives its sum
    // over all the rows and over the selected ones.
    InstallaTotali(barra, [barra](const CSearchTotals& t) {
        barra->SetImporto(t.All(0));
        barra->SetImportoSel(t.Selected(0));
    });
}

void CRicercaGiornaleCassaView::OnEventInitFilters() {
    const CWaitCursor wait;
    // The companies come first, because the account query takes the ID of the company chosen here.
    // The reset comes last, because it moves the combos to their first item and needs them filled.
    RiempiSocieta();
    OnSelchangeSocieta();
    // COALESCE keeps a missing first or last name from making the whole concatenation null, and
    // TRIM drops the space left over: a null NOME with COGNOME "Bianchi" gives "Bianchi", not "
    // Bianchi".
    RiempiCombo(m_comboCollaboratore, QStringLiteral("*** Tutti ***"), 0,
                QStringLiteral("SELECT ID, TRIM(COALESCE(NOME, '') || ' ' || COALESCE(COGNOME, '')) FROM "
                               "COLLABORATORE ORDER BY NOME, COGNOME"));
    m_comboTipo->clear();
    // The item data are the values OnEventLoad compares with F_ATTIVO: 1 incoming, -1 outgoing. 0
    // stands for no condition.
    m_comboTipo->addItem(QStringLiteral("*** Tutti ***"), 0);
    m_comboTipo->addItem(QStringLiteral("Movimenti di ENTRATA"), 1);
    m_comboTipo->addItem(QStringLiteral("Movimenti di USCITA"), -1);
    OnEventResetFilters();
}

// Leaves the company, and with it the account list, as they are. The period becomes 1 January of
// the current year to today, both ends active: on a 15 March it runs from 1 January to 15 March.
void CRicercaGiornaleCassaView::OnEventResetFilters() {
    const CWaitCursor wait;
    m_editDescrizione->clear();
    OnDeselezionaSoggetto();
    const QDate oggi = CClock::Now().date();
    m_dateAl->setDate(oggi);
    m_dateDal->setDate(QDate(oggi.year(), 1, 1));
    for (QCheckBox* check : {m_checkDal, m_checkAl})
        check->setChecked(true);
    // Enabled explicitly, since setChecked on a box that is already ticked emits no toggled
    // signal.
    for (CDateEdit* date : {m_dateDal, m_dateAl})
        date->setEnabled(true);
    // Item 0 is the "all" entry; a combo that is still empty gets -1, Qt's index for no selection.
    for (QComboBox* combo : {m_comboTipo, m_comboCollaboratore, m_comboConto})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    m_totali.Clear();
}

void CRicercaGiornaleCassaView::OnSelchangeSocieta() {
    const CWaitCursor wait;
    // Accounts tied to no company are offered under every company, hence the IS NULL branch. The
    // refill replaces the previous company's accounts, which would otherwise stay selectable and
    // match nothing sensible.
    RiempiCombo(m_comboConto, QStringLiteral("*** Tutte ***"), 0,
                QStringLiteral(
                    "SELECT ID, DESCRIZIONE FROM CONTO_COMPLETO WHERE ID_SOCIETA IS NULL OR ID_SOCIETA = ? "
                    "ORDER BY ID_SOCIETA, DESCRIZIONE"),
                {qlonglong(IdSocieta())});
}

void CRicercaGiornaleCassaView::OnEventInsertColumns() {
    // The order must follow the eCol enum of the header, because ScriviRiga addresses the cells by
    // those constants.
    static const SListColumn colonne[] = {
        {"Società", LVCFMT_LEFT, 90, 1, false},   {"Data", LVCFMT_CENTER, 95, 6, false},
        {"Conto", LVCFMT_LEFT, 185, 1, false},    {"Descrizione", LVCFMT_LEFT, 185, 1, false},
        {"Importo", LVCFMT_RIGHT, 90, 11, false}, {"Tipo pagamento", LVCFMT_LEFT, 150, 1, false},
        {"Soggetto", LVCFMT_LEFT, 150, 1, false}, {"Collaboratore", LVCFMT_LEFT, 150, 1, false},
    };
    ListColumns::Insert(m_List, colonne);
}

QString CRicercaGiornaleCassaView::SqlSortKey(int column, int direction) const {
    switch (column) {
    case eColData:
        return DaySortKey(QStringLiteral("DATA"), direction);
    default:
        return {};
    }
}

// The company always limits the search; the other fields narrow it only when they hold a choice.
// Condition and values come from the same filter object, which keeps the bound values in step with
// their places in the condition.
void CRicercaGiornaleCassaView::OnEventLoad() {
    const CWaitCursor wait;
    CSearchFilter filter;
    filter.AddEquals(QStringLiteral("SOC_ID"), qlonglong(IdSocieta()));
    // Column and typed text are both put in upper case, so the match ignores case: "affitto" also
    // finds "Affitto marzo".
    filter.AddContains(QStringLiteral("UPPER(DESCRIZIONE)"), m_editDescrizione->text().toUpper());
    if (m_checkDal->isChecked())
        filter.AddDayFrom(QStringLiteral("DATA"), m_dateDal->date());
    if (m_checkAl->isChecked())
        filter.AddDayUntil(QStringLiteral("DATA"), m_dateAl->date());
    FiltroSoggetto(filter, QStringLiteral("SOGG_ID"));
    // Tested against 0 and not for a positive value, as the IDs below are, because -1 is a real
    // choice here: outgoing entries.
    if (const long tipo = Dato(m_comboTipo, 0); tipo != 0)
        filter.AddEquals(QStringLiteral("F_ATTIVO"), qlonglong(tipo));
    if (const long conto = Dato(m_comboConto, 0); conto > 0)
        filter.AddEquals(QStringLiteral("CONTO_ID"), qlonglong(conto));
    if (const long coll = Dato(m_comboCollaboratore, 0); coll > 0)
        filter.AddEquals(QStringLiteral("COLL_ID"), qlonglong(coll));
    // The old rows go before the new read, and the date column is marked as the sorted one to
    // agree with the DATA DESC order of the statement.
    Svuota();
    m_List.SetSortedColumn(eColData, 2);
    try {
        auto rs = std::make_shared<CVoceGiornaleCassaCompletaSet>(GetDatabase());
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // The ID settles the order of entries with the same DATA value: the higher ID comes first.
        rs->m_strSort = QStringLiteral("DATA DESC, ID DESC");
        // What the rows show and total: the entry's notes, extra fields and bank details are
        // neither read nor sent.
        rs->SetReadColumns({QStringLiteral("ID"), QStringLiteral("DATA"), QStringLiteral("DESCRIZIONE"),
                            QStringLiteral("IMPORTO"), QStringLiteral("F_ATTIVO"), QStringLiteral("SOC_NOME"),
                            QStringLiteral("CONTO_DESCRIZIONE"), QStringLiteral("TIPO_PAG_DESCRIZIONE"),
                            QStringLiteral("SOGG_RAGIONE_SOCIALE"), QStringLiteral("COLL_NOME"),
                            QStringLiteral("COLL_COGNOME")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        // The found count is brought up to date on this path too, but the return skips the push of
        // the totals.
        ShowFoundWhenRead();
        ShowDbError(e);
        return;
    }
    ShowFoundWhenRead();
    // Reached only when the read raised no database error; the sums then go to the bar installed
    // in OnEventInitForm.
    m_totali.Push();
}

// Writes one entry into a row, adding the row first when inserisci is true and overwriting the
// existing one otherwise. Each recordset field used here must also be in the SetReadColumns list
// of OnEventLoad, since a search reads nothing else.
void CRicercaGiornaleCassaView::ScriviRiga(const CVoceGiornaleCassaCompletaSet& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    // The same signed amount is shown in the cell and registered for the totals, so the visible
    // figures add up to the bar: 100 in and 30 out give 70.
    const Decimal importo = m_totali.Signed(rs.m_IMPORTO, rs.m_F_ATTIVO);
    QString data;
    CDomainClass::From_COleDateTime_To_StringDate(rs.m_DATA, data);
    m_List.SetItemText(row, eColSocieta, rs.m_SOC_NOME);
    // The commands get the entry back from this item data, through IdRiga.
    m_List.SetItemData(row, eColSocieta, DWORD(rs.m_ID));
    m_List.SetItemText(row, eColData, data);
    // Image 1 marks an incoming entry, image 0 any other direction.
    m_List.SetItemImage(row, eColData, rs.m_F_ATTIVO == 1 ? 1 : 0);
    m_List.SetItemText(row, eColConto, rs.m_CONTO_DESCRIZIONE);
    m_List.SetItemText(row, eColDescrizione, rs.m_DESCRIZIONE);
    m_List.SetItemText(row, eColImporto, CSearchTotals::Text(importo));
    m_List.SetItemText(row, eColTipoPagamento, rs.m_TIPO_PAG_DESCRIZIONE);
    m_List.SetItemText(row, eColSoggetto, rs.m_SOGG_RAGIONE_SOCIALE);
    m_List.SetItemText(row, eColCollaboratore, rs.m_COLL_NOME + QLatin1Char(' ') + rs.m_COLL_COGNOME);
    // Keyed by the entry's ID and not by the row number, which changes when rows are sorted or
    // removed.
    m_totali.SetRow(rs.m_ID, {importo});
}

// Reads one entry again by its ID column and hands it to ScriviRiga, so a new or changed row looks
// the same as one found by a search.
bool CRicercaGiornaleCassaView::AggiornaRiga(int row, long id, bool inserisci) {
    return RileggiRiga<CVoceGiornaleCassaCompletaSet>(
        row, id, inserisci, "ID", [this](auto& rs, int r, bool nuova) { ScriviRiga(rs, r, nuova); });
}

// Opens the entry dialog with the current filters as starting values, so that a new entry tends to
// fit the search on screen. A filter without a choice in its combo, or without a partner ID, is
// not passed on.
void CRicercaGiornaleCassaView::OnEventNew() {
    CDlgVoceGiornaleCassa dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    if (const long soggetto = IdSoggettoDigitato(); soggetto > 0)
        dlg.SetIdSoggetto(soggetto);
    // 1 becomes true and -1 false; with "all" (0) the dialog keeps its own default.
    if (const long tipo = Dato(m_comboTipo, 0); tipo != 0)
        dlg.SetAttivo(tipo > 0);
    if (m_comboSocieta->currentIndex() >= 0)
        dlg.SetIDSocieta(IdSocieta());
    if (m_comboConto->currentIndex() >= 0)
        dlg.SetIDConto(Dato(m_comboConto, 0));
    if (m_comboCollaboratore->currentIndex() >= 0)
        dlg.SetIDCollaboratore(Dato(m_comboCollaboratore, 0));
    if (dlg.DoModal() != IDOK)
        return;
    MostraNuovo(dlg.GetId());
}

void CRicercaGiornaleCassaView::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // Taken before the dialog opens and used again after it, to refresh the row for the same
    // entry.
    const long id = IdRiga(row);
    CDlgVoceGiornaleCassa dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(id);
    if (dlg.DoModal() != IDOK)
        return;
    MostraModificato(row, id);
}

void CRicercaGiornaleCassaView::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgVoceGiornaleCassa dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(IdRiga(row));
    // The result is ignored: the dialog is opened for viewing, so the row is not read again.
    dlg.DoModal();
}

void CRicercaGiornaleCassaView::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = IdRiga(row);
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter by reflex deletes nothing.
    if (CMessageBoxUtility::AfxMessageBox(
            this, QStringLiteral("Eliminare la voce del giornale cassa selezionata ?"),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO)
        return;
    try {
        CDomainVoceGiornaleCassa voce(GetDatabase());
        voce.Set_ID(id);
        // False means the entry was made by a payment, and the user is sent there; a database
        // failure arrives as an exception instead. In both cases the row stays in the list.
        if (!voce.DB_Delete()) {
            CMessageBoxUtility::AfxMessageBox(
                this,
                QStringLiteral(
                    "La voce è stata registrata da un pagamento: eliminarla da \"Gestione pagamenti\"."),
                MB_ICONEXCLAMATION);
            return;
        }
    } catch (const CDBException& e) {
        // Nothing deleted: the row and the totals stay.
        ShowDbError(e);
        return;
    }
    // Reached only after a successful delete; the row is taken out without repeating the search.
    TogliRiga(row);
}

// With no row selected only the list can be printed, so no menu is shown; otherwise the user
// chooses between the entry and the list.
void CRicercaGiornaleCassaView::OnEventPrint() {
    if (GetListSelectedItem() < 0) {
        EseguiStampa(ID_STAMPA_LISTA);
        return;
    }
    QMenu menu(this);
    menu.addAction(QStringLiteral("Stampa l'elemento selezionato"))->setData(int(ID_STAMPA_ELEMENTO));
    menu.addAction(QStringLiteral("Stampa la lista"))->setData(int(ID_STAMPA_LISTA));
    menu.addSeparator();
    // 0 is neither of the two print commands, so EseguiStampa does nothing with it. A menu
    // dismissed without a choice gives a null action, which is tested below.
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(0);
    const QAction* scelta = SearchViewSupport::PopupUnderButton(&menu, m_btnPrint);
    if (scelta)
        EseguiStampa(scelta->data().toInt());
}

void CRicercaGiornaleCassaView::EseguiStampa(int comando) {
    if (comando == ID_STAMPA_LISTA) {
        // The base class is named on purpose: a plain OnEventPrint() would reach this class's
        // override, which with no row selected calls back here without end.
        CDorvoSearchListFormView::OnEventPrint();
        return;
    }
    if (comando != ID_STAMPA_ELEMENTO)
        return;
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // The entry is not printed here: a request with its ID is posted for others to carry out.
    const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(kSezioneStampa),
                                static_cast<CDorvoRequest::eOperation>(kOperazioneStampa), DWORD(IdRiga(row)),
                                0, QString());
    CDorvoRequestEvent::Post(&request);
}
