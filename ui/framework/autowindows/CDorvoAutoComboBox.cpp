/*
 * Fills a multi-column combo box from a SELECT built out of the configured table, columns, filter
 * and sort, and keeps each row's id in the item data. Load rebuilds the items without touching the
 * stored id; Select then shows the item of that id, and Save reads the id back from the selection.
 * A choice by the user is saved first and then reported to the listeners. The closed field is
 * painted cell by cell through DrawItem, using the column widths.
 */
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "controls/COwnerDrawItemDelegate.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>
#include <cstdint>

namespace {

// The data word holds the id as 32 bits: negative ids (the null and extra items) read back.
DWORD ToData(long id) {
    return static_cast<DWORD>(static_cast<std::int32_t>(id));
}
// ToData(-1) gives 4294967295, which the signed 32-bit step turns back into -1; without it
// FindItem(-1) would fail where long has 64 bits.
long FromData(DWORD data) {
    return static_cast<std::int32_t>(data);
}

} // namespace

CDorvoAutoComboBox::CDorvoAutoComboBox(CDatabase* database, const QString& tableName, QWidget* parent)
    : CExtComboBox(parent), m_strTableName(tableName), m_pDatabase(database) {
    setItemDelegate(new COwnerDrawItemDelegate<CDorvoAutoComboBox>(this));
}

CDorvoAutoComboBox::~CDorvoAutoComboBox() = default;

// Disabling also resets the id to -1, the value Save falls back to without a selection. The item
// itself appears or goes at the next Load.
void CDorvoAutoComboBox::EnableNullItem(bool enable, const QString& label, long id) {
    m_bNullItem = enable;
    m_strNullItemText = enable ? label : QString();
    m_nNullItemId = enable ? id : -1;
}

int CDorvoAutoComboBox::InsertColumn(int width, EColumnAlign align, const QString& name) {
    m_columns.push_back(std::make_unique<CColumnInfo>(width, align, name));
    // The open list is at least as wide as the columns.
    int total = 0;
    // The sum is taken afresh over the columns, a negative width counting as 0: widths 120, -1 and
    // 80 give 200.
    for (const auto& c : m_columns)
        total += std::max(c->m_nWidth, 0);
    SetHorizontalExtent(static_cast<UINT>(total));
    return GetColumnCount() - 1;
}

// The items are kept in a list of their own, so they come back at every Load, after the null item
// and before the table's rows.
void CDorvoAutoComboBox::AddAdditionalItem(const QString& label, long id) {
    m_arrAdditionalItems.append(CItem{id, label});
}

void CDorvoAutoComboBox::InsertNullItem() {
    if (m_bNullItem)
        AddItem(m_strNullItemText, m_nNullItemId);
}

void CDorvoAutoComboBox::AddItem(const QString& text, long id) {
    const int index = AddString(text);
    SetItemData(index, ToData(id));
}

// The id column comes after the shown ones, for example "NAME,CITY,ID".
QString CDorvoAutoComboBox::GetSqlColumns() {
    QStringList names;
    for (const auto& c : m_columns)
        names << c->m_strName;
    if (!m_strDataColumnName.isEmpty())
        names << m_strDataColumnName;
    return names.join(QLatin1Char(','));
}

// Filter and sort are inserted as SQL text just as given, so callers pass complete expressions
// without the WHERE or ORDER BY keyword.
QString CDorvoAutoComboBox::GetSqlQuery() {
    QString sql = QStringLiteral("SELECT ") + GetSqlColumns() + QStringLiteral(" FROM ") + m_strTableName;
    if (!m_strFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_strFilter;
    if (!m_strSort.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_strSort;
    return sql;
}

bool CDorvoAutoComboBox::Load() {
    ResetContent();
    const QByteArray sql = GetSqlQuery().toUtf8();
    // The fixed items go in before the query, so they stand at the top and are there even if it
    // fails.
    InsertNullItem();
    for (const CItem& item : m_arrAdditionalItems)
        AddItem(item.m_strText, item.m_nID);
    try {
        CODBCRecordset set(m_pDatabase);
        set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        const int columns = GetColumnCount();
        QList<QByteArray> names;
        // The names are converted once, before the loop, rather than for each row.
        for (const auto& c : m_columns)
            names << c->m_strName.toUtf8();
        const QByteArray dataColumn = m_strDataColumnName.toUtf8();
        for (; !set.IsEOF(); set.MoveNext()) {
            int row = -1;
            for (int i = 0; i < columns; ++i) {
                const QString text = set.GetString(names.at(i).constData());
                if (i == 0) {
                    // Leaving the loop keeps row at -1, so the whole record is skipped and the
                    // first one wins: of two rows "Rome" with ids 3 and 8 only 3 is listed. The
                    // fixed items count in this search too.
                    if (m_bFirstColumnUnique && FindStringExactCase(text) >= 0)
                        break;
                    row = AddString(text);
                } else {
                    SetItemText(row, i, text);
                }
            }
            // Without shown columns an empty item is still needed to carry the record's id.
            if (columns == 0)
                row = AddString(QString());
            if (row >= 0 && !dataColumn.isEmpty())
                SetItemData(row, ToData(set.GetLong(dataColumn.constData())));
        }
        set.Close();
    } catch (const CDBException& e) {
        // Rows read before the error stay in the box.
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}

// Compares with case, so "Roma" and "ROMA" are two different entries for the unique first column.
int CDorvoAutoComboBox::FindStringExactCase(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return i;
    return -1;
}

// An id without an item gives -1 and so clears the selection, but the stored id remains until
// Save.
void CDorvoAutoComboBox::Select() {
    SetCurSel(FindItem(m_nID));
}

long CDorvoAutoComboBox::Save() {
    // Without a selection the result is the null item's id, which is -1 unless one was configured.
    m_nID = m_nNullItemId;
    const int selected = GetCurSel();
    if (selected >= 0)
        m_nID = FromData(GetItemData(selected));
    return m_nID;
}

// The first match wins, so a null or additional item is found before a table row with the same id.
int CDorvoAutoComboBox::FindItem(long id) const {
    for (int i = 0; i < count(); ++i)
        if (FromData(GetItemData(i)) == id)
            return i;
    return -1;
}

// The result is the text's length, so 0 stands for an empty cell as well as for a missing one.
int CDorvoAutoComboBox::GetLBText(int item, QString& text, int column) const {
    text.clear();
    if (item < 0 || item >= count() || column < 0 || column >= GetItemCellCount(item))
        return 0;
    text = GetItemText(item, column);
    return static_cast<int>(text.size());
}

void CDorvoAutoComboBox::OnReflectedNotify(int code) {
    if (code != CBN_SELCHANGE)
        return;
    // Saving first lets a listener that calls GetID see the new id.
    Save();
    FireSelectionChanged(m_arrSelectionChangedListener, m_nID);
}

void CDorvoAutoComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = PaintOwnerDrawnComboFrame(painter, this, option);
    // Without a selection there is no item to draw, so only the background is filled.
    if (currentIndex() < 0)
        painter.fillRect(field, palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
    else
        DrawItem(&painter, field, currentIndex(), hasFocus());
}

void CDorvoAutoComboBox::DrawItem(QPainter* painter, const QRect& rect, int item, bool selected) const {
    if (item < 0 || item >= count())
        return;
    const QPalette& pal = palette();
    painter->save();
    painter->fillRect(rect, selected ? pal.color(QPalette::Highlight)
                                     : pal.color(isEnabled() ? QPalette::Base : QPalette::Button));
    painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    const int cells = GetItemCellCount(item);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
    int x = rect.left();
    for (int c = 0; c < cells; ++c) {
        // Each cell at its column's width; the last one (or an item without columns) to the end.
        const bool last = c == cells - 1 || c >= GetColumnCount();
        // QRect::right is the last pixel inside, hence the + 1. For a field from 0 with width 200
        // and a first column of 120, the last cell starts at 120 and gets 199 - 120 + 1 = 80.
        const int width = last ? rect.right() - x + 1 : m_columns[static_cast<size_t>(c)]->m_nWidth;
        // The text keeps 2 pixels free on each side; a cell of 4 or less has no room for it but
        // still moves x on.
        if (width > 4)
            painter->drawText(QRect(x + 2, rect.top(), width - 4, rect.height()), flags, GetItemText(item, c));
        x += width;
        if (last)
            break;
    }
    if (selected) {
        painter->setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
        // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it
        // is shrunk by one to stay within the field.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
