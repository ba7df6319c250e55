#pragma once
// Where the keys of a layout lie in the window's client area: rows from the top, one row
// height each; keys from the left, |width| × unit ÷ 10 pixels wide, in whole pixels; a key of
// negative width ends at the right edge.
#include "keyboard/CKeyDefinition.h"
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class CKeyboardGeometry {
public:
    CKeyboardGeometry(const QList<CKeyDefinition>& keys, const QSize& client);

    // The number of separators.
    int Rows() const { return m_nRows; }
    // The largest sum of absolute widths of a row, in tenths of a unit.
    int WidestRow() const { return m_nWidestRow; }
    // Client width ÷ (widest row × 0.1) and client height ÷ rows, truncated.
    int UnitWidth() const { return m_nUnitWidth; }
    int RowHeight() const { return m_nRowHeight; }
    // The rectangle of the key at `index` (empty for a separator).
    QRect KeyRect(int index) const { return m_rects.value(index); }
    // The index of the key under the point; -1 when there is none (the gap after a row, a
    // separator, outside).
    int HitTest(const QPoint& point) const;

private:
    int m_nRows = 0;
    int m_nWidestRow = 0;
    int m_nUnitWidth = 0;
    int m_nRowHeight = 0;
    QList<QRect> m_rects;
};
