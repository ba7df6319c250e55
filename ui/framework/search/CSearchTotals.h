#pragma once
// The amounts a search view totals: N amounts per row, kept by the row's key (the id its list
// keeps in a cell's data), each the rounded signed value its cell shows, so that the totals
// never come from parsing cell texts. The totals of all rows and of the selected ones move
// by each change (insert, refresh by difference, removal, select, deselect) and reach the
// totals bar through one push per change: a whole selection change (select all, a range) is
// one push, and while the list still reads rows in the background nothing is pushed until
// the last is in.
//
//     m_totali.SetPrecision(CConfigReader::GetParamAsInt(db, "precisione/totali")); // once
//     m_totali.Attach(&m_List, 0);                 // the key in the data of cell 0
//     m_totali.SetPush([this](const CSearchTotals& t) { bar->SetImporto(t.All(0)); ... });
//     const Decimal importo = m_totali.Signed(rs.m_IMPORTO, rs.m_F_ATTIVO);
//     m_List.SetItemText(row, 4, CSearchTotals::Text(importo));
//     m_totali.SetRow(rs.m_ID, {importo});
//
// A row leaves through RemoveRow before the list deletes it, and Clear goes before the
// list's DeleteAllItems.
#include "dblib/Decimal.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class CDorvoListCtrl;
class QItemSelection;

class CSearchTotals : public QObject {
    Q_OBJECT
public:
    using Amounts = std::vector<Decimal>;
    using PushFn = std::function<void(const CSearchTotals&)>;

    explicit CSearchTotals(int amounts, QObject* parent = nullptr);
    ~CSearchTotals() override;

    int Count() const { return m_nAmounts; }
    // The decimals of the amounts and totals; set before the first row.
    void SetPrecision(int decimals);
    int Precision() const { return m_nPrecision; }

    // A stored invariant amount ('.' as separator; empty is 0) times the sign, rounded to the
    // precision half away from zero: the value the row's cell shows and the totals add.
    Decimal Signed(const QString& invariant, long sign) const;
    Decimal Signed(const Decimal& value, long sign) const;
    // The cell's text of an amount: '.' as separator, no grouping, the amount's decimals.
    static QString Text(const Decimal& amount);

    // No rows, every total zero; pushed.
    void Clear();
    // The row's amounts (Count() of them; missing ones are zero): a new row adds them to the
    // totals of all rows, a known row moves them by the difference (and the selected totals
    // too when it is selected). Not pushed: the caller pushes once its change is done.
    void SetRow(qint64 key, const Amounts& amounts);
    // The row leaves both totals; false when it was not kept. Not pushed.
    bool RemoveRow(qint64 key);
    bool HasRow(qint64 key) const { return m_rows.contains(key); }
    // The amounts of a kept row (empty for an unknown one).
    Amounts Row(qint64 key) const;
    bool IsSelected(qint64 key) const;
    // Marks the row selected or not, moving the selected totals; false when nothing changed.
    bool SetSelected(qint64 key, bool selected);
    int RowCount() const { return int(m_rows.size()); }

    const Decimal& All(int amount) const { return m_all[size_t(amount)]; }
    const Decimal& Selected(int amount) const { return m_selected[size_t(amount)]; }
    // The totals summed again from the rows kept (a check for the incremental ones).
    Amounts SumOfRows(bool selectedOnly) const;

    // Follows the list's selection (the row's key is the data of cell `keyColumn`): one
    // selection change moves the selected totals by the rows it touched and pushes once. The
    // last row of a background read pushes too.
    void Attach(CDorvoListCtrl* list, int keyColumn);
    void SetPush(PushFn push) { m_push = std::move(push); }
    // Hands the totals to the bar now, unless the attached list is still reading rows.
    void Push();
    // How many times the totals were handed to the bar.
    int PushCount() const { return m_nPushes; }

private:
    struct SRow {
        Amounts amounts;
        bool selected = false;
    };
    Decimal Zero() const;
    void Move(Amounts& totals, const Amounts& amounts, bool add);
    // Every kept row selected or none; false when nothing changed.
    bool SetAllSelected(bool selected);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    int m_nAmounts;
    int m_nPrecision = 2;
    QHash<qint64, SRow> m_rows;
    Amounts m_all;
    Amounts m_selected;
    PushFn m_push;
    QPointer<CDorvoListCtrl> m_list;
    int m_nKeyColumn = 0;
    int m_nPushes = 0;
};
