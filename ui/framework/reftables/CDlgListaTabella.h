#pragma once
// The list of a reference table (RefTable.h): every row of the table in the order of its
// description, managed through the table's form (operation 5) or chosen (operation 6, the
// default). A numeric key is kept as the row's data word, a typed code is column 0's text.
#include "framework/lists/CDorvoListDialog.h"
#include "framework/reftables/RefTable.h"
#include <QList>
#include <QStringList>
#include <QVariant>

class CDBException;
class CDlgTabella;
class CRecordset;

class CDlgListaTabella : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaTabella)
public:
    CDlgListaTabella(const SRefTable& table, QWidget* parent, CDatabase* database);

    const SRefTable& Table() const { return m_table; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    // Writes the set's current record into the row (inserting an empty row there first).
    void GestisciElementoLista(int row, CRecordset& set, bool insert);
    // Reads the row of the key and writes it into the row; a database error is shown and the
    // row is left as it was.
    void GestisciElementoLista(int row, const QVariant& key, bool insert);

protected:
    // The chosen row: its key (-1 or empty until chosen) and its cells.
    long m_lChosenId = -1;
    QString m_strChosenCodice;
    QString m_strChosenDescrizione;
    QStringList m_chosenCells;

    // The table's form, made by the derived list (a class of its own per table).
    virtual CDlgTabella* NewForm() = 0;

private:
    int ActionRow();
    QVariant RowKey(int row) const;
    void SetFormKey(CDlgTabella& form, const QVariant& key) const;
    void SelectOnly(int row);
    // SelectOnly (the row becomes the list's current one), and the list takes the keyboard.
    void SelectWithFocus(int row);
    void ShowError(const CDBException& e);
    struct SRowSource;
    SRowSource RowSource(CRecordset& set) const;
    void WriteRow(int row, const SRowSource& source, CRecordset& set, bool insert);

    const SRefTable& m_table;
    QList<int> m_precisions;
};
