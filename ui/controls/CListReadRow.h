#pragma once
// One row of a list's read, as the window writes it into the list: its columns by position in
// the SELECT. The same row may come from the background read of the list (the rows the
// connection fetched) or from a query of the window's own (a row read again after a change),
// so that one function of the window writes both.
//
// Values: whole numbers as numbers, NUMERIC/DECIMAL columns as their exact text with the
// column's decimals ("12.5000"; a query of the window's own gives what its driver gives),
// timestamps as QDateTime; a NULL is a null QVariant.
#include <QString>
#include <QVariant>
#include <QVariantList>

class CRecordsetRows;

class CListReadRow {
public:
    CListReadRow(const CRecordsetRows& rows, int row) : m_rows(&rows), m_row(row) {}
    // A row of the window's own read, its values as Qt's driver gives them.
    explicit CListReadRow(const QVariantList& values) : m_values(&values) {}

    QVariant value(int column) const;
    bool isNull(int column) const;
    // The value as text (numbers in invariant form); empty for NULL.
    QString text(int column) const;
    // The value's whole number; 0 for NULL or a text that is none.
    qint64 number(int column) const;

private:
    const CRecordsetRows* m_rows = nullptr;
    int m_row = -1;
    const QVariantList* m_values = nullptr;
};
