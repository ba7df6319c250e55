/*
 * Shows the rows of one code table, described by an SCodeTable, in a sortable list, and passes
 * insert, modify and view to the table's own form. Title, columns, query and delete question all
 * come from that description, so a derived list has little more to supply than NewForm. Each load
 * stores the row's key as the data word of column 0, and later commands take the key from there,
 * not from the visible text. After a confirmed insert or change the whole list is read again,
 * while a delete takes out just its own row.
 */
#include "partners/partners/CDlgListaCodici.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ImageStrip.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgCodice.h"
#include "partners/partners/CodeTableSql.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgListaCodici, CDorvoListDialog)

CDlgListaCodici::CDlgListaCodici(const SCodeTable& table, QWidget* parent, CDatabase* database)
    : CDorvoListDialog(table.listTemplate, parent, database), m_table(table) {
    // m_table is a reference, so the description passed in must outlive the dialog.
    SetOperation(eOperationSelect);
    setWindowTitle(table.listCaption);
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaCodici::OnEventInsertColumns() {
    for (int c = 0; c < m_table.columns.size(); ++c) {
        const SCodeTable::SColumn& column = m_table.columns.at(c);
        CDorvoListWindowSupport::InsertColumn(m_List, c, column.title, column.width, column.format,
                                              column.type);
    }
}

void CDlgListaCodici::OnEventPreLoad() {
    if (m_table.smallStrip)
        m_List.RowImageList() = LoadImageStrip(m_table.smallStrip, 16, 16);
}

// The first text column counts as the name: with a code column followed by a text column the
// answer is 1. Without any text column it falls back to column 0.
int CDlgListaCodici::NameColumn() const {
    for (int c = 0; c < m_table.columns.size(); ++c)
        if (m_table.columns.at(c).cell == SCodeTable::eCellText)
            return c;
    return 0;
}

void CDlgListaCodici::OnEventLoad() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_List.DeleteAllItems();
    try {
        CODBCRecordset rs(GetDatabase());
        // The fields are read by position below: 0 the key, 1 the text, 2 the icon, which is
        // selected only when the table has an image strip.
        QString sql = QStringLiteral("SELECT ID, %1").arg(m_table.textColumn);
        if (m_table.smallStrip)
            sql += QStringLiteral(", ICONA");
        sql += QStringLiteral(" FROM %1 ORDER BY %2").arg(m_table.table, m_table.sort);
        rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A key kept as text is trimmed and converted, so "007 " becomes 7 and is also shown
            // as 7; text that is no number gives 0.
            const long id =
                m_table.textKey ? rs.Field(0).AsString().trimmed().toLong() : rs.Field(0).AsLong();
            const QString text = rs.Field(1).AsString();
            // -1 stands for no image. The strip is tested first because field 2 does not exist in
            // the query without one.
            const int image = m_table.smallStrip && !rs.Field(2).IsNull() ? int(rs.Field(2).AsLong()) : -1;
            const int row = m_List.GetItemCount();
            for (int c = 0; c < m_table.columns.size(); ++c) {
                const QString cell =
                    m_table.columns.at(c).cell == SCodeTable::eCellCode ? QString::number(id) : text;
                // Column 0 creates the row and carries the image; the other cells can be set only
                // once the row exists.
                if (c == 0)
                    m_List.InsertItem(row, cell, image);
                else
                    m_List.SetItemText(row, c, cell);
            }
            m_List.SetItemData(row, 0, DWORD(id));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // A sort already in force is applied again to the new rows; otherwise column 0 becomes the
    // sorted one.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 1);
    // The catch above does not return, so the wait cursor is also taken off after a database
    // error.
    QApplication::restoreOverrideCursor();
}

// Update, view and delete all start here and return without a message on -1.
int CDlgListaCodici::ActionRow() const {
    const int row = GetListSelectedItem();
    if (row < 0)
        return -1;
    if (m_table.needsCode) {
        for (int c = 0; c < m_table.columns.size(); ++c)
            if (m_table.columns.at(c).cell == SCodeTable::eCellCode && m_List.GetItemText(row, c).isEmpty())
                return -1;
    }
    return row;
}

bool CDlgListaCodici::RunForm(EDorvoWindowOperation operation, long id) {
    // The form lives for this one call. Its result is true only for IDOK, which is what makes the
    // callers reload.
    std::unique_ptr<CDlgCodice> form(NewForm());
    form->SetOperation(operation);
    form->SetId(id);
    return form->DoModal() == IDOK;
}

void CDlgListaCodici::OnEventNew() {
    if (RunForm(eOperationInsert, -1))
        OnEventLoad();
}

void CDlgListaCodici::OnEventUpdate() {
    const int row = ActionRow();
    if (row < 0)
        return;
    if (RunForm(eOperationModify, long(m_List.GetItemData(row, 0))))
        OnEventLoad();
}

void CDlgListaCodici::OnEventView() {
    const int row = ActionRow();
    if (row >= 0)
        RunForm(eOperationView, long(m_List.GetItemData(row, 0)));
}

void CDlgListaCodici::OnEventDelete() {
    const int row = ActionRow();
    if (row < 0)
        return;
    if (AfxMessageBox(m_table.deleteQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    QString usedBy;
    try {
        usedBy = CodeTableSql::UsedBy(GetDatabase(), m_table, id);
        if (usedBy.isEmpty()) {
            CODBCRecordset rs(GetDatabase());
            CodeTableSql::OpenRow(rs, m_table, id, QStringLiteral("ID"));
            const bool exists = !rs.IsEOF();
            rs.Close();
            // If the row has already gone no DELETE is sent, but the line below still takes it out
            // of the list.
            if (exists)
                GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(m_table.table),
                                          {CodeTableSql::Key(m_table, id)});
            m_List.DeleteItem(row);
            return;
        }
    } catch (const CDBException& e) {
        // A reference the engine enforces and the description does not name: say the engine's
        // own words; one another user has just made: name its table.
        try {
            // If this second look fails too, usedBy stays empty and the first error is the one
            // shown.
            usedBy = CodeTableSql::UsedBy(GetDatabase(), m_table, id);
        } catch (const CDBException&) {
        }
        if (usedBy.isEmpty()) {
            AfxMessageBox(e);
            return;
        }
    }
    // Reached only with a table name in usedBy, from the first check or from the one after the
    // error.
    AfxMessageBox(CodeTableSql::InUseMessage(usedBy), MB_OK | MB_ICONWARNING);
}

// Copies the choice into members, where the derived lists' getters read it. Without a selection
// they keep their earlier values.
void CDlgListaCodici::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lChosenId = long(m_List.GetItemData(row, 0));
    m_strChosenNome = m_List.GetItemText(row, NameColumn());
    m_strChosenCodice = m_List.GetItemText(row, 0);
}
