/*
 * Fills a tree of regions, provinces and postal zones one level at a time. OnSelChanged loads a
 * node that has no load mark, LoadItem picks the query by node type, and each loader adds children
 * carrying their record's id, which the next level down uses as its filter. The sort string is
 * looked at when a province is loaded, so zones already shown keep their order and labels.
 */
#include "partners/tables/CZonaPostaleTreeCtrl.h"

#include "core/CProvinciaSet.h"
#include "core/CRegioneSet.h"
#include "core/CZonaPostaleSet.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CZonaPostaleTreeCtrl, CBaseTreeCtrl)

namespace {

constexpr UINT kZonaImageStrip = 5595;

void ShowLoadError(QWidget* owner, const CDBException& e) {
    MessageBoxRequest request;
    request.text = e.m_strError;
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = owner;
    CMessageBoxService::Show(request);
}

} // namespace

CZonaPostaleTreeCtrl::CZonaPostaleTreeCtrl(QWidget* parent) : CBaseTreeCtrl(parent) {
    SetBitmapIds(kZonaImageStrip, 0);
}

int CZonaPostaleTreeCtrl::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeRoot:
        return 1;
    case TypeRegione:
    case TypeProvincia:
        return 2;
    case TypeZonaPostale:
        return 3;
    default:
        return 255;
    }
}

// Only the root looks different when it is not selected; the other types reuse their selected
// picture.
int CZonaPostaleTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    return type == TypeRoot ? 0 : GetItemSelectdImage(type);
}

void CZonaPostaleTreeCtrl::InsertRootItem() {
    InsertItem(QStringLiteral("Regioni"), 0, TypeRoot, FALSE, FALSE);
}

// A zone falls to the default and gets no load mark, so each selection of it passes through here
// again without effect.
void CZonaPostaleTreeCtrl::LoadItem(HTREEITEM item) {
    switch (GetItemType(item)) {
    case TypeRoot:
        LoadRoot(item);
        break;
    case TypeRegione:
        LoadRegione(item);
        break;
    case TypeProvincia:
        LoadProvincia(item);
        break;
    default:
        break;
    }
}

int CZonaPostaleTreeCtrl::LoadRoot(HTREEITEM item) {
    CWaitCursor wait;
    try {
        CRegioneSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            InsertItem(rs.m_NOME, DWORD(rs.m_ID), TypeRegione, FALSE, FALSE, item);
    } catch (const CDBException& e) {
        ShowLoadError(this, e);
        return 0;
    }
    // Not reached after a database error, so the next selection of the root queries again.
    SetItemLoadStatus(item, TRUE);
    return 1;
}

void CZonaPostaleTreeCtrl::LoadRegione(HTREEITEM item) {
    CWaitCursor wait;
    try {
        CProvinciaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("IDREGIONE = %1").arg(long(GetItemId(item)));
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            InsertItem(rs.m_NOME, DWORD(rs.m_ID), TypeProvincia, FALSE, FALSE, item);
    } catch (const CDBException& e) {
        ShowLoadError(this, e);
    }
    // Set after an error as well: the next selection then does not add a second time the provinces
    // read before the failure.
    SetItemLoadStatus(item, TRUE);
}

void CZonaPostaleTreeCtrl::LoadProvincia(HTREEITEM item) {
    CWaitCursor wait;
    // A string other than exactly NOME, an empty one included, gives the CAP order.
    const bool byName = m_strItemSortString == QLatin1String("NOME");
    try {
        CZonaPostaleSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("IDPROVINCIA = %1").arg(long(GetItemId(item)));
        // Only the two orders the callers use reach the SQL.
        rs.m_strSort = byName ? QStringLiteral("NOME, CAP") : QStringLiteral("CAP, NOME");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The label leads with the field that sorts first: CAP 20121 with the name Milano
            // reads "20121 - Milano", or "Milano - 20121" by name.
            const QString label = byName ? rs.m_NOME + QStringLiteral(" - ") + rs.m_CAP
                                         : rs.m_CAP + QStringLiteral(" - ") + rs.m_NOME;
            InsertItem(label, DWORD(rs.m_ID), TypeZonaPostale, FALSE, FALSE, item);
        }
    } catch (const CDBException& e) {
        ShowLoadError(this, e);
    }
    SetItemLoadStatus(item, TRUE);
}

// The missing load mark alone decides whether to load; GetLoadOnSelect is not asked here.
void CZonaPostaleTreeCtrl::OnSelChanged(HTREEITEM item) {
    if (!item)
        return;
    if (!GetItemLoadStatus(item))
        LoadItem(item);
    if (GetItemType(item) == TypeZonaPostale)
        Q_EMIT SelChanged(item);
}
