/*
 * Goes over the keys twice: the first pass measures the rows to fix the whole-pixel unit and the
 * row height, the second places the keys, separators included, so that a rectangle's index is also
 * its key's.
 */
#include "keyboard/CKeyboardGeometry.h"
#include <cstdlib>

CKeyboardGeometry::CKeyboardGeometry(const QList<CKeyDefinition>& keys, const QSize& client) {
    int row = 0;
    for (const CKeyDefinition& k : keys) {
        if (k.IsSeparator()) {
            ++m_nRows;
            row = 0;
            continue;
        }
        row += std::abs(k.m_nWidth);
        m_nWidestRow = std::max(m_nWidestRow, row);
    }
    if (m_nWidestRow > 0)
        m_nUnitWidth = client.width() * 10 / m_nWidestRow;
    if (m_nRows > 0)
        m_nRowHeight = client.height() / m_nRows;

    int y = -m_nRowHeight;
    int x = 0;
    m_rects.reserve(keys.size());
    for (const CKeyDefinition& k : keys) {
        if (k.IsSeparator()) {
            y += m_nRowHeight;
            x = 0;
            m_rects << QRect();
            continue;
        }
        const int width = std::abs(k.m_nWidth) * m_nUnitWidth / 10;
        // With 500 pixels and a widest row of 195 the unit is 25, and a key of 15 takes 37; the
        // thirteenth such key starts at 444, and a negative width stretches it to 500.
        const int right = k.m_nWidth < 0 ? client.width() : x + width;
        m_rects << QRect(x, y, right - x, m_nRowHeight);
        x += width;
    }
}

int CKeyboardGeometry::HitTest(const QPoint& point) const {
    for (int i = 0; i < m_rects.size(); ++i)
        if (!m_rects.at(i).isEmpty() && m_rects.at(i).contains(point))
            return i;
    return -1;
}
