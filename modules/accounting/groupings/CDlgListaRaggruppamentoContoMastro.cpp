/*
 * Fills and maintains three lists: the groupings of the chosen chart, and the classifications and
 * aggregates of ledger accounts. OnEventLoad rebuilds a whole list, while GestisciElementoLista
 * reads one record after its form was confirmed. The last two lists share
 * CDlgListaDescrizioneContoMastro, which builds its SQL around a table name given by the subclass,
 * so that a subclass adds just its table, caption and form. OnEventSelect copies the selected row
 * into members that the caller reads through the getters.
 */
#include "accounting/groupings/CDlgListaRaggruppamentoContoMastro.h"

#include "accounting/CRaggruppamentoContoMastroSet.h"
#include "accounting/groupings/CDlgRaggruppamentoContoMastro.h"
#include "controls/CDorvoListColumnInfo.h"
#include "dblib/CODBCRecordset.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

// DYNCREATE creates an object through a constructor callable without arguments, which is why the
// parent and database of these lists default to null. CDlgListaDescrizioneContoMastro leaves
// RunForm pure and cannot be created, so it takes DYNAMIC.
IMPLEMENT_DYNCREATE(CDlgListaRaggruppamentoContoMastro, CListaContabilitaPerPiano)
IMPLEMENT_DYNAMIC(CDlgListaDescrizioneContoMastro, CListaContabilita)
IMPLEMENT_DYNCREATE(CDlgListaClassificazioneContoMastro, CDlgListaDescrizioneContoMastro)
IMPLEMENT_DYNCREATE(CDlgListaAggregatoContoMastro, CDlgListaDescrizioneContoMastro)

CDlgListaRaggruppamentoContoMastro::CDlgListaRaggruppamentoContoMastro(QWidget* parent, CDatabase* database)
    : CListaContabilitaPerPiano(
          IDD, QStringLiteral("raggruppamento conto di mastro/raggruppamenti conto di mastro/una"), false,
          parent, database) {}

CDlgListaRaggruppamentoContoMastro::~CDlgListaRaggruppamentoContoMastro() = default;

void CDlgListaRaggruppamentoContoMastro::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 60, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Denominazione"), 256, LVCFMT_LEFT,
                                          T::eText);
}

void CDlgListaRaggruppamentoContoMastro::OnEventLoad() {
    CommercialUi::CBusyCursor busy;
    // The old rows go before the query runs, so after a database error the list holds just the
    // rows read up to then, and not rows of the chart chosen before.
    m_List.DeleteAllItems();
    try {
        CRaggruppamentoContoMastroSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_PIANO_DEI_CONTI = ?");
        rs.addFilterParam(qlonglong(m_selPianoDeiConti.GetID()));
        rs.m_strSort = QStringLiteral("DENOMINAZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List.InsertItem(m_List.GetItemCount(), rs.m_CODICE);
            // Selection, modify and delete find the record through this data word; a row without
            // it could not be traced back to its ID.
            m_List.SetItemData(row, 0, DWORD(rs.m_ID));
            m_List.SetItemText(row, 1, rs.m_DENOMINAZIONE);
        }
    } catch (const CDBException& e) {
        ShowError(e);
    }
    // Column 1 is the name, the same order the query asked for. A sort the list already has wins
    // over it.
    SortOrMark(1);
}

// Works on one row for both uses: with insert the row is created at the given index, otherwise the
// existing one is overwritten. A record that is gone leaves the list as it was, in both cases
// without a message.
void CDlgListaRaggruppamentoContoMastro::GestisciElementoLista(int row, long id, bool insert) {
    try {
        CRaggruppamentoContoMastroSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF())
            return;
        // The row is created only once the record has been read, otherwise a vanished record would
        // leave a blank line and OnEventNew would take it for the new record. The index returned
        // by InsertItem replaces the one asked for, and the writes below use it.
        if (insert)
            row = m_List.InsertItem(row, QStringLiteral(" "));
        m_List.SetItemText(row, 0, rs.m_CODICE);
        m_List.SetItemData(row, 0, DWORD(rs.m_ID));
        m_List.SetItemText(row, 1, rs.m_DENOMINAZIONE);
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

long CDlgListaRaggruppamentoContoMastro::RunForm(EDorvoWindowOperation operation, long id) {
    CDlgRaggruppamentoContoMastro form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetId(id);
    // The selector gets the company in every operation, but the chart only for an insert, where it
    // proposes the one shown in the list. For modify and view the form takes the chart from the
    // record itself when it loads.
    form.m_selPianoDeiConti.SetIdSocieta(GetIdSocieta());
    if (operation == eOperationInsert)
        form.m_selPianoDeiConti.SetID(m_selPianoDeiConti.GetID());
    // After an insert GetId gives the key that the form has just assigned, not the -1 passed to
    // SetId.
    return form.DoModal() == IDOK ? form.GetId() : -1;
}

// The recordset is opened without the readOnly option used elsewhere in this class, because Delete
// works on the current record of an updatable recordset. Exceptions are not caught here:
// OnEventDelete shows them.
bool CDlgListaRaggruppamentoContoMastro::DeleteRecord(long id) {
    CRaggruppamentoContoMastroSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(id));
    rs.Open();
    if (rs.IsEOF())
        return false;
    rs.Delete();
    return true;
}

void CDlgListaRaggruppamentoContoMastro::OnEventSelect() {
    m_lId = SelectedId();
}

void CDlgListaRaggruppamentoContoMastro::OnSelchangedPianodeiconti(long) {
    OnEventLoad();
}

// --- classifications and aggregates ---------------------------------------------------

CDlgListaDescrizioneContoMastro::CDlgListaDescrizioneContoMastro(UINT nIDTemplate, const QString& caption,
                                                                 const char* table, QWidget* parent,
                                                                 CDatabase* database)
    : CListaContabilita(nIDTemplate, parent, database), m_table(table) {
    // The table name is kept as a pointer and not copied, so it must outlive the dialog, as the
    // string literals of the two subclasses do.
    setWindowTitle(caption);
    // These tables do not depend on a chart, so there are no filters above the list.
    BuildLayout(nullptr);
}

void CDlgListaDescrizioneContoMastro::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 256, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaDescrizioneContoMastro::OnEventLoad() {
    CommercialUi::CBusyCursor busy;
    m_List.DeleteAllItems();
    try {
        CODBCRecordset rs(GetDatabase());
        // A parameter can stand for a value but not for a table name, so the name is put into the
        // text: with "AGGREGATO_CONTO_MASTRO" the query reads SELECT ID, DESCRIZIONE FROM
        // AGGREGATO_CONTO_MASTRO ORDER BY DESCRIZIONE. The name must therefore be a constant of
        // the program and never typed text.
        const QByteArray sql = QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE")
                                   .arg(QLatin1String(m_table))
                                   .toLatin1();
        rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Columns are read by position, 0 for ID and 1 for DESCRIZIONE; changing the SELECT
            // list means changing these indexes and those in GestisciElementoLista.
            const int row = m_List.InsertItem(m_List.GetItemCount(), rs.GetString(1));
            m_List.SetItemData(row, 0, DWORD(rs.GetLong(0)));
        }
    } catch (const CDBException& e) {
        ShowError(e);
    }
    SortOrMark(0);
}

void CDlgListaDescrizioneContoMastro::GestisciElementoLista(int row, long id, bool insert) {
    try {
        CODBCRecordset rs(GetDatabase());
        // The ID is bound before Open, which runs the query with its one placeholder.
        rs.setFilterParams({qlonglong(id)});
        const QByteArray sql = QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 WHERE ID = ?")
                                   .arg(QLatin1String(m_table))
                                   .toLatin1();
        rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (rs.IsEOF())
            return;
        if (insert)
            row = m_List.InsertItem(row, QStringLiteral(" "));
        m_List.SetItemText(row, 0, rs.GetString(1));
        m_List.SetItemData(row, 0, DWORD(rs.GetLong(0)));
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

// Looks the record up first, because a DELETE that matches no row is not an error in SQL and would
// pass for a success. The false returned for a missing record makes OnEventDelete warn the user
// and keep the row.
bool CDlgListaDescrizioneContoMastro::DeleteRecord(long id) {
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(id)});
    const QByteArray sql =
        QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(QLatin1String(m_table)).toLatin1();
    rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    const bool found = !rs.IsEOF();
    // The lookup is finished with before the DELETE runs on the same database.
    rs.Close();
    if (!found)
        return false;
    GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(QLatin1String(m_table)),
                              {qlonglong(id)});
    return true;
}

// With no row selected the id becomes -1 and the description empty, so a choice made earlier does
// not survive. The description comes from the list text, without another query.
void CDlgListaDescrizioneContoMastro::OnEventSelect() {
    const int row = GetListSelectedItem();
    m_lId = row < 0 ? -1 : long(m_List.GetItemData(row, 0));
    m_strDescrizione = row < 0 ? QString() : m_List.GetItemText(row, 0);
}

CDlgListaClassificazioneContoMastro::CDlgListaClassificazioneContoMastro(QWidget* parent, CDatabase* database)
    : CDlgListaDescrizioneContoMastro(
          IDD, QStringLiteral("classificazione conto di mastro/classificazioni conto di mastro/una"),
          "CLASSIFICAZIONE_CONTO_MASTRO", parent, database) {}

// The same sequence as for the groupings, but without company or chart, since a classification
// belongs to neither.
long CDlgListaClassificazioneContoMastro::RunForm(EDorvoWindowOperation operation, long id) {
    CDlgClassificazioneContoMastro form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetId(id);
    return form.DoModal() == IDOK ? form.GetId() : -1;
}

CDlgListaAggregatoContoMastro::CDlgListaAggregatoContoMastro(QWidget* parent, CDatabase* database)
    : CDlgListaDescrizioneContoMastro(
          IDD, QStringLiteral("aggregato conto di mastro/aggregati conto di mastro/una"),
          "AGGREGATO_CONTO_MASTRO", parent, database) {}

long CDlgListaAggregatoContoMastro::RunForm(EDorvoWindowOperation operation, long id) {
    CDlgAggregatoContoMastro form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetId(id);
    return form.DoModal() == IDOK ? form.GetId() : -1;
}
