// The editable list against the report list it derives from, in the same run: loading
// 100,000 rows of 8 columns into a shown editable list with its command-band header and
// into a shown report list, interleaved (each side first in turn), the best of each. Prints "name: value"
// lines, the ratio last.
#include "BenchTurns.h"
#include "ListBenchRows.h"
#include "controls/CDorvoListEditableCtrl.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRuns = 9;

template <class List> double timedLoad(std::unique_ptr<List> list, const std::vector<bench::RowSeed>& seeds) {
    bench::addColumns(*list);
    list->resize(900, 600);
    list->show();
    QApplication::processEvents();
    const double took = bench::seconds([&] {
        bench::loadList(*list, seeds);
        QApplication::processEvents(); // the first paint of the loaded rows
    });
    list.reset();
    QApplication::processEvents();
    return took;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<bench::RowSeed> seeds = bench::makeSeeds();

    double listctrl = 1e300;
    double editlist = 1e300;
    // Interleaved, each side first in turn.
    for (int run = 0; run < kRuns; ++run) {
        auto loadListCtrl = [&] {
            listctrl = std::min(listctrl, timedLoad(std::make_unique<CDorvoListCtrl>(), seeds));
        };
        // Editable header, addable, deletable, editable, in edit mode.
        auto loadEditList = [&] {
            editlist = std::min(editlist, timedLoad(std::make_unique<CDorvoListEditableCtrl>(
                                                        true, true, true, true, false, true, true),
                                                    seeds));
        };
        bench::InTurn(run, loadListCtrl, loadEditList);
    }

    std::printf("rows: %d\n", bench::kRows);
    std::printf("columns: %d\n", bench::kColumns);
    std::printf("load_listctrl_ms: %.1f\n", listctrl * 1000);
    std::printf("load_editlist_ms: %.1f\n", editlist * 1000);
    std::printf("editlist_load_vs_listctrl: %.3f\n", editlist / listctrl);
    return 0;
}
