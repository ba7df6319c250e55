#pragma once
// How the warehouse domain objects read and rewrite their rows through the table sets:
// values always bound, a database error either passed on or shown and turned into false.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include <QString>
#include <QVariantList>

namespace domain_rows {

// An amount stored as its invariant text ("12.50").
inline Decimal FromStored(const QString& text) {
    return Decimal(text, LOCALE_INVARIANT);
}

// A text column written, NULL when empty.
template <typename Set> void WriteText(Set& rs, QString& column, const QString& value) {
    column = value;
    if (value.isEmpty())
        rs.SetFieldNull(&column);
}

// Runs `work`, which answers true or false; a database error is shown and answers false.
template <typename Work> bool Shown(Work&& work) {
    try {
        return work();
    } catch (const CDBException& e) {
        CDomainClass::AfxMessageBox(e);
        return false;
    }
}

// Hands each row of `Set` on the filter, in the given order, to `read`; with `firstOnly`
// only the first. True when there was a row.
template <typename Set, typename Reader>
bool ReadRows(CDatabase* database, const QString& filter, const QVariantList& binds, const QString& sort,
              bool firstOnly, Reader&& read) {
    Set rs(database);
    rs.m_strFilter = filter;
    rs.setFilterParams(binds);
    rs.m_strSort = sort;
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    bool any = false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        any = true;
        read(rs);
        if (firstOnly)
            break;
    }
    rs.Close();
    return any;
}

// One row of `Set` added for each element of `list`, filled by `fill`; the set is opened
// empty (on `ownerColumn` IS NULL).
template <typename Set, typename List, typename Fill>
void InsertRows(CDatabase* database, const QString& ownerColumn, const List& list, Fill&& fill) {
    Set rs(database);
    rs.m_strFilter = ownerColumn + QStringLiteral(" IS NULL");
    rs.Open();
    for (const auto& element : list) {
        rs.AddNew();
        fill(rs, element);
        rs.Update();
    }
    rs.Close();
}

// The rows of an owner rewritten: `table`'s rows whose `ownerColumn` is `owner` deleted,
// then the list inserted.
template <typename Set, typename List, typename Fill>
void Rewrite(CDatabase* database, const QString& table, const QString& ownerColumn, const QVariant& owner,
             const List& list, Fill&& fill) {
    database->ExecuteSQL(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + ownerColumn +
                             QStringLiteral(" = ?"),
                         {owner});
    InsertRows<Set>(database, ownerColumn, list, fill);
}

} // namespace domain_rows
