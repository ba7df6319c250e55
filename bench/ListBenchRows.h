/*
 * Generates repeatable row data, turns it into display text and fills a list control with it. The
 * column number links the parts: cellText's cases follow the order of the table in addColumns.
 * loadList adds no columns itself, so addColumns comes first, and it formats each text as it
 * inserts it, so the formatting counts in any time taken around it.
 */
#pragma once
// The rows the list benchmarks load: 100,000 rows of 8 typed columns (codes, descriptions,
// quantities, numbers, dates, amounts, discounts, notes) made from fixed random numbers,
// the columns, and the loading itself.
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"

#include <QString>
#include <chrono>
#include <functional>
#include <random>
#include <vector>

namespace bench {

constexpr int kRows = 100'000;
constexpr int kColumns = 8;

// The numbers each row's texts are made from; the texts themselves are made while
// loading, so that each side owns its own copies.
struct RowSeed {
    int code;
    int quantityMilli;
    int day, month, year;
    long long amountCents;
    int discount;
    int number;
};

inline std::vector<RowSeed> makeSeeds() {
    // The constant seed gives the same rows on each run with the same standard library; the
    // distributions' algorithms are left to the implementation.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> quantity(1, 1'000'000);
    // Stopping at 28 keeps the date valid in every month.
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> year(2015, 2024);
    std::uniform_int_distribution<long long> cents(-500'000, 100'000'000);
    std::uniform_int_distribution<int> discount(0, 50);
    std::uniform_int_distribution<int> number(0, 1'000'000);
    std::vector<RowSeed> seeds(kRows);
    // Braces evaluate left to right, so the field order is also the order of the draws; moving a
    // field changes the generated data.
    for (int i = 0; i < kRows; ++i)
        seeds[i] = {i,         quantity(rng), day(rng),      month(rng),
                    year(rng), cents(rng),    discount(rng), number(rng)};
    return seeds;
}

inline QString cellText(const RowSeed& s, int column) {
    switch (column) {
    case 0:
        return QStringLiteral("ART%1").arg(s.code, 6, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("Articolo numero %1").arg(s.code);
    case 2:
        // The remainder is padded to three digits: 5042 gives "5.042", where unpadded it would
        // read "5.42".
        return QString::number(s.quantityMilli / 1000) + QLatin1Char('.') +
               QStringLiteral("%1").arg(s.quantityMilli % 1000, 3, 10, QLatin1Char('0'));
    case 3:
        return QString::number(s.number);
    case 4:
        return QStringLiteral("%1/%2/%3")
            .arg(s.day, 2, 10, QLatin1Char('0'))
            .arg(s.month, 2, 10, QLatin1Char('0'))
            .arg(s.year);
    case 5: {
        // The sign is split off first because -50 / 100 is 0 and would lose it; -50 cents gives
        // "-0.50".
        const long long a = s.amountCents < 0 ? -s.amountCents : s.amountCents;
        return (s.amountCents < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) +
               QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    }
    case 6:
        return QString::number(s.discount);
    default:
        // The remainder leaves at most 97 different notes, so values repeat heavily in this
        // column.
        return QStringLiteral("Nota %1").arg(s.number % 97);
    }
}

inline double seconds(const std::function<void()>& work) {
    // A monotonic clock, so a system time change cannot distort the measurement.
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

inline void addColumns(CDorvoListCtrl& list) {
    using T = CDorvoListColumnInfo;
    const struct {
        const char* title;
        T::EType type;
        int fmt;
    } columns[kColumns] = {
        {"Codice", T::eText, LVCFMT_LEFT},       {"Descrizione", T::eText, LVCFMT_LEFT},
        {"Quantità", T::eDecimal, LVCFMT_RIGHT}, {"Numero", T::eInteger, LVCFMT_RIGHT},
        {"Data", T::eDate, LVCFMT_CENTER},       {"Importo", T::eEuro, LVCFMT_RIGHT},
        {"Sconto", T::ePercent, LVCFMT_RIGHT},   {"Note", T::eText, LVCFMT_LEFT},
    };
    for (int c = 0; c < kColumns; ++c) {
        CDorvoListColumnInfo info;
        info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
        info.fmt = columns[c].fmt;
        info.cx = 100;
        info.iSubItem = c;
        info.iOrder = c;
        info.m_title = QString::fromUtf8(columns[c].title);
        info.m_type = columns[c].type;
        list.InsertColumn(c, info);
    }
}

inline void loadList(CDorvoListCtrl& list, const std::vector<RowSeed>& seeds) {
    // The bound is kRows, not the vector's size: seeds must hold at least that many entries.
    for (int r = 0; r < kRows; ++r) {
        // The other cells go to the index the control returns, which need not be assumed equal to
        // r.
        const int row = list.InsertItem(r, cellText(seeds[r], 0));
        for (int c = 1; c < kColumns; ++c)
            list.SetItemText(row, c, cellText(seeds[r], c));
    }
}

} // namespace bench
