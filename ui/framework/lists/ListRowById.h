#pragma once
// One row of a list window read again by its key, for the list to show it anew.
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include <QString>

class CDatabase;
class QWidget;

namespace list_row_by_id {

// Reads the row of `Set` whose column `colonna` is `id` (forward-only, read-only) and hands it
// to `fn`; nothing when there is none. A database error is shown over `parent`.
template <class Set, class Fn>
void Leggi(QWidget* parent, CDatabase* database, const QString& colonna, long id, Fn fn) {
    try {
        Set rs(database);
        rs.m_strFilter = colonna + QStringLiteral(" = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open(Set::forwardOnly, nullptr, Set::readOnly);
        if (!rs.IsEOF())
            fn(rs);
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(parent, e);
    }
}

} // namespace list_row_by_id
