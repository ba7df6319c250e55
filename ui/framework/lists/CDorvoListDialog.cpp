/*
 * Adds a context menu, a copy command and a cancel hook to the common list window, under the
 * default rules. Each constructor ends in Init, which hands the member list to the core. The menu
 * is built from the current state of the command buttons; the chosen id is offered to the standard
 * commands first, then to the selection commands, and last to the derived dialog.
 */
#include "framework/lists/CDorvoListDialog.h"

#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNCREATE(CDorvoListDialog, CDorvoListDialogCore)

CDorvoListDialogCore::CRules CDorvoListDialog::ListRules() {
    return CRules{};
}

CDorvoListDialog::CDorvoListDialog(CDatabase* database)
    : CDorvoListDialogCore(ListRules(), database), m_List(this) {
    Init();
}

CDorvoListDialog::CDorvoListDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoListDialogCore(ListRules(), nIDTemplate, parent, database), m_List(this) {
    Init();
}

CDorvoListDialog::CDorvoListDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoListDialogCore(ListRules(), templateName, parent, database), m_List(this) {
    Init();
}

// m_List is still alive here; when the core's destructor runs, this member has already been
// destroyed.
CDorvoListDialog::~CDorvoListDialog() {
    // A dialog that goes without closing (inside another window) keeps its layout too.
    SaveLayout();
}

void CDorvoListDialog::Init() {
    m_bCopyEnabled = false;
    // The core is constructed before m_List, so the list can be attached only now, not in the
    // core's constructor.
    AttachList(&m_List);
}

void CDorvoListDialog::OnCancel() {
    if (OnEventCancel())
        EndDialog(IDCANCEL);
}

void CDorvoListDialog::OnCopy() {
    // The hook is virtual, so the member pointer still reaches the derived dialog's override.
    RunOnSelectedRow(static_cast<void (CDorvoListDialogCore::*)()>(&CDorvoListDialog::OnEventCopy));
}

int CDorvoListDialog::OnListContextMenu(CDorvoListCtrl*, int, const QPoint& globalPos) {
    OnRClickList(globalPos);
    return 1;
}

void CDorvoListDialog::OnRClickList(const QPoint& globalPos) {
    const bool insert = IsCommandEnabled(IDC_NEW);
    // Copying makes a new element, so it is offered only when m_bCopyEnabled is set and inserting
    // is enabled too.
    QList<CDorvoListWindowSupport::CMenuItem> items = CDorvoListWindowSupport::StandardMenuItems(
        insert, IsCommandEnabled(IDC_UPDATE), IsCommandEnabled(IDC_VIEW), IsCommandEnabled(IDC_DELETE),
        m_bCopyEnabled && insert);
    if (GetOperation() == eOperationMultiSelect) {
        items.append(CDorvoListWindowSupport::CMenuItem{});
        items.append({QStringLiteral("Seleziona tutti gli elementi"), eMenuSelectAll, true});
        items.append({QStringLiteral("Inverti selezione degli elementi"), eMenuInvert, true});
        items.append({QStringLiteral("Deseleziona tutti gli elementi"), eMenuUnselectAll, true});
    }
    const int command = CDorvoListWindowSupport::TrackContextMenu(
        this, globalPos, items, [this](QMenu* menu) { OnPrepareContextMenu(menu); });
    RunContextCommand(command);
}

void CDorvoListDialog::RunContextCommand(int command) {
    if (CDorvoListWindowSupport::RunStandardCommand(
            command, [this] { OnNew(); }, [this] { OnUpdate(); }, [this] { OnView(); }, [this] { OnDelete(); },
            [this] { OnCopy(); }))
        return;
    switch (command) {
    case eMenuSelectAll:
        m_List.SelectAllItems();
        break;
    case eMenuUnselectAll:
        m_List.UnselectAllItems();
        break;
    case eMenuInvert:
        // Every row of the list, a running read read through first.
        m_List.EnsureAllRows();
        for (int row = 0; row < m_List.GetItemCount(); ++row) {
            if (m_List.IsItemSelected(row))
                m_List.UnselectItem(row, true);
            else
                m_List.SelectItem(row, true);
        }
        break;
    default:
        // Dismissing the menu also ends here, with 0, so an override must ignore ids it does not
        // know.
        OnCommandContextMenu(command);
        break;
    }
}
