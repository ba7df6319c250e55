/*
 * Gives one row a single interface over two sources: a value list if m_values is set, otherwise
 * row m_row of the fetched rows. The row is held by pointer, so its source must outlive it.
 */
#include "controls/CListReadRow.h"

#include "platform/CRecordsetRows.h"

QVariant CListReadRow::value(int column) const {
    if (m_values)
        return m_values->value(column);
    // Outside the columns the answer is a null value, as QVariantList::value gives for the other
    // source.
    if (column < 0 || column >= m_rows->columnCount())
        return {};
    return m_rows->value(m_row, column);
}

bool CListReadRow::isNull(int column) const {
    if (m_values)
        return m_values->value(column).isNull();
    return column < 0 || column >= m_rows->columnCount() || m_rows->isNull(m_row, column);
}

QString CListReadRow::text(int column) const {
    if (m_values)
        return m_values->value(column).toString();
    if (isNull(column))
        return QString();
    return m_rows->text(m_row, column);
}

qint64 CListReadRow::number(int column) const {
    if (m_values)
        return m_values->value(column).toLongLong();
    if (isNull(column))
        return 0;
    switch (m_rows->kind(column)) {
    case CRecordsetRows::kInt:
        return m_rows->intValue(m_row, column);
    case CRecordsetRows::kDouble:
        // The fraction is cut off: 12.9 gives 12.
        return qint64(m_rows->doubleValue(m_row, column));
    default:
        // A text with decimals is no whole number to toLongLong: "12.5000" gives 0.
        return m_rows->text(m_row, column).toLongLong();
    }
}
