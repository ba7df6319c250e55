// The report list against a bare QStandardItemModel on the same data and in the same run:
// loading 100,000 rows of 8 columns, sorting them by a date column and by an amount
// column, and the heap the rows take. The list is measured as it is used: a shown
// widget with its view. Prints "name: value" lines, the ratios last.
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"

#include <QApplication>
#include <QStandardItemModel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kRows = 100'000;
constexpr int kColumns = 8;
constexpr int kRuns = 3;
constexpr int kDateColumn = 4;
constexpr int kAmountColumn = 5;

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

std::vector<RowSeed> makeSeeds() {
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> quantity(1, 1'000'000);
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> year(2015, 2024);
    std::uniform_int_distribution<long long> cents(-500'000, 100'000'000);
    std::uniform_int_distribution<int> discount(0, 50);
    std::uniform_int_distribution<int> number(0, 1'000'000);
    std::vector<RowSeed> seeds(kRows);
    for (int i = 0; i < kRows; ++i)
        seeds[i] = {i,         quantity(rng), day(rng),      month(rng),
                    year(rng), cents(rng),    discount(rng), number(rng)};
    return seeds;
}

QString cellText(const RowSeed& s, int column) {
    switch (column) {
    case 0:
        return QStringLiteral("ART%1").arg(s.code, 6, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("Articolo numero %1").arg(s.code);
    case 2:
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
        const long long a = s.amountCents < 0 ? -s.amountCents : s.amountCents;
        return (s.amountCents < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) +
               QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    }
    case 6:
        return QString::number(s.discount);
    default:
        return QStringLiteral("Nota %1").arg(s.number % 97);
    }
}

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

void addColumns(CDorvoListCtrl& list) {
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

void loadList(CDorvoListCtrl& list, const std::vector<RowSeed>& seeds) {
    for (int r = 0; r < kRows; ++r) {
        const int row = list.InsertItem(r, cellText(seeds[r], 0));
        for (int c = 1; c < kColumns; ++c)
            list.SetItemText(row, c, cellText(seeds[r], c));
    }
}

void loadStandard(QStandardItemModel& model, const std::vector<RowSeed>& seeds) {
    for (int r = 0; r < kRows; ++r) {
        QList<QStandardItem*> items;
        items.reserve(kColumns);
        for (int c = 0; c < kColumns; ++c)
            items.append(new QStandardItem(cellText(seeds[r], c)));
        model.appendRow(items);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<RowSeed> seeds = makeSeeds();

    double loadList_s = 1e300, loadStandard_s = 1e300;
    double sortDateList_s = 1e300, sortDateStandard_s = 1e300;
    double sortAmountList_s = 1e300, sortAmountStandard_s = 1e300;
    size_t memoryList = 0, memoryStandard = 0;

    for (int run = 0; run < kRuns; ++run) {
        {
            auto list = std::make_unique<CDorvoListCtrl>();
            addColumns(*list);
            list->resize(900, 600);
            list->show();
            QApplication::processEvents();
            const size_t before = heapInUse();
            loadList_s = std::min(loadList_s, seconds([&] { loadList(*list, seeds); }));
            memoryList = heapInUse() - before;
            QApplication::processEvents();
            sortDateList_s =
                std::min(sortDateList_s, seconds([&] { list->SortColumn(kDateColumn, 1, TRUE); }));
            list->SortColumn(0, 1, TRUE); // back to the loading order
            sortAmountList_s =
                std::min(sortAmountList_s, seconds([&] { list->SortColumn(kAmountColumn, 1, TRUE); }));
            QApplication::processEvents();
        }
        {
            auto model = std::make_unique<QStandardItemModel>(0, kColumns);
            const size_t before = heapInUse();
            loadStandard_s = std::min(loadStandard_s, seconds([&] { loadStandard(*model, seeds); }));
            memoryStandard = heapInUse() - before;
            sortDateStandard_s = std::min(sortDateStandard_s, seconds([&] { model->sort(kDateColumn); }));
            model->sort(0);
            sortAmountStandard_s =
                std::min(sortAmountStandard_s, seconds([&] { model->sort(kAmountColumn); }));
            // Freeing 800,000 standard items takes Qt minutes; the process's end frees them.
            static_cast<void>(model.release());
        }
    }

    std::printf("rows: %d\n", kRows);
    std::printf("columns: %d\n", kColumns);
    std::printf("load_list_ms: %.1f\n", loadList_s * 1000);
    std::printf("load_standard_ms: %.1f\n", loadStandard_s * 1000);
    std::printf("sort_date_list_ms: %.1f\n", sortDateList_s * 1000);
    std::printf("sort_date_standard_ms: %.1f\n", sortDateStandard_s * 1000);
    std::printf("sort_amount_list_ms: %.1f\n", sortAmountList_s * 1000);
    std::printf("sort_amount_standard_ms: %.1f\n", sortAmountStandard_s * 1000);
    std::printf("memory_list_bytes: %zu\n", memoryList);
    std::printf("memory_standard_bytes: %zu\n", memoryStandard);
    std::printf("load_vs_standard: %.3f\n", loadList_s / loadStandard_s);
    std::printf("sort_date_vs_standard: %.3f\n", sortDateList_s / sortDateStandard_s);
    std::printf("sort_amount_vs_standard: %.3f\n", sortAmountList_s / sortAmountStandard_s);
    std::printf("memory_vs_standard: %.3f\n",
                static_cast<double>(memoryList) / static_cast<double>(memoryStandard));
    return 0;
}
