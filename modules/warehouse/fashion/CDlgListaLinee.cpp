/*
 * Lists the LINEA_COMPLETA rows in four columns, opens CDlgLinea to add, change or view one, and
 * deletes from LINEA. Loading and adding write their rows through ScriviRigaLinea, while a change
 * copies the form's values into the cells. m_lIdFornitore ties the handlers together: above 0 it
 * limits the load, prefills a new line and decides whether an added or changed line belongs in the
 * list. Picking or clearing the supplier updates it and reloads when the filter differs. Column 3
 * carries the supplier's id as item data beside the visible name.
 */
#include "warehouse/fashion/CDlgListaLinee.h"

#include "controls/CDorvoListColumnInfo.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/CBeanClass.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CLineaCompletaSet.h"
#include "warehouse/combos/ListRowsUi.h"
#include "warehouse/fashion/CDlgLinea.h"
#include "warehouse/fashion/FashionListUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaLinee, CDorvoListDialog)

namespace {
// Writes a LINEA_COMPLETA row into the list's row (inserted there first when asked).
void ScriviRigaLinea(CDorvoListCtrl& list, int row, const CLineaCompletaSet& set, int precision,
                     bool insert) {
    // The row must exist before its other cells are written, so the insertion comes first.
    if (insert)
        list.InsertItem(row, set.m_ID);
    else
        list.SetItemText(row, 0, set.m_ID);
    list.SetItemText(row, 1, set.m_DESCRIZIONE);
    list.SetItemText(row, 2, Decimal(set.m_RICARICO.trimmed(), 127).ToRoundedString(precision, 127, false));
    list.SetItemText(row, 3, set.m_DESCRIZIONE_FORNITORE);
    // A line without a supplier is kept as -1: the DWORD cast makes it 4294967295, and the int32_t
    // cast in OnEventSelect brings -1 back.
    list.SetItemData(row, 3, DWORD(set.IsFieldNull(&set.m_ID_FORNITORE) ? -1 : set.m_ID_FORNITORE));
}
} // namespace

CDlgListaLinee::CDlgListaLinee(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("linea/linee/una"));
    // Mark-ups get one digit more than the price setting: a setting of 2 passes 3 to
    // ToRoundedString.
    m_nPrecisione = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi")) + 1;
    auto* layout = new QVBoxLayout(this);
    m_editFornitore = FashionListUi::AddFilterRow(
        this, layout, QStringLiteral("Fornitore"), IDC_LISTALINEE_FORNITORE, IDC_LISTALINEE_SELEZ,
        IDC_LISTALINEE_DESELEZ, [this] { OnListagliaSelezFornitore(); },
        [this] { OnListagliaDeselezFornitore(); });
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaLinee::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Cod."), 70, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 200, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Ricar."), 70, LVCFMT_RIGHT, 12);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Fornitore"), 310, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaLinee::OnEventLoad() {
    ListRowsUi::Load(m_List, 1, [this] {
        CLineaCompletaSet set(GetDatabase());
        set.m_strSort = QStringLiteral("DESCRIZIONE");
        // With no supplier picked the id is -1, the filter stays unset and lines with or without a
        // supplier are read.
        if (m_lIdFornitore > 0) {
            set.m_strFilter = QStringLiteral("ID_FORNITORE = ?");
            set.setFilterParams({qlonglong(m_lIdFornitore)});
        }
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int i = 0; !set.IsEOF(); set.MoveNext(), ++i)
            ScriviRigaLinea(m_List, i, set, m_nPrecisione, true);
        set.Close();
    });
}

void CDlgListaLinee::OnEventNew() {
    CDlgLinea form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    if (m_lIdFornitore > 0)
        form.SetIdFornitore(m_lIdFornitore);
    if (form.DoModal() != IDOK)
        return;
    // A line saved under another supplier, or under none, stays out of a filtered list: with
    // filter 12 and a form that returns -1, nothing is inserted.
    if (m_lIdFornitore > 0 && form.GetIdFornitore() != m_lIdFornitore)
        return;
    ListRowsUi::ShowInserted(m_List, [&] {
        // The new row is read back by its code instead of copied from the form, so it goes through
        // the same rounding as the loaded ones. If the code is not found, no row is added.
        CLineaCompletaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({form.GetId()});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF())
            ScriviRigaLinea(m_List, 0, set, m_nPrecisione, true);
        set.Close();
    });
}

void CDlgListaLinee::OnEventUpdate() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    CDlgLinea form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(m_List.GetItemText(row, 0));
    if (form.DoModal() == IDOK) {
        // Moved to another supplier than the filter's: the row stays until the next load.
        if (m_lIdFornitore > 0 && form.GetIdFornitore() != m_lIdFornitore)
            return;
        m_List.SetItemText(row, 0, form.GetId());
        m_List.SetItemText(row, 1, form.GetDescrizione());
        m_List.SetItemText(row, 2, form.GetRicarico());
        m_List.SetItemText(row, 3, form.GetDescFornitore());
        // The hidden id must follow the name in column 3, as OnEventSelect takes both from the
        // row.
        m_List.SetItemData(row, 3, DWORD(form.GetIdFornitore()));
    }
    ListRowsUi::SelectOnly(m_List, row);
}

void CDlgListaLinee::OnEventView() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    CDlgLinea form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(m_List.GetItemText(row, 0));
    form.DoModal();
    ListRowsUi::SelectOnly(m_List, row);
}

void CDlgListaLinee::OnEventDelete() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    const QString id = m_List.GetItemText(row, 0);
    FashionListUi::DeleteRow(this, GetDatabase(), m_List, row,
                             QStringLiteral("Eliminare l'elemento con codice %1?").arg(id),
                             QStringLiteral("DELETE FROM LINEA WHERE ID = ?"), {id});
}

void CDlgListaLinee::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // From here m_lIdFornitore holds the chosen line's supplier instead of the filter, and
    // GetIdFornitore hands it to the caller. Without a selected row the four members keep their
    // values.
    m_strId = m_List.GetItemText(row, 0);
    m_strDescrizione = m_List.GetItemText(row, 1);
    m_strDescFornitore = m_List.GetItemText(row, 3);
    m_lIdFornitore = long(int32_t(m_List.GetItemData(row, 3)));
}

void CDlgListaLinee::OnListagliaSelezFornitore() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    dialog.SetClienteFornitore(2);
    if (dialog.DoModal() != IDOK)
        return;
    // The old id is kept for comparison: picking the same supplier again refreshes the name but
    // spares a query.
    const long before = m_lIdFornitore;
    m_lIdFornitore = dialog.GetId();
    m_strDescFornitore = dialog.GetRagioneSociale();
    m_editFornitore->setText(m_strDescFornitore);
    if (m_lIdFornitore != before)
        OnEventLoad();
}

void CDlgListaLinee::OnListagliaDeselezFornitore() {
    // Taken before the id is reset, since afterwards the test would always be false and the list
    // would keep its filtered rows.
    const bool filtered = m_lIdFornitore > 0;
    m_lIdFornitore = -1;
    m_strDescFornitore.clear();
    m_editFornitore->clear();
    if (filtered)
        OnEventLoad();
}
