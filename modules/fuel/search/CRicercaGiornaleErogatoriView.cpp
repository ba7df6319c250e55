/*
 * Searches the dispenser journals and lets the user open, change, delete and print them.
 * OnEventInitFilters fills the combos, then OnEventLoad takes the filters from the controls,
 * builds a condition with separate values and has ScriviRiga write the rows found. The journal's
 * ID is kept as item data of one cell, and IdRiga gets it back for the commands that work on a
 * row. After an insert or a change AggiornaRiga reads just that journal again, so the search is
 * not repeated.
 */
#include "fuel/search/CRicercaGiornaleErogatoriView.h"

#include "controls/CDateEdit.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CDomainClass.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "framework/search/SearchViewSupport.h"
#include "data/fuel/CDomainGiornaleErogatori.h"
#include "fuel/CGiornaleErogatoriCompletoSet.h"
#include "fuel/daily/CDlgGiornaleErogatore.h"
#include "fuel/search/FuelSearchCombos.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CRicercaGiornaleErogatoriView, CDorvoSearchListFormView)

namespace {

using EField = SearchViewSupport::EFieldClass;

// Handed to FillDepots to compose the combo's texts, for example "Via Roma 1 - 00100 Roma (RM)".
// ScriviRiga builds the same form for the list, so the two should change together.
QString TestoDepositoGiornale(const QString& via, const QString& cap, const QString& zona,
                              const QString& provincia) {
    return via + QStringLiteral(" - ") + cap + QLatin1Char(' ') + zona + QStringLiteral(" (") + provincia +
           QLatin1Char(')');
}

} // namespace

CRicercaGiornaleErogatoriView::CRicercaGiornaleErogatoriView() : CDorvoSearchListFormView(IDD) {
    m_strTitle = QStringLiteral("Gestione giornale erogatori");
    m_bSearchWaits = true;
    // Sets the members before the date controls exist; the controls receive them later, through
    // DoDataExchange.
    PeriodoIniziale();
    m_comboSocieta = new QComboBox(this);
    CDialogItem::SetID(m_comboSocieta, IDC_SOCIETA);
    // Stays disabled until OnEventInitForm enables it.
    m_comboSocieta->setEnabled(false);
    SearchViewSupport::PaintField(m_comboSocieta, EField::MandatorySelection);
    m_comboDeposito = new QComboBox(this);
    CDialogItem::SetID(m_comboDeposito, IDC_DEPOSITO);
    SearchViewSupport::PaintField(m_comboDeposito, EField::OptionalSelection);
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    SearchViewLayout::AddLabelled(this, grid, 0, 2, QStringLiteral("Deposito"), m_comboDeposito);
    SearchViewLayout::AddPeriod(this, grid, 1, 0, 4, QStringLiteral("Periodo"), m_checkDal, m_dateDal,
                                m_checkAl, m_dateAl);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    // activated answers to the user's choice only, which is why OnEventInitFilters calls
    // OnSelchangeSocieta itself after filling the companies.
    connect(m_comboSocieta, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeSocieta(); }));
}

CRicercaGiornaleErogatoriView::~CRicercaGiornaleErogatoriView() = default;

// The period ends today and starts 60 days earlier, with both ends switched on: on 1 March 2024 it
// starts on 1 January 2024.
void CRicercaGiornaleErogatoriView::PeriodoIniziale() {
    m_al = CClock::Now().date();
    m_dal = m_al.addDays(-60);
    m_bDal = m_bAl = true;
}

void CRicercaGiornaleErogatoriView::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchListFormView::DoDataExchange(pDX);
    // When saving, the controls go into the members that OnEventLoad filters by. In the other
    // direction the members fill the controls, and a date whose tick is off is also disabled.
    if (pDX->m_bSaveAndValidate) {
        m_dal = m_dateDal->date();
        m_al = m_dateAl->date();
        m_bDal = m_checkDal->isChecked();
        m_bAl = m_checkAl->isChecked();
    } else {
        m_dateDal->setDate(m_dal);
        m_dateAl->setDate(m_al);
        m_checkDal->setChecked(m_bDal);
        m_checkAl->setChecked(m_bAl);
        m_dateDal->setEnabled(m_bDal);
        m_dateAl->setEnabled(m_bAl);
    }
}

void CRicercaGiornaleErogatoriView::OnEventInitForm() {
    // The commands work on one row, the one GetListSelectedItem gives, so the list accepts a
    // single selection.
    m_List.setSelectionMode(QAbstractItemView::SingleSelection);
    m_comboSocieta->setEnabled(true);
}

void CRicercaGiornaleErogatoriView::OnEventInitFilters() {
    try {
        FuelSearchCombos::FillCompanies(m_comboSocieta, GetDatabase(), CLoggedUser::Current().GetIDSOCIETA());
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
    }
    // Runs even when the companies could not be read, so the depot combo is filled according to
    // whatever company is now selected.
    OnSelchangeSocieta();
}

void CRicercaGiornaleErogatoriView::OnSelchangeSocieta() {
    try {
        FuelSearchCombos::FillDepots(m_comboDeposito, GetDatabase(), FuelSearchCombos::Data(m_comboSocieta),
                                     TestoDepositoGiornale);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
    }
}

// The company is left as it is. The period is reset in the members and reaches the controls at the
// next exchange towards them; the depot goes back to its first entry, or to -1 when the combo is
// empty.
void CRicercaGiornaleErogatoriView::OnEventResetFilters() {
    const CWaitCursor wait;
    PeriodoIniziale();
    m_comboDeposito->setCurrentIndex(m_comboDeposito->count() > 0 ? 0 : -1);
}

void CRicercaGiornaleErogatoriView::OnEventInsertColumns() {
    // The order has to match eColData, eColSocieta and eColDeposito, the positions ScriviRiga
    // writes to.
    const SListColumn colonne[] = {
        {"Data", LVCFMT_CENTER, 150, CDorvoListColumnInfo::EType(6)},
        {"Società", LVCFMT_LEFT, 100, CDorvoListColumnInfo::eText},
        {"Deposito", LVCFMT_LEFT, 250, CDorvoListColumnInfo::eText},
    };
    ListColumns::Insert(m_List, colonne);
}

void CRicercaGiornaleErogatoriView::OnEventLoad() {
    const CWaitCursor wait;
    m_List.DeleteAllItems();
    // The exchange brings dates and ticks into the members used below. The list is already empty
    // here, so a refused exchange leaves no rows of the former search.
    if (!UpdateData(TRUE))
        return;
    CSearchFilter filter;
    filter.AddEquals(QStringLiteral("SOC_ID"), qlonglong(FuelSearchCombos::Data(m_comboSocieta)));
    // The first entry, index 0, stands for no depot filter, and so does -1 for an empty combo.
    // With index 2 and depot 15 the condition gets DEP_ID with the value 15.
    if (m_comboDeposito->currentIndex() > 0)
        filter.AddEquals(QStringLiteral("DEP_ID"), qlonglong(FuelSearchCombos::Data(m_comboDeposito)));
    if (m_bDal)
        filter.AddDayFrom(QStringLiteral("DATA"), m_dal);
    if (m_bAl)
        filter.AddDayUntil(QStringLiteral("DATA"), m_al);
    // The default order is set only when no column is sorted yet, so an order picked by the user
    // survives a new search.
    if (m_List.GetSortedColumn() < 0)
        m_List.SetSortedColumn(eColData, 2);
    try {
        // Shared ownership lets the set live on after this method if the reading keeps a copy of
        // the pointer.
        auto rs = std::make_shared<CGiornaleErogatoriCompletoSet>(GetDatabase());
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // ID settles the order of journals that have the same date and time.
        rs->m_strSort = QStringLiteral("DATA DESC, ORA DESC, ID DESC");
        // What the rows show and keep.
        rs->SetReadColumns({QStringLiteral("ID"), QStringLiteral("DATA"), QStringLiteral("ORA"),
                            QStringLiteral("SOC_NOME"), QStringLiteral("DEP_VIA"), QStringLiteral("DEP_CAP"),
                            QStringLiteral("DEP_NOMEZONAPOSTALE"), QStringLiteral("DEP_SIGLAPROVINCIA")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        // The count is shown on failure as well, before the message.
        ShowFoundWhenRead();
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    ShowFoundWhenRead();
}

// Serves both the search and AggiornaRiga. With inserisci a blank row is made first and then
// filled; without it the cells of the existing row are overwritten.
void CRicercaGiornaleErogatoriView::ScriviRiga(const CGiornaleErogatoriCompletoSet& rs, int row,
                                               bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    QString data;
    QString ora;
    // Day and time come from two columns and are joined with a space in the one "Data" cell.
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(rs.m_DATA, data);
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringTime(rs.m_ORA, ora);
    m_List.SetItemText(row, eColData, data + QLatin1Char(' ') + ora);
    m_List.SetItemText(row, eColSocieta, rs.m_SOC_NOME);
    // IdRiga reads the item data of this same column; moving it to another cell means changing
    // both.
    m_List.SetItemData(row, eColSocieta, DWORD(rs.m_ID));
    m_List.SetItemText(
        row, eColDeposito,
        QStringLiteral("%1 - %2 %3 (%4)")
            .arg(rs.m_DEP_VIA, rs.m_DEP_CAP, rs.m_DEP_NOMEZONAPOSTALE, rs.m_DEP_SIGLAPROVINCIA));
}

// When the ID is no longer found nothing is written: no row is inserted and the count stays. The
// count grows by one only for an inserted row that was really read.
void CRicercaGiornaleErogatoriView::AggiornaRiga(int row, long id, bool inserisci) {
    try {
        CGiornaleErogatoriCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            ScriviRiga(rs, row, inserisci);
            if (inserisci)
                UpdateFound(1, false);
        }
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
    }
}

// Without a selection the row is negative and the answer is -1, so the list is not asked for a row
// it does not have.
long CRicercaGiornaleErogatoriView::IdRiga(int row) const {
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColSocieta));
}

void CRicercaGiornaleErogatoriView::SelezionaSolo(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

// For modify and view, id says which journal to open; for an insert the incoming value is ignored
// and the form starts from the company and depot of the filters. On OK id receives the form's ID,
// on any other answer it is left alone.
bool CRicercaGiornaleErogatoriView::Dialogo(int operation, long& id) {
    CDlgGiornaleErogatore dialog(this, GetDatabase());
    dialog.SetOperation(EDorvoWindowOperation(operation));
    if (operation == eOperationInsert) {
        dialog.SetIdSocieta(FuelSearchCombos::Data(m_comboSocieta));
        dialog.SetIdDeposito(FuelSearchCombos::Data(m_comboDeposito));
    } else {
        dialog.SetId(id);
    }
    if (dialog.DoModal() != IDOK)
        return false;
    id = dialog.GetId();
    return true;
}

void CRicercaGiornaleErogatoriView::OnEventNew() {
    long id = -1;
    if (!Dialogo(eOperationInsert, id))
        return;
    AggiornaRiga(0, id, true);
    // The new journal should be at the top, but the re-reading may have found nothing or failed.
    // Comparing the ID avoids selecting another journal that happens to be in row 0.
    if (m_List.GetItemCount() > 0 && IdRiga(0) == id)
        SelezionaSolo(0);
}

void CRicercaGiornaleErogatoriView::OnEventUpdate() {
    const int row = GetListSelectedItem();
    long id = IdRiga(row);
    if (!Dialogo(eOperationModify, id))
        return;
    // The row is rewritten in place, even if after the change the journal no longer fits the
    // filters of the search.
    AggiornaRiga(row, IdRiga(row), false);
    SelezionaSolo(row);
}

void CRicercaGiornaleErogatoriView::OnEventView() {
    long id = IdRiga(GetListSelectedItem());
    // The result is ignored, since nothing in the list has to follow a viewing.
    Dialogo(eOperationView, id);
}

void CRicercaGiornaleErogatoriView::OnEventDelete() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    // The second button, No, is the default, so a plain Enter does not delete.
    if (CMessageBoxUtility::AfxMessageBox(
            this, QStringLiteral("Eliminare la voce del giornale erogatori selezionata ?"),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO)
        return;
    // The movements, the documents, then the journal: all in one transaction. The row goes
    // once it is committed.
    try {
        CDomainGiornaleErogatori giornale(GetDatabase());
        giornale.Set_ID(id);
        giornale.DB_Delete();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
        // Leaving here keeps the row in the list, because the journal was not deleted.
        return;
    }
    // Unselected while the index still names this journal; after DeleteItem the same index belongs
    // to the row that followed.
    m_List.UnselectItem(row, false);
    m_List.DeleteItem(row);
}

void CRicercaGiornaleErogatoriView::OnEventPrint() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Stampa la lista"))->setData(int(ID_STAMPA_LISTA));
    // The single-journal entry is greyed without a selection. Each action carries its command
    // number as data, which OnStampa receives.
    QAction* elemento = menu.addAction(QStringLiteral("Stampa l'elemento selezionato"));
    elemento->setData(int(ID_STAMPA_ELEMENTO));
    elemento->setEnabled(GetListSelectedItem() >= 0);
    const QAction* chosen = SearchViewSupport::PopupUnderButton(&menu, m_btnPrint);
    // The pointer is null when the menu is closed without a choice.
    if (chosen)
        OnStampa(chosen->data().toInt());
}

void CRicercaGiornaleErogatoriView::OnStampa(int command) {
    if (command == ID_STAMPA_LISTA) {
        m_List.Print(1);
        return;
    }
    // The selection is read again here, because OnStampa is public and can be called without
    // passing through the menu.
    const int row = GetListSelectedItem();
    if (command != ID_STAMPA_ELEMENTO || row < 0)
        return;
    // The journal travels in the request as its ID alone, taken from the selected row.
    const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(7),
                                static_cast<CDorvoRequest::eOperation>(27), DWORD(IdRiga(row)), 0, QString());
    CDorvoRequestEvent::Post(&request);
}
