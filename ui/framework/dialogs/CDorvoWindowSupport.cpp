#include "framework/dialogs/CDorvoWindowSupport.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "platform/widgets/CDialogItem.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>

namespace {

bool isEdit(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

void walkChildren(QWidget* parent, bool readOnly);

// Read-only mode over one widget: edits become read-only (and look it), buttons other than OK
// and Cancel and every other control (combo boxes, spin boxes, date pickers) are disabled, lists and labels stay as they are (a list
// can still be scrolled), and every container is walked: group boxes, frames, splitters, the
// pages of tab widgets, tool boxes and stacked widgets, the contents of scroll areas, and any
// widget of another class that holds controls.
void walk(QWidget* w, bool readOnly) {
    if (w->isWindow() || qobject_cast<QDialog*>(w))
        return; // a window of its own, or an embedded dialog
    if (isEdit(w)) {
        CDorvoWindowSupport::SetEditReadOnly(w, readOnly, !readOnly);
        return;
    }
    if (qobject_cast<QAbstractButton*>(w)) {
        const int id = CDialogItem::GetID(w);
        if (id != IDOK && id != IDCANCEL)
            w->setEnabled(!readOnly);
        return;
    }
    if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QTabBar*>(w) ||
        qobject_cast<QScrollBar*>(w))
        return;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            walk(tabs->widget(i), readOnly);
        return;
    }
    if (auto* box = qobject_cast<QToolBox*>(w)) {
        for (int i = 0; i < box->count(); ++i)
            walk(box->widget(i), readOnly);
        return;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            walk(stack->widget(i), readOnly);
        return;
    }
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
        if (area->widget())
            walk(area->widget(), readOnly);
        return;
    }
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w) ||
        qobject_cast<QCalendarWidget*>(w)) {
        w->setEnabled(!readOnly);
        return;
    }
    // Any other widget: a container when it holds widgets (a plain widget, a frame, a group
    // box, a splitter, a panel class of the program), else a control of its own.
    if (!w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
        walkChildren(w, readOnly);
        return;
    }
    w->setEnabled(!readOnly);
}

void walkChildren(QWidget* parent, bool readOnly) {
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        walk(child, readOnly);
}

// The size a child has as a window: its own once it was sized, else its preferred one.
QSize currentSize(const QWidget* child) {
    if (child->testAttribute(Qt::WA_Resized))
        return child->size();
    const QSize hint = child->sizeHint();
    return hint.isValid() ? hint : child->size();
}

bool isTabTarget(const QWidget* w) {
    // A widget with a focus proxy hands the focus on and is passed over by Tab.
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

bool inBlock(const QWidget* root, const QWidget* w) {
    return w == root || root->isAncestorOf(w);
}

// Moves the child's controls in the tab order to just after the anchor (and the anchor's own
// controls), where a control placed there would be.
void placeInTabOrder(QWidget* anchor, QWidget* child) {
    QWidget* top = child->window();
    if (anchor->window() != top)
        return;
    QList<QWidget*> block, rest;
    QWidget* w = top;
    do {
        (inBlock(child, w) ? block : rest).append(w);
        w = w->nextInFocusChain();
    } while (w && w != top);
    qsizetype at = -1;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (inBlock(anchor, rest.at(i)))
            at = i;
    }
    if (at < 0 || block.isEmpty())
        return;
    for (qsizetype i = 0; i < block.size(); ++i)
        rest.insert(at + 1 + i, block.at(i));
    QWidget* previous = nullptr;
    for (QWidget* target : std::as_const(rest)) {
        if (!isTabTarget(target))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, target);
        previous = target;
    }
}

} // namespace

void CDorvoWindowSupport::SetReadOnly(QWidget* window, bool readOnly) {
    if (window)
        walkChildren(window, readOnly);
}

void CDorvoWindowSupport::SetEditReadOnly(QWidget* edit, bool readOnly, bool tabStop) {
    if (!edit)
        return;
    // A read-only edit looks it: the background of the window instead of the field's (the
    // field's own colour comes back with editing).
    static const char* const kEditableBase = "corvaEditableBase";
    QPalette palette = edit->palette();
    if (readOnly) {
        if (!edit->property(kEditableBase).isValid())
            edit->setProperty(kEditableBase, QVariant::fromValue(palette.brush(QPalette::Base)));
        palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
        edit->setPalette(palette);
    } else if (edit->property(kEditableBase).isValid()) {
        palette.setBrush(QPalette::Base, edit->property(kEditableBase).value<QBrush>());
        edit->setProperty(kEditableBase, QVariant());
        edit->setPalette(palette);
    }
    if (auto* e = qobject_cast<QLineEdit*>(edit))
        e->setReadOnly(readOnly);
    else if (auto* t = qobject_cast<QTextEdit*>(edit))
        t->setReadOnly(readOnly);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(edit))
        p->setReadOnly(readOnly);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(edit))
        s->setReadOnly(readOnly);
    // Without its tab stop an edit is still reached by a click.
    edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void CDorvoWindowSupport::Embed(QWidget* child, QWidget* parent) {
    if (!child || !parent)
        return;
    if (child->parentWidget() != parent || child->isWindow())
        child->setParent(parent, Qt::Widget);
}

void CDorvoWindowSupport::PlaceInTabOrder(QWidget* anchor, QWidget* child) {
    if (anchor && child && anchor != child)
        placeInTabOrder(anchor, child);
}

void CDorvoWindowSupport::AddChildDialog(QWidget* window, QWidget* child, int x, int y, int cx, int cy,
                                         QWidget* insertAfter) {
    if (!window || !child || child == window || child->isAncestorOf(window))
        return;
    QSize size = currentSize(child);
    if (cx > 0)
        size.setWidth(cx);
    if (cy > 0)
        size.setHeight(cy);
    Embed(child, window);
    child->setGeometry(QRect(QPoint(x, y), size));
    if (insertAfter && insertAfter->parentWidget() == window) {
        child->stackUnder(insertAfter);
        placeInTabOrder(insertAfter, child);
    }
    child->show();
}

void CDorvoWindowSupport::AddChildDialogWithPlaceHolder(QWidget* window, QWidget* child, QWidget* placeholder,
                                                        bool takeID) {
    if (!window || !child || !placeholder || placeholder == child || child->isAncestorOf(placeholder))
        return;
    QWidget* host = PageHost(window, placeholder);
    placeholder->hide();
    Embed(child, host);
    static_cast<QStackedLayout*>(host->layout())->addWidget(child);
    child->raise();
    placeInTabOrder(placeholder, child);
    child->show();
    if (takeID) {
        CDialogItem::SetID(child, CDialogItem::GetID(placeholder));
        delete placeholder;
    }
}

QWidget* CDorvoWindowSupport::PageHost(QWidget* window, QWidget* placeholder) {
    static const char* const kIsHost = "corvaPageHost";
    static const char* const kHostOf = "corvaPageHostOf";
    QWidget* parent = placeholder->parentWidget() ? placeholder->parentWidget() : window;
    // A page that took a placeholder's id is a placeholder inside the host already.
    if (parent->property(kIsHost).toBool())
        return parent;
    if (auto* host = qobject_cast<QWidget*>(placeholder->property(kHostOf).value<QObject*>()))
        return host;

    auto* host = new QWidget(parent);
    host->setProperty(kIsHost, true);
    auto* pages = new QStackedLayout(host);
    pages->setStackingMode(QStackedLayout::StackAll); // each page shows or hides itself
    pages->setContentsMargins(0, 0, 0, 0);
    host->setGeometry(placeholder->geometry());
    // In a layout the host takes the placeholder's place, so that its pages follow the
    // window's size.
    if (QLayout* layout = parent->layout()) {
        if (QLayoutItem* old = layout->replaceWidget(placeholder, host))
            delete old;
    }
    host->stackUnder(placeholder);
    host->show();
    placeholder->setProperty(kHostOf, QVariant::fromValue<QObject*>(host));
    return host;
}

CDatabase* CDorvoWindowSupport::ApplicationDatabase() {
    return CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
}

bool CDorvoWindowSupport::LoadRegistryValueForClass(const QString& className, const QString& name,
                                                    QString& value) {
    return CApplicationAdministrator::GetInstance()->GetRegistry()->GetUserStringValue(
        className + '\\' + name, value);
}

bool CDorvoWindowSupport::StoreRegistryValueForClass(const QString& className, const QString& name,
                                                     const QString& value) {
    return CApplicationAdministrator::GetInstance()->GetRegistry()->SetUserStringValue(
        className + '\\' + name, value);
}
