#pragma once
// How a record form stores its row, for forms whose table has a key procedure: a new row
// takes its key from the procedure inside the inserting transaction; a modified row is read
// by its key first, and one that another user deleted meanwhile is reported and nothing is
// written. `write` sets the columns; a database error is shown and nothing stays written.
// Both answer whether the form may close.
#include "dblib/CProcedureId.h"
#include "partners/partners/CodeTableSql.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

template <class TSet, class TForm, class TWrite>
bool InsertFormRecord(TForm& form, const QString& procedure, long& id, TWrite write) {
    CDatabase* db = form.GetDatabase();
    try {
        db->BeginTrans();
        const long key = CProcedureId::NewId(db, procedure);
        TSet rs(db);
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        rs.AddNew();
        rs.m_ID = key;
        write(rs);
        rs.Update();
        rs.Close();
        db->CommitTrans();
        id = key;
    } catch (const CDBException& e) {
        db->Rollback();
        form.AfxMessageBox(e);
        return false;
    }
    return true;
}

template <class TSet, class TForm, class TWrite> bool UpdateFormRecord(TForm& form, long id, TWrite write) {
    try {
        TSet rs(form.GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (rs.IsEOF()) {
            form.AfxMessageBox(CodeTableSql::GoneMessage(), MB_OK | MB_ICONWARNING);
            return false;
        }
        rs.Edit();
        write(rs);
        rs.Update();
    } catch (const CDBException& e) {
        form.AfxMessageBox(e);
        return false;
    }
    return true;
}
