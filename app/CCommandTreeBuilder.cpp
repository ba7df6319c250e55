/*
 * Turns the constant row tables of the command trees into items of a CChildTreeMain's tree. Build
 * picks the first layout that applies and lets a CBuilder walk its rows, keeping a stack of open
 * folders and adding leaves from fixed rows or database lists. BuildGathering does the same, then
 * builds the other layouts that apply as scratch branches at the end of the tree, keeps the leaves
 * whose requests are new and deletes the rest. A leaf's request is both what it carries for later
 * use and what identifies it when duplicates are dropped.
 */
#include "CCommandTreeBuilder.h"

#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/application/DorvoRequests.h"
#include "framework/controlpanel/CChildTreeMain.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include <QSet>
#include <QStringList>
#include <vector>

namespace CommandTree {

namespace {

// Used for both the normal and the selected image of items without text.
constexpr int kImageSpacer = 12;

// How a source's rows become leaves.
enum ERequestKind {
    kByInfo,      // (section, operation, ID)
    kNewDocument, // a new document of the causal for the module (DorvoRequests::NuovoDocumento)
    kByText,      // (section, operation, 0, 0, ID as text)
};
// How a read error reaches the user.
enum EErrorKind { kDatabaseBox, kWarningText };

// How one database list is queried, captioned and turned into requests. Every query must return
// columns named ID and DESCRIZIONE, because ReadRows fetches both by name for any source; the
// workstation query aliases ID to DESCRIZIONE for this reason.
struct SSource {
    const char* sql;
    // When set, the query needs two ? markers, the company first and the year second, the order in
    // which ReadRows adds the parameters.
    bool companyAndYear; // binds the user's company and the current year
    const char* format;  // the caption, "%1" the row's DESCRIZIONE (or ID)
    int image;
    int section;
    int operation;
    ERequestKind request;
    EErrorKind error;
};

// In the order of ESource.
const SSource kSources[] = {
    {"SELECT ID, DESCRIZIONE FROM CAUSALE_CONTABILITA_COMPLETA"
     " WHERE (PIANO_DEI_CONTI_ID_SOCIETA = ?) AND (PIANO_DEI_CONTI_ANNO = ?) ORDER BY DESCRIZIONE",
     true, "Nuova registrazione in partita doppia < %1 >", 2, 4, 14, kByInfo, kDatabaseBox},
    {"SELECT ID, DESCRIZIONE FROM CAUSALE_VUOTO WHERE ( F_CLIENTE = 1 ) ORDER BY DESCRIZIONE, ID", false,
     "Nuovo < %1 >", 2, 17, 155, kByInfo, kWarningText},
    {"SELECT ID, DESCRIZIONE FROM CAUSALE_VUOTO WHERE ( F_FORNITORE = 1 ) ORDER BY DESCRIZIONE, ID", false,
     "Nuovo < %1 >", 2, 17, 155, kByInfo, kWarningText},
    {"SELECT ID, DESCRIZIONE FROM CAUSALE_VUOTO WHERE ( F_CLIENTE = 0 ) AND ( F_FORNITORE = 0 )"
     " ORDER BY DESCRIZIONE, ID",
     false, "Nuovo < %1 >", 2, 17, 155, kByInfo, kWarningText},
    {"SELECT ID, DESCRIZIONE FROM CAUSALE WHERE F_NUOVO = 1 AND F_CLIENTE = 1 ORDER BY DESCRIZIONE, ID",
     false, "Nuovo < %1 >", 2, 8, 29, kNewDocument, kDatabaseBox},
    {"SELECT ID, DESCRIZIONE FROM CAUSALE WHERE F_NUOVO = 1 ORDER BY DESCRIZIONE, ID", false, "Nuovo < %1 >",
     2, 8, 29, kNewDocument, kDatabaseBox},
    {"SELECT ID, DESCRIZIONE FROM CAUSALE WHERE F_NUOVO = 1 AND F_FORNITORE = 1 ORDER BY DESCRIZIONE, ID",
     false, "Nuovo < %1 >", 2, 8, 29, kNewDocument, kDatabaseBox},
    {"SELECT ID, DESCRIZIONE FROM CAUSALE WHERE F_NUOVO = 1 AND F_CLIENTE = 0 AND F_FORNITORE = 0"
     " ORDER BY DESCRIZIONE, ID",
     false, "Nuovo < %1 >", 2, 8, 29, kNewDocument, kDatabaseBox},
    {"SELECT ID, DESCRIZIONE FROM CAUSALE_MOVIMENTO_DISTRIBUTORE WHERE F_AUTOMATICO = 0 ORDER BY "
     "DESCRIZIONE, ID",
     false, "Gestione <%1>", 5, 7, 23, kByInfo, kDatabaseBox},
    {"SELECT ID, ID AS DESCRIZIONE FROM POSTAZIONE WHERE ID_STAMPANTE_FISCALE IS NOT NULL ORDER BY ID", false,
     "Programmazione postazione [%1]", 8, 2, 9, kByText, kDatabaseBox},
};

CDorvoRequest makeRequest(int section, int operation, long info = 0, const QString& text = {}) {
    return CDorvoRequest(static_cast<CDorvoRequest::eSection>(section),
                         static_cast<CDorvoRequest::eOperation>(operation), static_cast<DWORD>(info), 0,
                         text);
}

// Builds one layout. The module code, the folder stack and the set of errors shown belong to a
// single run, so the callers make a new builder for each layout.
class CBuilder {
public:
    CBuilder(CChildTreeMain& window, std::function<bool(int)> isActive)
        : m_window(window), m_tree(window.GetTreeCtrl()), m_isActive(std::move(isActive)) {}

    // Settles the module code before any row is read, since Resolve and the new-document leaves
    // depend on it. With codes 4 and 27 of which 27 alone runs, m_module becomes 27; with no codes
    // it stays 0.
    void Run(const SLayout& layout) {
        for (int code : layout.codes) {
            if (m_isActive(code)) {
                m_module = code;
                break;
            }
        }
        Rows(layout.rows, layout.rowCount);
        // BuildGathering switches this off because it adds more items afterwards and does the
        // final marking and scrolling once itself.
        if (!layout.finish)
            return;
        CChildMain::DorvoTree_SetActiveItemsImage(m_tree);
        if (QTreeWidgetItem* top = m_tree.topLevelItem(0))
            m_tree.scrollToItem(top);
    }

private:
    struct SOpen {
        QTreeWidgetItem* item;
        unsigned char flags;
    };

    // A null parent stands for the root, so rows met while no folder is open become top-level
    // items.
    QTreeWidgetItem* Current() const { return m_open.empty() ? nullptr : m_open.back().item; }

    // Replaces the two symbolic values and passes other numbers through: 8 stays 8, kInfoM gives
    // the layout's module code, and kInfoL gives 27 or 4. The symbols are large negative numbers,
    // which keeps them apart from such codes.
    long Resolve(long value) const {
        switch (value) {
        case kInfoM:
            return m_module;
        case kInfoL:
            return m_isActive(27) ? 27 : 4;
        default:
            return value;
        }
    }

    // The new folder goes under the current one and then becomes the current one itself, so the
    // following rows land inside it until CloseFolder. The flags are stacked with it because
    // kExpanded is applied on closing.
    QTreeWidgetItem* OpenFolder(const char* caption, unsigned char flags) {
        QTreeWidgetItem* folder = m_tree.InsertItem(QString::fromUtf8(caption), CChildMain::kImageFolder,
                                                    CChildMain::kImageFolderOpen, Current());
        if (flags & kBold) {
            QFont font = folder->font(0);
            font.setBold(true);
            folder->setFont(0, font);
        }
        m_open.push_back({folder, flags});
        return folder;
    }

    void CloseFolder() {
        // An End with no open folder is ignored.
        if (m_open.empty())
            return;
        // Taken as a copy, since pop_back destroys the stack entry while its item and flags are
        // still needed. A folder that is never closed is never expanded either, whatever its flags
        // say.
        const SOpen folder = m_open.back();
        m_open.pop_back();
        if (folder.flags & kExpanded)
            folder.item->setExpanded(true);
    }

    // Walks a table in order. An included table is read by a recursive call on the same folder
    // stack, so its rows continue in the folder open at that point, and a folder it leaves open
    // stays open for the including table.
    void Rows(const SRow* rows, int count) {
        for (int i = 0; i < count; ++i) {
            const SRow& row = rows[i];
            switch (row.op) {
            case kOpFolder:
                OpenFolder(row.caption, row.flags);
                break;
            case kOpEnd:
                CloseFolder();
                break;
            case kOpLeaf: {
                QTreeWidgetItem* leaf =
                    m_tree.InsertItem(QString::fromUtf8(row.caption), row.image, row.image, Current());
                CChildMain::DorvoTree_SetItemRequest(
                    leaf, makeRequest(row.section, row.operation, Resolve(row.info)));
                break;
            }
            case kOpSpacer:
                m_tree.InsertItem(QString(), kImageSpacer, kImageSpacer, Current());
                break;
            case kOpReports:
                // The codes go through Resolve, so a list may name kInfoM as well as fixed module
                // codes.
                for (int c = 0; c < row.codeCount; ++c)
                    m_window.DorvoTree_AddReportItems(m_tree, Current(),
                                                      QString::number(Resolve(row.codes[c])));
                break;
            case kOpExchange:
                for (int c = 0; c < row.codeCount; ++c) {
                    const long code = Resolve(row.codes[c]);
                    m_window.DorvoTree_AddExchangeItems(m_tree, Current(), QString::number(code), code);
                }
                break;
            case kOpRows:
                ReadRows(row);
                break;
            case kOpInclude:
                Rows(row.rows, row.rowCount);
                break;
            }
        }
    }

    // The leaves of the row's source; with a caption, in a folder made when the first row is
    // read, which then gets its spacer and is closed.
    void ReadRows(const SRow& row) {
        // The enum value is the index into kSources, so the two must keep the same order.
        // kCausaliVuotoCliente, with value 1, picks the second entry: no parameters, section 17,
        // operation 155, errors shown as warning text.
        const SSource& source = kSources[row.source];
        const long module = Resolve(row.module);
        // Remembers whether this call opened a folder. An empty result leaves no empty folder
        // behind, and the closing step below must not close a folder that belongs to the table.
        bool folderMade = false;
        CODBCRecordset set(m_window.GetDatabase());
        try {
            if (source.companyAndYear) {
                const QDate today = CClock::Now().date();
                set.addFilterParam(static_cast<qlonglong>(
                    CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()));
                // An invalid clock date binds -1 in place of a year.
                set.addFilterParam(today.isValid() ? today.year() : -1);
            }
            set.Open(source.sql, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            while (!set.IsEOF()) {
                if (row.caption && !folderMade) {
                    OpenFolder(row.caption, row.flags);
                    folderMade = true;
                }
                const long id = set.GetLong("ID");
                const QString text = set.GetString("DESCRIZIONE");
                QTreeWidgetItem* leaf = m_tree.InsertItem(QString::fromUtf8(source.format).arg(text),
                                                          source.image, source.image, Current());
                CDorvoRequest request;
                // kByInfo puts the row's ID in the numeric info, kNewDocument combines it with the
                // module code, and kByText leaves the number at 0 and sends the text. The text is
                // the DESCRIZIONE column, which for workstations holds the ID.
                switch (source.request) {
                case kByInfo:
                    request = makeRequest(source.section, source.operation, id);
                    break;
                case kNewDocument:
                    request = DorvoRequests::NuovoDocumento(static_cast<int>(module), id);
                    break;
                case kByText:
                    request = makeRequest(source.section, source.operation, 0, text);
                    break;
                }
                CChildMain::DorvoTree_SetItemRequest(leaf, request);
                set.MoveNext();
            }
            set.Close();
        } catch (const CDBException& e) {
            ShowError(e, source.error);
        }
        // Stands after the catch so that it also runs when reading fails halfway: the leaves
        // already read stay, and the folder still gets its spacer and is taken off the stack.
        // Otherwise the table's next rows would end up inside it.
        if (folderMade) {
            m_tree.InsertItem(QString(), kImageSpacer, kImageSpacer, Current());
            CloseFolder();
        }
    }

    // Each error once in a building: a lost connection fails every list alike.
    void ShowError(const CDBException& e, EErrorKind kind) {
        // The error text is the key, so two lists failing with the same message give one box,
        // while a different message is still shown.
        if (m_shown.contains(e.m_strError))
            return;
        m_shown.insert(e.m_strError);
        if (kind == kWarningText)
            CMessageBoxUtility::AfxMessageBox(&m_window, e.m_strError, MB_ICONEXCLAMATION);
        else
            CMessageBoxUtility::AfxMessageBox(&m_window, e);
    }

    CChildTreeMain& m_window;
    CDorvoCommandTree& m_tree;
    std::function<bool(int)> m_isActive;
    long m_module = 0;
    std::vector<SOpen> m_open;
    QSet<QString> m_shown;
};

} // namespace

namespace {

// An empty std::function tests false and is replaced by the application's own answer; the code
// after this can call the result without testing it.
std::function<bool(int)> activeOrApplication(const std::function<bool(int)>& isActive) {
    if (isActive)
        return isActive;
    return [](int code) { return CApplicationAdministrator::GetInstance()->IsModuleActive(code); };
}

// The first code of the layout the installation runs; 0 when none (-1 for a layout of no code).
int firstRunning(const SLayout& layout, const std::function<bool(int)>& active) {
    // The result separates three cases: -1 applies without any module, 0 does not apply, and
    // another value is the running code. Callers compare with 0, so a layout must not list 0 as a
    // module code.
    if (layout.codes.size() == 0)
        return -1;
    for (int code : layout.codes)
        if (active(code))
            return code;
    return 0;
}

// Two leaves count as the same command when all five request fields agree; captions play no part.
// The same section and operation with info 4 and with info 27 give different keys. The free text
// goes in last, so a percent marker inside it cannot be filled by a later arg.
QString requestKey(const CDorvoRequest& request) {
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(static_cast<int>(request.GetSection()))
        .arg(static_cast<int>(request.GetOperation()))
        .arg(request.GetInfo())
        .arg(request.GetInfo2())
        .arg(request.GetStrInfo());
}

// Collects every item with a request, parents before their children. It descends even below an
// item that has a request itself, so nested ones are found too.
void collectLeaves(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& leaves) {
    if (CChildMain::DorvoTree_HasRequest(item))
        leaves.append(item);
    for (int i = 0; i < item->childCount(); ++i)
        collectLeaves(item->child(i), leaves);
}

} // namespace

void Build(CChildTreeMain& window, std::initializer_list<SLayout> layouts,
           const std::function<bool(int)>& isActive) {
    const std::function<bool(int)> active = activeOrApplication(isActive);
    for (const SLayout& layout : layouts) {
        // The order of the layouts is their priority. A layout without codes yields -1 and is
        // taken at once, so it belongs at the end of the list as a fallback.
        if (firstRunning(layout, active) != 0) {
            CBuilder(window, active).Run(layout);
            return;
        }
    }
}

namespace {

// The leaves of the layout built for `code` that the tree does not hold yet (by request), moved
// into a folder captioned for the code; the rest of what was built goes.
void gather(CChildTreeMain& window, const SLayout& layout, int code,
            const std::function<QString(int)>& caption, const std::function<bool(int)>& active) {
    CDorvoCommandTree& tree = window.GetTreeCtrl();
    // Taken from the whole tree before the scratch build, including leaves that earlier calls
    // gathered, so a command already offered by another layout is not added again.
    QSet<QString> held;
    const int before = tree.topLevelItemCount();
    for (int i = 0; i < before; ++i) {
        QList<QTreeWidgetItem*> leaves;
        collectLeaves(tree.topLevelItem(i), leaves);
        for (QTreeWidgetItem* leaf : leaves)
            held.insert(requestKey(CChildMain::DorvoTree_GetItemRequest(leaf)));
    }
    // With the single code in the list, Run settles on it as the module code, and leaves with
    // kInfoM carry this code instead of the layout's first running one. The named list keeps its
    // array alive through the call, since copying an initializer_list does not copy the elements.
    // The branches are appended at root level, from index `before` on.
    const std::initializer_list<int> only = {code};
    CBuilder(window, active).Run(SLayout{only, layout.rows, layout.rowCount, false});
    QList<QTreeWidgetItem*> added;
    for (int i = before; i < tree.topLevelItemCount(); ++i)
        collectLeaves(tree.topLevelItem(i), added);
    QList<QTreeWidgetItem*> missing;
    for (QTreeWidgetItem* leaf : added) {
        const QString key = requestKey(CChildMain::DorvoTree_GetItemRequest(leaf));
        if (!held.contains(key)) {
            // Recording the key here also drops duplicates within the new layout itself.
            held.insert(key);
            missing.append(leaf);
        }
    }
    // The leaves must be detached before the scratch branches are deleted, because deleting a tree
    // item deletes its children with it.
    for (QTreeWidgetItem* leaf : missing) {
        if (QTreeWidgetItem* parent = leaf->parent())
            parent->removeChild(leaf);
        else
            tree.takeTopLevelItem(tree.indexOfTopLevelItem(leaf));
    }
    // Removing an item moves the next one to the same index: with 3 items before and 5 now, index
    // 3 is taken twice.
    while (tree.topLevelItemCount() > before)
        delete tree.takeTopLevelItem(before);
    // Nothing new means no folder, and the tree is as it was before the call.
    if (missing.isEmpty())
        return;
    QTreeWidgetItem* folder =
        tree.InsertItem(caption(code), CChildMain::kImageFolder, CChildMain::kImageFolderOpen, nullptr);
    QFont font = folder->font(0);
    font.setBold(true);
    folder->setFont(0, font);
    for (QTreeWidgetItem* leaf : missing) {
        // What still hangs below a kept leaf is either without a request or already in the tree,
        // as the new ones were detached above. It is deleted so that the folder stays a flat list.
        qDeleteAll(leaf->takeChildren());
        folder->addChild(leaf);
    }
    tree.InsertItem(QString(), kImageSpacer, kImageSpacer, folder);
}

} // namespace

// The first layout that applies gives the main tree, and each later one contributes through
// gather, which needs that main tree in place to compare against. For a layout without codes
// gather gets -1 as its code, so `caption` must cope with that value.
void BuildGathering(CChildTreeMain& window, std::initializer_list<SLayout> layouts,
                    const std::function<QString(int)>& caption, const std::function<bool(int)>& isActive) {
    const std::function<bool(int)> active = activeOrApplication(isActive);
    CDorvoCommandTree& tree = window.GetTreeCtrl();
    bool first = true;
    for (const SLayout& layout : layouts) {
        const int running = firstRunning(layout, active);
        if (running == 0)
            continue;
        if (first) {
            // Rebuilt with `finish` false, whatever the layout says, because gathering may still
            // add items.
            CBuilder(window, active).Run(SLayout{layout.codes, layout.rows, layout.rowCount, false});
            first = false;
        } else {
            gather(window, layout, running, caption, active);
        }
        // The layout's further codes that run: their leaves carry their own code.
        for (int code : layout.codes)
            if (code != running && active(code))
                gather(window, layout, code, caption, active);
    }
    // `first` still true means that no layout applied, and then the tree is left alone.
    if (!first) {
        CChildMain::DorvoTree_SetActiveItemsImage(tree);
        if (QTreeWidgetItem* top = tree.topLevelItem(0))
            tree.scrollToItem(top);
    }
}

} // namespace CommandTree
