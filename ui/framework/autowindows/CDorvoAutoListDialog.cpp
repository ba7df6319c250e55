/*
 * Shows the rows of a table or view in a filterable list and lets the user add, change, view,
 * delete or pick them. The column definitions drive everything: the select list, the filters, the
 * key conditions and the cell positions. A load reads the first screenful at once and leaves the
 * rest to a zero-interval timer, with m_pLoadSet holding the open set until EndLoad or
 * StopLoading. Adding and editing first finish a running load, because its final sort would move
 * rows, then run a form and read the affected row again. Picked rows are copied as text, so
 * callers ask for them by column name.
 */
#include "framework/autowindows/CDorvoAutoListDialog.h"
#include "framework/lists/CDorvoListWindowSupport.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CListRowReader.h"
#include "dblib/CDorvoRecordset.h"
#include "dblib/CODBCRecordset.h"
#include "framework/autowindows/CDorvoAutoFormDialog.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/CObject.h"
#include "platform/MessageBox.h"
#include "platform/TextNumbers.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNAMIC(CDorvoAutoListDialog, CDorvoListDialog)

namespace {

// The escape character of the search patterns.
constexpr QChar kEscape = QLatin1Char('\\');
// How long one slice of a load may read before the window gets the event loop back.
constexpr int kSliceMilliseconds = 40;

// The search text as a LIKE pattern that finds it anywhere: "%", "_" and the escape character
// typed by the user stand for themselves.
QString LikePattern(const QString& text) {
    // Typing 50%_a gives %50\%\_a%, so the user's percent sign and underscore are matched
    // literally. Empty text would give "%%", but AddSqlColumnFilters skips empty filters.
    QString pattern;
    pattern.reserve(text.size() + 8);
    pattern += QLatin1Char('%');
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kEscape)
            pattern += kEscape;
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

} // namespace

CDorvoAutoListDialog::CDorvoAutoListDialog(CDatabase* database) : CDorvoListDialog(database) {
    Init();
}

CDorvoAutoListDialog::CDorvoAutoListDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoListDialog(nIDTemplate, parent, database) {
    Init();
}

CDorvoAutoListDialog::CDorvoAutoListDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoListDialog(templateName, parent, database) {
    Init();
}

// A load may still be running when the dialog is destroyed; its set is closed here.
CDorvoAutoListDialog::~CDorvoAutoListDialog() {
    StopLoading();
}

void CDorvoAutoListDialog::Init() {
    m_List.ShowFilterHeader(true);
    m_pLoadTimer = new QTimer(this);
    // A zero interval makes the timer fire whenever the event loop has dealt with its pending
    // events, so slices run between the user's actions.
    m_pLoadTimer->setInterval(0);
    connect(m_pLoadTimer, &QTimer::timeout, this, CExceptionReport::Guarded(this, [this] { LoadSlice(); }));
}

void CDorvoAutoListDialog::SetDialogParent(QWidget* parent) {
    // The flags are passed again because Qt's setParent without them resets the window flags, and
    // the dialog would become an embedded child.
    setParent(parent, windowFlags());
}

// The returned index is the column's place in the SELECT, in the list and in m_arrColumns alike.
// Code that reads cells by position depends on the three staying in step.
int CDorvoAutoListDialog::AddColumn(const QString& title, const QString& column, bool key, int width, int format,
                                    CDorvoListColumnInfo::EType type, bool visible, bool removable) {
    CListColumn c;
    c.m_strTitle = title;
    c.m_strColumn = column;
    c.m_bKey = key;
    c.m_nWidth = width;
    c.m_nFormat = format;
    c.m_nType = type;
    c.m_bVisible = visible;
    c.m_bRemovable = removable;
    m_arrColumns.append(c);
    return int(m_arrColumns.size()) - 1;
}

// ---------------------------------------------------------------------------------------
// Window

BOOL CDorvoAutoListDialog::OnInitDialog() {
    // A dialog that already has a layout keeps it; the standard one is built only when there is
    // none.
    if (!layout())
        CreateStandardLayout();
    return CDorvoListDialog::OnInitDialog();
}

void CDorvoAutoListDialog::CreateStandardLayout() {
    auto* main = new QVBoxLayout(this);
    main->addLayout(CDorvoListWindowSupport::NewCommandRow(this));
    // The stretch factor gives the list all the spare height, while the button rows keep their
    // own.
    main->addWidget(&m_List, 1);
    main->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    // Made during the initialisation, after the dialog wired the OK and Cancel it had: wired
    // here, or neither a click nor Enter would confirm or cancel.
    for (const int id : {IDOK, IDCANCEL})
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            connect(button, &QAbstractButton::clicked, this,
                    CExceptionReport::Guarded(this, [this, id] { OnCommand(static_cast<UINT>(id)); }));
}

void CDorvoAutoListDialog::done(int r) {
    // Stopped before the dialog closes, so no timer tick goes on filling a list that is being
    // dismissed.
    StopLoading();
    CDorvoListDialog::done(r);
}

void CDorvoAutoListDialog::OnEventInsertColumns() {
    for (int i = 0; i < m_arrColumns.size(); ++i) {
        const CListColumn& c = m_arrColumns[i];
        // Format 1 aligns the column right; every other value aligns it left.
        CDorvoListColumnInfo info =
            ListColumns::Info(i, c.m_strTitle, c.m_nFormat == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, c.m_nWidth, c.m_nType);
        info.m_visible = c.m_bVisible ? 1 : 0;
        info.m_removable = c.m_bRemovable ? 1 : 0;
        m_List.InsertColumn(i, info);
    }
}

// A filter change runs the whole query again with the filters of all columns combined. A null text
// or a column outside the definitions changes nothing.
int CDorvoAutoListDialog::OnListFilterChange(CDorvoListCtrl*, int column, const QString* text) {
    if (text && column >= 0 && column < m_arrColumns.size()) {
        m_arrColumns[column].m_strFilter = *text;
        OnEventLoad();
    }
    return 1;
}

// ---------------------------------------------------------------------------------------
// SQL

QString CDorvoAutoListDialog::GetSqlColumns() const {
    // UpdateRow reads the values by position, so the names must keep the order of m_arrColumns.
    QStringList names;
    names.reserve(m_arrColumns.size());
    for (const CListColumn& c : m_arrColumns)
        names << c.m_strColumn;
    return names.join(QLatin1Char(','));
}

// Adds one condition for each non-empty filter. For column NAME and the text ab it is UPPER(NAME)
// LIKE UPPER(?) ESCAPE '\' with the value "%ab%"; UPPER on both sides makes the search ignore
// case.
void CDorvoAutoListDialog::AddSqlColumnFilters(QString& where, QVariantList& params) const {
    for (const CListColumn& c : m_arrColumns) {
        if (c.m_strFilter.isEmpty())
            continue;
        if (!where.isEmpty())
            where += QStringLiteral(" AND ");
        where += QStringLiteral(" ( UPPER(%1) LIKE UPPER(?) ESCAPE '%2' ) ").arg(c.m_strColumn, kEscape);
        // Appended in the same pass as its placeholder: values are bound by position, so both must
        // keep the same order.
        params << LikePattern(c.m_strFilter);
    }
}

// Names a row by its key columns, taking the values from the list's text. With keys ID and YEAR
// showing 7 and 2020, it joins ID = ? and YEAR = ? with AND and appends "7" and "2020". At least
// one column must be marked as key, otherwise the text is empty and names no row.
QString CDorvoAutoListDialog::GetUpdateRowWhere(int row, QVariantList& params) const {
    QStringList parts;
    for (int i = 0; i < m_arrColumns.size(); ++i) {
        if (!m_arrColumns[i].m_bKey)
            continue;
        parts << QStringLiteral(" ( %1 = ? ) ").arg(m_arrColumns[i].m_strColumn);
        params << m_List.GetItemText(row, i);
    }
    return parts.join(QStringLiteral(" AND "));
}


// Gives an insert form a WHERE text that matches no row as long as the keys are never NULL. The
// insert itself ignores it, and DDX_DatabaseGenerator replaces it with the condition for the new
// key.
QString CDorvoAutoListDialog::GetNewRowWhere() const {
    QStringList parts;
    for (const CListColumn& c : m_arrColumns)
        if (c.m_bKey)
            parts << QStringLiteral(" ( %1 IS NULL ) ").arg(c.m_strColumn);
    return parts.join(QStringLiteral(" AND "));
}

// Writes as one statement what OnEventLoad passes to OpenSet in parts, so a change to how either
// combines filters and sort belongs in both.
QString CDorvoAutoListDialog::GetLoadQuery(QVariantList& params) {
    QString where = OnEventQueryWhere();
    const QString sort = OnEventQuerySort();
    AddSqlColumnFilters(where, params);
    QString sql = QStringLiteral("SELECT ") + GetSqlColumns() + QStringLiteral(" FROM ") + m_strTableName;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!sort.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + sort;
    return sql;
}

std::unique_ptr<CODBCRecordset> CDorvoAutoListDialog::OpenSet(const QString& where, const QVariantList& params,
                                                              const QString& sort) {
    auto set = std::make_unique<CODBCRecordset>(GetDatabase());
    // The WHERE goes to the set's filter, whose literals the database layer binds too.
    set->m_strFilter = where;
    set->m_strSort = sort;
    set->setFilterParams(params);
    // Kept in a named variable because Open receives a bare pointer into it, which must stay valid
    // during the call.
    const QByteArray sql =
        (QStringLiteral("SELECT ") + GetSqlColumns() + QStringLiteral(" FROM ") + m_strTableName).toUtf8();
    // The set only moves forward, so a row has to be copied into the list before MoveNext; there
    // is no going back to it.
    set->Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    return set;
}

// Compares the whole text without regard to case. A sort such as "NAME DESC" or "A,B" therefore
// matches no column and gives -1.
int CDorvoAutoListDialog::GetColumnIndex(const QString& column) const {
    const int count = std::min(m_List.GetColumnCount(), int(m_arrColumns.size()));
    for (int i = 0; i < count; ++i)
        if (m_arrColumns[i].m_strColumn.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Rows

void CDorvoAutoListDialog::InsertRow(int row, CODBCRecordset& set) {
    // The index InsertItem returns is used from here on, so the cells go to the row really created
    // even if it is not the one asked for. The blank is a placeholder that UpdateRow overwrites.
    row = m_List.InsertItem(row, QStringLiteral(" "));
    UpdateRow(row, set);
}

void CDorvoAutoListDialog::UpdateRow(int row, CODBCRecordset& set) {
    const int count = int(m_arrColumns.size());
    for (int i = 0; i < count; ++i)
        m_List.SetItemText(row, i, set.GetString(i));
}

// Reads a single row back from the database; if several match, the first is used. When none
// matches, the list is left alone and the answer is false.
bool CDorvoAutoListDialog::InsertRow(int row, const QString& where, const QVariantList& params) {
    auto set = OpenSet(where, params, {});
    if (set->IsEOF())
        return false;
    InsertRow(row, *set);
    return true;
}

// When the condition finds no row, the old cells stay and the answer is false.
bool CDorvoAutoListDialog::UpdateRow(int row, const QString& where, const QVariantList& params) {
    auto set = OpenSet(where, params, {});
    if (set->IsEOF())
        return false;
    UpdateRow(row, *set);
    return true;
}

// ---------------------------------------------------------------------------------------
// Loading

bool CDorvoAutoListDialog::IsLoading() const {
    // The open set is itself the loading state: it exists from OpenSet until StopLoading takes it
    // away.
    return m_pLoadSet != nullptr;
}

// Can be called at any time, also when nothing is loading. The set is moved out of m_pLoadSet
// before it is closed, so the load already counts as ended if Close throws; that error is dropped
// because the remaining rows are no longer wanted.
void CDorvoAutoListDialog::StopLoading() {
    if (m_pLoadTimer)
        m_pLoadTimer->stop();
    if (m_pLoadSet) {
        // The rows not read are dropped with the statement.
        auto set = std::move(m_pLoadSet);
        try {
            set->Close();
        } catch (const CDBException&) {
        }
    }
}

int CDorvoAutoListDialog::FirstScreenRows() const {
    // At least 1, since the height is divided by it below.
    const int rowHeight = std::max(1, m_List.GetRowHeight());
    const int height = m_List.viewport()->height();
    // A list not laid out yet: a generous screen.
    const int rows = height > 50 ? height / rowHeight + 2 : 60;
    // A 400 pixel view with 20 pixel rows gives 400 / 20 + 2 = 22 rows, the extra two covering
    // partly visible ones. A 100 pixel view gives 7, which is raised to 20.
    return std::max(rows, 20);
}

void CDorvoAutoListDialog::OnEventLoad() {
    // Has to come before the list is emptied, or a tick of the previous load could add old rows to
    // the new result.
    StopLoading();
    CWaitCursor wait;
    m_List.DeleteAllItems();
    // Without an open connection the list simply stays empty and no error is raised.
    if (!GetDatabase() || !GetDatabase()->IsOpen())
        return;
    QVariantList params;
    QString where = OnEventQueryWhere();
    // Kept in a member because EndLoad may need it many timer ticks after this method has
    // returned.
    m_strLoadSort = OnEventQuerySort();
    AddSqlColumnFilters(where, params);
    // The first screen now, the rest from the event loop; an error here reaches the caller.
    try {
        m_pLoadSet = OpenSet(where, params, m_strLoadSort);
        const int first = FirstScreenRows();
        for (int row = 0; row < first && !m_pLoadSet->IsEOF(); ++row) {
            InsertRow(m_List.GetItemCount(), *m_pLoadSet);
            m_pLoadSet->MoveNext();
        }
    } catch (const CDBException&) {
        // Drops the set before passing the error on, so IsLoading does not go on answering true.
        // Rows already inserted stay in the list.
        StopLoading();
        throw;
    }
    // A result that fits in the first batch is finished here and never starts the timer.
    if (m_pLoadSet->IsEOF())
        EndLoad();
    else
        m_pLoadTimer->start();
}

void CDorvoAutoListDialog::LoadSlice() {
    // Covers a tick that arrives after the load has already been stopped.
    if (!m_pLoadSet) {
        m_pLoadTimer->stop();
        return;
    }
    // Painting stays on: rows appended below the screen cost no repaint, and the window shows
    // the scroll bar growing.
    QElapsedTimer slice;
    slice.start();
    try {
        // The time is looked at every few rows only.
        while (!m_pLoadSet->IsEOF()) {
            // The clock is read once per 64 rows, so a slice can pass its 40 milliseconds by up to
            // one such batch.
            for (int n = 0; n < 64 && !m_pLoadSet->IsEOF(); ++n) {
                InsertRow(m_List.GetItemCount(), *m_pLoadSet);
                m_pLoadSet->MoveNext();
            }
            if (slice.elapsed() >= kSliceMilliseconds)
                break;
        }
    } catch (const CDBException&) {
        // The rows read so far stay; the load ends with the error shown.
        StopLoading();
        // The load is stopped first, so no tick can read the failed set while the message is open.
        CListRowReader::ShowStopped(this);
        return;
    }
    // If rows remain, the timer is still running and its next tick carries on from the set's
    // current position.
    if (m_pLoadSet->IsEOF())
        EndLoad();
}

// Reads all remaining rows in one go, without giving the event loop a turn. Unlike LoadSlice it
// passes a database error to its caller, after stopping the load.
void CDorvoAutoListDialog::FinishLoading() {
    if (!m_pLoadSet)
        return;
    CWaitCursor wait;
    m_pLoadTimer->stop();
    try {
        while (!m_pLoadSet->IsEOF()) {
            InsertRow(m_List.GetItemCount(), *m_pLoadSet);
            m_pLoadSet->MoveNext();
        }
    } catch (const CDBException&) {
        StopLoading();
        throw;
    }
    EndLoad();
}

// Looks only at the first key column and compares text: 42 finds a cell reading "42" but not
// "042". Gives -1 when there is no key column or no matching row.
int CDorvoAutoListDialog::FindCurrentRow(DWORD data) const {
    const int count = std::min(m_List.GetColumnCount(), int(m_arrColumns.size()));
    for (int column = 0; column < count; ++column) {
        if (!m_arrColumns[column].m_bKey)
            continue;
        const QString id = QString::number(data);
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            if (m_List.GetItemText(row, column) == id)
                return row;
        break;
    }
    return -1;
}

// Common end of the immediate, sliced and forced loads. A sort the user has chosen is applied
// again, because the rows were appended in the query's order. Otherwise the ORDER BY column is
// marked, which works only when the text is a bare column name.
void CDorvoAutoListDialog::EndLoad() {
    StopLoading();
    // A pick list that opened before its rows were in: on the current value's row now.
    PreselectRow();
    // The sort the user chose, or the column the ORDER BY names.
    if (!m_List.IsSorted())
        m_List.SetSortedColumn(GetColumnIndex(m_strLoadSort), 1);
    else
        m_List.ReSort();
}

// ---------------------------------------------------------------------------------------
// New, modify, show

std::unique_ptr<CDorvoAutoFormDialog> CDorvoAutoListDialog::CreateForm(int operation, const QString& where) {
    // Null tells the callers that no usable form class is set, and they then do nothing.
    if (!m_pFormClass || !m_pFormClass->IsDerivedFrom(RUNTIME_CLASS(CDorvoAutoFormDialog)))
        return nullptr;
    CObject* object = m_pFormClass->CreateObject();
    auto* form = dynamic_cast<CDorvoAutoFormDialog*>(object);
    if (!form) {
        delete object;
        return nullptr;
    }
    // Owned from here on, so the form is deleted even if one of the following calls throws.
    std::unique_ptr<CDorvoAutoFormDialog> owned(form);
    form->SetDatabase(GetDatabase());
    // A form made by its default constructor made its recordset without a connection.
    if (CDorvoRecordset* set = form->GetRecordset(); set && !set->m_pDatabase)
        set->m_pDatabase = GetDatabase();
    // Qt::Dialog keeps the form a window of its own above the list instead of a child drawn inside
    // it.
    form->setParent(this, form->windowFlags() | Qt::Dialog);
    form->SetOperation(EDorvoWindowOperation(operation));
    // This overload also clears the bound values, so RunForm has to set its text again together
    // with them.
    form->SetSqlWhere(where);
    return owned;
}

void CDorvoAutoListDialog::OnEventNew() {
    if (!m_pFormClass || !m_pFormClass->IsDerivedFrom(RUNTIME_CLASS(CDorvoAutoFormDialog)))
        return;
    // The new row goes first; rows of a load still running would land after it unsorted.
    FinishLoading();
    auto form = CreateForm(eOperationInsert, GetNewRowWhere());
    if (!form)
        return;
    OnEventSetFormOnNew(form.get());
    if (form->DoModal() != IDOK)
        return;
    // Read after the form closes, because the insert may have replaced the WHERE text with the one
    // for its new key. If it finds no row, the list and the selection stay as they were.
    if (InsertRow(0, form->GetSqlWhere())) {
        m_List.UnselectAllItems();
        m_List.SelectItem(0, true);
        m_List.EnsureVisible(0, false);
    }
}

void CDorvoAutoListDialog::RunForm(int operation) {
    if (!m_pFormClass || !m_pFormClass->IsDerivedFrom(RUNTIME_CLASS(CDorvoAutoFormDialog)))
        return;
    // The row stays where it is while the form is open (the load's final sort would move it).
    FinishLoading();
    // Read only after FinishLoading, whose final sort can change row numbers.
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    QVariantList params;
    const QString where = GetUpdateRowWhere(row, params);
    auto form = CreateForm(operation, where);
    if (!form)
        return;
    // The row's key values are bound, never written into the text.
    form->SetSqlWhere(where, params);
    // After a cancel or a mere view there is nothing to read again.
    if (form->DoModal() != IDOK || operation != eOperationModify)
        return;
    // Uses the key values taken before the form opened; if no row answers to them, the cells keep
    // their old text.
    UpdateRow(row, where, params);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDorvoAutoListDialog::OnEventUpdate() {
    RunForm(eOperationModify);
}

void CDorvoAutoListDialog::OnEventView() {
    RunForm(eOperationView);
}

// ---------------------------------------------------------------------------------------
// Delete

void CDorvoAutoListDialog::OnEventDelete() {
    const int n = m_List.GetSelectedCount();
    if (n <= 0)
        return;
    const bool one = n == 1;
    // Picks the Italian ending: one row gives "È stato selezionato 1 elemento" and "eliminarlo",
    // three give "Sono stati selezionati 3 elementi" and "eliminarli".
    const QChar letter = one ? QLatin1Char('o') : QLatin1Char('i');
    QString also;
    try {
        // Asked before the question is shown, because its text becomes part of it. A database
        // error here ends the command with nothing deleted.
        also = OnEventDeleteAlso();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    // The extra text is inserted last, so a percent sign followed by a digit in it cannot be
    // mistaken for a place marker.
    const QString question = QStringLiteral("%1 stat%2 selezionat%2 %3 element%2.%4\n\nSi vuole eliminarl%2 definitivamente?")
                                 .arg(one ? QStringLiteral("È") : QStringLiteral("Sono"))
                                 .arg(letter)
                                 .arg(n)
                                 .arg(also.isEmpty() ? QString() : QStringLiteral("\n") + also);
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (CMessageBoxUtility::AfxMessageBox(this, question, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    // The list may show a view while its rows are deleted from another table; the key columns must
    // then carry the same names in both.
    const QString target = m_strUpdatableTableName.isEmpty() ? m_strTableName : m_strUpdatableTableName;
    // Collected after the answer, since a load still running can sort the list again while the
    // question is open.
    QList<int> rows;
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row))
        rows << row;
    CDatabase* db = GetDatabase();
    if (rows.isEmpty() || !db)
        return;
    // Every row or none.
    try {
        const int token = db->BeginUndoableWrite();
        try {
            for (int row : rows) {
                QVariantList params;
                const QString where = GetUpdateRowWhere(row, params);
                db->ExecuteSQL(QStringLiteral("DELETE FROM ") + target + QStringLiteral(" WHERE ") + where, params);
            }
        } catch (...) {
            // Catches every exception type, so the write is closed as failed before the error
            // travels on; only database errors are then shown here.
            db->EndUndoableWrite(token, false);
            throw;
        }
        db->EndUndoableWrite(token, true);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    // The list changes only after the database write has succeeded, and from the bottom up. With
    // rows 2 and 5, removing 2 first would move 5 to position 4 and the second removal would hit
    // the wrong row.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        m_List.DeleteItem(row);
}

// ---------------------------------------------------------------------------------------
// Selection results

void CDorvoAutoListDialog::ResetSelectionItems() {
    m_arrSelectionItems.clear();
    m_nSelectionCount = 0;
    m_nSelectionColumns = 0;
}

// Copies the chosen rows as text, one after another in a flat list, so the result no longer
// depends on the list control. With allRows false only the first selected row is kept; with
// nothing selected the result is empty.
void CDorvoAutoListDialog::StoreSelection(bool allRows) {
    ResetSelectionItems();
    m_nSelectionColumns = m_List.GetColumnCount();
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        for (int column = 0; column < m_nSelectionColumns; ++column)
            m_arrSelectionItems << m_List.GetItemText(row, column);
        ++m_nSelectionCount;
        if (!allRows)
            break;
    }
}

void CDorvoAutoListDialog::OnEventSelect() {
    StoreSelection(false);
}

void CDorvoAutoListDialog::OnEventMultiSelect() {
    StoreSelection(true);
}

// The row counts stored rows from 0, not rows of the list. An unknown column or a row out of range
// gives an empty text.
QString CDorvoAutoListDialog::GetSelectionItemAsText(const QString& column, int row) const {
    const int index = GetColumnIndex(column);
    if (index < 0 || index >= m_nSelectionColumns || row < 0 || row >= m_nSelectionCount)
        return {};
    // With 4 columns, stored row 2 and column 1 are found at 2 * 4 + 1 = 9.
    return m_arrSelectionItems.value(row * m_nSelectionColumns + index);
}

// A missing item and an empty cell both arrive as empty text, so the number cannot tell them
// apart.
int CDorvoAutoListDialog::GetSelectionItemAsInt(const QString& column, int row) const {
    return LeadingInt(GetSelectionItemAsText(column, row));
}

long CDorvoAutoListDialog::GetSelectionItemAsLong(const QString& column, int row) const {
    return LeadingLong(GetSelectionItemAsText(column, row));
}
