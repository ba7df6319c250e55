/*
 * Shows a chart of accounts as a tree of four levels, chart, grouping, account and sub-account,
 * and edits it through modal dialogs. The type stored on a node selects the query for its
 * children, its popup commands and its edit or delete path, while the ID stored beside it is the
 * key of its row. A level is read when its node is first expanded; after that the commands patch
 * single nodes instead of reading the level again. Accounts and sub-accounts share one table,
 * where a sub-account is a row that names a parent account.
 */
#include "accounting/ledger/CPianoDeiContiTreeCtrl.h"

#include "accounting/CRaggruppamentoContoMastroSet.h"
#include "accounting/groupings/CDlgRaggruppamentoContoMastro.h"
#include "accounting/ledger/CDlgContoDiMastro.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

IMPLEMENT_DYNAMIC(CPianoDeiContiTreeCtrl, CBaseTreeCtrl)

namespace {

// The three pictures of the nodes, drawn here: a closed folder, an open folder, a sheet.
QList<QPixmap> DisegnaImmaginiPiano() {
    // The position in this list is the image number: 0 closed folder, 1 open folder, 2 sheet.
    // GetItemSelectdImage and GetItemUnSelectdImage return these numbers, so the order must not
    // change on its own.
    QList<QPixmap> images;
    for (int kind = 0; kind < 3; ++kind) {
        QPixmap image(16, 16);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setPen(QColor(90, 70, 20));
        if (kind < 2) {
            p.setBrush(QColor(240, 200, 90));
            p.drawRect(1, 4, 13, 10);
            p.drawRect(1, 2, 5, 2);
            // The open folder is the closed one with a lighter flap drawn over it.
            if (kind == 1) {
                p.setBrush(QColor(255, 230, 140));
                p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
            }
        } else {
            p.setBrush(Qt::white);
            p.drawRect(3, 1, 10, 14);
            p.setPen(QColor(120, 120, 160));
            for (int y = 4; y < 14; y += 3)
                p.drawLine(5, y, 11, y);
        }
        images << image;
    }
    return images;
}

void MostraErroreAlbero(QWidget* owner, const CDBException& e) {
    MessageBoxRequest request;
    request.text = e.m_strError;
    request.caption = QStringLiteral("ERRORE");
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = owner;
    CMessageBoxService::Show(request);
}

QString Testo(const QString& codice, const QString& denominazione) {
    return codice + QLatin1Char(' ') + denominazione;
}

// Who still names the account or one of its sub-accounts; empty when nobody does.
QString DetentoreConto(CDatabase* database, long id) {
    // One row for each column to be checked before an account is deleted; another column that
    // refers to accounts needs its own row here. When several hold the account, the order decides
    // which one the user is told about.
    static const struct {
        const char* table;
        const char* column;
        const char* holder;
    } holders[] = {
        {"ARTICOLOPD_MASTRO", "ID_CONTO_DI_MASTRO", "da registrazioni contabili"},
        {"CAUSALE_CONTABILITA_CONTOMASTRO", "ID_CONTO_MASTRO", "da causali di contabilità"},
        {"CONTO_MAGAZZINO_MASTRO", "ID_CONTO_DI_MASTRO", "dalla configurazione dei conti di magazzino"},
        {"AZIENDA_CONTO", "ID_CONTO_CLIENTE", "come conto cliente di un'azienda"},
        {"AZIENDA_CONTO", "ID_CONTO_FORNITORE", "come conto fornitore di un'azienda"},
        {"CONTO_CONTO_DI_MASTRO", "ID_CONTO_DI_MASTRO", "da un conto della società"},
        {"EFFETTO_CONTABILITA", "ID_CONTO_MASTRO_SOGGETTO", "dalla contabilità di un pagamento"},
        {"EFFETTO_CONTABILITA", "ID_CONTO_MASTRO_CONTO", "dalla contabilità di un pagamento"},
    };
    for (const auto& h : holders) {
        CODBCRecordset rs(database);
        // The ID is bound twice, once for the account itself and once for the accounts that have
        // it as parent. With account 40 and its sub-account 41, a posting on 41 is therefore found
        // when 40 is to be deleted.
        rs.setFilterParams({qlonglong(id), qlonglong(id)});
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the fixed list above; the ID stays a parameter.
        const QByteArray sql =
            QStringLiteral(
                "SELECT FIRST 1 1 FROM %1 WHERE %2 IN (SELECT ID FROM CONTO_DI_MASTRO WHERE ID = ? "
                "OR ID_CONTO_PADRE = ?)")
                .arg(QLatin1String(h.table), QLatin1String(h.column))
                .toLatin1();
        rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        // The first hit ends the search. The text is decoded as UTF-8 because some of the holders
        // have accented letters.
        if (!rs.IsEOF())
            return QString::fromUtf8(h.holder);
    }
    return QString();
}

} // namespace

CPianoDeiContiTreeCtrl::CPianoDeiContiTreeCtrl(QWidget* parent) : CBaseTreeCtrl(parent) {
    // Every node is one line of text beside an icon of the same list: the view measures one
    // row, not each row it lays out.
    setUniformRowHeights(true);
    // Read a level when its node is expanded, too.
    connect(this, &QTreeWidget::itemExpanded, this,
            CExceptionReport::Guarded(this, [this](QTreeWidgetItem* item) {
                // A level already read is kept, so closing and reopening a node costs no query.
                if (!GetItemLoadStatus(item))
                    LoadItem(item);
            }));
}

int CPianoDeiContiTreeCtrl::GetItemSelectdImage(BYTE type) {
    // 1 and 2 are positions in the list built by DisegnaImmaginiPiano; 255 lies outside it and
    // stands for a type with no picture.
    switch (type) {
    case TypePiano:
    case TypeRaggruppamento:
        return 1;
    case TypeConto:
    case TypeSottoconto:
        return 2;
    default:
        return 255;
    }
}

int CPianoDeiContiTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    // Only charts and groupings change picture with the selection, from the closed folder 0 to the
    // open one 1. Accounts keep the sheet in both states, and an unknown type keeps 255.
    return type == TypePiano || type == TypeRaggruppamento ? 0 : GetItemSelectdImage(type);
}

void CPianoDeiContiTreeCtrl::InsertRootItem() {
    // The pictures are added once, and before the test on the chart, so they are also there when
    // the root arrives later through SetRoot.
    if (GetImageList().isEmpty())
        AppendImages(DisegnaImmaginiPiano());
    if (m_lIdPianoDeiConti <= 0)
        return;
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_lIdPianoDeiConti)});
        rs.Open("SELECT DESCRIZIONE FROM PIANO_DEI_CONTI WHERE ID = ?", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        // A chart that is no longer in the table leaves the tree without a root; this is not
        // reported as an error.
        if (rs.IsEOF())
            return;
        HTREEITEM root = InsertItem(rs.GetString(0), DWORD(m_lIdPianoDeiConti), TypePiano, FALSE, FALSE);
        // The children have not been read yet, and Qt by default shows no arrow on a childless
        // node. The arrow is forced so that the user can expand the root and so have it loaded.
        root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } catch (const CDBException& e) {
        MostraErroreAlbero(Owner(), e);
    }
}

// Moves the tree to another chart, keeping the root node where there is one. A positive ID inserts
// the root or rewrites it, and any other ID removes it. When the root is rewritten, the children
// of the previous chart stay under it, so the caller must reload it afterwards, as the dialog does
// through OnEventLoad.
void CPianoDeiContiTreeCtrl::SetRoot(long id, const QString& descrizione) {
    m_lIdPianoDeiConti = id;
    HTREEITEM root = GetRootItem();
    if (!root) {
        if (id > 0) {
            root = InsertItem(descrizione, DWORD(id), TypePiano, FALSE, FALSE);
            root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        return;
    }
    if (id <= 0) {
        DeleteItem(root);
        return;
    }
    SetItemId(root, DWORD(id));
    root->setText(0, descrizione);
}

void CPianoDeiContiTreeCtrl::LoadItem(HTREEITEM item) {
    if (!item)
        return;
    CWaitCursor wait;
    // Each type has its own query for the level below it. A sub-account has none and falls to the
    // default.
    switch (GetItemType(item)) {
    case TypePiano:
        LoadRoot(item);
        break;
    case TypeRaggruppamento:
        LoadRaggruppamento(item);
        break;
    case TypeConto:
        LoadContoLivello1(item);
        break;
    default:
        break;
    }
    // Loaded also after an error: the next expansion does not ask again.
    SetItemLoadStatus(item, TRUE);
    // Takes back the arrow that was forced before the level was read, now that it is known to be
    // empty. With this policy the arrow returns by itself if a child is added later.
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void CPianoDeiContiTreeCtrl::LoadRoot(HTREEITEM item) {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(GetItemId(item))});
        // Sorted by name and then by code, although the label begins with the code: "20 Banca"
        // comes before "10 Cassa".
        rs.Open(
            "SELECT ID, CODICE, DENOMINAZIONE FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID_PIANO_DEI_CONTI = ? "
            "ORDER BY DENOMINAZIONE, CODICE",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        std::vector<CNewItem> items;
        // The column order of the SELECT matters here: 0 is the ID, 1 the code and 2 the name.
        for (; !rs.IsEOF(); rs.MoveNext())
            items.push_back({Testo(rs.GetString(1), rs.GetString(2)), DWORD(rs.GetLong(0)),
                             TypeRaggruppamento, FALSE, FALSE});
        AppendItems(item, items);
        // Every grouping gets an arrow without asking whether it holds accounts, which saves one
        // query per node. An empty one loses it in LoadItem the first time it is expanded.
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } catch (const CDBException& e) {
        MostraErroreAlbero(Owner(), e);
    }
}

void CPianoDeiContiTreeCtrl::LoadRaggruppamento(HTREEITEM item) {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(GetItemId(item))});
        // The test for a null parent keeps this level to first-level accounts. Without it, a
        // sub-account that carries the grouping's ID would appear here as well as under its own
        // account.
        rs.Open("SELECT ID, CODICE, DENOMINAZIONE FROM CONTO_DI_MASTRO WHERE (ID_RAGGRUPPAMENTO = ?) AND "
                "(ID_CONTO_PADRE IS NULL) ORDER BY DENOMINAZIONE, CODICE",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        std::vector<CNewItem> items;
        for (; !rs.IsEOF(); rs.MoveNext())
            items.push_back(
                {Testo(rs.GetString(1), rs.GetString(2)), DWORD(rs.GetLong(0)), TypeConto, FALSE, FALSE});
        AppendItems(item, items);
        // The same forced arrow as in LoadRoot: whether an account has sub-accounts is found out
        // only when it is expanded.
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } catch (const CDBException& e) {
        MostraErroreAlbero(Owner(), e);
    }
}

void CPianoDeiContiTreeCtrl::LoadContoLivello1(HTREEITEM item) {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(GetItemId(item))});
        // Sub-accounts are found by their parent alone; their grouping plays no part in the query.
        rs.Open("SELECT ID, CODICE, DENOMINAZIONE FROM CONTO_DI_MASTRO WHERE ID_CONTO_PADRE = ? "
                "ORDER BY DENOMINAZIONE, CODICE",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        std::vector<CNewItem> items;
        for (; !rs.IsEOF(); rs.MoveNext())
            items.push_back(
                {Testo(rs.GetString(1), rs.GetString(2)), DWORD(rs.GetLong(0)), TypeSottoconto, TRUE, TRUE});
        // No arrow is forced on these nodes, because nothing can lie below a sub-account.
        AppendItems(item, items);
    } catch (const CDBException& e) {
        MostraErroreAlbero(Owner(), e);
    }
}

void CPianoDeiContiTreeCtrl::OnSelChanged(HTREEITEM item) {
    // The base class handles the change before the signal goes out, since slots such as the
    // dialog's OnSelchangedTree ask the tree for the selected node's type.
    CBaseTreeCtrl::OnSelChanged(item);
    emit nodeSelected();
}

QWidget* CPianoDeiContiTreeCtrl::Owner() const {
    // A tree without a parent widget still needs an owner for its messages and dialogs, so the
    // main window stands in.
    return parentWidget() ? parentWidget() : CMessageBoxUtility::MainWindow();
}

// --- Popup menu ---------------------------------------------------------------------------

QList<int> CPianoDeiContiTreeCtrl::MenuCommands(BYTE type) {
    QList<int> commands;
    switch (type) {
    case TypePiano:
        commands = {ID_AGGIUNGI_RAGGRUPPAMENTO};
        break;
    case TypeRaggruppamento:
        commands = {ID_MODIFICA_RAGGRUPPAMENTO, ID_ELIMINA_RAGGRUPPAMENTO, ID_AGGIUNGI_CONTO};
        break;
    case TypeConto:
        commands = {ID_MODIFICA_CONTO, ID_ELIMINA_CONTO, ID_AGGIUNGI_SOTTOCONTO};
        break;
    case TypeSottoconto:
        commands = {ID_MODIFICA_SOTTOCONTO, ID_ELIMINA_SOTTOCONTO};
        break;
    default:
        break;
    }
    // The 0 is no command: ShowPopupMenu turns it into a separator. A type with no commands of its
    // own still gets the separator and the closing entry.
    commands << 0 << ID_CHIUDI_MENU;
    return commands;
}

QString CPianoDeiContiTreeCtrl::MenuText(int command) {
    switch (command) {
    case ID_AGGIUNGI_RAGGRUPPAMENTO:
        return QStringLiteral("Aggiungi RAGGRUPPAMENTO");
    case ID_MODIFICA_RAGGRUPPAMENTO:
        return QStringLiteral("Modifica RAGGRUPPAMENTO");
    case ID_ELIMINA_RAGGRUPPAMENTO:
        return QStringLiteral("Elimina RAGGRUPPAMENTO");
    case ID_AGGIUNGI_CONTO:
        return QStringLiteral("Aggiungi CONTO");
    case ID_MODIFICA_CONTO:
        return QStringLiteral("Modifica CONTO");
    case ID_ELIMINA_CONTO:
        return QStringLiteral("Elimina CONTO");
    case ID_AGGIUNGI_SOTTOCONTO:
        return QStringLiteral("Aggiungi SOTTOCONTO");
    case ID_MODIFICA_SOTTOCONTO:
        return QStringLiteral("Modifica SOTTOCONTO");
    case ID_ELIMINA_SOTTOCONTO:
        return QStringLiteral("Elimina SOTTOCONTO");
    case ID_CHIUDI_MENU:
        return QStringLiteral("Chiudi menù");
    default:
        return QString();
    }
}

void CPianoDeiContiTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // itemAt expects viewport coordinates, so the global position is mapped to them. A click on
    // the empty area finds no node and opens no menu.
    HTREEITEM item = itemAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!item)
        return;
    // The clicked node becomes the current one before the menu opens, so that the selection and
    // the target of the command are the same node.
    setCurrentItem(item);
    ShowPopupMenu(item, event->globalPos());
}

void CPianoDeiContiTreeCtrl::ShowPopupMenu(HTREEITEM item, const QPoint& globalPos) {
    QMenu menu(this);
    for (int command : MenuCommands(GetItemType(item))) {
        if (command == 0)
            menu.addSeparator();
        else
            menu.addAction(MenuText(command))->setData(command);
    }
    QAction* chosen = menu.exec(globalPos);
    // exec returns null when the menu is dismissed. The command number travels in the action's
    // data, so the entries can be reordered or reworded freely.
    if (chosen)
        RunCommand(chosen->data().toInt(), item);
}

void CPianoDeiContiTreeCtrl::RunCommand(int command, HTREEITEM item) {
    switch (command) {
    case ID_AGGIUNGI_RAGGRUPPAMENTO:
        OnAggiungiRaggruppamento(item);
        break;
    case ID_MODIFICA_RAGGRUPPAMENTO:
        OnModificaRaggruppamento(item);
        break;
    case ID_ELIMINA_RAGGRUPPAMENTO:
        OnEliminaRaggruppamento(item);
        break;
    case ID_AGGIUNGI_CONTO:
        OnAggiungiConto(item);
        break;
    case ID_MODIFICA_CONTO:
        OnModificaConto(item);
        break;
    case ID_ELIMINA_CONTO:
        OnEliminaConto(item);
        break;
    case ID_AGGIUNGI_SOTTOCONTO:
        OnAggiungiSottoconto(item);
        break;
    case ID_MODIFICA_SOTTOCONTO:
        OnModificaSottoconto(item);
        break;
    case ID_ELIMINA_SOTTOCONTO:
        OnEliminaSottoconto(item);
        break;
    // ID_CHIUDI_MENU ends here: choosing it only closes the menu.
    default:
        break;
    }
}

// --- Commands -----------------------------------------------------------------------------

HTREEITEM CPianoDeiContiTreeCtrl::AppendNode(HTREEITEM parent, const QString& text, long id, BYTE type,
                                             bool lastLevel) {
    // The parent's other children are read first, so that the new one is not read twice.
    if (!GetItemLoadStatus(parent))
        LoadItem(parent);
    // The node goes in as the child of the given parent; the add commands pass an empty text and
    // have RefreshText fill it in.
    HTREEITEM item = InsertItem(text, DWORD(id), type, TRUE, lastLevel ? TRUE : FALSE, parent);
    ShowNode(item);
    return item;
}

void CPianoDeiContiTreeCtrl::ShowNode(HTREEITEM item) {
    if (!item)
        return;
    // The parent is opened first, because a node inside a closed branch has no visible row to
    // scroll to.
    if (item->parent())
        item->parent()->setExpanded(true);
    scrollToItem(item);
    setCurrentItem(item);
}

// Reads the label back from the table, so the node shows what was stored and not what was typed.
// False means that the row is gone or the query failed: the add commands then remove their new
// node, while the change commands keep the old text.
bool CPianoDeiContiTreeCtrl::RefreshText(HTREEITEM item) {
    // Two queries serve three types: groupings have their own table, accounts and sub-accounts
    // share the other. A chart node must not be passed, as it would be looked up among the
    // accounts.
    const bool grouping = GetItemType(item) == TypeRaggruppamento;
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(GetItemId(item))});
        rs.Open(grouping ? "SELECT CODICE, DENOMINAZIONE FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID = ?"
                         : "SELECT CODICE, DENOMINAZIONE FROM CONTO_DI_MASTRO WHERE ID = ?",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (rs.IsEOF())
            return false;
        item->setText(0, Testo(rs.GetString(0), rs.GetString(1)));
    } catch (const CDBException& e) {
        MostraErroreAlbero(Owner(), e);
        return false;
    }
    return true;
}

// Returns the ID held by the dialog after OK, and -1 when the user cancels or the chart's company
// cannot be read. The callers treat a negative result as nothing done.
long CPianoDeiContiTreeCtrl::RunRaggruppamento(int operation, long id) {
    CDlgRaggruppamentoContoMastro dialog(Owner(), GetDatabase());
    dialog.SetOperation(EDorvoWindowOperation(operation));
    dialog.SetId(id);
    dialog.SetLockPianoDeiConti(1);
    // The -1 stays if the chart's row is not found; otherwise the company that owns the chart
    // replaces it below.
    dialog.m_selPianoDeiConti.SetIdSocieta(-1);
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_lIdPianoDeiConti)});
        rs.Open("SELECT ID_SOCIETA FROM PIANO_DEI_CONTI WHERE ID = ?", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF())
            dialog.m_selPianoDeiConti.SetIdSocieta(rs.GetLong(0));
    } catch (const CDBException& e) {
        MostraErroreAlbero(Owner(), e);
        return -1;
    }
    dialog.m_selPianoDeiConti.SetID(m_lIdPianoDeiConti);
    return dialog.DoModal() == IDOK ? dialog.GetId() : -1;
}

// Serves accounts and sub-accounts alike; -1 for the grouping or the parent means that none is
// given. Returns the dialog's ID after OK and -1 otherwise.
long CPianoDeiContiTreeCtrl::RunConto(int operation, long id, long idRaggruppamento, long idPadre,
                                      bool lockAll) {
    CDlgContoDiMastro dialog(Owner(), GetDatabase());
    dialog.SetOperation(EDorvoWindowOperation(operation));
    dialog.SetId(id);
    dialog.SetIdPianoDeiConti(m_lIdPianoDeiConti);
    dialog.SetIdRaggruppamento(idRaggruppamento);
    dialog.SetIdContoPadre(idPadre);
    // The chart is always locked. Adding also locks the grouping and the parent account, because
    // AppendNode puts the new node under the one clicked, and a different choice in the dialog
    // would leave it in the wrong branch.
    const int lock = lockAll ? 1 : 0;
    dialog.LockPianoDeiConti(1);
    dialog.LockRaggruppamento(lock);
    dialog.LockContoPadre(lock);
    return dialog.DoModal() == IDOK ? dialog.GetId() : -1;
}

void CPianoDeiContiTreeCtrl::OnAggiungiRaggruppamento(HTREEITEM item) {
    if (!item || GetItemType(item) != TypePiano)
        return;
    const long id = RunRaggruppamento(eOperationInsert, -1);
    if (id <= 0)
        return;
    // The node is first inserted without text and then labelled from the table. If its row cannot
    // be read back, the node is removed so that no blank line stays in the tree.
    HTREEITEM node = AppendNode(item, QString(), id, TypeRaggruppamento, false);
    if (!RefreshText(node))
        DeleteItem(node);
}

void CPianoDeiContiTreeCtrl::OnModificaRaggruppamento(HTREEITEM item) {
    // The type test is what allows the dialog to call the handlers of all three levels one after
    // the other on the same node.
    if (!item || GetItemType(item) != TypeRaggruppamento)
        return;
    if (RunRaggruppamento(eOperationModify, long(GetItemId(item))) < 0)
        return;
    RefreshText(item);
    ShowNode(item);
}

void CPianoDeiContiTreeCtrl::OnVisualizzaRaggruppamento(HTREEITEM item) {
    if (item && GetItemType(item) == TypeRaggruppamento)
        RunRaggruppamento(eOperationView, long(GetItemId(item)));
}

void CPianoDeiContiTreeCtrl::OnAggiungiConto(HTREEITEM item) {
    if (!item || GetItemType(item) != TypeRaggruppamento)
        return;
    // A first-level account takes the clicked grouping and has no parent account.
    const long id = RunConto(eOperationInsert, -1, long(GetItemId(item)), -1, true);
    if (id <= 0)
        return;
    HTREEITEM node = AppendNode(item, QString(), id, TypeConto, false);
    if (!RefreshText(node))
        DeleteItem(node);
}

void CPianoDeiContiTreeCtrl::OnModificaConto(HTREEITEM item) {
    if (!item || GetItemType(item) != TypeConto)
        return;
    // The parent node of an account is its grouping: LoadRaggruppamento and OnAggiungiConto place
    // accounts nowhere else, so parent() is not null here.
    if (RunConto(eOperationModify, long(GetItemId(item)), long(GetItemId(item->parent())), -1, false) < 0)
        return;
    RefreshText(item);
    ShowNode(item);
}

void CPianoDeiContiTreeCtrl::OnVisualizzaConto(HTREEITEM item) {
    if (item && GetItemType(item) == TypeConto)
        RunConto(eOperationView, long(GetItemId(item)), long(GetItemId(item->parent())), -1, false);
}

void CPianoDeiContiTreeCtrl::OnAggiungiSottoconto(HTREEITEM item) {
    if (!item || GetItemType(item) != TypeConto)
        return;
    // Both ancestors are passed: the clicked account becomes the parent, and the node above it
    // gives the grouping. Under grouping 7, adding to account 40 calls RunConto with -1, 7 and 40.
    const long id =
        RunConto(eOperationInsert, -1, long(GetItemId(item->parent())), long(GetItemId(item)), true);
    if (id <= 0)
        return;
    HTREEITEM node = AppendNode(item, QString(), id, TypeSottoconto, true);
    if (!RefreshText(node))
        DeleteItem(node);
}

void CPianoDeiContiTreeCtrl::OnModificaSottoconto(HTREEITEM item) {
    if (!item || GetItemType(item) != TypeSottoconto)
        return;
    // The reverse of OnModificaConto: the node above is the parent account, so its ID goes in as
    // parent and the grouping is -1.
    if (RunConto(eOperationModify, long(GetItemId(item)), -1, long(GetItemId(item->parent())), false) < 0)
        return;
    RefreshText(item);
    ShowNode(item);
}

void CPianoDeiContiTreeCtrl::OnVisualizzaSottoconto(HTREEITEM item) {
    if (item && GetItemType(item) == TypeSottoconto)
        RunConto(eOperationView, long(GetItemId(item)), -1, long(GetItemId(item->parent())), false);
}

void CPianoDeiContiTreeCtrl::OnEliminaRaggruppamento(HTREEITEM item) {
    if (!item || GetItemType(item) != TypeRaggruppamento)
        return;
    DeleteNode(item, QStringLiteral("Eliminare il raggruppamento\n\n<b>") + item->text(0) +
                         QStringLiteral("</b>\n\n da questo piano dei conti?"));
}

void CPianoDeiContiTreeCtrl::OnEliminaConto(HTREEITEM item) {
    if (!item || GetItemType(item) != TypeConto)
        return;
    // The question names the sub-accounts because DeleteNode removes them along with the account.
    DeleteNode(item, QStringLiteral("Eliminare il conto \n\n<b>") + item->text(0) +
                         QStringLiteral("</b>\n\ned i sottoconti collegati da questo piano dei conti?"));
}

void CPianoDeiContiTreeCtrl::OnEliminaSottoconto(HTREEITEM item) {
    if (!item || GetItemType(item) != TypeSottoconto)
        return;
    DeleteNode(item, QStringLiteral("Eliminare il sottoconto\n\n<b>") + item->text(0) +
                         QStringLiteral("</b>\n\n da questo piano dei conti?"));
}

// The steps run in a fixed order: the question, the check for use, the DELETE and last the node. A
// refusal, a veto or a database error returns before the node is touched, so the tree keeps
// showing what is still in the table.
void CPianoDeiContiTreeCtrl::DeleteNode(HTREEITEM item, const QString& question) {
    MessageBoxRequest request;
    request.text = question;
    request.type = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1;
    request.parent = Owner();
    if (CMessageBoxService::Show(request) != IDYES)
        return;
    const long id = long(GetItemId(item));
    // The type picks the table, since the ID alone does not: grouping 5 and account 5 are rows of
    // different tables.
    const bool grouping = GetItemType(item) == TypeRaggruppamento;
    try {
        if (grouping) {
            // Its accounts are tied to it by no key: deleting it would hide them.
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams({qlonglong(id)});
            rs.Open("SELECT FIRST 1 1 FROM CONTO_DI_MASTRO WHERE ID_RAGGRUPPAMENTO = ?",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            if (!rs.IsEOF()) {
                AfxMessageBox(QStringLiteral("Impossibile eliminare il raggruppamento: contiene dei conti.\n"
                                             "Eliminare prima i conti del raggruppamento."),
                              MB_ICONEXCLAMATION);
                return;
            }
            // The check's recordset is closed before the DELETE, so that it is not left open on
            // the same database while the row is removed.
            rs.Close();
            GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID = ?"),
                                      {qlonglong(id)});
        } else {
            // The check covers the sub-accounts too, as they would be deleted with the account. If
            // the check itself fails, its exception goes to the catch below and the DELETE is not
            // reached.
            const QString holder = DetentoreConto(GetDatabase(), id);
            if (!holder.isEmpty()) {
                AfxMessageBox(QStringLiteral("Impossibile eliminare il conto: è usato %1.").arg(holder),
                              MB_ICONEXCLAMATION);
                return;
            }
            // Its sub-accounts go with it (the key cascades).
            GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM CONTO_DI_MASTRO WHERE ID = ?"),
                                      {qlonglong(id)});
        }
    } catch (const CDBException& e) {
        MostraErroreAlbero(Owner(), e);
        return;
    }
    // A row someone else deleted meanwhile only loses its node.
    DeleteItem(item);
}
