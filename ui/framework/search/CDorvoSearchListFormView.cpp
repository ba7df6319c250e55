#include "framework/search/CDorvoSearchListFormView.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CStringTable.h"
#include "platform/MessageBox.h"
#include "platform/TextNumbers.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QAbstractButton>
#include <QScopeGuard>

IMPLEMENT_DYNCREATE(CDorvoSearchListFormView, CDorvoSearchFormView)

namespace {

const bool kListTextsRegistered = [] {
    CStringTable::Register(CDorvoSearchListFormView::IDS_SELECT_ROW,
                           QStringLiteral("Selezionare nella lista l'elemento su cui operare."));
    return true;
}();

} // namespace

CDorvoSearchListFormView::CDorvoSearchListFormView() : CDorvoSearchListFormView(0) {}

CDorvoSearchListFormView::CDorvoSearchListFormView(UINT nIDTemplate)
    : CDorvoSearchFormView(nIDTemplate), m_List(this), m_lblFound(this) {
    CDialogItem::SetID(&m_List, IDC_LIST);
    CDialogItem::SetID(&m_lblFound, IDC_FOUND);
    m_List.SetOwner(this);
    InitSearchList();
}

CDorvoSearchListFormView::~CDorvoSearchListFormView() {
    // A view deleted without being closed keeps its layout all the same.
    if (!m_bDestroyed) {
        m_bDestroyed = true;
        CDorvoSearchListFormView::OnDestroy();
    }
}

void CDorvoSearchListFormView::InitSearchList() {
    (void)kListTextsRegistered;
    m_bLoad = false;
    m_bCopyEnabled = false;
    m_List.EnableColumnMenu(true);
}

void CDorvoSearchListFormView::Init() {
    CDorvoSearchFormView::Init();
    InitSearchList();
}

// ---------------------------------------------------------------------------------------
// Initial update and destruction

void CDorvoSearchListFormView::OnInitialUpdate() {
    CDorvoSearchFormView::OnInitialUpdate();
    OnEventInsertColumns();
    const QString root = CApplicationAdministrator::GetInstance()->GetRegistry()->GetUserRoot();
    m_List.SetRegistryKey(root + QLatin1Char('\\') + GetClassNameA());
    if (QWidget* caption = GetDlgItem(IDC_FOUND_CAPTION))
        caption->setFont(GetBigFont());
    m_lblFound.setFont(GetBigFont());
    m_lblFound.setText(QStringLiteral("0"));
    if (m_bSearchWaits) {
        // No count yet: the caption goes and the row asks for the search.
        if (QWidget* caption = GetDlgItem(IDC_FOUND_CAPTION))
            caption->hide();
        m_bAskingSearch = true;
        m_lblFound.setText(QStringLiteral("Premere Ricerca [F5]"));
    }
    m_List.RestoreState();
}

void CDorvoSearchListFormView::OnSetResizableLayout() {
    CDorvoListWindowSupport::StretchList(this, &m_List);
}

void CDorvoSearchListFormView::OnDestroy() {
    // Only a list that was set up has a layout to keep.
    if (!m_List.GetRegistryKey().isEmpty())
        m_List.SaveState();
    CDorvoSearchFormView::OnDestroy();
}

// ---------------------------------------------------------------------------------------
// Found count and selection

int CDorvoSearchListFormView::GetListSelectedItem() const {
    return m_List.GetNextItem(-1, LVNI_SELECTED);
}

long CDorvoSearchListFormView::UpdateFound(long found, bool replace) {
    // The first count shows its caption again.
    if (QWidget* caption = GetDlgItem(IDC_FOUND_CAPTION); caption && m_bAskingSearch)
        caption->show();
    m_bAskingSearch = false;
    const long value = replace ? found : LeadingLong(m_lblFound.text()) + found;
    m_lblFound.setText(QString::number(value));
    return value;
}

void CDorvoSearchListFormView::CountFoundRow(int batch) {
    if (++m_lPendingFound >= batch)
        FlushFound();
}

void CDorvoSearchListFormView::FlushFound() {
    if (m_lPendingFound == 0)
        return;
    UpdateFound(m_lPendingFound, false);
    m_lPendingFound = 0;
}

void CDorvoSearchListFormView::ShowFoundWhenRead() {
    if (!m_List.IsReading()) {
        UpdateFound(m_List.GetItemCount(), true);
        return;
    }
    m_lblFound.clear();
    m_List.WhenAllRows([this] { UpdateFound(m_List.GetItemCount(), true); });
}

void CDorvoSearchListFormView::GetSortedColumn(int& column, int& type) const {
    CDorvoListWindowSupport::GetStoredSort(GetClassNameA(), column, type);
}

// ---------------------------------------------------------------------------------------
// Commands

void CDorvoSearchListFormView::OnNew() {
    // The rows of a running read come from a snapshot older than the save: read through first.
    if (!IsButtonEnabled(m_btnNew) || !m_List.EnsureAllRows())
        return;
    OnEventNew();
    UpdateFound(m_List.GetItemCount(), true);
}

bool CDorvoSearchListFormView::RunOnSelectedRow(void (CDorvoSearchFormView::*hook)()) {
    if (m_List.GetItemCount() == 0)
        return false;
    if (GetListSelectedItem() < 0) {
        AfxMessageBox(IDS_SELECT_ROW, MB_ICONINFORMATION, static_cast<UINT>(-1));
        return false;
    }
    (this->*hook)();
    return true;
}

void CDorvoSearchListFormView::OnUpdate() {
    if (IsButtonEnabled(m_btnUpdate) && m_List.EnsureAllRows())
        RunOnSelectedRow(&CDorvoSearchFormView::OnEventUpdate);
}

void CDorvoSearchListFormView::OnView() {
    if (IsButtonEnabled(m_btnView))
        RunOnSelectedRow(&CDorvoSearchFormView::OnEventView);
}

void CDorvoSearchListFormView::OnDelete() {
    if (IsButtonEnabled(m_btnDelete) && m_List.EnsureAllRows() && RunOnSelectedRow(&CDorvoSearchFormView::OnEventDelete))
        UpdateFound(m_List.GetItemCount(), true);
}

void CDorvoSearchListFormView::OnEmpty() {
    if (!IsButtonEnabled(m_btnEmpty))
        return;
    UpdateFound(0, true);
    m_List.DeleteAllItems();
    OnEventResetFilters();
    UpdateData(FALSE);
}

void CDorvoSearchListFormView::OnRefresh() {
    if (!IsButtonEnabled(m_btnRefresh))
        return;
    const int column = m_List.GetSortedColumn();
    const int type = m_List.GetSortType();
    UpdateFound(0, true);
    m_nReloadSortColumn = column;
    m_nReloadSortDirection = type == 2 ? 2 : 1;
    const auto reset = qScopeGuard([this] { m_nReloadSortColumn = -1; });
    CDorvoListWindowSupport::ReloadKeepingSort(&m_List, column, type, [this] { OnEventLoad(); });
}

QString CDorvoSearchListFormView::DaySortKey(const QString& column, int direction) {
    return ValueSortKey(QStringLiteral("CAST(%1 AS DATE)").arg(column), direction);
}

QString CDorvoSearchListFormView::ValueSortKey(const QString& column, int direction) {
    return column +
           (direction == 2 ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST"));
}

void CDorvoSearchListFormView::OnEventPrint() {
    m_List.Print(1);
}

void CDorvoSearchListFormView::OnCopy() {
    if (GetListSelectedItem() < 0)
        AfxMessageBox(IDS_SELECT_ROW_TO_COPY, MB_ICONINFORMATION, static_cast<UINT>(-1));
    else
        OnEventCopy();
}

// ---------------------------------------------------------------------------------------
// Mouse and context menu

void CDorvoSearchListFormView::OnListDblClick(CDorvoListCtrl*, int, int) {
    if (GetListSelectedItem() >= 0)
        OnView();
    else
        OnNew();
}

void CDorvoSearchListFormView::OnListRDblClick(CDorvoListCtrl*, int, int) {
    if (GetListSelectedItem() >= 0)
        OnUpdate();
    else
        OnNew();
}

int CDorvoSearchListFormView::OnListContextMenu(CDorvoListCtrl*, int, const QPoint& globalPos) {
    OnRClickList(globalPos);
    return 1;
}

void CDorvoSearchListFormView::OnRClickList(const QPoint& globalPos) {
    const bool rows = m_List.GetItemCount() > 0;
    const bool insert = IsButtonEnabled(m_btnNew);
    const QList<CDorvoListWindowSupport::CMenuItem> items = CDorvoListWindowSupport::StandardMenuItems(
        insert, IsButtonEnabled(m_btnUpdate) && rows, IsButtonEnabled(m_btnView) && rows,
        IsButtonEnabled(m_btnDelete) && rows, m_bCopyEnabled && insert && rows);
    const int command = CDorvoListWindowSupport::TrackContextMenu(
        this, globalPos, items, [this](QMenu* menu) { OnPrepareContextMenu(menu); });
    RunContextCommand(command);
}

void CDorvoSearchListFormView::RunContextCommand(int command) {
    if (!CDorvoListWindowSupport::RunStandardCommand(
            command, [this] { OnNew(); }, [this] { OnUpdate(); }, [this] { OnView(); }, [this] { OnDelete(); },
            [this] { OnCopy(); }))
        OnCommandContextMenu(command);
}

void CDorvoSearchListFormView::ShowDbError(const CDBException& e) {
    CMessageBoxUtility::AfxMessageBox(this, e);
}

void CDorvoSearchListFormView::SelectOnly(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}
