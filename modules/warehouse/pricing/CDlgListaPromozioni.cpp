/*
 * Fills a list with the promotions of one company and opens the editing dialog on them. The two
 * filter values are m_lIdSocieta and m_nSoloInCorso: a change in the combo or the check box stores
 * the new value and runs OnEventLoad, which reads the list again from the database.
 * GestisciElementoLista writes one row, both in that load and after the editing dialog ends with
 * OK, so a new or changed promotion shows without a reload. The ID of the promotion travels as
 * item data of column 0; edit, view and delete find the record through it and not through the row
 * number.
 */
#include "warehouse/pricing/CDlgListaPromozioni.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CLoggedUser.h"
#include "core/CSocietaSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainPromozione.h"
#include "warehouse/CPromozioneCompletaSet.h"
#include "warehouse/pricing/CDlgPromozione.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNCREATE(CDlgListaPromozioni, CDorvoListDialog)

namespace lista_promozioni_dlg {

constexpr COLORREF kInCorso = RGB(193, 253, 157);

// A date that is not valid gives an empty cell, as for a promotion without an end. Day and month
// are padded to two digits: day 5 of month 3 starts with 05/03.
QString TestoData(const COleDateTime& data) {
    if (data.GetStatus() != COleDateTime::valid)
        return {};
    return QString::asprintf("%02d/%02d/%04d", data.GetDay(), data.GetMonth(), data.GetYear());
}

} // namespace lista_promozioni_dlg

CDlgListaPromozioni::CDlgListaPromozioni(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_lIdSocieta(CLoggedUser::Current().GetIDSOCIETA()) {
    SetOperation(eOperationList);
    setWindowTitle(QStringLiteral("promozione/promozioni/una"));
    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QHBoxLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Società:"), this));
    m_comboSocieta = new CExtComboBox(this);
    CDialogItem::SetID(m_comboSocieta, IDC_LISTAPROMO_SOCIETA);
    filtri->addWidget(m_comboSocieta, 1);
    m_checkInCorso = new QCheckBox(QStringLiteral("Solo promozioni in corso"), this);
    CDialogItem::SetID(m_checkInCorso, IDC_LISTAPROMO_IN_CORSO);
    // The box starts from the member, so the first load and the box agree on the filter.
    m_checkInCorso->setChecked(m_nSoloInCorso != 0);
    filtri->addWidget(m_checkInCorso);
    layout->addLayout(filtri);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
    // Both signals come from user actions only, so the SetCurSel in OnEventLoad does not start
    // another load.
    connect(m_comboSocieta, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this](int index) { OnSelchangeSocieta(index); }));
    connect(m_checkInCorso, &QCheckBox::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnInCorso(); }));
}

// The column positions are those GestisciElementoLista writes to; moving one here means moving it
// there too.
void CDlgListaPromozioni::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Tipo"), 80, LVCFMT_CENTER, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Qta promo."), 80, LVCFMT_RIGHT, 5);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Data inizio"), 80, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Data fine"), 80, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(m_List, 5, QStringLiteral("Subtotale?"), 80, LVCFMT_CENTER, 1);
}

// Must run before OnEventLoad, which looks for the current company among the item data set here.
// The combo is emptied first, so a second run does not double the names.
void CDlgListaPromozioni::OnEventPreLoad() {
    m_comboSocieta->setEnabled(true);
    m_comboSocieta->ResetContent();
    try {
        CSocietaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int item = m_comboSocieta->AddString(rs.m_NOME);
            m_comboSocieta->SetItemData(item, DWORD(rs.m_ID));
        }
        rs.Close();
    } catch (const CDBException&) {
        // The list stays as far as it was filled.
    }
}

// With insert true the row is created with its description, otherwise only its text is replaced;
// everything after that is the same for both.
void CDlgListaPromozioni::GestisciElementoLista(int row, const CDomainPromozione& p, bool insert) {
    if (insert)
        m_List.InsertItem(row, p.Get_DESCRIZIONE());
    else
        m_List.SetItemText(row, 0, p.Get_DESCRIZIONE());
    m_List.SetItemData(row, 0, DWORD(p.Get_ID()));
    QString tipo;
    p.Get_TIPO_PROMOZIONE(tipo);
    m_List.SetItemText(row, 1, tipo);
    m_List.SetItemText(row, 2, p.Get_MXN_PARTE_M().ToRoundedString(0, 127, false));
    m_List.SetItemText(row, 3, lista_promozioni_dlg::TestoData(p.Get_DATA_INIZIO()));
    m_List.SetItemText(row, 4, lista_promozioni_dlg::TestoData(p.Get_DATA_FINE()));
    m_List.SetItemText(row, 5, p.Get_F_SUBTOTALE() ? QStringLiteral("Si") : QStringLiteral("No"));
    // CLR_NONE matters when a row is rewritten: a promotion whose period no longer includes today
    // must lose its green.
    m_List.SetItemBkColor(row, 0, p.IsInCorso() ? lista_promozioni_dlg::kInCorso : CLR_NONE);
}

void CDlgListaPromozioni::OnEventLoad() {
    int item = -1;
    for (int i = 0; i < m_comboSocieta->GetCount(); ++i)
        if (long(m_comboSocieta->GetItemData(i)) == m_lIdSocieta)
            item = i;
    // If the company is not in the combo, item is still -1 and nothing is selected, but the query
    // below filters by m_lIdSocieta all the same.
    m_comboSocieta->SetCurSel(item);
    m_List.DeleteAllItems();
    try {
        CPromozioneCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_SOCIETA = ?");
        QVariantList valori{qlonglong(m_lIdSocieta)};
        // Both limits are included: a promotion that starts or ends today is running, and one
        // without an end date runs on. The values follow the order of the question marks: company,
        // today, today.
        if (m_nSoloInCorso) {
            const QDate oggi = CClock::Now().date();
            rs.m_strFilter +=
                QStringLiteral(" AND DATA_INIZIO <= ? AND (DATA_FINE >= ? OR DATA_FINE IS NULL)");
            valori << oggi << oggi;
        }
        rs.setFilterParams(valori);
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        CDomainPromozione promozione(GetDatabase());
        for (int i = 0; !rs.IsEOF(); rs.MoveNext(), ++i) {
            promozione.FromRecordset(rs);
            GestisciElementoLista(i, promozione, true);
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // The recordset is opened without a sort order, so the rows are put in order here, once they
    // are all in.
    m_List.SortColumn(0, 1, TRUE);
}

void CDlgListaPromozioni::OnSelchangeSocieta(int index) {
    if (index < 0)
        return;
    const long societa = long(m_comboSocieta->GetItemData(index));
    if (societa == m_lIdSocieta)
        return;
    // Set before the load, which takes both the combo selection and the filter from this member.
    m_lIdSocieta = societa;
    OnEventLoad();
}

void CDlgListaPromozioni::OnInCorso() {
    m_nSoloInCorso = m_checkInCorso->isChecked() ? 1 : 0;
    OnEventLoad();
}

// The list can hold several selected rows, so the old selection is cleared first.
void CDlgListaPromozioni::SelectOnly(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaPromozioni::OnEventNew() {
    CDlgPromozione dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    dlg.SetIdSocieta(m_lIdSocieta);
    if (dlg.DoModal() != IDOK)
        return;
    GestisciElementoLista(0, dlg.GetDomainPromozione(), true);
    SelectOnly(0);
}

void CDlgListaPromozioni::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgPromozione dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    dlg.SetIdSocieta(m_lIdSocieta);
    if (dlg.DoModal() != IDOK)
        return;
    // Rewrites the same row, with the values the dialog holds after its save.
    GestisciElementoLista(row, dlg.GetDomainPromozione(), false);
    SelectOnly(row);
}

void CDlgListaPromozioni::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgPromozione dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    dlg.SetIdSocieta(m_lIdSocieta);
    dlg.DoModal();
}

void CDlgListaPromozioni::OnEventDelete() {
    if (GetListSelectedItem() < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare le promozioni selezionate?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QList<int> selezionate;
    for (int row = 0; row < m_List.GetItemCount(); ++row)
        if (m_List.IsItemSelected(row))
            selezionate << row;
    // Each selected promotion is handled once; a failed deletion keeps its row and the
    // others go on.
    QList<int> via;
    // No row is removed inside this loop, so the row numbers collected above stay valid until the
    // end.
    for (int row : selezionate) {
        CDomainPromozione promozione(GetDatabase());
        promozione.Set_ID(long(m_List.GetItemData(row, 0)));
        promozione.Set_ID_SOCIETA(m_lIdSocieta);
        if (!promozione.DB_Load()) {
            AfxMessageBox(QStringLiteral("La promozione selezionata è già stata eliminata."),
                          MB_ICONINFORMATION);
            // A promotion that no longer loads is taken as already deleted, and its row goes as
            // well.
            via << row;
            continue;
        }
        if (promozione.DB_Delete())
            via << row;
    }
    // Highest row first, because each removal moves the later rows up: with rows 2 and 5, removing
    // 2 first would turn 5 into 4.
    std::sort(via.begin(), via.end(), std::greater<int>());
    for (int row : via)
        m_List.DeleteItem(row);
}
