/*
 * Shows the charts of accounts of the company picked in a combo box, one row per chart, and runs
 * creation, editing, deletion and printing from there. OnEventPreLoad must settle the company
 * before OnEventLoad queries by it, and a later change of company reloads the list. Each row hides
 * the chart's ID as the data of column 0. Deletion, printing and selection take the ID from there
 * and not from the visible text. Database errors end in a message, and DeleteRecord rethrows them
 * so that its caller can show them.
 */
#include "accounting/charts/CDlgListaPianoDeiConti.h"

#include "accounting/CPIANO_DEI_CONTI_COMPLETO.h"
#include "accounting/charts/CDlgPianoDeiConti.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>

IMPLEMENT_DYNCREATE(CDlgListaPianoDeiConti, CListaContabilita)

CDlgListaPianoDeiConti::CDlgListaPianoDeiConti(QWidget* parent, CDatabase* database)
    : CListaContabilita(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    setWindowTitle(QStringLiteral("piano dei conti/piani dei conti/un"));
    m_comboSocieta = new CExtComboBox(this);
    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Società"), m_comboSocieta);
    BuildLayout(filtri);
    // The activated signal comes from a user's choice and not from a selection made in code, so
    // preselecting the company in OnEventPreLoad starts no extra load.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
}

// Defined here because the header only forward-declares CBeanComboSocieta, and unique_ptr needs
// the complete type to delete it.
CDlgListaPianoDeiConti::~CDlgListaPianoDeiConti() = default;

void CDlgListaPianoDeiConti::SetIdSocieta(long id) {
    m_beanSocieta->SetID(id);
}

long CDlgListaPianoDeiConti::GetIdSocieta() const {
    return m_beanSocieta->GetID();
}

void CDlgListaPianoDeiConti::DoDataExchange(CDataExchange* pDX) {
    CListaContabilita::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

void CDlgListaPianoDeiConti::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    // The column positions are fixed: GestisciElementoLista, OnEventSelect and OnEventDelete
    // address year, description and status as 0, 1 and 2.
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Anno"), 80, LVCFMT_LEFT, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 150, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Stato"), 80, LVCFMT_LEFT, T::eText);
}

void CDlgListaPianoDeiConti::OnEventPreLoad() {
    CListaContabilita::OnEventPreLoad();
    // While the bean has no combo box, a data exchange runs first so that DoDataExchange can bind
    // m_comboSocieta to it before the calls below.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    m_beanSocieta->SetDatabase(GetDatabase());
    m_beanSocieta->EnableWindow(TRUE);
    m_beanSocieta->Carica();
    // A company set earlier through SetIdSocieta is kept, while an ID of 0 or -1 is replaced by
    // the user's own company. This must come before Seleziona, which works on the ID chosen here.
    if (m_beanSocieta->GetID() <= 0)
        m_beanSocieta->SetID(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA());
    m_beanSocieta->Seleziona();
}

void CDlgListaPianoDeiConti::GestisciElementoLista(int row, const CPIANO_DEI_CONTI_COMPLETO& rs,
                                                   bool insert) {
    // The index returned by the insert replaces the requested one, so the texts and data below go
    // to the row that was really created.
    if (insert)
        row = m_List.InsertItem(row, QStringLiteral(" "));
    m_List.SetItemText(row, 0, QString::number(rs.m_ANNO));
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
    m_List.SetItemText(row, 1, rs.m_DESCRIZIONE);
    m_List.SetItemText(row, 2, rs.m_STATO_PIANO_DEI_CONTI_DESCR);
    m_List.SetItemData(row, 2, DWORD(rs.m_STATO_PIANO_DEI_CONTI_ID));
}

// Reads one chart again by ID and rewrites its row, or inserts it when asked. If the chart no
// longer exists, the list stays as it is.
void CDlgListaPianoDeiConti::GestisciElementoLista(int row, long id, bool insert) {
    try {
        CPIANO_DEI_CONTI_COMPLETO rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            GestisciElementoLista(row, rs, insert);
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

void CDlgListaPianoDeiConti::OnEventLoad() {
    CommercialUi::CBusyCursor busy;
    // The list is emptied before the query, so after a failed read it holds no rows, or just those
    // read before the error, and none of the previous company.
    m_List.DeleteAllItems();
    try {
        CPIANO_DEI_CONTI_COMPLETO rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_SOCIETA = ?");
        rs.addFilterParam(qlonglong(m_beanSocieta->GetID()));
        rs.m_strSort = QStringLiteral("ANNO");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Inserting at the current item count appends each row, which keeps the year order of the
        // query.
        for (; !rs.IsEOF(); rs.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), rs, true);
    } catch (const CDBException& e) {
        ShowError(e);
    }
    SortOrMark(0);
}

// Returns the chart's ID after OK and -1 after a cancel. The company is passed just for an insert,
// since for an existing chart the form reads it from the record.
long CDlgListaPianoDeiConti::RunForm(EDorvoWindowOperation operation, long id) {
    CDlgPianoDeiConti form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetId(id);
    if (operation == eOperationInsert)
        form.SetIdSocieta(m_beanSocieta->GetID());
    return form.DoModal() == IDOK ? form.GetId() : -1;
}

bool CDlgListaPianoDeiConti::DeleteRecord(long id) {
    CDatabase* db = GetDatabase();
    db->BeginTrans();
    try {
        db->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE ELIMINA_PIANO_CONTI(?)"), {qlonglong(id)});
        // The commit stands inside the try block, so a failing commit is rolled back like a
        // failing procedure.
        db->CommitTrans();
    } catch (const CDBException&) {
        db->Rollback();
        throw;
    }
    return true;
}

void CDlgListaPianoDeiConti::OnEventDelete() {
    const int row = RigaDaEliminare();
    if (row < 0)
        return;
    // Both values go into one arg call, which replaces the markers in a single pass: a description
    // such as "Conti %2" is shown as typed and does not receive the year.
    const QString conferma =
        QStringLiteral(
            "ATTENZIONE!\n\nEliminando il piano dei conti \"%1\" dell'anno %2\nverranno eliminate TUTTE le "
            "registrazioni in partita doppia ad esso associate\ncomprese le causali di contabilità.\n\n"
            "Sicuri di voler continuare con l'eliminazione dell'elemento selezionato?")
            .arg(m_List.GetItemText(row, 1), m_List.GetItemText(row, 0));
    // The second button, No, is the default, so pressing Enter by habit keeps the chart.
    if (AfxMessageBox(conferma, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    CommercialUi::CBusyCursor busy;
    try {
        DeleteRecord(long(m_List.GetItemData(row, 0)));
        // Reached after the deletion was committed; an exception skips it and the row stays
        // visible.
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

void CDlgListaPianoDeiConti::OnEventSelect() {
    const int row = GetListSelectedItem();
    // With no row selected the getters return -1 and an empty description, so a caller never sees
    // the values of an earlier selection.
    if (row < 0) {
        m_lId = -1;
        m_lAnno = -1;
        m_strDescrizione.clear();
        return;
    }
    m_lId = long(m_List.GetItemData(row, 0));
    m_lAnno = m_List.GetItemText(row, 0).trimmed().toLong();
    m_strDescrizione = m_List.GetItemText(row, 1);
}

void CDlgListaPianoDeiConti::OnEventPrint() {
    // A selected row prints that chart through a request carrying its ID. Without a selection the
    // base class handles the printing, provided the list has rows.
    const int row = GetListSelectedItem();
    if (row >= 0) {
        const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(4),
                                    static_cast<CDorvoRequest::eOperation>(15),
                                    DWORD(m_List.GetItemData(row, 0)), 0, QString());
        CDorvoRequestEvent::Post(&request);
        return;
    }
    if (m_List.GetItemCount() > 0)
        CListaContabilita::OnEventPrint();
}

void CDlgListaPianoDeiConti::OnSelchangeSocieta() {
    // Choosing the same entry again also fires the signal, so the IDs before and after Memorizza
    // are compared and the query runs just when they differ.
    const long before = m_beanSocieta->GetID();
    m_beanSocieta->Memorizza();
    if (m_beanSocieta->GetID() != before)
        OnEventLoad();
}
