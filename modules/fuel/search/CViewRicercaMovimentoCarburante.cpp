/*
 * Searches the fuel movements and starts the processes that insert, change, show and delete them.
 * OnEventLoad turns the filters into a condition with separate values, and ScriviRiga writes each
 * row found and stores what the movement's causal permits in m_permessi, under the movement's ID.
 * When the current row changes, OnFocusCambiato looks up that entry and sets the buttons. List and
 * map therefore have to be filled, refreshed and emptied together. After an insert or a change
 * AggiornaRiga reads the one movement again in place of a new search.
 */
#include "fuel/search/CViewRicercaMovimentoCarburante.h"

#include "controls/CDateEdit.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CDomainClass.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "framework/search/SearchViewSupport.h"
#include "fuel/CRicercaMovimentoCarburanteSet.h"
#include "fuel/movements/CProcessEliminaMovimentoCarburante.h"
#include "fuel/movements/CProcessInserisciMovimentoCarburante.h"
#include "fuel/movements/CProcessModificaMovimentoCarburante.h"
#include "fuel/movements/CProcessVisualizzaMovimentoCarburante.h"
#include "fuel/search/FuelSearchCombos.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CViewRicercaMovimentoCarburante, CDorvoSearchListFormView)

namespace {

using EField = SearchViewSupport::EFieldClass;

// Gives the three filter combos their control ID and the colour of their kind; the parent passed
// in owns the combo.
QComboBox* ComboMovimento(QWidget* parent, int id, EField kind) {
    auto* combo = new QComboBox(parent);
    CDialogItem::SetID(combo, id);
    SearchViewSupport::PaintField(combo, kind);
    return combo;
}

// Passed to FillDepots for the combo's texts, for example "Via Roma 1 00100 - Roma (RM)". The
// list's "Deposito" cell does not use it and shows the street alone.
QString TestoDepositoMovimento(const QString& via, const QString& cap, const QString& zona,
                               const QString& provincia) {
    return via + QLatin1Char(' ') + cap + QStringLiteral(" - ") + zona + QStringLiteral(" (") + provincia +
           QLatin1Char(')');
}

} // namespace

CViewRicercaMovimentoCarburante::CViewRicercaMovimentoCarburante() : CDorvoSearchListFormView(IDD) {
    m_strTitle = QStringLiteral("Gestione movimenti carburante");
    m_comboSocieta = ComboMovimento(this, IDC_SOCIETA, EField::MandatorySelection);
    // Waits for OnEventInitForm, which enables it.
    m_comboSocieta->setEnabled(false);
    m_comboDeposito = ComboMovimento(this, IDC_DEPOSITO, EField::OptionalSelection);
    m_comboCausale = ComboMovimento(this, IDC_CAUSALE, EField::OptionalSelection);
    m_editAnno = new QLineEdit(this);
    CDialogItem::SetID(m_editAnno, IDC_ANNO);
    m_editAnno->setAlignment(Qt::AlignRight);
    // Lets digits through and nothing else, and also an empty field, since the pattern accepts no
    // digits at all. The edit owns the validator.
    m_editAnno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editAnno));
    SearchViewSupport::PaintField(m_editAnno, EField::OptionalEdit);
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    SearchViewLayout::AddLabelled(this, grid, 0, 2, QStringLiteral("Deposito"), m_comboDeposito);
    SearchViewLayout::AddLabelled(this, grid, 1, 0, QStringLiteral("Causale"), m_comboCausale);
    SearchViewLayout::AddLabelled(this, grid, 1, 2, QStringLiteral("Anno"), m_editAnno);
    SearchViewLayout::AddPeriod(this, grid, 2, 0, 4, QStringLiteral("Periodo movimento"), m_checkDal,
                                m_dateDal, m_checkAl, m_dateAl);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    // The user's choice triggers this, not an index set by code; the first filling of the depots
    // is therefore done in OnEventInitFilters.
    connect(m_comboSocieta, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeSocieta(); }));
}

CViewRicercaMovimentoCarburante::~CViewRicercaMovimentoCarburante() = default;

// The year is the one filter that goes through a member. Dates, ticks and combos are read straight
// from the controls in OnEventLoad.
void CViewRicercaMovimentoCarburante::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchListFormView::DoDataExchange(pDX);
    DDX_Text(pDX, m_editAnno, m_strAnno);
}

void CViewRicercaMovimentoCarburante::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    // The buttons follow the current row. An invalid index, as when no row is current, is passed
    // over and leaves the buttons as they are.
    connect(m_List.selectionModel(), &QItemSelectionModel::currentChanged, this,
            CExceptionReport::Guarded(this, [this](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid())
                    OnFocusCambiato(current.row());
            }));
}

void CViewRicercaMovimentoCarburante::OnEventInitFilters() {
    // Starts with the current year and with the period off: both dates show today but are disabled
    // until their tick is set. The year is put in the member and reaches the field at the next
    // exchange.
    m_strAnno = QString::number(CClock::Now().date().year());
    for (CDateEdit* date : {m_dateDal, m_dateAl}) {
        date->setDate(CClock::Now().date());
        date->setEnabled(false);
    }
    m_checkDal->setChecked(false);
    m_checkAl->setChecked(false);
    try {
        FuelSearchCombos::FillCompanies(m_comboSocieta, GetDatabase(), CLoggedUser::Current().GetIDSOCIETA());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Comes after the companies because it reads the selected one. The causals do not depend on
    // the company.
    CaricaDepositi();
    CaricaCausali();
}

void CViewRicercaMovimentoCarburante::CaricaDepositi() {
    try {
        FuelSearchCombos::FillDepots(m_comboDeposito, GetDatabase(), FuelSearchCombos::Data(m_comboSocieta),
                                     TestoDepositoMovimento);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

void CViewRicercaMovimentoCarburante::CaricaCausali() {
    // The "Tutte" entry goes in before the query, so the combo can still be used if the reading
    // fails.
    m_comboCausale->clear();
    m_comboCausale->addItem(QStringLiteral(" ** Tutte ** "), qlonglong(0));
    m_comboCausale->setCurrentIndex(0);
    try {
        CODBCRecordset rs(GetDatabase());
        rs.Open("SELECT ID, DESCRIZIONE FROM CAUSALE_MOVIMENTO_CARBURANTE ORDER BY DESCRIZIONE, ID",
                CRecordset::forwardOnly, CRecordset::executeDirect);
        // The ID is shown in front of the description and kept as data: ID 3 with "Carico" gives
        // "3 - Carico" with data 3. The number is filled in first and cannot contain a marker, so
        // the second arg cannot land in the wrong place.
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboCausale->addItem(
                QStringLiteral("%1 - %2").arg(rs.Field(0).AsLong()).arg(rs.Field(1).AsString()),
                qlonglong(rs.Field(0).AsLong()));
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_comboCausale->setCurrentIndex(0);
}

// Year, causal, depot and period ticks go back to their start; the company and the dates
// themselves are not touched.
void CViewRicercaMovimentoCarburante::OnEventResetFilters() {
    m_strAnno = QString::number(CClock::Now().date().year());
    m_comboCausale->setCurrentIndex(m_comboCausale->count() > 0 ? 0 : -1);
    m_comboDeposito->setCurrentIndex(m_comboDeposito->count() > 0 ? 0 : -1);
    m_checkDal->setChecked(false);
    m_checkAl->setChecked(false);
    // With the permissions gone no row restricts the buttons, so they are switched on again.
    m_permessi.clear();
    SearchViewSupport::AbilitaPulsanti(this, true, true, true, true);
}

// The causals are the same for all companies, so only the depots are read again.
void CViewRicercaMovimentoCarburante::OnSelchangeSocieta() {
    CaricaDepositi();
}

void CViewRicercaMovimentoCarburante::OnEventInsertColumns() {
    // The order has to agree with the eCol constants, by which ScriviRiga fills the cells.
    const SListColumn colonne[] = {
        {"Causale", LVCFMT_LEFT, 250, CDorvoListColumnInfo::eText},
        {"Data", LVCFMT_CENTER, 150, CDorvoListColumnInfo::EType(6)},
        {"Numero", LVCFMT_RIGHT, 80, CDorvoListColumnInfo::eInteger},
        {"Deposito", LVCFMT_LEFT, 130, CDorvoListColumnInfo::eText},
        {"Società", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
    };
    ListColumns::Insert(m_List, colonne);
}

// Gives the database key for sorting by date or by number; MC_ID is behind "Numero" because that
// cell shows the ID. The other columns answer an empty string.
QString CViewRicercaMovimentoCarburante::SqlSortKey(int column, int direction) const {
    switch (column) {
    case eColData:
        return DaySortKey(QStringLiteral("MC_DATA"), direction);
    case eColNumero:
        return ValueSortKey(QStringLiteral("MC_ID"), direction);
    default:
        return {};
    }
}

void CViewRicercaMovimentoCarburante::OnEventLoad() {
    // Removes the limits left by the row that was current before, whose permissions say nothing
    // about the new result.
    SearchViewSupport::AbilitaPulsanti(this, true, true, true, true);
    const CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    CSearchFilter filter;
    filter.AddEquals(QStringLiteral("SOC_ID"), qlonglong(FuelSearchCombos::Data(m_comboSocieta)));
    // A year that AddNumber refuses stops the search with the filter's own message and the focus
    // on the field. The list has not been emptied yet, so the former rows and their permissions
    // stay.
    if (!filter.AddNumber(QStringLiteral("MC_ANNO"), m_strAnno, QStringLiteral("Anno"))) {
        CMessageBoxUtility::AfxMessageBox(this, filter.Error(), MB_ICONEXCLAMATION);
        m_editAnno->setFocus();
        return;
    }
    // Index 0 is "Tutte" and adds no condition. The depot below follows the same rule, with its
    // first entry standing for no filter.
    if (m_comboCausale->currentIndex() > 0)
        filter.AddEquals(QStringLiteral("CAUS_MC_ID"), qlonglong(FuelSearchCombos::Data(m_comboCausale)));
    if (m_comboDeposito->currentIndex() > 0)
        filter.AddEquals(QStringLiteral("DEP_ID"), qlonglong(FuelSearchCombos::Data(m_comboDeposito)));
    // The tick decides, not the date: a date left in a disabled control does not filter.
    if (m_checkDal->isChecked())
        filter.AddDayFrom(QStringLiteral("MC_DATA"), m_dateDal->date());
    if (m_checkAl->isChecked())
        filter.AddDayUntil(QStringLiteral("MC_DATA"), m_dateAl->date());
    // Emptied together, and only once the filters are accepted. Entries left in the map would
    // belong to movements that are no longer listed.
    m_List.DeleteAllItems();
    m_permessi.clear();
    // Each accepted search goes back to the "Numero" column, whatever column was sorted before.
    m_List.SetSortedColumn(eColNumero, 2);
    try {
        auto rs = std::make_shared<CRicercaMovimentoCarburanteSet>(GetDatabase());
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        rs->m_strSort = QStringLiteral("MC_ANNO DESC, MC_DATA DESC, MC_ORA DESC");
        // What the rows show and the causal's permissions kept for each.
        rs->SetReadColumns({QStringLiteral("MC_ID"), QStringLiteral("MC_DATA"),
                            QStringLiteral("SOC_RAGIONE_SOCIALE"), QStringLiteral("CAUS_MC_DESCRIZIONE"),
                            QStringLiteral("DEP_VIA"), QStringLiteral("CAUS_MC_F_MODIFICA"),
                            QStringLiteral("CAUS_MC_F_VISUALIZZA"), QStringLiteral("CAUS_MC_F_ELIMINA")});
        // The rows are new, so ScriviRiga is told to insert them. It takes the set by reference
        // and keeps no hold on it, only copies of the values.
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        // Shows the count after a failed reading too, then reports the error.
        ShowFoundWhenRead();
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    ShowFoundWhenRead();
}

// Writes the row and its permissions in one go, for the search and for AggiornaRiga alike, so that
// a listed movement has its entry in the map.
void CViewRicercaMovimentoCarburante::ScriviRiga(const CRicercaMovimentoCarburanteSet& rs, int row,
                                                 bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    QString data;
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDateTime(rs.m_MC_DATA, data);
    m_List.SetItemText(row, eColSocieta, rs.m_SOC_RAGIONE_SOCIALE);
    m_List.SetItemText(row, eColCausale, rs.m_CAUS_MC_DESCRIZIONE);
    m_List.SetItemText(row, eColData, data);
    // Padded with zeros to six digits: 42 becomes "000042", while 1234567 is longer and stays
    // whole.
    m_List.SetItemText(row, eColNumero, QStringLiteral("%1").arg(rs.m_MC_ID, 6, 10, QLatin1Char('0')));
    m_List.SetItemText(row, eColDeposito, rs.m_DEP_VIA);
    // The ID is kept here as a number, so IdRiga does not have to read the padded text back.
    m_List.SetItemData(row, eColSocieta, DWORD(rs.m_MC_ID));
    SPermessi permessi;
    // Just the value 1 grants the operation; 0 or any other value denies it.
    permessi.modifica = rs.m_CAUS_MC_F_MODIFICA == 1;
    permessi.visualizza = rs.m_CAUS_MC_F_VISUALIZZA == 1;
    permessi.elimina = rs.m_CAUS_MC_F_ELIMINA == 1;
    // insert replaces an entry with the same ID, so reading a movement again after a change also
    // renews its permissions, for instance when its causal is now another.
    m_permessi.insert(rs.m_MC_ID, permessi);
}

void CViewRicercaMovimentoCarburante::AggiornaRiga(int row, long id, bool inserisci) {
    try {
        CRicercaMovimentoCarburanteSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("MC_ID = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // A movement that is not found leaves list, map and count as they were. The count grows
        // only for an inserted row, not for one rewritten in place.
        if (!rs.IsEOF()) {
            ScriviRiga(rs, row, inserisci);
            if (inserisci)
                UpdateFound(1, false);
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

// Finds the permissions by the movement's ID rather than by row number, so sorting or deleting
// rows does not mix them up.
void CViewRicercaMovimentoCarburante::OnFocusCambiato(int row) {
    const auto permessi = m_permessi.constFind(IdRiga(row));
    if (permessi == m_permessi.constEnd()) {
        // With no entry, as for a row of -1, the three operations that need a movement are
        // switched off and the first button stays on.
        SearchViewSupport::AbilitaPulsanti(this, true, false, false, false);
        return;
    }
    SearchViewSupport::AbilitaPulsanti(this, true, permessi->modifica, permessi->visualizza,
                                       permessi->elimina);
}

// Reads back what ScriviRiga stored in the "Società" cell, and answers -1 when there is no row.
long CViewRicercaMovimentoCarburante::IdRiga(int row) const {
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColSocieta));
}

// The other rows are unselected first, so the commands find this one, and the list is then
// scrolled to show it.
void CViewRicercaMovimentoCarburante::SelezionaSolo(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CViewRicercaMovimentoCarburante::OnEventNew() {
    CProcessInserisciMovimentoCarburante process(this, GetDatabase());
    // The filter's company is proposed only when one is really selected, that is when its ID is
    // above 0.
    if (FuelSearchCombos::Data(m_comboSocieta) > 0)
        process.m_movimento.Set_ID_SOCIETA(FuelSearchCombos::Data(m_comboSocieta));
    if (!process.Run())
        return;
    // Taken after Run has succeeded, from the movement the process worked on; it is what
    // AggiornaRiga needs to read the new row.
    const long id = process.m_movimento.Get_ID();
    AggiornaRiga(0, id, true);
    // Row 0 is the new movement only if it was really read again. Otherwise row 0 holds an earlier
    // movement, or there is none, and the selection is left alone.
    if (m_List.GetItemCount() > 0 && IdRiga(0) == id)
        SelezionaSolo(0);
}

void CViewRicercaMovimentoCarburante::OnEventUpdate() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CProcessModificaMovimentoCarburante process(this, GetDatabase());
    process.m_movimento.Set_ID(id);
    bool fatto = false;
    {
        const CWaitCursor wait;
        fatto = process.Run();
    }
    if (!fatto)
        return;
    // Done before the selection, so the renewed permissions are in the map if selecting the row
    // makes OnFocusCambiato look them up.
    AggiornaRiga(row, id, false);
    SelezionaSolo(row);
}

void CViewRicercaMovimentoCarburante::OnEventView() {
    CProcessVisualizzaMovimentoCarburante process(this, GetDatabase());
    process.m_movimento.Set_ID(IdRiga(GetListSelectedItem()));
    const CWaitCursor wait;
    // The result does not matter here, as viewing leaves the list as it is.
    process.Run();
}

void CViewRicercaMovimentoCarburante::OnEventDelete() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CProcessEliminaMovimentoCarburante process(this, GetDatabase());
    process.m_movimento.Set_ID(id);
    // Unless the process reports success, the row and its permissions stay.
    if (!process.Run())
        return;
    // The index is used while it still names this movement; after the removal it would name the
    // next one.
    m_List.UnselectItem(row, false);
    m_List.DeleteItem(row);
    // The ID was saved at the start because the row can no longer give it. Entries of the other
    // movements are unaffected, being stored by ID and not by position.
    m_permessi.remove(id);
}

void CViewRicercaMovimentoCarburante::OnEventPrint() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Stampa la lista"))->setData(int(ID_STAMPA_LISTA));
    QAction* elemento = menu.addAction(QStringLiteral("Stampa l'elemento selezionato"));
    elemento->setData(int(ID_STAMPA_ELEMENTO));
    // Greyed without a selection; the check in OnStampa covers calls that do not come from this
    // menu.
    elemento->setEnabled(GetListSelectedItem() >= 0);
    const QAction* chosen = SearchViewSupport::PopupUnderButton(&menu, m_btnPrint);
    // Closing the menu without choosing gives a null pointer and prints nothing.
    if (chosen)
        OnStampa(chosen->data().toInt());
}

void CViewRicercaMovimentoCarburante::OnStampa(int command) {
    if (command == ID_STAMPA_LISTA) {
        m_List.Print(1);
        return;
    }
    if (command != ID_STAMPA_ELEMENTO)
        return;
    const int row = GetListSelectedItem();
    // A call without a selected row gets a message instead of a request carrying the ID -1.
    if (row < 0) {
        CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Selezionare prima un elemento dalla lista"),
                                          MB_ICONINFORMATION);
        return;
    }
    // Passes on the ID of the selected movement and nothing else about it.
    const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(7),
                                static_cast<CDorvoRequest::eOperation>(28), DWORD(IdRiga(row)), 0, QString());
    CDorvoRequestEvent::Post(&request);
}
