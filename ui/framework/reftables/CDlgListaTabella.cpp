/*
 * Shows the rows of a table described by an SRefTable in a list and runs the commands on them:
 * new, modify, view, delete and choose. The columns and their decimal precisions are set up before
 * loading; the load opens a recordset, finds once where it keeps each cell and gives the list
 * callbacks that read row after row. A command turns the selected row into a key, which goes to a
 * form made by NewForm or to a filter on a fresh recordset. After a new or modified record the
 * table's refresh mode decides between a full reload and a change to one row.
 */
#include "framework/reftables/CDlgListaTabella.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ImageStrip.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/reftables/CDlgTabella.h"
#include "framework/reftables/RefTableData.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordset.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgListaTabella, CDorvoListDialog)

CDlgListaTabella::CDlgListaTabella(const SRefTable& table, QWidget* parent, CDatabase* database)
    : CDorvoListDialog(table.listTemplate, parent, database), m_table(table) {
    SetOperation(eOperationSelect);
    // A table that answers a missing selection itself gets its commands without one.
    if (table.noSelection != SRefTable::eFrameworkSays)
        SetCommandsNeedRow(false);
    setWindowTitle(table.listCaption);
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaTabella::OnEventInsertColumns() {
    // The precisions of the decimal columns, read once the window has its database.
    m_precisions.clear();
    // One entry per column, 0 where no precision is configured, so that the list can be indexed by
    // column number. Clearing it first keeps that true if the columns are inserted again.
    for (const SRefTable::SColumn& c : m_table.columns)
        m_precisions << (c.precisionKey.isEmpty()
                             ? 0
                             : CConfigReader::GetParamAsInt(GetDatabase(), c.precisionKey));
    // List column c shows m_table.columns[c]. WriteRow and OnEventSelect count on the same
    // numbering.
    for (int c = 0; c < m_table.columns.size(); ++c) {
        const SRefTable::SColumn& column = m_table.columns.at(c);
        CDorvoListWindowSupport::InsertColumn(m_List, c, column.title, column.width, column.format,
                                              column.type);
    }
}

void CDlgListaTabella::OnEventPreLoad() {
    if (m_table.smallStrip)
        m_List.RowImageList() = LoadImageStrip(m_table.smallStrip, 16, 16);
}

void CDlgListaTabella::ShowError(const CDBException& e) {
    ShowRefTableError(this, m_table.listError, e);
}

// Where the set keeps each column the list shows, found once for all its rows.
struct CDlgListaTabella::SRowSource {
    // The member pointer leads into the recordset given to RowSource: it is valid while that set
    // lives, and what it points to changes as the set moves to another record.
    struct SCell {
        const SRefTable::SColumn* column;
        bool text;
        void* member;
        int precision;
    };
    QList<SCell> cells;
    // Null when the table has no icon column; its rows then take the fixed rowImage.
    void* icon = nullptr;
    // Null when the key is a typed code, which is read from column 0's text instead of the row's
    // data.
    void* key = nullptr;
};

// Resolves the bindings by name once, so that writing a row just follows pointers. Each column's
// source needs a binding, even for a column with a text function of its own, because the binding
// is read before the kind of cell matters.
CDlgListaTabella::SRowSource CDlgListaTabella::RowSource(CRecordset& set) const {
    SRowSource source;
    for (int c = 0; c < m_table.columns.size(); ++c) {
        const SRefTable::SColumn& column = m_table.columns.at(c);
        const SRefTable::SBinding* b = m_table.Binding(column.source);
        source.cells.append(
            {&column, b->value == SRefTable::eValueText, b->member(set), m_precisions.value(c)});
    }
    if (!m_table.iconColumn.isEmpty())
        source.icon = m_table.Binding(m_table.iconColumn)->member(set);
    if (m_table.Numeric())
        source.key = m_table.Binding(m_table.keyColumn)->member(set);
    return source;
}

// Works for a new and an existing row alike. The text of a cell is settled in order: the column's
// own function, then a text member, then a number. What no branch fills in stays an empty string,
// which also clears the old text of an existing row.
void CDlgListaTabella::WriteRow(int row, const SRowSource& source, CRecordset& set, bool insert) {
    int image = m_table.rowImage;
    // The icon column takes the place of rowImage, and a null icon becomes -1.
    if (source.icon)
        image = set.IsFieldNull(source.icon) ? -1 : int(*static_cast<long*>(source.icon));
    for (int c = 0; c < source.cells.size(); ++c) {
        const SRowSource::SCell& cell = source.cells.at(c);
        QString text;
        if (cell.column->text) {
            text = cell.column->text(set);
        } else if (cell.text) {
            text = *static_cast<const QString*>(cell.member);
            if (cell.column->cell == SRefTable::eCellDecimal) {
                // The stored number reduced to the configured decimals, kept as invariant text.
                Decimal value(text.trimmed(), 127);
                value.Round3(cell.precision);
                text = value.ToString(127);
            }
        } else if (cell.column->cell == SRefTable::eCellFlag && set.IsFieldNull(cell.member)) {
            // A null flag reads as No, like a stored 0, while a null number or code leaves its
            // cell empty.
            text = QStringLiteral("No");
        } else if (!set.IsFieldNull(cell.member)) {
            const long value = *static_cast<const long*>(cell.member);
            if (cell.column->cell == SRefTable::eCellFlag) {
                text = value != 0 ? QStringLiteral("Si") : QStringLiteral("No");
            } else if (cell.column->cell == SRefTable::eCellCodeText) {
                // The code is an index into codeTexts. With three texts, 2 shows the last one,
                // while 3 or -1 leaves the cell empty.
                if (value >= 0 && value < cell.column->codeTexts.size())
                    text = cell.column->codeTexts.at(int(value));
            } else {
                text = QString::number(value);
            }
        }
        // InsertItem creates the row, so column 0 has to be written first; the other columns then
        // fill the row that exists.
        if (c == 0 && insert)
            m_List.InsertItem(row, text, image);
        else
            m_List.SetItemText(row, c, text);
    }
    // On an existing row a negative image is not applied, and the row keeps the one it has.
    if (!insert && image >= 0)
        m_List.SetItemImage(row, 0, image);
    // RowKey and OnEventSelect take the numeric key from here, so the data word must be set for
    // inserted rows too.
    if (source.key)
        m_List.SetItemData(row, 0, DWORD(*static_cast<long*>(source.key)));
}

void CDlgListaTabella::GestisciElementoLista(int row, CRecordset& set, bool insert) {
    // The positions are looked up again because they belong to this particular set and cannot be
    // reused from the one the load opened.
    WriteRow(row, RowSource(set), set, insert);
}

// When the key finds no record nothing is written, and with insert no row appears. OnEventNew
// compares the row count before and after to notice this.
void CDlgListaTabella::GestisciElementoLista(int row, const QVariant& key, bool insert) {
    try {
        std::unique_ptr<CRecordset> set(m_table.makeSet(GetDatabase()));
        RefTableData::FilterByKey(*set, m_table, key);
        set->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set->IsEOF())
            GestisciElementoLista(row, *set, insert);
        set->Close();
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

// The first screenful now, the rest from the event loop while the window is in use; a sort the
// list keeps is applied once the last row is in.
void CDlgListaTabella::OnEventLoad() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_List.DeleteAllItems();
    try {
        // Shared because the callbacks below go on using it after this function has returned. The
        // source points into the set's members, so the reading callback holds both.
        std::shared_ptr<CRecordset> set(m_table.makeSet(GetDatabase()));
        set->m_strSort = m_table.order;
        set->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        auto source = std::make_shared<const SRowSource>(RowSource(*set));
        m_List.ReadRows(
            *GetDatabase(),
            [this, set, source] {
                // False tells the list that there are no more rows. Each true has appended one
                // row, so the item count is the index of the next.
                if (set->IsEOF())
                    return false;
                WriteRow(m_List.GetItemCount(), *source, *set, true);
                set->MoveNext();
                return true;
            },
            [set] { set->Close(); });
    } catch (const CDBException& e) {
        ShowError(e);
    }
    // A kept sort is asked for again over the newly read rows. With eKeep and a list that is not
    // sorted, the second branch applies and markColumn is set, as for the other modes except
    // eNoMark.
    if (m_table.sortMark == SRefTable::eKeep && m_List.IsSorted())
        m_List.SortColumnWhenRead(m_List.GetSortedColumn(), m_List.GetSortType(), TRUE);
    else if (m_table.sortMark != SRefTable::eNoMark)
        m_List.SetSortedColumn(m_table.markColumn, 1);
    QApplication::restoreOverrideCursor();
}

// Gives the key in the form that SetFormKey expects: a 64-bit integer for a numeric key, otherwise
// the code as column 0 shows it.
QVariant CDlgListaTabella::RowKey(int row) const {
    if (m_table.Numeric())
        return qlonglong(long(m_List.GetItemData(row, 0)));
    return m_List.GetItemText(row, 0);
}

void CDlgListaTabella::SetFormKey(CDlgTabella& form, const QVariant& key) const {
    if (m_table.Numeric())
        form.SetId(long(key.toLongLong()));
    else
        form.SetId(key.toString());
}

// Returns the row a command may work on, or -1 when the command must stop. Any message has been
// shown by then, so callers just return.
int CDlgListaTabella::ActionRow() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        // The two modes differ in icon and condition: eListSays speaks up on each missing
        // selection, eFrameworkSays needs checksSelection as well. Another mode stays silent.
        if (m_table.noSelection == SRefTable::eListSays)
            AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONINFORMATION);
        else if (m_table.noSelection == SRefTable::eFrameworkSays && m_table.checksSelection)
            AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONEXCLAMATION);
        return -1;
    }
    // For such tables a row with an empty first cell counts as no row, and no message is shown.
    if (m_table.needsColumn0 && m_List.GetItemText(row, 0).isEmpty())
        return -1;
    return row;
}

// The old selection is cleared before the range check, so a row that no longer exists leaves
// nothing selected.
void CDlgListaTabella::SelectOnly(int row) {
    m_List.UnselectAllItems();
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaTabella::SelectWithFocus(int row) {
    SelectOnly(row);
    if (row >= 0 && row < m_List.GetItemCount())
        m_List.setFocus();
}

void CDlgListaTabella::OnEventNew() {
    std::unique_ptr<CDlgTabella> form(NewForm());
    form->SetOperation(eOperationInsert);
    if (form->DoModal() != IDOK)
        return;
    // Read after the dialog closes, because a generated or identity key is not known until the
    // form has inserted the record.
    const QVariant key =
        m_table.Numeric() ? QVariant(qlonglong(form->GetNumericId())) : QVariant(form->GetCodice());
    switch (m_table.refresh) {
    case SRefTable::eReload:
        OnEventLoad();
        return;
    case SRefTable::eRow: {
        // If reading the new record back fails or finds nothing, row 0 is still some other record
        // and must not be selected as the new one.
        const int before = m_List.GetItemCount();
        GestisciElementoLista(0, key, true);
        if (m_List.GetItemCount() > before)
            SelectOnly(0);
        return;
    }
    case SRefTable::eRowLast: {
        // At the end, unsorted: the user finds the new row where the eye left the list.
        const int row = m_List.GetItemCount();
        GestisciElementoLista(row, key, true);
        if (m_List.GetItemCount() > row)
            SelectWithFocus(row);
        return;
    }
    case SRefTable::eOwnRow:
        GestisciElementoLista(0, key, true);
        SelectOnly(0);
        // A row put on top does not follow the order of a column, so the sorted column is reset.
        m_List.SetSortedColumn(-1, 0);
        return;
    }
}

void CDlgListaTabella::OnEventUpdate() {
    const int row = ActionRow();
    if (row < 0)
        return;
    const QVariant key = RowKey(row);
    std::unique_ptr<CDlgTabella> form(NewForm());
    form->SetOperation(eOperationModify);
    SetFormKey(*form, key);
    const bool ok = form->DoModal() == IDOK;
    // The first three modes leave the list untouched after a cancel; eOwnRow selects the row again
    // either way.
    switch (m_table.refresh) {
    case SRefTable::eReload:
        if (ok)
            OnEventLoad();
        return;
    case SRefTable::eRow:
        if (ok) {
            GestisciElementoLista(row, key, false);
            SelectOnly(row);
        }
        return;
    case SRefTable::eRowLast:
        if (ok) {
            GestisciElementoLista(row, key, false);
            SelectWithFocus(row);
        }
        return;
    case SRefTable::eOwnRow:
        // The code cannot change in modify mode: the description is all a modify changes.
        if (ok)
            m_List.SetItemText(row, 1, form->Value(m_table.DescriptionColumn()));
        SelectOnly(row);
        return;
    }
}

void CDlgListaTabella::OnEventView() {
    const int row = ActionRow();
    if (row < 0)
        return;
    std::unique_ptr<CDlgTabella> form(NewForm());
    form->SetOperation(eOperationView);
    SetFormKey(*form, RowKey(row));
    form->DoModal();
    // With any other showAfter value the list stays as it was.
    if (m_table.showAfter == SRefTable::eShowReselect)
        SelectOnly(row);
    else if (m_table.showAfter == SRefTable::eShowReload)
        OnEventLoad();
}

void CDlgListaTabella::OnEventDelete() {
    const int row = ActionRow();
    if (row < 0)
        return;
    const QVariant key = RowKey(row);
    // A numeric key is not shown to the user; the text of questionColumn names the row instead.
    const QString named =
        m_table.Numeric() ? m_List.GetItemText(row, m_table.questionColumn) : key.toString();
    const UINT type = MB_YESNO | MB_ICONQUESTION | (m_table.deleteDefaultYes ? MB_DEFBUTTON1 : MB_DEFBUTTON2);
    // QString::arg warns when there is no placeholder to fill, hence the test. "Delete %1?" with
    // the key A01 becomes "Delete A01?", and a question without %1 is shown unchanged.
    const QString question = m_table.deleteQuestion.contains(QStringLiteral("%1"))
                                 ? m_table.deleteQuestion.arg(named)
                                 : m_table.deleteQuestion;
    if (AfxMessageBox(question, type) != IDYES)
        return;
    try {
        const QString usedBy = RefTableData::UsedBy(GetDatabase(), m_table, key);
        if (!usedBy.isEmpty()) {
            AfxMessageBox(RefTableData::InUseMessage(usedBy), MB_ICONEXCLAMATION);
            return;
        }
        std::unique_ptr<CRecordset> set(m_table.makeSet(GetDatabase()));
        RefTableData::FilterByKey(*set, m_table, key);
        set->Open(CRecordset::snapshot);
        // A record already gone has three outcomes: two flags each show their own message and keep
        // the row, and with neither set the row is removed as if the delete had just happened.
        if (set->IsEOF()) {
            if (m_table.missingDeleteNotFound) {
                AfxMessageBox(RefTableData::NotFoundOnDeleteMessage(), MB_OK);
                return;
            }
            if (m_table.missingDeleteWarns) {
                AfxMessageBox(RefTableData::GoneOnDeleteMessage(), MB_ICONEXCLAMATION);
                return;
            }
        } else {
            set->Delete();
        }
        set->Close();
    } catch (const CDBException& e) {
        // A reference made by another user between the check and the delete.
        QString usedBy;
        try {
            usedBy = RefTableData::UsedBy(GetDatabase(), m_table, key);
        } catch (const CDBException&) {
        }
        // If the second check fails as well, usedBy stays empty and the first error is the one
        // shown.
        if (usedBy.isEmpty())
            ShowError(e);
        else
            AfxMessageBox(RefTableData::InUseMessage(usedBy), MB_ICONEXCLAMATION);
        return;
    }
    // Reached after the database part has ended without an exception, so a refused delete leaves
    // its row in the list.
    m_List.DeleteItem(row);
}

// Does not go through ActionRow, so a missing selection is passed over without a message and the
// previous choice stays in place.
void CDlgListaTabella::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0 || (m_table.needsColumn0 && m_List.GetItemText(row, 0).isEmpty()))
        return;
    // One of the two keys is set, according to the table's kind of key; the other keeps its
    // initial value.
    if (m_table.Numeric())
        m_lChosenId = long(m_List.GetItemData(row, 0));
    else
        m_strChosenCodice = m_List.GetItemText(row, 0);
    if (m_table.choiceTextColumn >= 0)
        m_strChosenDescrizione = m_List.GetItemText(row, m_table.choiceTextColumn);
    // Emptied first, or a second choice would be appended after the cells of the first.
    m_chosenCells.clear();
    for (int c = 0; c < m_table.columns.size(); ++c)
        m_chosenCells << m_List.GetItemText(row, c);
}
