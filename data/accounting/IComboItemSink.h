#pragma once
// Where a list of choices goes: a combo box, a grid cell's list, a test's record. The engine
// fills it without knowing the widget; the interface keeps to what a combo box with columns
// offers.
#include <QString>

class IComboItemSink {
public:
    virtual ~IComboItemSink() = default;
    // The width of a column of the list, in the widget's units.
    virtual void SetColumnWidth(int column, int width) = 0;
    // Appends an item: the text shown (column 0), the text of its second column and the key
    // kept as its data.
    virtual void AddItem(const QString& text, const QString& secondColumn, long key) = 0;
};
