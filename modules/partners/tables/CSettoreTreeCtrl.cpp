/*
 * Builds a tree of sectors and subsectors from one sorted recordset. Selecting the unloaded root
 * leads from OnSelChanged through LoadItem to LoadRoot, which turns each run of rows with the same
 * sector key into one sector node with its subsectors below. InsertRootItem has to run first,
 * because LoadRoot looks up the top-level item and does nothing without it.
 */
#include "partners/tables/CSettoreTreeCtrl.h"

#include "core/CSottosettoreListSet.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CSettoreTreeCtrl, CBaseTreeCtrl)

namespace {
constexpr UINT kImageStrip = 5593;
}

CSettoreTreeCtrl::CSettoreTreeCtrl(QWidget* parent) : CBaseTreeCtrl(parent) {
    SetBitmapIds(kImageStrip, 0);
    SetLoadOnSelect(TRUE);
}

int CSettoreTreeCtrl::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeRoot:
        return 1;
    case TypeSettore:
        return 2;
    case TypeSottosettore:
        return 3;
    default:
        return 255;
    }
}

// Only the root has a separate picture for the unselected state.
int CSettoreTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    return type == TypeRoot ? 0 : GetItemSelectdImage(type);
}

void CSettoreTreeCtrl::InsertRootItem() {
    InsertItem(QStringLiteral("Settori"), 0, TypeRoot, FALSE, FALSE);
}

void CSettoreTreeCtrl::LoadItem(HTREEITEM item) {
    if (GetItemType(item) == TypeRoot)
        LoadRoot();
}

void CSettoreTreeCtrl::LoadRoot() {
    HTREEITEM root = topLevelItem(0);
    if (!root)
        return;
    CWaitCursor wait;
    try {
        CSottosettoreListSet rs(GetDatabase());
        // By the sector's key after its name, so that two sectors of one name stay two runs.
        rs.m_strSort = QStringLiteral("NomeSettore, IdSettore, NomeSottosettore");
        rs.Open();
        QString previous;
        HTREEITEM sector = nullptr;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A sector node starts where the key changes: keys 4, 4, 7 give two nodes, the first
            // with two subsectors. The null test opens a node for the first row even if its key is
            // empty and so equal to the initial value of previous.
            if (!sector || rs.m_IDSETTORE != previous) {
                sector = InsertItem(rs.m_NOMESETTORE, DWORD(rs.m_IDSETTORE.toLong()), TypeSettore, TRUE, FALSE, root);
                previous = rs.m_IDSETTORE;
            }
            InsertItem(rs.m_NOMESOTTOSETTORE, DWORD(rs.m_IDSOTTOSETTORE.toLong()), TypeSottosettore, TRUE, FALSE,
                       sector);
        }
    } catch (const CDBException& e) {
        // What was read goes, so that the next try does not show it twice.
        while (root->childCount() > 0)
            DeleteItem(root->child(0));
        MessageBoxRequest request;
        request.text = e.m_strError;
        request.caption = QStringLiteral("ERRORE");
        request.type = MB_OK | MB_ICONWARNING;
        request.parent = parentWidget() ? parentWidget() : CMessageBoxUtility::MainWindow();
        CMessageBoxService::Show(request);
        return;
    }
    // Reached after an empty result too, so a table without rows is not queried again at the next
    // selection.
    SetItemLoadStatus(root, TRUE);
}

void CSettoreTreeCtrl::OnSelChanged(HTREEITEM item) {
    if (item && GetLoadOnSelect() && !GetItemLoadStatus(item))
        LoadItem(item);
}
