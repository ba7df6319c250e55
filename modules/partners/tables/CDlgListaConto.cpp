/*
 * Shows accounts filtered by company and kind, and provides a combo selector that opens the same
 * list as its picker. Each filter is a combo box tied to a bean that keeps the chosen id; the
 * queries and the new-account form read the beans, not the combos. So a choice must be stored in
 * its bean before OnEventLoad runs, and the beans must be bound to their combos before they are
 * filled. Scrivi fills a row both for a full load and for a single record, and stores the id as
 * item data for delete and select.
 */
#include "partners/tables/CDlgListaConto.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "core/CContoCompletoSet.h"
#include "core/CContoSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CBeanComboTipoConto.h"
#include "partners/partners/ComboSelectPicker.h"
#include "partners/tables/CDlgConto.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaConto, CGeographyListDialog)
IMPLEMENT_DYNCREATE(CChildComboSelectConto, CDorvoAutoChildComboSelect)

CDlgListaConto::CDlgListaConto(QWidget* parent, CDatabase* database)
    : CGeographyListDialog(5450, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanTipoConto(std::make_unique<CBeanComboTipoConto>(database)) {
    setWindowTitle(QStringLiteral("conto/conti/un"));
    // All kinds are shown unless the caller names one with SetTipoConto.
    m_beanTipoConto->SetID(ID_TUTTI);
    m_comboSocieta = new CExtComboBox(this);
    m_comboTipoConto = new CExtComboBox(this);
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Visualizza conti intestati a"), m_comboSocieta);
    filtri->addRow(QStringLiteral("Tipo conto"), m_comboTipoConto);
    layout->addLayout(filtri);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
    // A change of either filter shows its accounts at once.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] {
        // Memorizza takes the choice into the bean and must come first, because OnEventLoad reads
        // the id from there. QComboBox emits activated only for a choice by the user, so filling
        // or selecting from code does not trigger a reload.
        m_beanSocieta->Memorizza();
        OnEventLoad();
    });
    connect(m_comboTipoConto, &QComboBox::activated, this, [this] {
        m_beanTipoConto->Memorizza();
        OnEventLoad();
    });
}

// Defined here, where the bean classes are complete: the header only declares them, and unique_ptr
// needs the full type to delete its object.
CDlgListaConto::~CDlgListaConto() = default;

void CDlgListaConto::SetSocieta(long id) {
    m_beanSocieta->SetID(id);
}

void CDlgListaConto::SetTipoConto(long kind) {
    m_beanTipoConto->SetID(kind);
}

void CDlgListaConto::DoDataExchange(CDataExchange* pDX) {
    CGeographyListDialog::DoDataExchange(pDX);
    // Ties each combo to its bean; OnEventPreLoad relies on this having happened before it fills
    // them.
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboTipoConto, *m_beanTipoConto);
}

void CDlgListaConto::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    // These positions are used by number elsewhere: Scrivi writes all five, while delete and
    // select read the description from 1.
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 50, LVCFMT_LEFT, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 240, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("A.B.I."), 50, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("C.A.B."), 50, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("C/C"), 90, LVCFMT_LEFT, T::eText);
}

void CDlgListaConto::OnEventPreLoad() {
    CGeographyListDialog::OnEventPreLoad();
    // As long as the bean has no combo, UpdateData(FALSE) runs the exchange that binds it; Carica
    // and EnableWindow below work on the bound combos.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    CDatabase* db = GetDatabase();
    m_beanSocieta->SetDatabase(db);
    // The extra item stands for accounts without a company. Its id, -1, is what OnEventLoad
    // translates into IS NULL.
    m_beanSocieta->AggiungiElementoNull(true, QStringLiteral("*** Soggetti esterni ***"), ID_SOGGETTI_ESTERNI);
    m_beanSocieta->Carica();
    m_beanTipoConto->SetDatabase(db);
    m_beanTipoConto->AggiungiElementoNull(true, QStringLiteral("*** Tutti ***"), ID_TUTTI);
    m_beanTipoConto->Carica();
    // A locked filter still shows its value but cannot be changed, so the list stays on the
    // company or kind set by the caller.
    m_beanSocieta->EnableWindow(!m_bLockSocieta);
    m_beanTipoConto->EnableWindow(!m_bLockTipoConto);
}

void CDlgListaConto::OnEventPostLoad() {
    CGeographyListDialog::OnEventPostLoad();
    // Brings each combo back to the item of the id held in its bean.
    m_beanSocieta->Seleziona();
    m_beanTipoConto->Seleziona();
}

// With insert true a new row is made and the index returned by InsertItem replaces the one passed
// in, so the other cells go to the row really created. With insert false the existing row is
// overwritten.
void CDlgListaConto::Scrivi(int row, CContoCompletoSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, QString::number(rs.m_ID));
    else
        m_List.SetItemText(row, 0, QString::number(rs.m_ID));
    // The id is kept as item data besides the text in column 0, so OnEventDelete and OnEventSelect
    // get it back as a number without parsing.
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
    m_List.SetItemText(row, 1, rs.m_DESCRIZIONE);
    m_List.SetItemText(row, 2, rs.m_ABI);
    m_List.SetItemText(row, 3, rs.m_CAB);
    m_List.SetItemText(row, 4, rs.m_CONTO_CORRENTE);
}

void CDlgListaConto::GestisciElementoLista(int row, long id, bool insert) {
    // Reads one record by id and writes just its row, which avoids loading the whole list again
    // after a single change.
    ReadById<CContoCompletoSet>(QStringLiteral("ID = ?"), id, [&](CContoCompletoSet& rs) { Scrivi(row, rs, insert); });
}

void CDlgListaConto::OnEventLoad() {
    CommercialUi::CBusyCursor busy;
    m_List.DeleteAllItems();
    // Both ids come from the beans, so they are the last stored choices, or the values set by the
    // caller.
    const long societa = m_beanSocieta->GetID();
    const long tipo = m_beanTipoConto->GetID();
    try {
        CContoCompletoSet rs(GetDatabase());
        QVariantList params;
        // In SQL a comparison with NULL is never true, so accounts without a company need IS NULL,
        // and this branch adds no parameter.
        if (societa == ID_SOGGETTI_ESTERNI) {
            rs.m_strFilter = QStringLiteral("ID_SOCIETA IS NULL");
        } else {
            rs.m_strFilter = QStringLiteral("ID_SOCIETA = ?");
            params << qlonglong(societa);
        }
        // Kind 0 is a real filter value; only negative ids, such as ID_TUTTI, leave the condition
        // out. Parameters must follow the order of the "?" marks: company 3 and kind 2 give
        // "ID_SOCIETA = ? AND  ( F_TIPO = ? ) " with 3, then 2.
        if (tipo >= 0) {
            rs.m_strFilter += QStringLiteral(" AND  ( F_TIPO = ? ) ");
            params << qlonglong(tipo);
        }
        rs.setFilterParams(params);
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            Scrivi(m_List.GetItemCount(), rs, true);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Each load sorts by the description, column 1, whatever column was sorted before.
    m_List.SetSortedColumn(1, 1);
}

long CDlgListaConto::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgConto>(operation, id, [this, operation](CDlgConto& form) {
        // A form opened for viewing gets neither defaults nor locks.
        if (operation == eOperationView)
            return;
        // A new account starts with the values of the filters. "All" is not a kind an account can
        // have, so -1 becomes 1, while a chosen kind, 0 included, is passed as it is.
        if (operation == eOperationInsert) {
            form.SetSocieta(m_beanSocieta->GetID());
            const long tipo = m_beanTipoConto->GetID();
            form.SetTipoConto(tipo >= 0 ? tipo : 1);
        }
        // The locks apply to insert and modify alike, so the form cannot move an account away from
        // a company or kind the list is fixed on.
        form.SetLockSocieta(m_bLockSocieta);
        form.SetLockTipoConto(m_bLockTipoConto);
    });
}

bool CDlgListaConto::DeleteRecord(long id) {
    return DeleteById<CContoSet>(QStringLiteral("ID = ?"), id);
}

void CDlgListaConto::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString descrizione = m_List.GetItemText(row, 1);
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter by habit deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare il conto \"%1\"?").arg(descrizione),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    // The check for uses follows the question, so an account still in use is kept even after a
    // Yes.
    if (CommercialUi::RefuseDeleteWhenUsed(this, GetDatabase(), QStringLiteral("il conto \"%1\"").arg(descrizione),
                                           CommercialUi::kUsiConto, id))
        return;
    try {
        // The row is removed only when the deletion reports success; after false or a database
        // error it stays in the list.
        if (DeleteRecord(id))
            m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaConto::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // Id and description are copied into members so the caller can read them through the getters
    // after the list closes. With no selection the method returns before touching them.
    m_lId = long(m_List.GetItemData(row, 0));
    m_strDescrizione = m_List.GetItemText(row, 1);
}

// --- CChildComboSelectConto ------------------------------------------------------------

CChildComboSelectConto::CChildComboSelectConto(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database),
      m_lIdSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()) {
    // The company starts as that of the current user, set in the initializer list; SetIdSocieta
    // can change it later.
    SetTableName(QStringLiteral("CONTO"));
    SetDataColumnName(QStringLiteral("ID"));
    AddColumn(300, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    // Enables "..."; the list is opened by OnEventClickSelect.
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaConto));
}

QString CChildComboSelectConto::OnEventQueryWhere() {
    // The condition is built at each call from the current company, so a new id takes effect at
    // the next query. Company 3 gives "ID_SOCIETA = 3".
    return QStringLiteral("ID_SOCIETA = %1").arg(m_lIdSocieta);
}

void CChildComboSelectConto::OnEventClickSelect() {
    // The list is opened on the selector's own company, so that it offers accounts the selector
    // can show.
    RunComboSelectPicker<CDlgListaConto>(*this, [this](CDlgListaConto& dialog) { dialog.SetSocieta(m_lIdSocieta); });
}
