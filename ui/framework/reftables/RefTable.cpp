/*
 * Answers lookups on a table description by scanning its lists, the first match winning.
 */
#include "framework/reftables/RefTable.h"

QString SRefTable::KeyGenerator() const {
    return keyGenerator.isEmpty() ? QStringLiteral("GET_ID_") + table : keyGenerator;
}

QString SRefTable::DescriptionColumn() const {
    for (const SField& f : fields)
        if (f.column != keyColumn && f.kind == eFieldText)
            return f.column;
    return {};
}

// The pointer goes into bindings, so changing that list can invalidate it; null means the column
// has no binding.
const SRefTable::SBinding* SRefTable::Binding(const QString& column) const {
    for (const SBinding& b : bindings)
        if (b.column == column)
            return &b;
    return nullptr;
}
