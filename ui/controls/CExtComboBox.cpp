/*
 * Keeps the items in QComboBox's own model, with the data word, the pointer and the further cells
 * under separate user roles. Calls by index go straight to that model. When the list opens,
 * showPopup installs a delegate if needed, has it measure the columns and sends CBN_DROPDOWN
 * before Qt shows the list. Notices pass through SendNotify, which runs OnReflectedNotify first
 * and then emits comboNotify, so a derived class reacts before the listeners.
 */
#include "controls/CExtComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

namespace {

// Separate roles keep the data word and the pointer of one item from overwriting each other.
constexpr int DataRole = Qt::UserRole;
constexpr int PointerRole = Qt::UserRole + 1;
constexpr int CellsRole = Qt::UserRole + 2; // cells 1.. as a string list

constexpr int CellGap = 12;

// The drop-down list shows the cells of the items in aligned columns.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(CExtComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    // Rebuilds the column widths from the present items and font. Each column gets its widest text
    // plus CellGap: texts of 30 and 50 pixels give 62.
    void Measure() {
        m_widths.clear();
        const QFontMetrics fm(m_combo->font());
        for (int i = 0; i < m_combo->GetCount(); ++i) {
            const int cells = m_combo->GetItemCellCount(i);
            // Grows to the item with the most cells; an item with fewer cells leaves the further
            // columns as they are.
            if (static_cast<int>(m_widths.size()) < cells)
                m_widths.resize(cells, 0);
            for (int c = 0; c < cells; ++c)
                m_widths[c] =
                    std::max(m_widths[c], fm.horizontalAdvance(m_combo->GetItemText(i, c)) + CellGap);
        }
    }

    int TotalWidth() const {
        int total = 0;
        for (int w : m_widths)
            total += w;
        return total;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const int cells = m_combo->GetItemCellCount(index.row());
        // One-cell items, and lists not measured yet, are drawn by Qt's standard delegate.
        if (cells <= 1 || m_widths.empty()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // With the text emptied, the style draws just background, selection and icon; the cells
        // are then painted over them.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
        p->save();
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                       : QPalette::Text));
        // Cells start 4 pixels in and are 4 narrower than their column: widths 62 and 40 give
        // texts at left + 4 and left + 66, in 58 and 36 pixels.
        int x = opt.rect.left() + 4;
        // The second bound matters when an item has gained cells since the last Measure.
        for (int c = 0; c < cells && c < static_cast<int>(m_widths.size()); ++c) {
            const QRect cell(x, opt.rect.top(), m_widths[c] - 4, opt.rect.height());
            p->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        m_combo->GetItemText(index.row(), c));
            x += m_widths[c];
        }
        p->restore();
    }

private:
    CExtComboBox* m_combo;
    std::vector<int> m_widths;
};

} // namespace

// The drop-down list and its delegate are made when the list first drops down: a window with
// many combo boxes opens without building lists nobody opens.
CExtComboBox::CExtComboBox(QWidget* parent) : QComboBox(parent) {
    // Qt emits activated for a choice by the user, even of the item already current, but not for
    // setCurrentIndex; selecting from code therefore sends no CBN_SELCHANGE.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { SendNotify(CBN_SELCHANGE); });
}

CExtComboBox::~CExtComboBox() = default;

// --- Items ----------------------------------------------------------------------------------

int CExtComboBox::AddString(const QString& text) {
    return InsertString(-1, text);
}

// With 3 items, -1 and 3 both append at index 3, while 4 gives CB_ERR.
int CExtComboBox::InsertString(int index, const QString& text) {
    if (index < -1 || index > count())
        return CB_ERR;
    const int at = index < 0 ? count() : index;
    // Read before the insertion, because Qt makes the first item of an empty box current by
    // itself; that is undone below.
    const int selected = currentIndex();
    insertItem(at, text);
    // The class library's combo never selects an item by itself.
    if (selected < 0)
        setCurrentIndex(-1);
    return at;
}

int CExtComboBox::DeleteString(int index) {
    if (!validIndex(index))
        return CB_ERR;
    removeItem(index);
    return count();
}

void CExtComboBox::ResetContent() {
    clear();
}

int CExtComboBox::GetCount() const {
    return count();
}

int CExtComboBox::GetLBText(int index, QString& text) const {
    if (!validIndex(index))
        return CB_ERR;
    text = itemText(index);
    return static_cast<int>(text.size());
}

int CExtComboBox::GetLBTextLen(int index) const {
    return validIndex(index) ? static_cast<int>(itemText(index).size()) : CB_ERR;
}

// An item whose data was never set gives 0. A stored 0xFFFFFFFF looks the same as the answer for a
// bad index.
DWORD CExtComboBox::GetItemData(int index) const {
    if (!validIndex(index))
        return static_cast<DWORD>(CB_ERR);
    return itemData(index, DataRole).toUInt();
}

int CExtComboBox::SetItemData(int index, DWORD data) {
    if (!validIndex(index))
        return CB_ERR;
    setItemData(index, QVariant::fromValue<uint>(data), DataRole);
    return index;
}

// A bad index gives the pointer with all bits set, not null; null means that no pointer was set.
void* CExtComboBox::GetItemDataPtr(int index) const {
    if (!validIndex(index))
        return reinterpret_cast<void*>(static_cast<quintptr>(-1));
    return reinterpret_cast<void*>(itemData(index, PointerRole).value<quintptr>());
}

int CExtComboBox::SetItemDataPtr(int index, void* data) {
    if (!validIndex(index))
        return CB_ERR;
    setItemData(index, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(data)), PointerRole);
    return index;
}

int CExtComboBox::SetItemText(int index, int cell, const QString& text) {
    if (!validIndex(index) || cell < 0)
        return CB_ERR;
    if (cell == 0) {
        setItemText(index, text);
        return index;
    }
    // The list is a copy, so it has to be written back after the change. Setting cell 3 of an item
    // with just cell 0 pads it to two empty cells and the text, and the cell count becomes 4.
    QStringList cells = itemData(index, CellsRole).toStringList();
    while (cells.size() < cell)
        cells.append(QString());
    cells[cell - 1] = text;
    setItemData(index, cells, CellsRole);
    return index;
}

QString CExtComboBox::GetItemText(int index, int cell) const {
    if (!validIndex(index) || cell < 0)
        return QString();
    if (cell == 0)
        return itemText(index);
    // value() answers an empty string beyond the end of the list, so a missing cell needs no
    // check.
    return itemData(index, CellsRole).toStringList().value(cell - 1);
}

int CExtComboBox::GetItemCellCount(int index) const {
    if (!validIndex(index))
        return 0;
    return 1 + static_cast<int>(itemData(index, CellsRole).toStringList().size());
}

// --- Selection ------------------------------------------------------------------------------

int CExtComboBox::GetCurSel() const {
    return currentIndex();
}

int CExtComboBox::SetCurSel(int index) {
    if (!validIndex(index)) {
        setCurrentIndex(-1);
        return CB_ERR;
    }
    setCurrentIndex(index);
    return index;
}

// Tests each item once, the one at startAfter last: with 3 items and startAfter 1 the order is 2,
// 0, 1.
int CExtComboBox::findText(int startAfter, const QString& text, bool exact) const {
    const int n = count();
    if (text.isEmpty() || n == 0)
        return CB_ERR;
    // May equal n when startAfter is the last item; the modulo below turns that into 0.
    const int first = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const QString item = itemText(i);
        const bool hit =
            exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive);
        if (hit)
            return i;
    }
    return CB_ERR;
}

int CExtComboBox::FindString(int startAfter, const QString& text) const {
    return findText(startAfter, text, false);
}

int CExtComboBox::FindStringExact(int startAfter, const QString& text) const {
    return findText(startAfter, text, true);
}

int CExtComboBox::SelectString(int startAfter, const QString& text) {
    const int found = findText(startAfter, text, false);
    if (found != CB_ERR)
        setCurrentIndex(found);
    return found;
}

// --- Drop-down ------------------------------------------------------------------------------

BOOL CExtComboBox::GetDroppedState() const {
    return m_popupShown ? TRUE : FALSE;
}

void CExtComboBox::ShowDropDown(BOOL show) {
    if (show)
        showPopup();
    else
        hidePopup();
}

// A second call while the list is open does nothing, so one opening gives one CBN_DROPDOWN.
void CExtComboBox::showPopup() {
    if (m_popupShown)
        return;
    int width = static_cast<int>(m_horizontalExtent);
    // Qt's own delegate belongs to the list; one of ours (this class's cells, a derived class's
    // drawing) to the combo box and stays.
    if (itemDelegate()->parent() != this)
        setItemDelegate(new CellDelegate(this));
    // A derived class's own delegate fails this cast and leaves the width at the horizontal
    // extent.
    if (auto* cells = dynamic_cast<CellDelegate*>(itemDelegate())) {
        cells->Measure();
        width = std::max(width, cells->TotalWidth());
    }
    view()->setMinimumWidth(width);
    // Set before the notice, so that listeners already see the list as dropped.
    m_popupShown = true;
    SendNotify(CBN_DROPDOWN);
    QComboBox::showPopup();
}

// Qt hides the list before it makes the chosen item current (and tells it with activated):
// the close-up comes after that, as a posted notice, so that its listeners read the choice.
void CExtComboBox::hidePopup() {
    QComboBox::hidePopup();
    // Qt can ask to hide a list that is not open; the flag keeps such a call from sending a
    // close-up.
    if (!m_popupShown)
        return;
    m_popupShown = false;
    QMetaObject::invokeMethod(
        this, [this] { SendNotify(CBN_CLOSEUP); }, Qt::QueuedConnection);
}

void CExtComboBox::OnReflectedNotify(int) {}

void CExtComboBox::SendNotify(int code) {
    OnReflectedNotify(code);
    emit comboNotify(code);
}
