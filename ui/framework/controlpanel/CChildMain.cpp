/*
 * Fills command trees from the database and ties a request to each item that stands for a command.
 * The request sits in the item's own data under a single role, and its presence alone tells a
 * command from a folder when an item is fired, marked, cleaned up or sorted among its siblings.
 * Both filling functions share one reading loop that binds the module code and hands over each
 * row. State marks are not set while filling, so the marking pass has to follow it.
 */
#include "framework/controlpanel/CChildMain.h"

#include "dblib/CODBCRecordset.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include <functional>

IMPLEMENT_DYNAMIC(CChildMain, CDorvoChildDialog)

namespace {

// Column 0 of an item also holds the tree's image numbers under the tree's own roles. This role
// must stay different from those, or setting an image would overwrite a request.
constexpr int kRequestRole = Qt::UserRole;

// The kinds of the items of a report subtree: a folder carries no request, a report does.
enum EKind { kFolder = 1, kReport = 2 };

// EXISTS gives one row per report even when several link rows match. The order by NUMERO matters
// for equal paths: the lowest number comes first and keeps the item.
const char* const kReportSql =
    "SELECT I.NUMERO, I.PERCORSO FROM INFO_STAMPA I"
    " WHERE I.CATEGORIA = 'statistiche' AND I.F_ATTIVA = 1"
    " AND EXISTS (SELECT 1 FROM INFO_STAMPA_MODULO M WHERE M.NUMERO = I.NUMERO AND M.ID_MODULO = ?)"
    " ORDER BY I.NUMERO";

// Items are inserted in the order of the rows, so this ORDER BY is what sorts the folder.
// Transfers with equal descriptions all appear, by number.
const char* const kTransferSql =
    "SELECT E.NUMERO, E.DESCRIZIONE FROM ESPORTAZIONE E"
    " WHERE E.ATTIVA = 1"
    " AND EXISTS (SELECT 1 FROM ESPORTAZIONE_MODULO M WHERE M.NUMERO = E.NUMERO AND M.ID_MODULO = ?)"
    " ORDER BY E.DESCRIZIONE, E.NUMERO";

const char* const kModuleNameSql = "SELECT DESCRIZIONE FROM MODULO WHERE ID = ?";

// The module code of the text; false when the text is no whole number.
bool moduleCode(const QString& module, qlonglong& code) {
    bool ok = false;
    // A failed conversion writes 0 to the code, so the caller has to look at the result and not at
    // the code.
    code = module.toLongLong(&ok);
    return ok;
}

// Runs `row` for each row of the module's query, the module code bound to its "?"; a module
// text that is no code reads nothing. A database error is shown (owned by `owner`) and ends
// the reading; what `row` did before stays.
void readModuleRows(CDatabase* database, QWidget* owner, const char* sql, const QString& module,
                    const std::function<void(CODBCRecordset&)>& row) {
    qlonglong code = 0;
    if (!moduleCode(module, code))
        return;
    CODBCRecordset set(database);
    try {
        // The parameter has to be in place before Open, which runs the statement with its "?".
        set.addFilterParam(code);
        set.Open(sql, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        while (!set.IsEOF()) {
            row(set);
            set.MoveNext();
        }
        set.Close();
    } catch (const CDBException& e) {
        // This also catches a CDBException thrown by the row function itself, for instance by a
        // second query it makes. Exceptions of other types go on to the caller.
        CMessageBoxUtility::AfxMessageBox(owner, e);
    }
}

// The items of the subtree below the item (the whole tree for null), children before their
// parent, siblings in order.
void walkDepthFirst(CDorvoCommandTree& tree, QTreeWidgetItem* item, const std::function<void(QTreeWidgetItem*)>& visit) {
    // The children come as a list of their own, fetched before the first visit. For a folder A
    // with B and C the visits run B, C, A.
    for (QTreeWidgetItem* child : tree.Children(item))
        walkDepthFirst(tree, child, visit);
    if (item)
        visit(item);
}

} // namespace

CChildMain::CChildMain(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(nIDTemplate, parent, database) {
    InitChildMain();
}

CChildMain::CChildMain(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(templateName, parent, database) {
    InitChildMain();
}

CChildMain::~CChildMain() = default;

void CChildMain::InitChildMain() {
    Init();
}

void CChildMain::Init() {
    m_crBackground = QColor(235, 240, 235);
    m_brush = QBrush(m_crBackground);
    QPalette colours = palette();
    colours.setBrush(QPalette::Window, m_brush);
    setPalette(colours);
    // A child widget does not paint its own Window brush by default; without this the palette set
    // above would not show.
    setAutoFillBackground(true);
}

void CChildMain::SendDorvoRequest(const CDorvoRequest* request) {
    CDorvoRequestEvent::Post(request);
}

void CChildMain::DorvoTree_SendDorvoRequest(CDorvoCommandTree&, QTreeWidgetItem* item) {
    if (!DorvoTree_HasRequest(item))
        return;
    // The item's request is read out by value. The local ends with this call, so a receiver that
    // needs the request longer must hold its own copy and not the pointer.
    const CDorvoRequest request = DorvoTree_GetItemRequest(item);
    SendDorvoRequest(&request);
}

void CChildMain::DorvoTree_SetItemRequest(QTreeWidgetItem* item, const CDorvoRequest& request) {
    if (item)
        item->setData(0, kRequestRole, QVariant::fromValue(request));
}

bool CChildMain::DorvoTree_HasRequest(const QTreeWidgetItem* item) {
    // An item never given a request and one whose request was cleared both hold an invalid
    // QVariant, which converts to nothing, so both answer false.
    return item && item->data(0, kRequestRole).canConvert<CDorvoRequest>();
}

CDorvoRequest CChildMain::DorvoTree_GetItemRequest(const QTreeWidgetItem* item) {
    // An empty request is also the answer for a null item. A caller that must tell "none" from a
    // request asks DorvoTree_HasRequest.
    return DorvoTree_HasRequest(item) ? item->data(0, kRequestRole).value<CDorvoRequest>() : CDorvoRequest();
}

void CChildMain::DorvoTree_Initialize(CDorvoCommandTree& tree) {
    // Both strips are cut into pictures 16 pixels wide, with the given colour made transparent. A
    // strip that cannot be loaded comes back empty, and the tree then keeps the list it has.
    m_imlNormal = CDorvoCommandTree::LoadImageStrip(IDB_TREE_IMAGES, 16, QColor(0, 128, 128));
    m_imlState = CDorvoCommandTree::LoadImageStrip(IDB_TREE_STATES, 16, QColor(0, 128, 128));
    if (!m_imlNormal.isEmpty())
        tree.SetImageList(m_imlNormal);
    if (!m_imlState.isEmpty())
        tree.SetStateImageList(m_imlState);
}

void CChildMain::DorvoTree_SetActiveItemsImage(CDorvoCommandTree& tree, QTreeWidgetItem* item) {
    walkDepthFirst(tree, item, [&tree](QTreeWidgetItem* visited) {
        // State 0 draws no picture but keeps its room, so labels stay aligned. Run this again
        // after adding or clearing requests, since neither changes the marks.
        tree.SetItemState(visited, DorvoTree_HasRequest(visited) ? kStateActive : 0);
    });
}

void CChildMain::DorvoTree_DestroyItems(CDorvoCommandTree& tree, QTreeWidgetItem* item) {
    // Only the request goes. The items keep their text, pictures and state mark, and from then on
    // count as folders.
    walkDepthFirst(tree, item, [](QTreeWidgetItem* visited) { visited->setData(0, kRequestRole, QVariant()); });
}

// The text itself comes back in three cases: it is no number, MODULO has no such row, or the name
// is empty. So "17" without a row gives "17". A database error is not caught here and reaches the
// caller.
QString CChildMain::GetModuleDisplayName(const QString& module) {
    qlonglong code = 0;
    if (!moduleCode(module, code))
        return module;
    CODBCRecordset set(GetDatabase());
    set.addFilterParam(code);
    set.Open(kModuleNameSql, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    const QString name = set.IsEOF() ? QString() : set.GetString(0);
    set.Close();
    return name.isEmpty() ? module : name;
}

// Each path is walked from the parent down, reusing folders already there and creating what is
// missing. "A/B/C" gives folder A, folder B in it and report C in B.
void CChildMain::DorvoTree_AddReportItems(CDorvoCommandTree& tree, QTreeWidgetItem* parent, const QString& module) {
    readModuleRows(GetDatabase(), this, kReportSql, module, [&tree, parent](CODBCRecordset& set) {
        const QString number = set.GetString("NUMERO");
        const QString path = set.GetString("PERCORSO");
        // An empty path yields no parts, so its report gets no item.
        const QStringList parts = path.isEmpty() ? QStringList() : path.split(QLatin1Char('/'));
        QTreeWidgetItem* current = parent;
        for (int i = 0; i < parts.size(); ++i) {
            const bool report = i == parts.size() - 1;
            const int kind = report ? kReport : kFolder;
            const QString& text = parts.at(i);
            QTreeWidgetItem* found = nullptr;
            int insertAt = -1; // last
            const QList<QTreeWidgetItem*> children = tree.Children(current);
            for (int c = 0; c < children.size(); ++c) {
                QTreeWidgetItem* child = children.at(c);
                // The kind is read from the item, not stored. A folder and a report with the same
                // text are therefore different items and can stand side by side.
                const int childKind = DorvoTree_HasRequest(child) ? kReport : kFolder;
                if (childKind == kind && child->text(0) == text) {
                    found = child;
                    break;
                }
                // Stops at the first sibling that must follow the new item, which relies on the
                // siblings being sorted already. Among folder A, folder C and report B, a new
                // folder D passes A and C and takes index 2, before B; a new report A also takes
                // index 2, since folders never stop a report.
                if ((childKind == kind && child->text(0) > text) || (kind == kFolder && childKind == kReport)) {
                    insertAt = c;
                    break;
                }
            }
            if (!found) {
                found = tree.InsertItem(text, report ? kImageReport : kImageFolder,
                                        report ? kImageReport : kImageFolderOpen, current, insertAt);
                // The request is set at once because later rows tell reports from folders by it.
                // An item found instead of created keeps the request of the earlier row.
                if (report)
                    DorvoTree_SetItemRequest(found, CDorvoRequest(CDorvoRequest::eSectionStampe,
                                                                  CDorvoRequest::eOperationStampaReport,
                                                                  static_cast<DWORD>(number.toLong())));
            }
            current = found;
        }
    });
}

void CChildMain::DorvoTree_AddExchangeItems(CDorvoCommandTree& tree, QTreeWidgetItem* parent, const QString& module,
                                            long number) {
    QTreeWidgetItem* folder = nullptr;
    readModuleRows(GetDatabase(), this, kTransferSql, module, [&](CODBCRecordset& set) {
        // The folder waits for the first row, so a module without transfers leaves no empty
        // folder. The name is looked up before the insertion; if that query throws, no folder is
        // added and the reading ends.
        if (!folder)
            folder = tree.InsertItem(QStringLiteral("Trasferimenti dati per ") + GetModuleDisplayName(module),
                                     kImageFolder, kImageFolderOpen, parent);
        QTreeWidgetItem* item = tree.InsertItem(set.GetString("DESCRIZIONE"), kImageTransfer, kImageTransfer, folder);
        DorvoTree_SetItemRequest(item, CDorvoRequest(CDorvoRequest::eSectionTrasferimenti,
                                                     CDorvoRequest::eOperationTrasferimento,
                                                     static_cast<DWORD>(set.GetString("NUMERO").toLong()),
                                                     static_cast<DWORD>(number)));
    });
}
