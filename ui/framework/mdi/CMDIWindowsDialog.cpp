/*
 * Lists an MDI area's windows and acts on the selected ones. Each item carries its window's
 * pointer, which both actions read back. Activating ends the dialog, while closing windows refills
 * the list and keeps it open. The area is not owned, and a null one gives an empty list.
 */
#include "framework/mdi/CMDIWindowsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The item must hold exactly a QObject pointer, as Fill stores it; anything else yields null.
QMdiSubWindow* windowOf(const QListWidgetItem* item) {
    return qobject_cast<QMdiSubWindow*>(item->data(Qt::UserRole).value<QObject*>());
}

} // namespace

CMDIWindowsDialog::CMDIWindowsDialog(QMdiArea* area, QWidget* parent) : QDialog(parent), m_area(area) {
    setWindowTitle(QStringLiteral("Finestre"));
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_activate = new QPushButton(QStringLiteral("Attiva"), this);
    m_closeWindows = new QPushButton(QStringLiteral("Chiudi finestra"), this);
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_activate);
    buttons->addWidget(m_closeWindows);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_activate, &QPushButton::clicked, this, &CMDIWindowsDialog::OnActivate);
    connect(m_closeWindows, &QPushButton::clicked, this, &CMDIWindowsDialog::OnCloseWindows);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CMDIWindowsDialog::UpdateButtons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CMDIWindowsDialog::OnActivate);
    m_activate->setDefault(true);
    Fill();
}

void CMDIWindowsDialog::Fill() {
    m_list->clear();
    if (m_area) {
        QMdiSubWindow* active = m_area->currentSubWindow();
        for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder)) {
            if (w->isHidden())
                continue; // closed, or not yet shown
            auto* item = new QListWidgetItem(w->windowTitle(), m_list);
            item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(w));
            if (w == active)
                m_list->setCurrentItem(item);
        }
    }
    UpdateButtons();
}

// With nothing selected both buttons are off, with one window both are on, with three only closing
// is.
void CMDIWindowsDialog::UpdateButtons() {
    const int selected = static_cast<int>(m_list->selectedItems().size());
    m_activate->setEnabled(selected == 1);
    m_closeWindows->setEnabled(selected > 0);
}

void CMDIWindowsDialog::OnActivate() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // A null area or an empty selection leaves the dialog open.
    if (selected.isEmpty() || !m_area)
        return;
    if (QMdiSubWindow* w = windowOf(selected.first()))
        m_area->setActiveSubWindow(w);
    accept();
}

void CMDIWindowsDialog::OnCloseWindows() {
    // The windows are collected before any is closed, as guarded pointers: one destroyed while
    // another closes becomes null and is skipped.
    QList<QPointer<QMdiSubWindow>> windows;
    for (const QListWidgetItem* item : m_list->selectedItems()) {
        if (QMdiSubWindow* w = windowOf(item))
            windows.append(w);
    }
    for (const QPointer<QMdiSubWindow>& w : windows) {
        if (w)
            w->close(); // a window may refuse to close
    }
    // Relisting from the area keeps windows that refused to close, since they are not hidden.
    Fill();
}
