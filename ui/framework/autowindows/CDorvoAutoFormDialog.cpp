/*
 * Runs one table row through a form's controls, from the database for a load and back to it for an
 * insert or update. The recordset is made at construction or, failing that, when the dialog
 * initialises. A load opens it on the WHERE text and then fills the controls. Both kinds of write
 * share Write, which opens the set, reads the controls into it, updates, runs the hook for other
 * data and commits. Failures end in OnEventException, which relies on the progress flag and
 * m_bTransaction to know what to undo.
 */
#include "framework/autowindows/CDorvoAutoFormDialog.h"
#include "dblib/CDorvoRecordset.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/CObject.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include <exception>

IMPLEMENT_DYNAMIC(CDorvoAutoFormDialog, CDorvoFormDialog)

CDorvoAutoFormDialog::CDorvoAutoFormDialog(CDatabase* database, const CRuntimeClass* recordsetClass)
    : CDorvoAutoWindow<CDorvoFormDialog>(database) {
    InitDorvoAutoFormDialog(recordsetClass);
}

CDorvoAutoFormDialog::CDorvoAutoFormDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database,
                                           const CRuntimeClass* recordsetClass)
    : CDorvoAutoWindow<CDorvoFormDialog>(nIDTemplate, parent, database) {
    InitDorvoAutoFormDialog(recordsetClass);
}

CDorvoAutoFormDialog::CDorvoAutoFormDialog(const QString& templateName, QWidget* parent, CDatabase* database,
                                           const CRuntimeClass* recordsetClass)
    : CDorvoAutoWindow<CDorvoFormDialog>(templateName, parent, database) {
    InitDorvoAutoFormDialog(recordsetClass);
}

// Deletes just the recordset CreateRecordset made; one handed in through SetRecordset is not
// deleted here.
CDorvoAutoFormDialog::~CDorvoAutoFormDialog() {
    delete m_pOwnedRecordset;
}

void CDorvoAutoFormDialog::InitDorvoAutoFormDialog(const CRuntimeClass* recordsetClass) {
    m_pRecordsetClass = recordsetClass;
    CreateRecordset();
}

// Does nothing once a recordset is set, so it can be called repeatedly and never replaces one
// given by the caller.
void CDorvoAutoFormDialog::CreateRecordset() {
    if (GetRecordset() || !m_pRecordsetClass || !m_pRecordsetClass->IsDerivedFrom(RUNTIME_CLASS(CDorvoRecordset)))
        return;
    CObject* object = m_pRecordsetClass->CreateObject();
    auto* set = dynamic_cast<CDorvoRecordset*>(object);
    if (!set) {
        delete object;
        return;
    }
    // The connection may still be null here; OnEventLoad and Write fill it in before they open the
    // set.
    set->m_pDatabase = GetDatabase();
    m_pOwnedRecordset = set;
    SetRecordset(set);
}

BOOL CDorvoAutoFormDialog::OnInitDialog() {
    // Second chance for a class given through SetRecordsetRuntimeClass after construction.
    CreateRecordset();
    // The mandatory fields are known before the first OK, an insert form's included.
    LearnMandatoryFields();
    return CDorvoAutoWindow<CDorvoFormDialog>::OnInitDialog();
}

// A blank WHERE text or a missing recordset counts as success: nothing is read and the controls
// keep their values.
bool CDorvoAutoFormDialog::OnEventLoad() {
    CDorvoRecordset* set = GetRecordset();
    m_bLoading = true;
    bool ok = true;
    try {
        if (!m_strSqlWhere.trimmed().isEmpty() && set) {
            if (!set->m_pDatabase)
                set->m_pDatabase = GetDatabase();
            set->m_strFilter = m_strSqlWhere;
            set->setFilterParams(m_varSqlWhereParams);
            set->Open();
            // Runs while the set is open and before the controls are filled, so values it loads
            // can go out in the same exchange. A false answer ends the load without a message.
            if (!OnEventOtherLoad())
                throw CUserException();
            UpdateData(FALSE);
            set->Close();
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        ok = false;
    } catch (const CUserException&) {
        ok = false;
    }
    if (!ok && set && set->IsOpen())
        set->Close();
    m_bLoading = false;
    return ok;
}

bool CDorvoAutoFormDialog::OnEventNew() {
    return Write(true);
}

bool CDorvoAutoFormDialog::OnEventUpdate() {
    return Write(false);
}

bool CDorvoAutoFormDialog::Write(bool insert) {
    CDorvoRecordset* set = GetRecordset();
    if (!set)
        return false;
    // Checked before the flag, the transaction and the set are touched, so a refusal here has
    // nothing to undo.
    if (!OnEventAutoCheckField())
        return false;
    // An update that names no row would write over whichever row the table gives first.
    if (!insert && m_strSqlWhere.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Impossibile salvare le modifiche: la scheda non indica la riga da modificare.\n"
                                     "Nessun dato è stato scritto."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // A reference, so the cleanup clears whichever flag this write raised. DDX_DatabaseGenerator
    // reads m_bInserting during UpdateData and draws a key only while it is set.
    bool& progress = insert ? m_bInserting : m_bUpdating;
    progress = true;
    m_bTransaction = false;
    try {
        if (!set->m_pDatabase)
            set->m_pDatabase = GetDatabase();
        if (m_bUseDatabaseTransaction && GetDatabase()) {
            GetDatabase()->BeginTrans();
            // Set only after BeginTrans has returned: a transaction that failed to start must not
            // be rolled back.
            m_bTransaction = true;
        }
        // An insert needs the open set but no existing row, and "1 = 0" matches none.
        set->m_strFilter = insert ? QStringLiteral("1 = 0") : m_strSqlWhere;
        set->setFilterParams(insert ? QVariantList() : m_varSqlWhereParams);
        set->Open();
        if (insert)
            set->AddNew();
        else
            set->Edit();
        // On refused input the pending edit is dropped, then the set is closed and the transaction
        // rolled back; no message is added here.
        if (!UpdateData(TRUE)) {
            set->CancelUpdate();
            return OnEventException(progress);
        }
        set->Update();
        // The write itself is confirmed by Update (it throws when it fails); a set opened on no
        // row stands before its first row afterwards, which is no fault.
        if (!(insert ? OnEventOtherNew() : OnEventOtherUpdate()))
            throw CUserException();
        set->Close();
        // The commit comes after the hook, so the row and the other data stand or fall together.
        // m_bTransaction stays true until CommitTrans returns, so a commit that throws is still
        // followed by a rollback.
        if (m_bTransaction)
            GetDatabase()->CommitTrans();
        m_bTransaction = false;
        progress = false;
        return true;
    } catch (...) {
        return Failed(progress);
    }
}

// Must be called from inside a catch block: the bare throw raises the current exception again to
// sort it by type, and with none active the program would terminate.
bool CDorvoAutoFormDialog::Failed(bool& progress) {
    try {
        throw;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    } catch (const CUserException&) {
    } catch (const std::exception& e) {
        AfxMessageBox(QString::fromUtf8(e.what()).left(512), MB_ICONERROR, static_cast<UINT>(-1));
    }
    return OnEventException(progress);
}

// Errors from closing and rolling back are swallowed, so they do not cover the failure that led
// here. The constant false lets callers return the result directly.
bool CDorvoAutoFormDialog::OnEventException(bool& progress) {
    progress = false;
    CDorvoRecordset* set = GetRecordset();
    try {
        if (set && set->IsOpen())
            set->Close();
    } catch (const CDBException&) {
    }
    if (m_bTransaction && GetDatabase()) {
        try {
            GetDatabase()->Rollback();
        } catch (const CDBException&) {
        }
    }
    m_bTransaction = false;
    return false;
}

void CDorvoAutoFormDialog::DDX_DatabaseGenerator(CDataExchange* pDX, const QString& procedure,
                                                 const QString& keyColumn, long& key) {
    // Loads, updates and register-only passes leave here, so they use up no key from the
    // procedure.
    if (!pDX->m_bSaveAndValidate || !m_bInserting || m_mandatory.m_bRegisterOnly)
        return;
    CProcedureId id(GetDatabase());
    id.Open(procedure, CRecordset::snapshot);
    key = id.m_ID;
    id.Close();
    // With column ID and key 57 the text becomes " ( ID = 57 ) ", which the list uses after OK to
    // fetch the new row. The old parameters are cleared because this text has no placeholders.
    m_strSqlWhere = QStringLiteral(" ( %1 = %2 ) ").arg(keyColumn).arg(key);
    m_varSqlWhereParams.clear();
}
