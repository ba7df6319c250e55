/*
 * Fills a tree of companies, sites and collaborators from the database, one level at a time.
 * Selecting an item whose load status is still false leads from OnSelChanged to LoadItem, which
 * picks the query by the item's type; below the root, the item's id is the key of that query. A
 * level is marked loaded only after a complete read, so after a failure the next selection tries
 * again. The present-only switch acts on the site query alone and leaves items already in the tree
 * as they are.
 */
#include "partners/people/CCollaboratoreTreeCtrl.h"

#include "core/CCollaboratoreCompletoSet.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CCollaboratoreTreeCtrl, CBaseTreeCtrl)

namespace {
constexpr UINT kImmaginiCollaboratori = 5588;
} // namespace

CCollaboratoreTreeCtrl::CCollaboratoreTreeCtrl(QWidget* parent) : CBaseTreeCtrl(parent) {
    SetBitmapIds(kImmaginiCollaboratori, 0);
}

CCollaboratoreTreeCtrl::~CCollaboratoreTreeCtrl() = default;

int CCollaboratoreTreeCtrl::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeRoot:
        return 1;
    case TypeSocieta:
        return 9;
    case TypeSede:
        return 10;
    case TypeIndirizzo:
        return 4;
    case TypeCollaboratore:
        return 2;
    case TypeCollaboratoreSospeso:
        return 3;
    default:
        return 255;
    }
}

int CCollaboratoreTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    return GetItemSelectdImage(type);
}

void CCollaboratoreTreeCtrl::InsertRootItem() {
    InsertItem(QStringLiteral("Società"), 0, TypeRoot, FALSE, FALSE);
}

void CCollaboratoreTreeCtrl::LoadItem(HTREEITEM item) {
    switch (GetItemType(item)) {
    case TypeRoot:
        LoadRoot(item);
        break;
    case TypeSocieta:
        LoadSocieta(item);
        break;
    case TypeSede:
        LoadSede(item);
        break;
    // Addresses and collaborators have nothing to read; they are inserted as already loaded, so
    // selecting one does not lead here.
    default:
        break;
    }
}

void CCollaboratoreTreeCtrl::Reload() {
    if (HTREEITEM root = topLevelItem(0))
        ReloadItem(root);
}

namespace {

// The error in the tree's box; what was read of the level goes, so that the next selection
// reads it whole.
void Errore(CBaseTreeCtrl* tree, HTREEITEM item, const CDBException& e) {
    // The first child goes until none is left, as each deletion moves the others up. This matters
    // for a site, whose items are inserted during the read; the two upper levels insert after it.
    while (item && item->childCount() > 0)
        tree->DeleteItem(item->child(0));
    QWidget* owner = tree->parentWidget() ? tree->parentWidget() : CMessageBoxUtility::MainWindow();
    DbErrorBox::ShowText(owner, e, QStringLiteral("ERRORE"));
}

} // namespace

void CCollaboratoreTreeCtrl::LoadRoot(HTREEITEM item) {
    CWaitCursor wait;
    // Rows are gathered first and inserted in one go, so an error while reading leaves no half
    // list below the root.
    std::vector<CNewItem> societa;
    try {
        CSocietaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("Nome");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            societa.push_back({rs.m_NOME, DWORD(rs.m_ID), TypeSocieta, FALSE, FALSE});
    } catch (const CDBException& e) {
        Errore(this, item, e);
        return;
    }
    AppendItems(item, societa);
    // This is set for an empty result too, so a root without companies is not queried again at
    // each selection.
    SetItemLoadStatus(item, TRUE);
}

void CCollaboratoreTreeCtrl::LoadSocieta(HTREEITEM item) {
    CWaitCursor wait;
    std::vector<CNewItem> sedi;
    try {
        CSedeSocietaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("IdSocieta = ?");
        rs.addFilterParam(qlonglong(item ? GetItemId(item) : 0));
        rs.m_strSort = QStringLiteral("NomeTipoSede");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            sedi.push_back({rs.m_NOMETIPOSEDE, DWORD(rs.m_ID), TypeSede, FALSE, FALSE});
    } catch (const CDBException& e) {
        Errore(this, item, e);
        return;
    }
    AppendItems(item, sedi);
    SetItemLoadStatus(item, TRUE);
}

void CCollaboratoreTreeCtrl::LoadSede(HTREEITEM item) {
    CWaitCursor wait;
    const DWORD sede = GetItemId(item);
    try {
        CCollaboratoreCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("(IdSedeSocieta = ?) ");
        // The extra condition has no parameter of its own, so the site id stays the only value
        // bound to the filter.
        if (m_bSoloPresenti)
            rs.m_strFilter += QStringLiteral(" AND (DataSospensioneRapporto IS NULL)");
        rs.addFilterParam(qlonglong(sede));
        rs.m_strSort = QStringLiteral("Cognome, Nome");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A null end date means a collaborator still present; one with a date gets the
            // suspended type and so image 3 instead of 2.
            const BYTE type =
                rs.IsFieldNull(&rs.m_DATASOSPENSIONERAPPORTO) ? TypeCollaboratore : TypeCollaboratoreSospeso;
            const QString text =
                rs.m_COGNOME + QLatin1Char(' ') + rs.m_NOME + QLatin1Char(' ') + rs.m_NOMETITOLO;
            // The item is made during the read because the address below needs it as its parent.
            HTREEITEM collaboratore = InsertItem(text, DWORD(rs.m_ID), type, TRUE, TRUE, item);
            // The address item carries the id of the site, not of the collaborator, whose id is on
            // its parent.
            InsertItem(QStringLiteral("Indirizzo : ") + rs.m_VIAABITAZIONE + QLatin1Char(' ') + rs.m_CAP +
                           QLatin1Char(' ') + rs.m_NOMEZONAPOSTALE + QStringLiteral(" (") +
                           rs.m_SIGLAPROVINCIA + QLatin1Char(')'),
                       sede, TypeIndirizzo, TRUE, FALSE, collaboratore);
        }
    } catch (const CDBException& e) {
        Errore(this, item, e);
        return;
    }
    SetItemLoadStatus(item, TRUE);
}

void CCollaboratoreTreeCtrl::OnSelChanged(HTREEITEM item) {
    if (item && !GetItemLoadStatus(item))
        LoadItem(item);
}
