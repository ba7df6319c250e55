#pragma once
// Lets the engine fill a CExtComboBox: each item's text in cell 0, its second text in cell 1
// and its key as the item's data word. The column widths asked for are kept; the drop-down
// list is made at least as wide as they add up to (the box sizes its cells to their texts).
#include "data/accounting/IComboItemSink.h"
#include <QList>

class CExtComboBox;

class CExtComboBoxItemSink : public IComboItemSink {
public:
    explicit CExtComboBoxItemSink(CExtComboBox& combo) : m_combo(combo) {}

    void SetColumnWidth(int column, int width) override;
    void AddItem(const QString& text, const QString& secondColumn, long key) override;

    // The width asked for a column; 0 when none was.
    int GetColumnWidth(int column) const;

private:
    CExtComboBox& m_combo;
    QList<int> m_widths;
};
