#pragma once
// The record form that reads, inserts and updates one row of its table recordset by itself:
// the row is the one the WHERE text selects (an update without one is refused); an insert draws its key from a generator procedure
// (DDX_DatabaseGenerator) and leaves a WHERE text naming it. Each write runs in a transaction
// (unless switched off) and a failed one leaves the database as it was and the form open.
#include "framework/autowindows/CDorvoAutoWindow.h"
#include "framework/dialogs/CDorvoFormDialog.h"

struct CRuntimeClass;

class CDorvoAutoFormDialog : public CDorvoAutoWindow<CDorvoFormDialog> {
    DECLARE_DYNAMIC(CDorvoAutoFormDialog)
public:
    // `recordsetClass`: a CDorvoRecordset class the form creates (and deletes); null or any
    // other class: none, give one with SetRecordset.
    explicit CDorvoAutoFormDialog(CDatabase* database = nullptr, const CRuntimeClass* recordsetClass = nullptr);
    CDorvoAutoFormDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr,
                         const CRuntimeClass* recordsetClass = nullptr);
    CDorvoAutoFormDialog(const QString& templateName, QWidget* parent, CDatabase* database = nullptr,
                         const CRuntimeClass* recordsetClass = nullptr);
    ~CDorvoAutoFormDialog() override;

    // The window the form belongs to when it runs modal.
    void SetDialogParent(QWidget* parent) { setParent(parent, windowFlags()); }

    void SetSqlWhere(const QString& where) {
        m_strSqlWhere = where;
        m_varSqlWhereParams.clear();
    }
    // A WHERE text with "?" placeholders and the values bound to them.
    void SetSqlWhere(const QString& where, const QVariantList& params) {
        m_strSqlWhere = where;
        m_varSqlWhereParams = params;
    }
    const QString& GetSqlWhere() const { return m_strSqlWhere; }
    const QVariantList& GetSqlWhereParams() const { return m_varSqlWhereParams; }
    void SetRecordsetRuntimeClass(const CRuntimeClass* recordsetClass) { m_pRecordsetClass = recordsetClass; }
    void SetUseDatabaseTransaction(bool use) { m_bUseDatabaseTransaction = use; }

    // The writes and the load of what lies outside the bound row; false stops them.
    virtual bool OnEventOtherNew() { return true; }
    virtual bool OnEventOtherUpdate() { return true; }
    virtual bool OnEventOtherLoad() { return true; }

    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

protected:
    BOOL OnInitDialog() override;
    // While an insert reads the controls: the key from the procedure, and the WHERE text
    // " ( <column> = <key> ) ". Any other exchange: nothing.
    void DDX_DatabaseGenerator(CDataExchange* pDX, const QString& procedure, const QString& keyColumn, long& key);
    // Clears the flag, closes the recordset, rolls the transaction back; false.
    bool OnEventException(bool& progress);

    QString m_strSqlWhere;
    QVariantList m_varSqlWhereParams;
    bool m_bUseDatabaseTransaction = true;
    const CRuntimeClass* m_pRecordsetClass = nullptr;
    bool m_bInserting = false;
    bool m_bUpdating = false;
    bool m_bLoading = false;

private:
    void InitDorvoAutoFormDialog(const CRuntimeClass* recordsetClass);
    void CreateRecordset();
    // Insert (true) or update (false).
    bool Write(bool insert);
    // Shows the exception running now (none for a user abort) and cleans up; false.
    bool Failed(bool& progress);

    CDorvoRecordset* m_pOwnedRecordset = nullptr;
    bool m_bTransaction = false;
};
