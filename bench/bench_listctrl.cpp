// The report list against a bare QStandardItemModel on the same data and in the same run:
// loading 100,000 rows of 8 columns, sorting them by a date column and by an amount
// column, and the heap the rows take. The list is measured as it is used: a shown
// widget with its view. Prints "name: value" lines, the ratios last.
#include "ListBenchRows.h"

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

using namespace bench;

constexpr int kRuns = 3;
constexpr int kDateColumn = 4;
constexpr int kAmountColumn = 5;

size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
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
