/*
 * Lists the variants that belong to no article, narrowed by a category combo, and runs the variant
 * form or a direct delete on the selected one. The bean holds the category in force: the combo and
 * the pick button change it, and OnEventLoad then rebuilds the list from it. Column 0 shows the
 * description, so the id travels as that cell's item data and the row actions take it from there.
 * Saved rows are read again from the database by id.
 */
#include "warehouse/tables/CDlgListaVariantiArticolo.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CArticoloVarianteCompletoSet.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/tables/CDlgVarianteArticolo.h"
#include "warehouse/tables/VariantCategoryPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaVariantiArticolo, CDorvoListDialog)

CDlgListaVariantiArticolo::CDlgListaVariantiArticolo(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("variante/varianti/una"));
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
    // Held by a raw pointer and not a Qt child, so the destructor has to delete it. The combo, by
    // contrast, is a child of the dialog.
    m_pCategoria = new CBeanComboCategoria(GetDatabase());
    auto* layout = new QVBoxLayout(this);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Categoria"), this));
    m_cmbCategoria = new CExtComboBox(this);
    CDialogItem::SetID(m_cmbCategoria, IDC_LVARART_CATEGORIA);
    filter->addWidget(m_cmbCategoria, 1);
    auto* pick = FormFields::NewPickButton(this);
    CDialogItem::SetID(pick, IDC_LVARART_CATEGORIA_SEL);
    filter->addWidget(pick);
    layout->addLayout(filter);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
    connect(pick, &QPushButton::clicked, this, [this] { OnBnClickedVarartCategoriaSel(); });
    // Qt emits activated on a user's choice, not when code changes the current entry, so selecting
    // an entry from code does not start a reload by this route.
    connect(m_cmbCategoria, &QComboBox::activated, this, [this] { OnCbnSelchangeLvarartCategoria(); });
}

CDlgListaVariantiArticolo::~CDlgListaVariantiArticolo() {
    // This runs while the combo still exists, since child widgets are destroyed later, by the base
    // class destructor.
    m_pCategoria->Scarica();
    delete m_pCategoria;
}

void CDlgListaVariantiArticolo::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 250, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Prezzo"), 120, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Ivato?"), 50, LVCFMT_CENTER,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Categoria"), 160, LVCFMT_CENTER,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaVariantiArticolo::OnEventPreLoad() {
    // The bean is tied to its combo before entries are added and loaded.
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_cmbCategoria, *m_pCategoria);
    });
    // The entry for no particular category is added ahead of the load. OnEventLoad takes an empty
    // id as no category filter.
    m_pCategoria->AggiungiElementoNull(true, QStringLiteral("*** Tutte ***"), QString());
    m_pCategoria->Carica();
}

void CDlgListaVariantiArticolo::OnEventPostLoad() {
    m_pCategoria->Seleziona();
}

void CDlgListaVariantiArticolo::GestisciElementoLista(int row, const CArticoloVarianteCompletoSet& set,
                                                      bool insert) {
    if (insert)
        m_List.InsertItem(row, set.m_DESCRIZIONE);
    else
        m_List.SetItemText(row, 0, set.m_DESCRIZIONE);
    // The id is stored with the row because no column shows it; modify, view, delete and select
    // depend on it.
    m_List.SetItemData(row, 0, DWORD(set.m_ID));
    m_List.SetItemText(row, 1,
                       Decimal(set.m_PREZZO.trimmed(), 127).ToRoundedString(m_nPrecisionePrezzi, 127, false));
    // A nonzero flag reads as Si, zero as No.
    m_List.SetItemText(row, 2, set.m_F_PREZZO_IVATO != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
    // A variant with no category is shown with the same wording as the combo's unfiltered entry.
    m_List.SetItemText(
        row, 3, set.m_CATEGORIA_ID.isEmpty() ? QStringLiteral("*** Tutte ***") : set.m_CATEGORIA_DESCRIZIONE);
}

// Reads one variant by id and writes it at the given row. A missing record or a failed query
// leaves the list unchanged, which OnEventNew detects from the item count.
void CDlgListaVariantiArticolo::GestisciElementoLista(int row, long id, bool insert) {
    try {
        CArticoloVarianteCompletoSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF())
            GestisciElementoLista(row, set, insert);
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

void CDlgListaVariantiArticolo::OnEventLoad() {
    m_List.DeleteAllItems();
    try {
        CArticoloVarianteCompletoSet set(GetDatabase());
        set.m_strSort = QStringLiteral("DESCRIZIONE");
        // The base condition holds with or without a category, so variants tied to an article stay
        // out of this list.
        set.m_strFilter = QStringLiteral(" ( ARTICOLO_ID IS NULL ) ");
        if (!m_pCategoria->GetID().isEmpty()) {
            // The placeholder and its parameter are added together, as their numbers must agree.
            // In SQL an equality never matches NULL, so choosing a category also hides the
            // variants that have none.
            set.m_strFilter += QStringLiteral(" AND  ( CATEGORIA_ID = ? ) ");
            set.setFilterParams({m_pCategoria->GetID()});
        }
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int i = 0; !set.IsEOF(); set.MoveNext(), ++i)
            GestisciElementoLista(i, set, true);
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // The query already sorts by description, which is column 0.
    m_List.SetSortedColumn(0, 1);
}

// Gives the selected row, or a negative value after telling the user to select one; callers stop
// on a negative value.
int CDlgListaVariantiArticolo::RigaScelta() {
    const int row = GetListSelectedItem();
    if (row < 0)
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONEXCLAMATION);
    return row;
}

// Makes the given row the single selection and scrolls to it. The old selection is cleared first,
// so an index out of range leaves nothing selected.
void CDlgListaVariantiArticolo::SelezionaSolo(int row) {
    m_List.UnselectAllItems();
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaVariantiArticolo::OnEventNew() {
    CDlgVarianteArticolo form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    // The form starts from the category being filtered on, which is empty when none is chosen.
    form.SetIdCategoria(m_pCategoria->GetID());
    if (form.DoModal() != IDOK)
        return;
    // The new row goes on top, not to its sorted place. It is selected only if the count grew, for
    // example from 7 to 8; otherwise row 0 would be some other variant.
    const int before = m_List.GetItemCount();
    GestisciElementoLista(0, form.GetId(), true);
    if (m_List.GetItemCount() > before)
        SelezionaSolo(0);
}

void CDlgListaVariantiArticolo::OnEventUpdate() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgVarianteArticolo form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(long(m_List.GetItemData(row, 0)));
    if (form.DoModal() == IDOK)
        GestisciElementoLista(row, form.GetId(), false);
    // The row is selected again even when the form was cancelled.
    SelezionaSolo(row);
}

void CDlgListaVariantiArticolo::OnEventView() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgVarianteArticolo form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(long(m_List.GetItemData(row, 0)));
    form.DoModal();
    SelezionaSolo(row);
}

void CDlgListaVariantiArticolo::OnEventDelete() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    // No is the default button, so pressing Enter at once deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento %1?").arg(m_List.GetItemText(row, 0)),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO_VARIANTE WHERE ID = ?"),
                                  {qlonglong(long(m_List.GetItemData(row, 0)))});
        // Reached only when the SQL did not throw, so a refused delete keeps its row.
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

// Keeps the id and description for the caller. With no selection it returns silently, unlike the
// actions that go through RigaScelta.
void CDlgListaVariantiArticolo::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strDescrizione = m_List.GetItemText(row, 0);
}

void CDlgListaVariantiArticolo::OnCbnSelchangeLvarartCategoria() {
    // The bean must take over the combo's choice before the reload, because OnEventLoad reads the
    // category from the bean.
    m_pCategoria->Memorizza();
    OnEventLoad();
}

void CDlgListaVariantiArticolo::OnBnClickedVarartCategoriaSel() {
    // The list is reloaded only when the picker reports a choice; otherwise it stays as it is.
    if (PickVariantCategory(this, GetDatabase(), *m_pCategoria))
        OnEventLoad();
}
