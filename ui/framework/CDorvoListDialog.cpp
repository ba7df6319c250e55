/*
 * Joins a list control to the dialog core and gives it a context menu. Each constructor passes the
 * list rules to the core and then attaches the list. A right click builds the menu from the
 * commands enabled at that moment, waits for a choice and sends it to the same handlers the
 * dialog's commands use, or to a hook for commands it does not know.
 */
#include "framework/CDorvoListDialog.h"

#include "platform/MessageBox.h"
#include <QAction>
#include <QMenu>
#include <memory>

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

CDorvoListDialog::~CDorvoListDialog() {
    // A dialog that goes without closing (inside another window) keeps its layout too.
    SaveLayout();
}

void CDorvoListDialog::Init() {
    // Copying starts switched off, so the menu entry stays grey until m_bCopyEnabled is set.
    m_bCopyEnabled = false;
    AttachList(&m_List);
}

// OnEventCancel can keep the dialog open by returning false.
void CDorvoListDialog::OnCancel() {
    if (OnEventCancel())
        EndDialog(IDCANCEL);
}

void CDorvoListDialog::OnCopy() {
    // The cast to a pointer to a member of the base is valid because it is called on this object,
    // which is a CDorvoListDialog.
    RunOnSelectedRow(static_cast<void (CDorvoListDialogCore::*)()>(&CDorvoListDialog::OnEventCopy));
}

int CDorvoListDialog::OnListContextMenu(CDorvoListCtrl*, int, const QPoint& globalPos) {
    OnRClickList(globalPos);
    return 1;
}

void CDorvoListDialog::OnRClickList(const QPoint& globalPos) {
    auto menu = std::make_unique<QMenu>(this);
    auto add = [&](const QString& text, int command, bool enabled) {
        QAction* action = menu->addAction(text);
        action->setData(command);
        action->setEnabled(enabled);
    };
    const bool insert = IsCommandEnabled(IDC_NEW);
    add(QStringLiteral("Inserisci un nuovo elemento"), eMenuNew, insert);
    add(QStringLiteral("Modifica l'elemento"), eMenuUpdate, IsCommandEnabled(IDC_UPDATE));
    add(QStringLiteral("Mostra l'elemento"), eMenuView, IsCommandEnabled(IDC_VIEW));
    add(QStringLiteral("Elimina l'elemento"), eMenuDelete, IsCommandEnabled(IDC_DELETE));
    // A copy makes a new element, so it also needs the right to insert.
    add(QStringLiteral("Copia l'elemento"), eMenuCopy, m_bCopyEnabled && insert);
    if (GetOperation() == eOperationMultiSelect) {
        menu->addSeparator();
        add(QStringLiteral("Seleziona tutti gli elementi"), eMenuSelectAll, true);
        add(QStringLiteral("Inverti selezione degli elementi"), eMenuInvert, true);
        add(QStringLiteral("Deseleziona tutti gli elementi"), eMenuUnselectAll, true);
    }
    // Called before the closing entry is added, so entries from the hook stand above it.
    OnPrepareContextMenu(menu.get());
    menu->addSeparator();
    add(QStringLiteral("Chiudi menù"), eMenuClose, true);

    const QAction* chosen = menu->exec(globalPos);
    // A menu left without a choice gives 0, which is passed on like a command.
    const int command = chosen ? chosen->data().toInt() : 0;
    // The action belongs to the menu, so its number is taken out first; the menu is gone before
    // the command opens anything.
    menu.reset();
    RunContextCommand(command);
}

void CDorvoListDialog::RunContextCommand(int command) {
    switch (command) {
    case eMenuClose:
        break;
    case eMenuNew:
        OnNew();
        break;
    case eMenuUpdate:
        OnUpdate();
        break;
    case eMenuView:
        OnView();
        break;
    case eMenuDelete:
        OnDelete();
        break;
    case eMenuCopy:
        OnCopy();
        break;
    case eMenuSelectAll:
        m_List.SelectAllItems();
        break;
    case eMenuUnselectAll:
        m_List.UnselectAllItems();
        break;
    case eMenuInvert:
        for (int row = 0; row < m_List.GetItemCount(); ++row) {
            if (m_List.IsItemSelected(row))
                m_List.UnselectItem(row, true);
            else
                m_List.SelectItem(row, true);
        }
        break;
    default:
        // Commands added in OnPrepareContextMenu arrive here by the number in their action's data.
        OnCommandContextMenu(command);
        break;
    }
}
