#pragma once
// The inside of CRecordset, shared with the field exchange only.
#include "platform/CFieldExchange.h"
#include "platform/CRecordset.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"
#include <QHash>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

struct CRecordset::Private {
    // One bound column or parameter.
    struct Field {
        QString name;    // as written in the exchange ("[ID]", "Recapito")
        QString sqlName; // as sent in SQL
        QString column;  // plain upper-case name, for the metadata
        CFieldExchange::Kind kind = CFieldExchange::kText;
        void* value = nullptr;
        int maxLength = 0;
        int fieldType = CFieldExchange::outputColumn;
        bool null = false;
        bool dirty = false;
        QVariant saved; // value at Edit (old value) or before AddNew (to restore)
        bool savedNull = false;
    };

    QVector<Field> columns;
    QVector<Field> params;
    QHash<const void*, int> byPointer; // member -> index (columns >= 0, params < 0)

    // The SELECT (or call) of the set and its result.
    std::shared_ptr<CRecordsetStatement> select; // may be one the connection keeps
    QVector<CRecordsetStatement::Column> result;
    CRecordsetRows rows;  // a snapshot's rows, a forward-only set's current row
    std::vector<bool> deleted;
    bool fetching = false; // a forward-only set with rows still to fetch

    // Prepared writes by their SQL, kept across Requery.
    QHash<QString, std::shared_ptr<CRecordsetStatement>> writes;

    // The SELECT last built, by what it was built from (the filter with its literals as markers).
    struct BuiltSelect {
        bool valid = false;
        QString filter, sort, source, sql;
    };
    BuiltSelect builtSelect;

    // How a row of the table is addressed, worked out once per binding: the bound columns
    // of the key (`unique` for a table's primary key), or every bound column but blobs.
    struct Address {
        bool known = false;
        bool unique = false;
        QVector<int> keys;
    };
    Address address;
    // Edit/Update/Delete found the bound columns to be the table's own.
    bool writableChecked = false;

    // The UPDATE last built, by what it was built from: the columns written (a negative
    // index for one written as NULL) and the key columns that are NULL.
    struct BuiltUpdate {
        QVector<int> shape;
        QString sql;
        std::shared_ptr<CRecordsetStatement> statement;
    };
    QVector<BuiltUpdate> builtUpdates;
    quint64 metadataSerial = 0; // the connection's, when the above were worked out

    void forgetBuilt() {
        builtSelect.valid = false;
        address = Address();
        writableChecked = false;
        builtUpdates.clear();
    }

    // Members from the value of result column `index` of the current row.
    void load(CRecordset& rs, Field& f, int index);
    // A member as a value (to compare and restore), restored from one, and its "not set" test.
    static QVariant memberValue(const Field& f);
    static void setMember(Field& f, const QVariant& v);
    static bool isPseudoNull(const Field& f);
};
