/*
 * Adds the sector levels to the geography tree: a province loads its sectors, a sector its
 * subsectors, a subsector its partners. Each query repeats the province condition, read from the
 * ancestor nodes, so a node depends on its place in the tree. Id 0 stands for a missing sector or
 * subsector and becomes an IS NULL condition one level down. InsertSelectAzienda goes the other
 * way, reading a partner's place from the database and opening the tree down to it.
 */
#include "partners/tables/CGeografiaSettoreTreeCtrl.h"

#include "dblib/CODBCRecordset.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CGeografiaSettoreTreeCtrl, CGeografiaTreeBase)

namespace {

// The LEFT JOIN keeps partners without a subsector; a plain join would drop them, and the groups
// for unspecified sectors would stay empty.
const char* const kSectorJoin = " AZIENDA A JOIN SEDE S ON A.ID = S.IDAZIENDA JOIN ZONA_POSTALE ZP ON "
                                "S.IDZONAPOSTALE = ZP.ID LEFT JOIN SOTTOSETTORE SS ON A.IDSOTTOSETTORE = SS.ID ";

} // namespace

CGeografiaSettoreTreeCtrl::CGeografiaSettoreTreeCtrl(QWidget* parent) : CGeografiaTreeBase(parent) {
    SetBitmapIds(5594, 0);
    // The root counts as loaded even after a failed read, so selecting it again does not repeat
    // the query.
    m_bRootLoadedOnError = true;
}

int CGeografiaSettoreTreeCtrl::LevelImage(BYTE type) const {
    switch (type) {
    case TypeSettore:
        return 3;
    case TypeSottosettore:
        return 4;
    case TypeAziendaSettore:
        return 6;
    default:
        return 255;
    }
}

void CGeografiaSettoreTreeCtrl::LoadLevel(HTREEITEM item, BYTE type) {
    switch (type) {
    case TypeProvincia:
        LoadProvincia(item);
        break;
    case TypeSettore:
        LoadSettore(item);
        break;
    case TypeSottosettore:
        LoadSottosettore(item);
        break;
    default:
        break;
    }
}

void CGeografiaSettoreTreeCtrl::LoadProvincia(HTREEITEM item) {
    CPartnerTreeQuery q =
        SiteQuery(QStringLiteral("SETT.ID, SETT.NOME, COUNT(A.ID) AS NUMERO "),
                  QString::fromLatin1(kSectorJoin) + QStringLiteral("LEFT JOIN SETTORE SETT ON SS.IDSETTORE = SETT.ID "));
    // The item is the province itself here; the two levels below reach it through one and two
    // parent steps.
    q.Add(QStringLiteral("( ZP.IDPROVINCIA = ? ) "), {qlonglong(GetItemId(item))});
    Finish(q);
    q.group = QStringLiteral("SETT.NOME, SETT.ID ");
    q.order = QStringLiteral("SETT.NOME, SETT.ID");
    LoadCounted(item, q, TypeSettore, QStringLiteral("NESSUN SETTORE SPECIFICATO"));
    SetItemLoadStatus(item, TRUE);
}

void CGeografiaSettoreTreeCtrl::LoadSettore(HTREEITEM item) {
    CPartnerTreeQuery q = SiteQuery(QStringLiteral("SS.ID, SS.NOME, COUNT(A.ID) AS NUMERO "), QString::fromLatin1(kSectorJoin));
    q.Add(QStringLiteral("( ZP.IDPROVINCIA = ? ) "), {qlonglong(GetItemId(item->parent()))});
    // Id 0 is the node for partners with no sector. A comparison with 0 would match no NULL
    // column, hence the separate condition.
    if (const long settore = long(GetItemId(item)); settore > 0)
        q.Add(QStringLiteral("( SS.IDSETTORE = ? ) "), {qlonglong(settore)});
    else
        q.Add(QStringLiteral(" ( SS.IDSETTORE IS NULL ) "));
    Finish(q);
    q.group = QStringLiteral("SS.NOME, SS.ID ");
    q.order = QStringLiteral("SS.NOME, SS.ID");
    LoadCounted(item, q, TypeSottosettore, QStringLiteral("NESSUN SOTTOSETTORE SPECIFICATO"));
    SetItemLoadStatus(item, TRUE);
}

void CGeografiaSettoreTreeCtrl::LoadSottosettore(HTREEITEM item) {
    CPartnerTreeQuery q = SiteQuery(QStringLiteral("A.ID, A.RAGIONESOCIALE "), QString::fromLatin1(kSectorJoin));
    // Subsector, then sector, then province: two steps up.
    q.Add(QStringLiteral("( ZP.IDPROVINCIA = ? ) "), {qlonglong(GetItemId(item->parent()->parent()))});
    if (const long sottosettore = long(GetItemId(item)); sottosettore > 0)
        q.Add(QStringLiteral("( SS.ID = ? ) "), {qlonglong(sottosettore)});
    else
        q.Add(QStringLiteral(" ( SS.ID IS NULL ) "));
    Finish(q);
    q.order = QStringLiteral("A.RAGIONESOCIALE, A.ID");
    LoadAziende(item, q);
    SetItemLoadStatus(item, TRUE);
}

int CGeografiaSettoreTreeCtrl::InsertSelectAzienda(long id, bool) {
    CWaitCursor wait;
    CPartnerTreeQuery q = SiteQuery(
        QStringLiteral("A.ID, A.RAGIONESOCIALE, P.IDREGIONE, ZP.IDPROVINCIA, SS.IDSETTORE, A.IDSOTTOSETTORE "),
        QStringLiteral(" AZIENDA A JOIN SEDE S ON A.ID = S.IDAZIENDA JOIN ZONA_POSTALE ZP ON S.IDZONAPOSTALE = ZP.ID "
                       "JOIN PROVINCIA P ON ZP.IDPROVINCIA = P.ID LEFT JOIN SOTTOSETTORE SS ON A.IDSOTTOSETTORE = "
                       "SS.ID "));
    q.Add(QStringLiteral(" ( A.ID = ? ) "), {qlonglong(id)});
    // The current filters apply here too, so a partner they exclude yields no row and the method
    // returns 0.
    Finish(q);
    q.order = QStringLiteral("A.RAGIONESOCIALE, A.ID");
    QList<QPair<BYTE, long>> path;
    {
        // The block closes this recordset before OpenPath runs the queries of each level.
        CODBCRecordset rs(GetDatabase());
        if (!ReadPlace(q, rs))
            return 0;
        // Missing sectors become 0, the id LoadCounted gave their nodes. A partner without a
        // subsector in region 3, province 20 has the path 3, 20, 0, 0, then its own id.
        path = {{TypeRegione, rs.GetLong("IDREGIONE")},
                {TypeProvincia, rs.GetLong("IDPROVINCIA")},
                {TypeSettore, IdOrZero(rs, "IDSETTORE")},
                {TypeSottosettore, IdOrZero(rs, "IDSOTTOSETTORE")},
                {TypeAziendaSettore, id}};
    }
    return OpenPath(path);
}
