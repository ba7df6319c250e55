#pragma once
// The list of a code table (CodeTable.h): manages its rows through the table's form, or
// chooses one (operation 6 unless set). A row keeps its key as its data word. A delete is
// refused while another table uses the row; a row another user deleted meanwhile goes
// from the list without a message.
#include "framework/lists/CDorvoListDialog.h"
#include "partners/partners/CodeTable.h"

class CDlgCodice;

class CDlgListaCodici : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaCodici)
public:
    CDlgListaCodici(const SCodeTable& table, QWidget* parent, CDatabase* database);

    const SCodeTable& Table() const { return m_table; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

protected:
    // The chosen row: its key (-1 none), its name and its code text.
    long m_lChosenId = -1;
    QString m_strChosenNome;
    QString m_strChosenCodice;

    // The table's form, made by the derived list (a class of its own per table).
    virtual CDlgCodice* NewForm() = 0;

private:
    // The selected row when one is, and has a code where the table needs one; else -1.
    int ActionRow() const;
    bool RunForm(EDorvoWindowOperation operation, long id);
    int NameColumn() const;

    const SCodeTable& m_table;
};
