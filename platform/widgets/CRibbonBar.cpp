/*
 * Builds a bar of command groups and keeps its items in step with an owner object. Each item a
 * group registers goes into the bar's flat m_items list, through which clicks, typed text and list
 * choices are routed to the owner by command id. After a command, a committed text or a list
 * choice, UpdateItems asks the owner again for every state and text. Relayout moves group frames
 * between the bar and popups to fit the width. Set the owner before the bar is shown, as without
 * one items are neither refreshed nor acted on.
 */
#include "platform/widgets/CRibbonBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace ribbon_bar {

// The line edit of a field (a drop-down field is an edit with its arrow button).
QLineEdit* editOf(QWidget* item) {
    // A text or read-only field is the edit itself; a drop-down field is a container, so its edit
    // is searched among the children.
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return edit;
    return item ? item->findChild<QLineEdit*>() : nullptr;
}

} // namespace ribbon_bar

using namespace ribbon_bar;

CRibbonBar::CRibbonBar(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(4);
    // The bar may get narrower than its groups: they fold then.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    // This stretch stays the last layout entry and pushes the groups to the left; AddGroup relies
    // on its position.
    m_layout->addStretch(1);
    // Ignored lets the parent give the bar any width, whatever its groups would ask for; the
    // height stays at the size hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

CRibbonBar::~CRibbonBar() {
    // The groups are not QObjects, so Qt's parent-child cleanup would free their widgets but not
    // them.
    Clear();
}

CRibbonBar::CGroup* CRibbonBar::AddGroup(const QString& caption, const QIcon& image, int collapseLevel) {
    auto* group = new CGroup(this, caption, image, collapseLevel);
    m_groups << group;
    // Before the closing stretch.
    m_layout->insertWidget(m_layout->count() - 1, group->m_frame);
    m_layout->insertWidget(m_layout->count() - 1, group->m_foldButton);
    group->m_foldButton->hide();
    return group;
}

void CRibbonBar::Clear() {
    for (CGroup* group : m_groups) {
        // The frame goes before the popup: while folded it is the popup's child, and deleting the
        // popup first would destroy it and leave this pointer dangling. Deleted widgets leave the
        // layout by themselves, so the stretch remains for later groups.
        delete group->m_frame;
        delete group->m_foldButton;
        delete group->m_popup;
        delete group;
    }
    m_groups.clear();
    m_items.clear();
    // The list is a child of this popup and dies with it, so m_list is only reset.
    delete m_listPopup;
    m_listPopup = nullptr;
    m_list = nullptr;
}

// Builds two faces of the group, the full frame and the fold button, both children of the bar;
// AddGroup places them. The click handler holds a plain pointer to the group, so the button must
// not outlive it, which Clear ensures.
CRibbonBar::CGroup::CGroup(CRibbonBar* bar, const QString& caption, const QIcon& image, int level)
    : m_bar(bar), m_caption(caption), m_image(image), m_level(level) {
    auto* frame = new QFrame(bar);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(3, 3, 3, 1);
    outer->setSpacing(1);
    m_content = new QWidget(frame);
    m_columns = new QHBoxLayout(m_content);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(3);
    outer->addWidget(m_content, 1);
    auto* title = new QLabel(caption, frame);
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);
    m_frame = frame;

    m_foldButton = new QToolButton(bar);
    m_foldButton->setText(caption);
    m_foldButton->setIcon(image);
    m_foldButton->setIconSize(QSize(32, 32));
    m_foldButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QObject::connect(m_foldButton, &QToolButton::clicked, bar, [bar, this] { bar->ShowGroupPopup(this); });
}

QToolButton* CRibbonBar::CGroup::AddLargeButton(int id, const QString& caption, const QIcon& image,
                                                const QString& tip) {
    auto* button = new QToolButton(m_content);
    button->setText(caption);
    button->setIcon(image);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    m_columns->addWidget(button);
    // Ends the current column of rows, so small items added later start a new one to the right of
    // this button. A small, a large and a small button thus give three columns.
    m_rowsColumn = nullptr;
    m_row = nullptr;
    Register(id, eLargeButton, button);
    return button;
}

// Starts the column of rows on first use or after a large button; otherwise the new row goes under
// the previous one.
void CRibbonBar::CGroup::AddRow() {
    if (!m_rowsColumn) {
        m_rowsColumn = new QVBoxLayout;
        m_rowsColumn->setSpacing(1);
        m_columns->addLayout(m_rowsColumn);
    }
    m_row = new QHBoxLayout;
    m_row->setSpacing(2);
    m_rowsColumn->addLayout(m_row);
}

QHBoxLayout* CRibbonBar::CGroup::CurrentRow() {
    if (!m_row)
        AddRow();
    return m_row;
}

QToolButton* CRibbonBar::CGroup::AddSmallButton(int id, const QString& text, const QIcon& image,
                                                const QString& tip) {
    auto* button = new QToolButton(m_content);
    button->setText(text);
    button->setAutoRaise(true);
    if (!image.isNull()) {
        button->setIcon(image);
        button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    if (!tip.isEmpty())
        button->setToolTip(tip);
    CurrentRow()->addWidget(button);
    Register(id, eSmallButton, button);
    return button;
}

// A label has no command id and is not registered, so GetItem and the updates never reach it and
// its text stays as given here.
QWidget* CRibbonBar::CGroup::AddLabel(const QString& text) {
    auto* label = new QLabel(text, m_content);
    CurrentRow()->addWidget(label);
    return label;
}

QWidget* CRibbonBar::CGroup::AddTextField(int id, int width) {
    auto* edit = new QLineEdit(m_content);
    edit->setFixedWidth(width);
    CurrentRow()->addWidget(edit);
    Register(id, eTextField, edit);
    return edit;
}

QWidget* CRibbonBar::CGroup::AddReadOnlyField(int id, int width) {
    auto* edit = new QLineEdit(m_content);
    edit->setReadOnly(true);
    edit->setFixedWidth(width);
    CurrentRow()->addWidget(edit);
    Register(id, eReadOnlyField, edit);
    return edit;
}

QWidget* CRibbonBar::CGroup::AddDropDownField(int id, int width, int listHeight, int listWidth) {
    auto* box = new QWidget(m_content);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* edit = new QLineEdit(box);
    edit->setReadOnly(true);
    layout->addWidget(edit, 1);
    auto* arrow = new QToolButton(box);
    arrow->setArrowType(Qt::DownArrow);
    layout->addWidget(arrow);
    box->setFixedWidth(width);
    CurrentRow()->addWidget(box);
    // The container is registered, not the edit, so disabling the item also disables the arrow,
    // and the list lines up with the whole field.
    Register(id, eDropDownField, box, listHeight, listWidth);
    // Register connects only an item that is itself a tool button, so the arrow inside the
    // container is connected here.
    QObject::connect(arrow, &QToolButton::clicked, m_bar, [bar = m_bar, id] { bar->OpenList(id); });
    return box;
}

// Records the item for lookup and updates, and connects its signal to the bar. The handlers
// capture the id and look the item up again by it; when ids repeat, Press and CommitText therefore
// check the first item with that id.
void CRibbonBar::CGroup::Register(int id, EKind kind, QWidget* widget, int listHeight, int listWidth) {
    CRibbonBar* bar = m_bar;
    bar->m_items << SItem{id, kind, widget, listHeight, listWidth};
    if (auto* button = qobject_cast<QToolButton*>(widget))
        QObject::connect(button, &QToolButton::clicked, bar, [bar, id] { bar->Press(id); });
    if (kind == eTextField) {
        auto* edit = static_cast<QLineEdit*>(widget);
        QObject::connect(edit, &QLineEdit::editingFinished, bar, [bar, id, edit] {
            // Qt emits editingFinished on Enter and again when the focus leaves. The flag limits
            // this to one commit per edit, and it is cleared first so that a message box opened
            // during the verification, which takes the focus, cannot start a second one.
            if (edit->isModified()) {
                edit->setModified(false);
                bar->CommitText(id, edit->text());
            }
        });
    }
}

// The result points into m_items and is valid only until an item is added or the bar is cleared.
const CRibbonBar::SItem* CRibbonBar::Find(int id) const {
    for (const SItem& item : m_items)
        if (item.id == id)
            return &item;
    return nullptr;
}

QWidget* CRibbonBar::GetItem(int id) const {
    const SItem* item = Find(id);
    return item ? item->widget : nullptr;
}

// Pulls state and text from the owner into one widget. The owner must not add or clear items from
// these callbacks, because the callers are looping over m_items.
void CRibbonBar::UpdateItem(const SItem& item) {
    if (!m_owner)
        return;
    bool enabled = true;
    bool checked = false;
    if (item.kind != eLabel) {
        m_owner->OnRibbonUpdate(item.id, enabled, checked);
        item.widget->setEnabled(enabled);
    }
    if (auto* button = qobject_cast<QToolButton*>(item.widget)) {
        // A button becomes checkable the first time the owner reports it checked, and stays so. Qt
        // then toggles it on each click; the update after the command sets it back to the owner's
        // state.
        button->setCheckable(checked || button->isCheckable());
        button->setChecked(checked);
    }
    if (item.kind == eTextField || item.kind == eReadOnlyField || item.kind == eDropDownField) {
        QLineEdit* edit = editOf(item.widget);
        QString text;
        m_owner->OnRibbonTextGet(item.id, text);
        // Text the user is still typing (focused and modified) is left alone. Equal text is not
        // set again, since setText would move the cursor to the end.
        if (edit && (!edit->hasFocus() || !edit->isModified()) && edit->text() != text)
            edit->setText(text);
    }
}

void CRibbonBar::UpdateItems() {
    // An owner callback that calls UpdateItems during an update returns here instead of recursing.
    if (m_updating)
        return;
    m_updating = true;
    for (const SItem& item : m_items)
        UpdateItem(item);
    m_updating = false;
}

void CRibbonBar::RedrawCommandItems(int id) {
    // Unlike Find, this reaches every item that shares the id.
    for (const SItem& item : m_items)
        if (item.id == id)
            UpdateItem(item);
}

// Does nothing for an unknown id, a disabled item or a bar without owner, so a call from code
// obeys the same limits as a click.
void CRibbonBar::Press(int id) {
    const SItem* item = Find(id);
    if (!item || !item->widget->isEnabled() || !m_owner)
        return;
    m_owner->OnRibbonCommand(id);
    UpdateItems();
}

// Runs verify, then set, then a refresh of all items, which shows the text as the owner now
// reports it. The old text comes from the owner, not from the edit, which already holds the new
// one when the user typed it.
void CRibbonBar::CommitText(int id, const QString& text) {
    const SItem* item = Find(id);
    if (!item || item->kind != eTextField || !m_owner)
        return;
    QString old;
    m_owner->OnRibbonTextGet(id, old);
    QLineEdit* edit = editOf(item->widget);
    if (!m_owner->OnRibbonTextVerify(id, old, text)) {
        if (edit)
            edit->setText(old);
        return;
    }
    // Needed for calls from code; after typing, the edit already holds this text.
    if (edit && edit->text() != text)
        edit->setText(text);
    QString committed = text;
    m_owner->OnRibbonTextSet(id, committed);
    UpdateItems();
}

// Builds a fresh list each time, so entries always come from the owner's current data. A popup
// closed by a click outside is only hidden, and is deleted here on the next opening.
QListWidget* CRibbonBar::OpenList(int id) {
    const SItem* item = Find(id);
    if (!item || item->kind != eDropDownField || !m_owner || !item->widget->isEnabled())
        return nullptr;
    delete m_listPopup;
    m_listPopup = new QFrame(this, Qt::Popup);
    auto* layout = new QVBoxLayout(m_listPopup);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(m_listPopup);
    layout->addWidget(m_list);
    m_listId = id;
    if (!m_owner->OnRibbonListFill(id, *m_list)) {
        delete m_listPopup;
        m_listPopup = nullptr;
        m_list = nullptr;
        return nullptr;
    }
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* entry) { ChooseListEntry(m_list->row(entry)); });
    // A size of 0 or less means a default: with both at 0, a field 120 wide gets a list of 120 x
    // 150.
    m_listPopup->resize(item->listWidth > 0 ? item->listWidth : item->widget->width(),
                        item->listHeight > 0 ? item->listHeight : 150);
    m_listPopup->move(item->widget->mapToGlobal(QPoint(0, item->widget->height())));
    m_listPopup->show();
    return m_list;
}

void CRibbonBar::ChooseListEntry(int row) {
    if (!m_list || !m_owner)
        return;
    m_list->setCurrentRow(row);
    m_owner->OnRibbonListChoice(m_listId, *m_list);
    m_listPopup->hide();
    // This can run inside the list's own itemClicked signal, so deletion waits for the event loop.
    // The pointers are cleared at once, so that no later call uses the closing list.
    m_listPopup->deleteLater();
    m_listPopup = nullptr;
    m_list = nullptr;
    UpdateItems();
}

bool CRibbonBar::IsCollapsed(const CGroup* group) const {
    return group && group->m_collapsed;
}

// Decides first, on size hints alone, which groups fold, and only then moves the frames whose
// state changes. Each run starts from "nothing folded", so widening the bar unfolds groups by the
// same rule.
void CRibbonBar::Relayout() {
    // Showing and moving groups lays the parent out again, which may resize the bar.
    if (m_relayout)
        return;
    m_relayout = true;
    // Which groups fold: the highest level first (equal levels from the right) while the
    // bar is too narrow.
    const int n = int(m_groups.size());
    std::vector<bool> fold(size_t(n), false);
    // The width needed for the current choice: the margins plus, for each group, its frame or fold
    // button and one spacing. Three frames of 200 need 2 + 2 + 3 * 204 = 616; folding one into a
    // button of 60 brings this to 476.
    const auto needed = [&] {
        int total = m_layout->contentsMargins().left() + m_layout->contentsMargins().right();
        for (int i = 0; i < n; ++i)
            total += (fold[size_t(i)] ? m_groups[i]->m_foldButton->sizeHint().width()
                                      : m_groups[i]->m_frame->sizeHint().width()) +
                     m_layout->spacing();
        return total;
    };
    while (needed() > width()) {
        int chosen = -1;
        // The >= lets a later group win a tie: levels 1, 2, 2 fold the third group, then the
        // second, then the first.
        for (int i = 0; i < n; ++i)
            if (!fold[size_t(i)] && (chosen < 0 || m_groups[i]->m_level >= m_groups[chosen]->m_level))
                chosen = i;
        // Everything is folded already; without this exit a very narrow bar would loop forever.
        if (chosen < 0)
            break;
        fold[size_t(chosen)] = true;
    }
    for (int i = 0; i < n; ++i) {
        CGroup* group = m_groups[i];
        if (fold[size_t(i)] == group->m_collapsed)
            continue;
        if (fold[size_t(i)]) {
            if (!group->m_popup) {
                group->m_popup = new QFrame(this, Qt::Popup);
                auto* layout = new QVBoxLayout(group->m_popup);
                layout->setContentsMargins(0, 0, 0, 0);
            }
            m_layout->removeWidget(group->m_frame);
            group->m_popup->layout()->addWidget(group->m_frame);
            // Changing the parent hides a widget, so the frame is shown explicitly; it appears
            // once the popup opens.
            group->m_frame->show();
            group->m_foldButton->show();
        } else {
            // The popup exists here, since a group is marked collapsed only after it was made; it
            // is kept for the next fold.
            group->m_popup->layout()->removeWidget(group->m_frame);
            // The fold button never leaves the layout, so its index marks the group's place and
            // the order is kept.
            m_layout->insertWidget(m_layout->indexOf(group->m_foldButton), group->m_frame);
            group->m_frame->show();
            group->m_foldButton->hide();
        }
        group->m_collapsed = fold[size_t(i)];
    }
    m_relayout = false;
}

void CRibbonBar::ShowGroupPopup(CGroup* group) {
    if (!group->m_collapsed || !group->m_popup)
        return;
    // Refreshing comes before the sizing and showing, so the popup opens with current states and
    // texts.
    UpdateItems();
    group->m_popup->adjustSize();
    group->m_popup->move(group->m_foldButton->mapToGlobal(QPoint(0, group->m_foldButton->height())));
    group->m_popup->show();
}

void CRibbonBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void CRibbonBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateItems();
    // AddGroup does not lay out, as a new group has no items to measure yet; groups filled before
    // the first show are fitted here.
    Relayout();
}
