/*
 * Fills the levels below a province, its postal zones and then the partners of a zone, and finds
 * the path to a given partner. The base asks for a level through LoadLevel, which picks the loader
 * by node type. Each loader starts from SiteQuery, adds the condition on its parent's id, lets
 * Finish add the filters and hands the query back to the base to create the nodes.
 * InsertSelectAzienda reads one place of the partner and has OpenPath walk down to it.
 */
#include "partners/tables/CGeografiaTreeCtrl.h"

#include "dblib/CODBCRecordset.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CGeografiaTreeCtrl, CGeografiaTreeBase)

CGeografiaTreeCtrl::CGeografiaTreeCtrl(QWidget* parent) : CGeografiaTreeBase(parent) {
    SetBitmapIds(5595, 0);
}

int CGeografiaTreeCtrl::LevelImage(BYTE type) const {
    switch (type) {
    case TypeZonaPostale:
        return 3;
    case TypeAziendaGeografia:
        return 5;
    default:
        return 255;
    }
}

void CGeografiaTreeCtrl::LoadLevel(HTREEITEM item, BYTE type) {
    switch (type) {
    case TypeProvincia:
        LoadProvincia(item);
        break;
    case TypeZonaPostale:
        LoadZonaPostale(item);
        break;
    default:
        break;
    }
}

void CGeografiaTreeCtrl::LoadProvincia(HTREEITEM item) {
    CPartnerTreeQuery q = SiteQuery(QStringLiteral("ZP.ID, ZP.NOME, ZP.CAP, COUNT(A.ID) AS NUMERO "),
                                    QStringLiteral("ZONA_POSTALE ZP JOIN SEDE S ON ZP.ID = S.IDZONAPOSTALE JOIN "
                                                   "AZIENDA A ON S.IDAZIENDA = A.ID "));
    q.Add(QStringLiteral("( ZP.IDPROVINCIA = ? ) "), {qlonglong(GetItemId(item))});
    Finish(q);
    // COUNT runs over joined site rows, so a partner with two sites in a zone adds 2 to its
    // number. Grouping by ZP.ID as well keeps apart two zones that share name and CAP.
    q.group = QStringLiteral("ZP.NOME, ZP.CAP, ZP.ID ");
    q.order = QStringLiteral("ZP.NOME, ZP.CAP, ZP.ID");
    LoadCounted(item, q, TypeZonaPostale);
    m_lTipoOrdinamentoZonaPostale = 1;
    SetItemLoadStatus(item, TRUE);
}

void CGeografiaTreeCtrl::LoadZonaPostale(HTREEITEM item) {
    CPartnerTreeQuery q = SiteQuery(QStringLiteral("A.ID, A.RAGIONESOCIALE "),
                                    QStringLiteral("SEDE S JOIN AZIENDA A ON S.IDAZIENDA = A.ID "));
    q.Add(QStringLiteral("( S.IDZONAPOSTALE = ? ) "), {qlonglong(GetItemId(item))});
    Finish(q);
    q.order = QStringLiteral("A.RAGIONESOCIALE, A.ID");
    LoadAziende(item, q);
    SetItemLoadStatus(item, TRUE);
}

int CGeografiaTreeCtrl::InsertSelectAzienda(long id, bool) {
    CWaitCursor wait;
    CPartnerTreeQuery q = SiteQuery(QStringLiteral("P.IDREGIONE, ZP.IDPROVINCIA, S.IDZONAPOSTALE, A.ID, A.RAGIONESOCIALE"),
                                    QStringLiteral("SEDE S JOIN ZONA_POSTALE ZP ON S.IDZONAPOSTALE = ZP.ID JOIN "
                                                   "PROVINCIA P ON ZP.IDPROVINCIA = P.ID JOIN REGIONE R ON "
                                                   "P.IDREGIONE = R.ID JOIN AZIENDA A ON S.IDAZIENDA = A.ID "));
    q.Add(QStringLiteral(" ( A.ID = ? ) "), {qlonglong(id)});
    // The levels are read with the same filters, so a partner they leave out gives 0 here rather
    // than a path whose last node is missing.
    Finish(q);
    QList<QPair<BYTE, long>> path;
    {
        // The block destroys the recordset before OpenPath loads the levels with statements of
        // their own.
        CODBCRecordset rs(GetDatabase());
        if (!ReadPlace(q, rs))
            return 0;
        path = {{TypeRegione, rs.GetLong("IDREGIONE")},
                {TypeProvincia, rs.GetLong("IDPROVINCIA")},
                {TypeZonaPostale, rs.GetLong("IDZONAPOSTALE")},
                {TypeAziendaGeografia, id}};
    }
    return OpenPath(path);
}
