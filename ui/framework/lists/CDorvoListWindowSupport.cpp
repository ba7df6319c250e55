/*
 * Gives list windows their shared building blocks and a guard that suspends painting. A context
 * menu goes through three steps: StandardMenuItems makes the entries, TrackContextMenu shows them
 * and returns the chosen id, and RunStandardCommand maps that id to a callback or returns false so
 * that the window can handle its own ids. GetStoredSort yields a column and direction that can go
 * straight into ReloadKeepingSort, where a column of -1 means no sorting. NewCommandRow creates
 * blank buttons that SetupCommandButton can fill in later.
 */
#include "framework/lists/CDorvoListWindowSupport.h"

#include "controls/CDorvoListCtrl.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/lists/ListColumns.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CStringTable.h"
#include "platform/MessageBox.h"
#include "platform/TextNumbers.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CToolTipCtrl.h"
#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <memory>

void CDorvoListWindowSupport::SetupCommandButton(QAbstractButton* button, const CCommandButton& setup,
                                                 CToolTipCtrl& tips) {
    // A null button is skipped, so the results of a search for controls can be passed even when
    // the template lacks some.
    if (!button)
        return;
    button->setText(QString::fromUtf8(setup.caption));
    const QIcon picture = CIconTable::GetIcon(setup.icon);
    button->setIcon(picture);
    // The icon at its own size.
    if (!picture.isNull() && !picture.availableSizes().isEmpty())
        button->setIconSize(picture.availableSizes().first());
    if (auto* tool = qobject_cast<QToolButton*>(button))
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::StrongFocus);
    tips.AddTool(button, CStringTable::Load(setup.toolTip));
}

QList<CDorvoListWindowSupport::CMenuItem>
CDorvoListWindowSupport::StandardMenuItems(bool insert, bool update, bool view, bool remove, bool copy) {
    return {{QStringLiteral("Inserisci un nuovo elemento"), eMenuNew, insert},
            {QStringLiteral("Modifica l'elemento"), eMenuUpdate, update},
            {QStringLiteral("Mostra l'elemento"), eMenuView, view},
            {QStringLiteral("Elimina l'elemento"), eMenuDelete, remove},
            {QStringLiteral("Copia l'elemento"), eMenuCopy, copy}};
}

int CDorvoListWindowSupport::TrackContextMenu(QWidget* owner, const QPoint& globalPos,
                                              const QList<CMenuItem>& items,
                                              const std::function<void(QMenu*)>& prepare) {
    // The owner is the menu's parent, but the menu is deleted on return; otherwise every right
    // click would leave one more menu alive until the owner goes.
    auto menu = std::make_unique<QMenu>(owner);
    const auto add = [&](const CMenuItem& item) {
        if (item.text.isEmpty()) {
            menu->addSeparator();
            return;
        }
        QAction* action = menu->addAction(item.text);
        action->setData(item.command);
        action->setEnabled(item.enabled);
    };
    for (const CMenuItem& item : items)
        add(item);
    if (prepare)
        prepare(menu.get());
    // A default CMenuItem has an empty text, which the lambda turns into a separator.
    add({});
    add({QStringLiteral("Chiudi menù"), eMenuClose, true});
    const QAction* chosen = menu->exec(globalPos);
    // An action that `prepare` added without data also gives 0 and looks like a dismissed menu, so
    // such actions need a non-zero id.
    return chosen ? chosen->data().toInt() : 0;
}

bool CDorvoListWindowSupport::RunStandardCommand(int command, const std::function<void()>& onNew,
                                                 const std::function<void()>& onUpdate,
                                                 const std::function<void()>& onView,
                                                 const std::function<void()>& onDelete,
                                                 const std::function<void()>& onCopy) {
    switch (command) {
    case eMenuClose:
        return true;
    case eMenuNew:
        onNew();
        return true;
    case eMenuUpdate:
        onUpdate();
        return true;
    case eMenuView:
        onView();
        return true;
    case eMenuDelete:
        onDelete();
        return true;
    case eMenuCopy:
        onCopy();
        return true;
    // A dismissed menu (0) ends here just like a window's own ids, so false alone does not mean
    // that something was chosen.
    default:
        return false;
    }
}

void CDorvoListWindowSupport::ReloadKeepingSort(CDorvoListCtrl* list, int column, int type,
                                                const std::function<void()>& load) {
    // Lives until the function returns, so loading and sorting both happen with painting off, and
    // its destructor resumes painting even if `load` throws.
    CListRedrawOff redraw(list);
    load();
    // The column is checked after `load`, against the columns the list has by then: with 4
    // columns, 3 sorts, while 4 and -1 leave the rows in loading order. A null list still gets its
    // `load` call.
    if (list && column >= 0 && column < list->GetColumnCount())
        list->SortColumnWhenRead(column, type, TRUE);
}

void CDorvoListWindowSupport::GetStoredSort(const QString& className, int& column, int& type) {
    // The two values are read independently, so a class with only the column stored returns that
    // column together with type -1.
    column = -1;
    type = -1;
    QString value;
    if (CDorvoWindowSupport::LoadRegistryValueForClass(className, QStringLiteral("SortedColumn"), value))
        column = LeadingInt(value);
    if (CDorvoWindowSupport::LoadRegistryValueForClass(className, QStringLiteral("SortType"), value))
        type = LeadingInt(value);
}

void CDorvoListWindowSupport::StretchList(QWidget* window, QWidget* list) {
    if (!window || !list || !window->layout())
        return;
    // Searches depth first and stops at the first box layout that holds the list directly. It is a
    // std::function because the lambda calls itself. Layouts of other kinds are only searched
    // through, so a list placed directly in a grid gets no stretch, and layouts set on child
    // widgets are not entered.
    const std::function<bool(QLayout*)> stretch = [&](QLayout* l) {
        if (auto* box = qobject_cast<QBoxLayout*>(l)) {
            if (box->indexOf(list) >= 0) {
                box->setStretchFactor(list, 1);
                return true;
            }
        }
        for (int i = 0; i < l->count(); ++i) {
            if (QLayout* inner = l->itemAt(i)->layout(); inner && stretch(inner))
                return true;
        }
        return false;
    };
    stretch(window->layout());
}

CListRedrawOff::CListRedrawOff(CDorvoListCtrl* list) : m_list(list) {
    if (m_list)
        m_list->SetRedraw(false);
}

CListRedrawOff::~CListRedrawOff() {
    if (m_list) {
        m_list->SetRedraw(true);
        // Changes made while painting was off were not drawn, so the visible area is asked to
        // repaint.
        m_list->viewport()->update();
    }
}

QHBoxLayout* CDorvoListWindowSupport::NewCommandRow(QWidget* window) {
    auto* row = new QHBoxLayout;
    // The ids are IDC_NEW to IDC_PRINT of CDorvoListDialogCore, so the buttons stand in the order
    // insert, modify, show, delete, refresh, print.
    for (int id = 100; id <= 105; ++id) {
        auto* button = new QPushButton(window);
        CDialogItem::SetID(button, id);
        row->addWidget(button);
    }
    row->addStretch();
    // The buttons already belong to the window, but the row has no parent yet: the caller must add
    // it to a layout, which then owns it.
    return row;
}

QHBoxLayout* CDorvoListWindowSupport::NewOkCancelRow(QWidget* window) {
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), window);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), window);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void CDorvoListWindowSupport::InsertColumn(CDorvoListCtrl& list, int column, const QString& title, int width,
                                           int format, int type, int editType, int decimals) {
    // Info takes the format before the width, the reverse of this method's own order; both are
    // plain ints here, so a mix-up is easily missed.
    CDorvoListColumnInfo info = ListColumns::Info(column, title, format, width, type);
    info.m_editType = static_cast<CDorvoListColumnInfo::EEditType>(editType);
    info.m_decimals = decimals;
    list.InsertColumn(column, info);
}
