#pragma once
// The form of a reference table (RefTable.h): one edit per field of the table's description,
// inserting, modifying or showing one row through the table's recordset. Its key is handed
// over by the list before a modify or a show; after an insert it holds the new row's key.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "framework/reftables/RefTable.h"
#include <QList>
#include <QStringList>
#include <QVariantList>

class CDBException;
class CDecimalNumEdit;
class CRecordset;
class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QLineEdit;

class CDlgTabella : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTabella)
public:
    CDlgTabella(const SRefTable& table, QWidget* parent, CDatabase* database);
    ~CDlgTabella() override;

    const SRefTable& Table() const { return m_table; }

    // The key: a number (-1 none) or a typed code.
    void SetId(long id) { m_lId = id; }
    void SetId(const QString& code) { m_strCodice = code; }
    long GetNumericId() const { return m_lId; }
    const QString& GetCodice() const { return m_strCodice; }
    // The text of a field's column as the form holds it (a decimal as stored text).
    QString Value(const QString& column) const;
    // A flag field's value (0 or 1 once the form was read) and its check box.
    int Flag(const QString& column) const;
    QCheckBox* Check(const QString& column) const;
    const Decimal& Number(const QString& column) const;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // The checks of insert and update, in their order; false keeps the form open.
    virtual bool CheckFields();

    // The field's edit (a CDecimalNumEdit for decimal fields; null for a flag).
    QLineEdit* Edit(const QString& column) const;
    QList<QLineEdit*> m_edits;
    // The flags' check boxes, null for the other fields.
    QList<QCheckBox*> m_checks;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The row's columns into the members, and the members into the row being written.
    virtual void ReadRecord(CRecordset& rs);
    virtual void WriteRecord(CRecordset& rs);
    // What a form that reads and writes its row otherwise gives the fields.
    void SetValue(const QString& column, const QString& text);
    void SetFlag(const QString& column, int value);
    // Where a derived form adds its own controls, below the fields.
    QBoxLayout* MainLayout() const { return m_extra; }
    // The error in the table's form box.
    void ShowError(const CDBException& e);
    // Opens the set on the row of the form's key.
    void OpenByKey(CRecordset& rs);
    // The last load found no row to modify or show (a read error is not this).
    bool RecordGone() const { return m_bRecordGone; }
    bool IsCodeField(int index) const;
    // The columns and values an insert without key writes (a table whose identity column
    // gives the key): the fields' texts, NULL for an empty one.
    virtual void IdentityValues(QStringList& columns, QVariantList& values);

private:
    int FieldIndex(const QString& column) const;
    void* Member(CRecordset& rs, const QString& column) const;
    bool InsertIdentity();

    const SRefTable& m_table;
    bool m_bRecordGone = false;
    QBoxLayout* m_layout;
    QBoxLayout* m_extra;
    long m_lId = -1;
    QString m_strCodice;
    QStringList m_texts;
    QList<Decimal> m_numbers;
    QList<int> m_precisions;
    QList<int> m_flags;
};
