/*
 * Looks up and words the reasons a record cannot be deleted, brackets database work in a
 * transaction, and handles list selection and the wait cursor. The lookup and the message work as
 * a pair and have to be given the same limit.
 */
#include "partners/tables/PricingUi.h"

#include "controls/CDorvoListCtrl.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDatabase.h"

#include <QApplication>

namespace PricingUi {

QStringList UsedBy(CDatabase* database, const char* select, const QString& filter, const QVariantList& params,
                   const QString& sort, int limit) {
    CODBCRecordset rs(database);
    rs.m_strFilter = filter;
    rs.m_strSort = sort;
    rs.setFilterParams(params);
    rs.Open(select, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    QStringList names;
    // Reads one name beyond the limit: with 5 it stops at 6, and UsedByMessage takes the sixth as
    // the sign to add "...".
    for (; !rs.IsEOF() && names.size() <= limit; rs.MoveNext())
        names << rs.GetString(0);
    return names;
}

QString UsedByMessage(const QString& what, const QString& kind, const QStringList& names, int limit) {
    QStringList shown = names.mid(0, limit);
    if (names.size() > limit)
        shown << QStringLiteral("...");
    return QStringLiteral("ATTENZIONE!\n\nImpossibile eliminare %1: è utilizzato da %2:\n%3")
        .arg(what, kind, shown.join(QLatin1Char('\n')));
}

void BeginTransaction(CDatabase* database) {
    database->BeginTrans();
}

void EndTransaction(CDatabase* database, bool commit) {
    // With no transaction open there is nothing to end, so the call does nothing, on commit as on
    // rollback.
    if (!database->IsInTransaction())
        return;
    if (commit)
        database->CommitTrans();
    else
        database->Rollback();
}

void SelectOnly(CDorvoListCtrl& list, int row) {
    list.UnselectAllItems();
    list.SelectItem(row, true);
    list.EnsureVisible(row, false);
}

CBusyCursor::CBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CBusyCursor::~CBusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace PricingUi
