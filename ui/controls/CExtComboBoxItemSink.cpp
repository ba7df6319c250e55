/*
 * Passes items and column widths on to a combo box that it refers to but does not own, so the
 * combo must outlive it.
 */
#include "controls/CExtComboBoxItemSink.h"
#include "controls/CExtComboBox.h"
#include <QAbstractItemView>
#include <numeric>

void CExtComboBoxItemSink::SetColumnWidth(int column, int width) {
    if (column < 0)
        return;
    // Columns skipped over count as 0: width 80 for column 2 alone gives 0, 0, 80.
    while (m_widths.size() <= column)
        m_widths.push_back(0);
    m_widths[column] = width < 0 ? 0 : width;
    m_combo.view()->setMinimumWidth(std::accumulate(m_widths.cbegin(), m_widths.cend(), 0));
}

int CExtComboBoxItemSink::GetColumnWidth(int column) const {
    return column >= 0 && column < m_widths.size() ? m_widths[column] : 0;
}

void CExtComboBoxItemSink::AddItem(const QString& text, const QString& secondColumn, long key) {
    const int index = m_combo.AddString(text);
    if (index < 0)
        return;
    if (!secondColumn.isEmpty())
        m_combo.SetItemText(index, 1, secondColumn);
    m_combo.SetItemData(index, static_cast<DWORD>(key));
}
