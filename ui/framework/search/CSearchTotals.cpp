/*
 * Turns every change of a row into a small move of two running totals: the old amounts are
 * subtracted and the new ones added. The totals of all rows equal the sum over the kept rows, and
 * the selected totals the sum over those whose flag is set; each method that alters a row keeps
 * both true. Selection signals connected by Attach are translated from row numbers to keys,
 * applied to the flags, and end in one Push. Changes through SetRow and RemoveRow wait for the
 * caller's Push.
 */
#include "framework/search/CSearchTotals.h"

#include "controls/CDorvoListCtrl.h"
#include "platform/CExceptionReport.h"

#include <QItemSelectionModel>
#include <algorithm>

// The declaration order of the members matters: the count and the precision come before the two
// totals, whose initializers read both. A count below 1 becomes 1.
CSearchTotals::CSearchTotals(int amounts, QObject* parent)
    : QObject(parent), m_nAmounts(amounts < 1 ? 1 : amounts), m_all(size_t(m_nAmounts), Zero()),
      m_selected(size_t(m_nAmounts), Zero()) {}

CSearchTotals::~CSearchTotals() = default;

void CSearchTotals::SetPrecision(int decimals) {
    m_nPrecision = decimals < 0 ? 0 : decimals;
    // Only the totals are rounded again, not the amounts of rows already kept, which is why the
    // precision has to come before the first row.
    for (auto* totals : {&m_all, &m_selected})
        for (Decimal& amount : *totals)
            amount.Round3(m_nPrecision);
}

Decimal CSearchTotals::Signed(const QString& invariant, long sign) const {
    const QString text = invariant.trimmed();
    return Signed(Decimal(text.isEmpty() ? QStringLiteral("0") : text, 127), sign);
}

Decimal CSearchTotals::Signed(const Decimal& value, long sign) const {
    Decimal result(value);
    result *= Decimal(sign);
    // Rounding comes after the sign and before the zero test: 0.004 times -1 rounds to zero at two
    // decimals and is returned as a plain zero.
    result.Round3(m_nPrecision);
    // A zero amount shows no sign, whatever the direction.
    return result.IsZero() ? Zero() : result;
}

QString CSearchTotals::Text(const Decimal& amount) {
    return amount.ToString2(127, false);
}

void CSearchTotals::Clear() {
    m_rows.clear();
    m_all.assign(size_t(m_nAmounts), Zero());
    m_selected.assign(size_t(m_nAmounts), Zero());
    Push();
}

void CSearchTotals::Move(Amounts& totals, const Amounts& amounts, bool add) {
    // Every amount has the precision's decimals, so the sum keeps them exactly.
    for (size_t i = 0; i < totals.size() && i < amounts.size(); ++i) {
        if (add)
            totals[i] += amounts[i];
        else
            totals[i] -= amounts[i];
        totals[i].Round3(m_nPrecision);
    }
}

Decimal CSearchTotals::Zero() const {
    Decimal zero(0L);
    zero.Round3(m_nPrecision);
    return zero;
}

void CSearchTotals::SetRow(qint64 key, const Amounts& amounts) {
    Amounts value(amounts);
    // Extra amounts are cut off. The rounding below makes sure that what is added now is exactly
    // what a later change or removal subtracts.
    value.resize(size_t(m_nAmounts));
    for (Decimal& amount : value)
        amount.Round3(m_nPrecision);
    auto row = m_rows.find(key);
    if (row == m_rows.end()) {
        Move(m_all, value, true);
        // A new row starts unselected, so the selected totals do not move until SetSelected or
        // SetAllSelected reaches it.
        m_rows.insert(key, SRow{std::move(value), false});
        return;
    }
    // With a total of 100.00, a row going from 10.00 to 12.50 takes it to 90.00 and then to
    // 102.50. The old amounts are overwritten last because both moves need them; the selected flag
    // is kept.
    Move(m_all, row->amounts, false);
    Move(m_all, value, true);
    if (row->selected) {
        Move(m_selected, row->amounts, false);
        Move(m_selected, value, true);
    }
    row->amounts = std::move(value);
}

bool CSearchTotals::RemoveRow(qint64 key) {
    auto row = m_rows.find(key);
    if (row == m_rows.end())
        return false;
    Move(m_all, row->amounts, false);
    if (row->selected)
        Move(m_selected, row->amounts, false);
    m_rows.erase(row);
    return true;
}

CSearchTotals::Amounts CSearchTotals::Row(qint64 key) const {
    auto row = m_rows.constFind(key);
    return row == m_rows.constEnd() ? Amounts() : row->amounts;
}

bool CSearchTotals::IsSelected(qint64 key) const {
    auto row = m_rows.constFind(key);
    return row != m_rows.constEnd() && row->selected;
}

bool CSearchTotals::SetSelected(qint64 key, bool selected) {
    auto row = m_rows.find(key);
    // An unknown key or an unchanged flag stops here, so a row reported twice is not added twice,
    // and a deselection reported for a row already removed leaves the totals alone.
    if (row == m_rows.end() || row->selected == selected)
        return false;
    row->selected = selected;
    // The flag also gives the direction: true adds the row's amounts, false subtracts them.
    Move(m_selected, row->amounts, selected);
    return true;
}

CSearchTotals::Amounts CSearchTotals::SumOfRows(bool selectedOnly) const {
    Amounts sum(static_cast<size_t>(m_nAmounts), Zero());
    for (const SRow& row : m_rows)
        if (!selectedOnly || row.selected)
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += row.amounts[i];
    for (Decimal& amount : sum)
        amount.Round3(m_nPrecision);
    return sum;
}

void CSearchTotals::Attach(CDorvoListCtrl* list, int keyColumn) {
    m_list = list;
    m_nKeyColumn = keyColumn;
    if (!list)
        return;
    // The connection is made to the selection model the list has at this moment; changes in a
    // model set later would not arrive here.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            CExceptionReport::Guarded(
                list, [this](const QItemSelection& selected, const QItemSelection& deselected) {
                    OnSelectionChanged(selected, deselected);
                }));
    connect(list, &CDorvoListCtrl::AllRowsRead, this, CExceptionReport::Guarded(list, [this] { Push(); }));
}

namespace {

// Whether the ranges cover every row of a list of `count` rows.
bool CoversAllRows(const QItemSelection& ranges, int count) {
    std::vector<std::pair<int, int>> spans;
    spans.reserve(size_t(ranges.size()));
    for (const QItemSelectionRange& range : ranges)
        spans.emplace_back(range.top(), range.bottom());
    // Sorted by first row, the ranges need one pass. For 10 rows, (0,3), (2,6), (7,9) move `next`
    // to 4, 7 and 10, so all are covered; with (0,3), (5,9) the gap at row 4 ends the walk.
    std::sort(spans.begin(), spans.end());
    int next = 0; // the first row not yet covered
    for (const auto& [top, bottom] : spans) {
        if (top > next)
            return false;
        next = std::max(next, bottom + 1);
    }
    return next >= count;
}

} // namespace

bool CSearchTotals::SetAllSelected(bool selected) {
    bool changed = false;
    for (SRow& row : m_rows)
        if (row.selected != selected) {
            row.selected = selected;
            changed = true;
        }
    // With every row selected both totals are the same sum, so a copy replaces adding the rows up.
    if (selected)
        m_selected = m_all;
    else
        m_selected.assign(size_t(m_nAmounts), Zero());
    return changed;
}

void CSearchTotals::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (!m_list)
        return;
    const int count = m_list->GetItemCount();
    // Every row selected (select all) or none (deselect all), while each listed row is a kept
    // one: the selected totals are all or nothing, without a look at each row's key.
    if (count > 0 && count == RowCount()) {
        const QItemSelectionModel* model = m_list->selectionModel();
        // When the signal arrives the model already holds the new selection, so it can be asked
        // for the whole state and not only for what changed.
        const bool none = !model->hasSelection();
        if (none || CoversAllRows(model->selection(), count)) {
            if (SetAllSelected(!none))
                Push();
            return;
        }
    }
    // A range covers every column of its rows: each row counts once.
    std::vector<char> seen;
    bool changed = false;
    const auto apply = [&](const QItemSelection& ranges, bool nowSelected) {
        // The marks are reset for each of the two passes, since a row may be among both the
        // deselected and the selected ranges.
        seen.assign(size_t(count), 0);
        for (const QItemSelectionRange& range : ranges)
            for (int row = std::max(range.top(), 0); row <= range.bottom() && row < count; ++row) {
                if (seen[size_t(row)])
                    continue;
                seen[size_t(row)] = 1;
                if (SetSelected(qint64(m_list->GetItemData(row, m_nKeyColumn)), nowSelected))
                    changed = true;
            }
    };
    // Deselection goes first, so a row found in both sets ends up selected.
    apply(deselected, false);
    apply(selected, true);
    if (changed)
        Push();
}

void CSearchTotals::Push() {
    // A push held back here is not stored: the AllRowsRead connection made in Attach delivers the
    // totals once reading ends.
    if (!m_push || (m_list && m_list->IsReading()))
        return;
    ++m_nPushes;
    m_push(*this);
}
