/*
 * Lists the dining rooms by description and opens the room form to insert, modify or show one.
 * Each row carries its room's ID as item data, and the later commands find the room through it.
 * After an accepted form the single row is read again from the database instead of reloading the
 * list. A deletion is first checked against open tickets, then confirmed, and the row goes only
 * once the database has succeeded.
 */
#include "restaurant/rooms/CDlgListaSala.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "data/restaurant/CDomainSala.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/rooms/CDlgSala.h"
#include "restaurant/rooms/Sale.h"

#include <QVBoxLayout>

// Creation by class needs a constructor callable without arguments, hence the defaults on both
// parameters.
IMPLEMENT_DYNCREATE(CDlgListaSala, CDorvoListDialog)

CDlgListaSala::CDlgListaSala(QWidget* parent, CDatabase* database) : CDorvoListDialog(12011, parent, database) {
    // The starting operation is choosing a room; a caller that wants another sets it after
    // construction.
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("sala/sale/una"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(this));
    layout->addWidget(&m_List);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
}

void CDlgListaSala::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 240, LVCFMT_LEFT, CDorvoListColumnInfo::eText);
}

// Rows are appended in the query's order, and the ID is set on the index that InsertItem returns.
// After a database error the rows read so far stay in the list and are still sorted.
void CDlgListaSala::OnEventLoad() {
    m_List.DeleteAllItems();
    try {
        CSalaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List.InsertItem(m_List.GetItemCount(), rs.m_DESCRIZIONE);
            m_List.SetItemData(row, 0, DWORD(rs.m_ID));
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_List.SortColumn(0, 1, TRUE);
}

// The text comes from the stored room, not from the form, so the row shows what the database
// holds. On an insert, row becomes the index the list returned, and that index gets the ID and the
// selection. A room not found or an error returns false with the selection unchanged.
bool CDlgListaSala::ScriviRiga(int row, long id, bool insert) {
    try {
        CSalaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open(CRecordset::snapshot);
        if (rs.IsEOF())
            return false;
        if (insert)
            row = m_List.InsertItem(row, rs.m_DESCRIZIONE);
        else
            m_List.SetItemText(row, 0, rs.m_DESCRIZIONE);
        m_List.SetItemData(row, 0, DWORD(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    SelezionaRiga(row);
    return true;
}

// The other rows are deselected first, so that the commands that act on the selected row find this
// one.
void CDlgListaSala::SelezionaRiga(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

// The new room goes in at row 0, at the top whatever its description, and is selected there.
void CDlgListaSala::OnEventNew() {
    CDlgSala form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    if (form.DoModal() == IDOK)
        ScriviRiga(0, form.GetId(), true);
}

// A negative row means nothing is selected. The form gets the ID from the row, and the same row is
// rewritten only on OK.
void CDlgListaSala::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgSala form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(long(m_List.GetItemData(row, 0)));
    if (form.DoModal() == IDOK)
        ScriviRiga(row, form.GetId(), false);
}

// The form's result is not used: viewing leaves nothing to refresh in the row.
void CDlgListaSala::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgSala form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(long(m_List.GetItemData(row, 0)));
    form.DoModal();
}

void CDlgListaSala::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    try {
        // The room's tables go with it, and with them their links to tickets: not while a
        // ticket is open on one of them.
        if (const long tavolo = Sale::TavoloConComandaAperta(GetDatabase(), id)) {
            // Any value but 0 is the number of a table with an open ticket: a result of 7 refuses
            // the deletion and names table 7, before the user is asked to confirm.
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa sala non può essere eliminata: il tavolo %1 ha una "
                                         "comanda aperta.")
                              .arg(tavolo),
                          MB_ICONEXCLAMATION);
            return;
        }
        MessageBoxRequest question;
        question.text = QStringLiteral("Eliminare la sala \"%1\"?\nAnche i suoi tavoli saranno eliminati.")
                            .arg(m_List.GetItemText(row, 0));
        question.caption = QStringLiteral("CONFERMA");
        // The second button, No, is the default, so pressing Enter at once does not delete.
        question.type = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
        question.parent = this;
        if (CMessageBoxService::Show(question) != IDYES)
            return;
        CDomainSala sala(GetDatabase());
        sala.Set_ID(id);
        sala.DB_Delete();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    // Reached only after DB_Delete returned without an exception; each refusal or error above
    // leaves the row in place.
    m_List.DeleteItem(row);
}

// With no row selected the ID keeps its earlier value, which is -1 if nothing was ever chosen.
void CDlgListaSala::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        m_lId = long(m_List.GetItemData(row, 0));
}
