#pragma once
// The command trees of the control panel as data: each tree is a list of layouts, each layout
// chosen by the module codes the installation runs and described by one table of rows (folders,
// leaves, spacers, report and data-transfer folders, lists of leaves read from the database),
// and one builder reads them into the tree of a CChildTreeMain.
#include <QString>
#include <functional>
#include <initializer_list>

class CChildTreeMain;
class QTreeWidgetItem;

namespace CommandTree {

// Symbolic values of a leaf's info, resolved when the tree is built.
enum EInfoValue : long {
    kInfoM = -0x40000001, // the module code of the layout built
    kInfoL = -0x40000002, // 27 when the installation runs 27, else 4
};

// The lists of leaves read from the database.
enum ESource {
    kCausaliContabilita,           // accounting causals of the user's company and the current year
    kCausaliVuotoCliente,          // empties causals for customers
    kCausaliVuotoFornitore,        // for suppliers
    kCausaliVuotoGeneriche,        // for neither
    kCausaliCliente,               // document causals, new, for customers
    kCausaliNuove,                 // document causals, new (invoicing, agency, agent)
    kCausaliFornitore,             // new, for suppliers
    kCausaliGeneriche,             // new, for neither
    kCausaliMovimentoDistributore, // fuel-station movement causals, not automatic
    kPostazioniConStampante,       // workstations with a fiscal printer
};

enum EOp : unsigned char {
    kOpFolder,   // opens a folder under the current one (the root at the start)
    kOpEnd,      // closes the current folder (expanded when its row says so)
    kOpLeaf,     // a leaf carrying (section, operation, info)
    kOpSpacer,   // an item without text that closes a folder
    kOpReports,  // the statistics reports of the modules, under the current folder
    kOpExchange, // the data-transfer folder of each module, under the current folder
    kOpRows,     // the leaves of a source; with a caption, they go in a folder made at the first row
    kOpInclude,  // the rows of another table
};

enum EFlag : unsigned char { kNone = 0, kBold = 1, kExpanded = 2 };

struct SRow {
    EOp op;
    const char* caption = nullptr;
    int image = 0;
    int section = 0;
    int operation = 0;
    long info = 0;
    unsigned char flags = 0;
    ESource source = kCausaliContabilita;
    long module = 0;            // kOpRows: the module code of new documents (kInfoM or a code)
    const int* codes = nullptr; // kOpReports, kOpExchange: the module codes
    int codeCount = 0;
    const SRow* rows = nullptr; // kOpInclude: the table included
    int rowCount = 0;
};

// The rows of the tables, written as calls.
constexpr SRow Folder(const char* caption, unsigned char flags = kBold) {
    return {kOpFolder, caption, 0, 0, 0, 0, flags};
}
constexpr SRow End() {
    return {kOpEnd};
}
constexpr SRow Leaf(const char* caption, int image, int section, int operation, long info = 0) {
    return {kOpLeaf, caption, image, section, operation, info};
}
constexpr SRow Spacer() {
    return {kOpSpacer};
}
template <int N> constexpr SRow Reports(const int (&codes)[N]) {
    return {kOpReports, nullptr, 0, 0, 0, 0, 0, kCausaliContabilita, 0, codes, N};
}
template <int N> constexpr SRow Exchange(const int (&codes)[N]) {
    return {kOpExchange, nullptr, 0, 0, 0, 0, 0, kCausaliContabilita, 0, codes, N};
}
constexpr SRow Rows(ESource source, long module = 0, const char* lazyFolder = nullptr,
                    unsigned char folderFlags = kNone) {
    return {kOpRows, lazyFolder, 0, 0, 0, 0, folderFlags, source, module};
}
template <int N> constexpr SRow Include(const SRow (&rows)[N]) {
    return {kOpInclude, nullptr, 0, 0, 0, 0, 0, kCausaliContabilita, 0, nullptr, 0, rows, N};
}

// One layout: built when the installation runs any of its codes (an empty list: always); M is
// the first of them that it runs. `finish` marks the items that carry a request and shows the
// top of the tree.
struct SLayout {
    std::initializer_list<int> codes;
    const SRow* rows;
    int rowCount;
    bool finish = true;
};
template <int N>
constexpr SLayout Layout(std::initializer_list<int> codes, const SRow (&rows)[N], bool finish = true) {
    return {codes, rows, N, finish};
}

// Builds into the window's tree the first layout whose codes the installation runs (nothing
// when none); `isActive` answers for a module code (the application's when empty). A database
// error while reading a list of leaves is shown once; the leaves read stay and the rest of the
// tree is built.
void Build(CChildTreeMain& window, std::initializer_list<SLayout> layouts,
           const std::function<bool(int)>& isActive = {});

// As Build, then, for every further layout whose codes the installation runs, the leaves of
// that layout which the tree does not hold yet (by request) in a folder of its own, captioned by
// `caption` for the layout's first running code: so that no active module's window is out of
// reach when another module chose the layout.
void BuildGathering(CChildTreeMain& window, std::initializer_list<SLayout> layouts,
                    const std::function<QString(int)>& caption,
                    const std::function<bool(int)>& isActive = {});

} // namespace CommandTree
