#pragma once
// The loading loop shared by the combos bound to a table: the set is opened as a read-only
// snapshot with the filter (its "?" markers bound to `params`, so that no value is ever
// pasted into the SQL) and the sort, and `addRow` adds the item of every row. A database
// error ends the loop: the items added so far stay and `onError` reports it.
#include "framework/autowindows/CBeanClass.h"
#include "platform/CDBException.h"
#include "platform/CRecordset.h"
#include <QString>
#include <QVariantList>

template <class TSet, class TAddRow, class TOnError>
void LoadBeanComboRows(CDatabase* database, const QString& filter, const QVariantList& params,
                       const QString& sort, TAddRow addRow, TOnError onError) {
    try {
        TSet set(database);
        set.m_strFilter = filter;
        set.setFilterParams(params);
        set.m_strSort = sort;
        set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            addRow(set);
        set.Close();
    } catch (const CDBException& e) {
        onError(e);
    }
}

// The same, reporting an error through the framework's database-error box.
template <class TSet, class TAddRow>
void LoadBeanComboRows(CDatabase* database, const QString& filter, const QVariantList& params,
                       const QString& sort, TAddRow addRow) {
    LoadBeanComboRows<TSet>(database, filter, params, sort, addRow,
                            [](const CDBException& e) { CBeanClass::AfxMessageBox(e); });
}
