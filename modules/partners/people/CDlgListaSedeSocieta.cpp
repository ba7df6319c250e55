/*
 * Lists company sites, filtered by the company chosen in a combo box. The combo's bean holds the
 * company id that ties the steps together: pre-load fills and selects the combo, a user's choice
 * is stored in the bean and triggers a reload, and the query, insert and modify all consult that
 * id. Each row carries the site's key as item data, from which modify and select take it. The pane
 * variant shares all of this and differs in its template number, its operation and the absent OK
 * and Cancel row.
 */
#include "partners/people/CDlgListaSedeSocieta.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSedeSocietaSet.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/people/CDlgSedeSocieta.h"
#include "partners/people/SocietaDb.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaSedeSocieta, CGeographyListDialog)
IMPLEMENT_DYNCREATE(CChildListaSedeSocieta, CDlgListaSedeSocieta)

CDlgListaSedeSocieta::CDlgListaSedeSocieta(QWidget* parent, CDatabase* database)
    : CGeographyListDialog(5511, parent, database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    Build(true);
}

// The template number alone decides about the OK and Cancel row: 5602, the pane's IDD, leaves it
// out, and another number gets it.
CDlgListaSedeSocieta::CDlgListaSedeSocieta(UINT nTemplate, QWidget* parent, CDatabase* database)
    : CGeographyListDialog(nTemplate, parent, database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    Build(nTemplate != CChildListaSedeSocieta::IDD);
}

CDlgListaSedeSocieta::~CDlgListaSedeSocieta() = default;

void CDlgListaSedeSocieta::Build(bool okCancel) {
    setWindowTitle(QStringLiteral("sede o deposito società/sedi o depositi società/una"));
    m_comboSocieta = new CExtComboBox(this);
    auto* layout = new QVBoxLayout(this);
    auto* filtro = new QFormLayout;
    filtro->addRow(QStringLiteral("Società:"), m_comboSocieta);
    layout->addLayout(filtro);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List, 1);
    if (okCancel)
        ButtonRows::AddOkCancel(this, layout);
    // The activated signal comes from a user's choice and not from a selection made in code, so
    // the Seleziona calls around a load do not start another load.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeLssSocieta(); });
}

void CDlgListaSedeSocieta::SetSocieta(long id) {
    m_beanSocieta->SetID(id);
}

long CDlgListaSedeSocieta::GetSocieta() const {
    return m_beanSocieta->GetID();
}

void CDlgListaSedeSocieta::DoDataExchange(CDataExchange* pDX) {
    CGeographyListDialog::DoDataExchange(pDX);
    // Ties the combo widget to the bean; OnEventPreLoad depends on this link before it fills the
    // combo.
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

void CDlgListaSedeSocieta::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 100, LVCFMT_RIGHT,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Nome"), 100, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Sede"), 392, LVCFMT_LEFT, T::eText);
}

void CDlgListaSedeSocieta::OnEventPreLoad() {
    CGeographyListDialog::OnEventPreLoad();
    // UpdateData(FALSE) runs DoDataExchange, which gives the bean its combo if no exchange has
    // done so yet.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    m_beanSocieta->SetDatabase(GetDatabase());
    // The entry for all companies has the id -1, which OnEventLoad treats as no filter because it
    // is not above zero.
    m_beanSocieta->AggiungiElementoNull(true, QStringLiteral("** Tutte **"), ID_TUTTE);
    m_beanSocieta->Carica();
    m_beanSocieta->Seleziona();
    // The lock is applied here, so LockSocieta has to be called before the pre-load; a later call
    // changes only the flag.
    m_beanSocieta->EnableWindow(!m_bLockSocieta);
}

void CDlgListaSedeSocieta::OnEventPostLoad() {
    CGeographyListDialog::OnEventPostLoad();
    m_beanSocieta->Seleziona();
}

void CDlgListaSedeSocieta::OnSelchangeLssSocieta() {
    // The choice must reach the bean before the reload, since the query takes its company from
    // there.
    m_beanSocieta->Memorizza();
    OnEventLoad();
}

QString CDlgListaSedeSocieta::TestoSede(const CSedeSocietaCompletaSet& rs) {
    // The four-argument arg() fills the placeholders in one pass, so a percent sign in a name or
    // street is not taken for a placeholder. A result looks like "Deposito, Centro (MI) - Via Roma
    // 1".
    return QStringLiteral("%1, %2 (%3) - %4")
        .arg(rs.m_NOMETIPOSEDE, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA, rs.m_VIA);
}

// When inserting, the row becomes the index the list returns, and the other columns are written
// there; otherwise the given row is overwritten.
void CDlgListaSedeSocieta::GestisciElementoLista(int row, CSedeSocietaCompletaSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, QString::number(rs.m_ID));
    else
        m_List.SetItemText(row, 0, QString::number(rs.m_ID));
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
    m_List.SetItemText(row, 1, rs.m_NOMESOCIETA);
    m_List.SetItemText(row, 2, TestoSede(rs));
    m_List.SetItemData(row, 2, DWORD(rs.m_ID));
}

void CDlgListaSedeSocieta::GestisciElementoLista(int row, long id, bool insert) {
    ReadById<CSedeSocietaCompletaSet>(QStringLiteral("ID = ?"), id, [&](CSedeSocietaCompletaSet& rs) {
        GestisciElementoLista(row, rs, insert);
    });
}

void CDlgListaSedeSocieta::OnEventLoad() {
    CWaitCursor wait;
    if (m_List.GetItemCount())
        m_List.DeleteAllItems();
    // Without a selection in the combo the bean is left alone, so the company given through
    // SetSocieta still drives the query.
    if (m_beanSocieta->GetComboBox() && m_beanSocieta->GetCurSel() >= 0)
        m_beanSocieta->Memorizza();
    const long societa = m_beanSocieta->GetID();
    try {
        CSedeSocietaCompletaSet rs(GetDatabase());
        // Company 4 adds the filter with 4 as its parameter; -1 leaves the filter out and the
        // sites of all companies are read.
        if (societa > 0) {
            rs.m_strFilter = QStringLiteral("(IDSOCIETA = ?)");
            rs.addFilterParam(qlonglong(societa));
        }
        rs.m_strSort = QStringLiteral("NOMESOCIETA");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int row = 0; !rs.IsEOF(); rs.MoveNext(), ++row)
            GestisciElementoLista(row, rs, true);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // A list that is already sorted keeps its order across reloads; the company name column is the
    // order used otherwise.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(1, 1);
}

// Returns only the site's key. Insert and modify open the form themselves because they also need
// the company it ends with.
long CDlgListaSedeSocieta::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgSedeSocieta>(operation, id,
                                          [this](CDlgSedeSocieta& form) { form.SetIdSocieta(GetSocieta()); });
}

void CDlgListaSedeSocieta::OnEventNew() {
    // A site belongs to a company: with every company shown there is none to give it.
    if (GetSocieta() <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima la società della nuova sede."),
                      MB_OK | MB_ICONWARNING);
        return;
    }
    CDlgSedeSocieta form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    form.SetIdSocieta(GetSocieta());
    // A site saved under a company other than the one shown does not belong in this list, so no
    // row is added.
    if (form.DoModal() != IDOK || form.GetIdSocieta() != GetSocieta())
        return;
    GestisciElementoLista(0, form.GetId(), true);
    SelectOnly(0);
}

void CDlgListaSedeSocieta::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgSedeSocieta form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(long(m_List.GetItemData(row, 0)));
    if (form.DoModal() != IDOK)
        return;
    // With every company shown the site stays wherever it belongs.
    if (GetSocieta() > 0 && form.GetIdSocieta() != GetSocieta()) {
        // With company 4 shown, a site moved to company 7 loses its row here; the record itself is
        // not deleted.
        m_List.DeleteItem(row);
        return;
    }
    GestisciElementoLista(row, form.GetId(), false);
    SelectOnly(row);
}

bool CDlgListaSedeSocieta::DeleteRecord(long id) {
    // What documents, collaborators, users or other tables keep is not deleted.
    if (!SocietaDb::Eliminabile(QStringLiteral("La sede"), SocietaDb::RiferimentiSedeSocieta(GetDatabase(), id)))
        return false;
    return DeleteById<CSedeSocietaSet>(QStringLiteral("ID = ?"), id);
}

// Without a selected row the earlier result stays, which is -1 and an empty text if nothing was
// chosen before.
void CDlgListaSedeSocieta::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strNome = m_List.GetItemText(row, 2);
}

CChildListaSedeSocieta::CChildListaSedeSocieta(QWidget* parent, CDatabase* database)
    : CDlgListaSedeSocieta(IDD, parent, database) {
    SetOperation(eOperationList);
}
