/*
 * Lets the user choose which columns of a list control are shown and in what order. The header's
 * columns are read once into two boxes, whose entries carry the column index; the buttons move
 * entries between the boxes or within the visible one. The header is untouched until OK, which
 * reads visibility from the box an entry is in and order from its position, so cancelling needs no
 * undo. Columns that cannot be removed are kept aside and rejoin the order at OK.
 */
#include "controls/CDlgDorvoListCtrlColumns.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Top and Bottom are drawn as Up and Down with a bar added at the tip.
enum class Arrow { Right, Left, Top, Up, Down, Bottom };

// The 16 x 16 arrows of the dialog's buttons.
QIcon arrowIcon(Arrow arrow, const QColor& colour) {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before the triangle is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPolygon triangle;
    switch (arrow) {
    case Arrow::Right:
        triangle << QPoint(5, 3) << QPoint(12, 8) << QPoint(5, 13);
        break;
    case Arrow::Left:
        triangle << QPoint(11, 3) << QPoint(4, 8) << QPoint(11, 13);
        break;
    case Arrow::Top:
    case Arrow::Up:
        triangle << QPoint(3, 11) << QPoint(8, 5) << QPoint(13, 11);
        break;
    case Arrow::Down:
    case Arrow::Bottom:
        triangle << QPoint(3, 5) << QPoint(8, 11) << QPoint(13, 5);
        break;
    }
    p.drawPolygon(triangle);
    if (arrow == Arrow::Top)
        p.drawRect(3, 2, 10, 2);
    if (arrow == Arrow::Bottom)
        p.drawRect(3, 12, 10, 2);
    return QIcon(pixmap);
}

// The arrow takes the parent's button text colour at the time of creation; a later palette change
// does not repaint it.
QPushButton* iconButton(QWidget* parent, const char* name, Arrow arrow) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(arrowIcon(arrow, parent->palette().color(QPalette::ButtonText)));
    b->setFixedSize(30, 30);
    return b;
}

} // namespace

// A null list is accepted: both boxes then stay empty and OK only closes the dialog.
CDlgDorvoListCtrlColumns::CDlgDorvoListCtrlColumns(QWidget* parent, CDorvoListCtrl* list)
    : QDialog(parent), m_list(list) {
    setWindowTitle(QStringLiteral("Ordina colonne"));
    setObjectName(QStringLiteral("CDlgDorvoListCtrlColumns"));

    m_labelAvailable = new QLabel(QStringLiteral("Colonne disponibili"), this);
    m_listAvailable = new QListWidget(this);
    m_listAvailable->setObjectName(QStringLiteral("listAvailable"));
    m_listAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_labelVisible = new QLabel(QStringLiteral("Colonne visibili"), this);
    m_listVisible = new QListWidget(this);
    m_listVisible->setObjectName(QStringLiteral("listVisible"));
    m_listVisible->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_btnShow = iconButton(this, "btnShow", Arrow::Right);
    m_btnHide = iconButton(this, "btnHide", Arrow::Left);
    m_btnTop = iconButton(this, "btnTop", Arrow::Top);
    m_btnUp = iconButton(this, "btnUp", Arrow::Up);
    m_btnDown = iconButton(this, "btnDown", Arrow::Down);
    m_btnBottom = iconButton(this, "btnBottom", Arrow::Bottom);
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* middle = new QVBoxLayout;
    middle->addWidget(m_btnShow);
    middle->addWidget(m_btnHide);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_btnTop);
    right->addWidget(m_btnUp);
    right->addWidget(m_btnDown);
    right->addWidget(m_btnBottom);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnOK);
    buttons->addStretch(1);
    buttons->addWidget(m_btnCancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_labelAvailable, 0, 0);
    grid->addWidget(m_labelVisible, 0, 2);
    grid->addWidget(m_listAvailable, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_listVisible, 1, 2);
    grid->addLayout(right, 1, 3);
    grid->addLayout(buttons, 2, 0, 1, 4);
    // Only the two boxes grow with the window; the button columns keep their width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    resize(303, 310);

    connect(m_btnShow, &QPushButton::clicked, this, &CDlgDorvoListCtrlColumns::OnShowColumns);
    connect(m_btnHide, &QPushButton::clicked, this, &CDlgDorvoListCtrlColumns::OnHideColumns);
    connect(m_btnTop, &QPushButton::clicked, this, &CDlgDorvoListCtrlColumns::OnTop);
    connect(m_btnUp, &QPushButton::clicked, this, &CDlgDorvoListCtrlColumns::OnUp);
    connect(m_btnDown, &QPushButton::clicked, this, &CDlgDorvoListCtrlColumns::OnDown);
    connect(m_btnBottom, &QPushButton::clicked, this, &CDlgDorvoListCtrlColumns::OnBottom);
    connect(m_btnOK, &QPushButton::clicked, this, &CDlgDorvoListCtrlColumns::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it fills the boxes created above.
    fill();
}

// Walks the columns in display order, so each box starts in the order the header has now. A column
// without a descriptor goes into neither box; OnOK picks it up from the header again.
void CDlgDorvoListCtrlColumns::fill() {
    CDorvoHeaderCtrl* header = m_list ? m_list->GetHeaderCtrl() : nullptr;
    if (!header)
        return;
    for (int column : header->GetColumnOrder()) {
        const CDorvoListColumnInfo* info = header->GetColumnInfo(column);
        if (!info)
            continue;
        // A column that may not be removed is not offered to the user; its index is remembered for
        // the final order.
        if (!info->m_removable) {
            m_fixed.push_back(column);
            continue;
        }
        auto* item = new QListWidgetItem(info->m_title);
        // The index travels with the entry through every move; the title is only for display and
        // need not be unique.
        item->setData(Qt::UserRole, column);
        (info->m_visible ? m_listVisible : m_listAvailable)->addItem(item);
    }
}

// Returns the column indices from top to bottom, which is the order OnOK applies.
std::vector<int> CDlgDorvoListCtrlColumns::Columns(const QListWidget* box) {
    std::vector<int> columns;
    for (int i = 0; i < box->count(); ++i)
        columns.push_back(box->item(i)->data(Qt::UserRole).toInt());
    return columns;
}

namespace {

// The selected entries of `from`, in their order, moved to the end of `to`.
void moveSelected(QListWidget* from, QListWidget* to) {
    // The rows are collected before anything is taken out, because removing entries changes both
    // the rows and the selection.
    std::vector<int> rows;
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->isSelected())
            rows.push_back(i);
    std::vector<QListWidgetItem*> taken;
    // Taken from the bottom up so that the rows still to be taken do not shift. With rows 1 and 3
    // selected, 3 goes first, then 1, and inserting each at the front gives back the order 1, 3.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        taken.insert(taken.begin(), from->takeItem(*it));
    // Only the entries just moved end up selected, so the opposite button can send them straight
    // back.
    to->clearSelection();
    for (QListWidgetItem* item : taken) {
        // takeItem handed the entry over to this function; addItem gives it to the new box. It
        // must be in a box before it can be selected.
        to->addItem(item);
        item->setSelected(true);
    }
}

} // namespace

void CDlgDorvoListCtrlColumns::OnShowColumns() {
    moveSelected(m_listAvailable, m_listVisible);
}

void CDlgDorvoListCtrlColumns::OnHideColumns() {
    moveSelected(m_listVisible, m_listAvailable);
}

// Returns -1 both when nothing is selected, silently, and when several entries are, after a
// message. Callers treat the two alike and move nothing.
int CDlgDorvoListCtrlColumns::singleSelectedRow() {
    int row = -1;
    int selected = 0;
    for (int i = 0; i < m_listVisible->count(); ++i) {
        if (m_listVisible->item(i)->isSelected()) {
            row = i;
            ++selected;
        }
    }
    if (selected > 1) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile spostare più colonne contemporaneamente."),
                      MB_ICONEXCLAMATION | MB_OK);
        return -1;
    }
    return row;
}

// The target is the row the entry has after the move, counted with it already taken out. In A, B,
// C, D, moving row 1 to 2 leaves A, C, D and inserts B at 2: A, C, B, D.
void CDlgDorvoListCtrlColumns::moveVisible(int from, int to) {
    QListWidgetItem* item = m_listVisible->takeItem(from);
    m_listVisible->insertItem(to, item);
    m_listVisible->clearSelection();
    // Taking the entry out lost its selection; restoring it lets the user press the same button
    // repeatedly.
    item->setSelected(true);
    // NoUpdate moves the current entry along without altering the selection just made.
    m_listVisible->setCurrentItem(item, QItemSelectionModel::NoUpdate);
}

void CDlgDorvoListCtrlColumns::OnTop() {
    const int row = singleSelectedRow();
    // Rules out both the first row, already at the top, and -1.
    if (row > 0)
        moveVisible(row, 0);
}

void CDlgDorvoListCtrlColumns::OnUp() {
    const int row = singleSelectedRow();
    if (row > 0)
        moveVisible(row, row - 1);
}

void CDlgDorvoListCtrlColumns::OnDown() {
    const int row = singleSelectedRow();
    // The last row has nowhere to go, and -1 means there is no single selection.
    if (row >= 0 && row < m_listVisible->count() - 1)
        moveVisible(row, row + 1);
}

void CDlgDorvoListCtrlColumns::OnBottom() {
    const int row = singleSelectedRow();
    // The count is taken while the entry is still in the box: with 4 entries the target is 3,
    // which is the end once the other 3 remain.
    if (row >= 0 && row < m_listVisible->count() - 1)
        moveVisible(row, m_listVisible->count() - 1);
}

void CDlgDorvoListCtrlColumns::OnOK() {
    CDorvoHeaderCtrl* header = m_list ? m_list->GetHeaderCtrl() : nullptr;
    if (header) {
        // Holds back repainting while the columns change one by one; it must be switched on again
        // below.
        m_list->SetRedraw(false);
        const std::vector<int> shown = Columns(m_listVisible);
        const std::vector<int> hidden = Columns(m_listAvailable);
        for (int c : shown)
            header->ShowColumn(c, TRUE);
        for (int c : hidden)
            header->ShowColumn(c, FALSE);
        // The new order is the visible columns, then the hidden, then the fixed ones, then those
        // without a descriptor. If the header has 3, 0, 2, 1, 4, with 3 fixed, 1 hidden and 4
        // without a descriptor, pressing OK at once gives 0, 2, 1, 3, 4.
        std::vector<int> order = shown;
        order.insert(order.end(), hidden.begin(), hidden.end());
        order.insert(order.end(), m_fixed.begin(), m_fixed.end());
        // Adds what the boxes and the fixed columns do not cover, so that every column in the
        // header's order is passed on; the search keeps one from being listed twice.
        for (int c : header->GetColumnOrder()) // columns without descriptor keep their turn
            if (std::find(order.begin(), order.end(), c) == order.end())
                order.push_back(c);
        header->SetColumnOrder(static_cast<int>(order.size()), order.data());
        m_list->SetRedraw(true);
    }
    accept();
}
