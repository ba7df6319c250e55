/*
 * Shows the advertising sites in a list and runs insert, modify, view and delete on them through
 * CDlgImpianto. The database ID of a site travels as the item data of its description column, and
 * modify, view, delete and the final selection all read it back from there. After a form closes
 * with OK, only the affected row is read again from the database, not the whole list. A selection
 * leaves its result in m_lId and m_strDescrizione.
 */
#include "advertising/sites/CDlgListaImpianto.h"

#include "data/advertising/CDomainImpianto.h"
#include "advertising/CImpiantoSet.h"
#include "advertising/sites/CDlgImpianto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CListReadRow.h"
#include "controls/ListViewTypes.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CWaitCursor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaImpianto, CDorvoListDialog)

namespace lista_impianto {

// OnEventLoad reads these columns by position (0 is the ID, 3 is INPE), so a change of order here
// must be made there too. There is no ORDER BY because the list does the sorting.
const char* const kSelectImpianti = "SELECT ID, DESCRIZIONE_SINTETICA, CIMASA, INPE FROM IMPIANTO";

} // namespace lista_impianto

using namespace lista_impianto;

CDlgListaImpianto::CDlgListaImpianto(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("impianto/impianti/un"));
    m_List.setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(this));
    layout->addWidget(&m_List, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
}

CDlgListaImpianto::~CDlgListaImpianto() = default;

void CDlgListaImpianto::OnEventInsertColumns() {
    using I = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, COL_DESCRIZIONE, QStringLiteral("Descrizione"), 200, LVCFMT_LEFT,
                                          I::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_CIMASA, QStringLiteral("CIMASA"), 100, LVCFMT_LEFT, I::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_INPE, QStringLiteral("INPE"), 100, LVCFMT_LEFT, I::eText);
}

void CDlgListaImpianto::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        m_List.ReadRows(*GetDatabase(), QString::fromLatin1(kSelectImpianti), {},
                        [this](const CListReadRow& r) {
                            const int row = m_List.InsertItem(m_List.GetItemCount(), r.text(1));
                            m_List.SetItemData(row, COL_DESCRIZIONE, DWORD(r.number(0)));
                            m_List.SetItemText(row, COL_CIMASA, r.text(2));
                            m_List.SetItemText(row, COL_INPE, r.text(3));
                        });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // A reload keeps the sort column already in use; a list not yet sorted starts on the
    // description. This runs even after a failed read.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(COL_DESCRIZIONE, 1);
}

// Reads one site again by ID and writes it into the list, as a new row when insert is true,
// otherwise over the given row. The result is false when the query finds no such site, and the
// list is then left as it was.
bool CDlgListaImpianto::GestisciElementoLista(int row, long id, bool insert) {
    bool trovato = false;
    try {
        CImpiantoSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            trovato = true;
            // The index InsertItem returns replaces the requested one, so the ID and the other
            // columns land on the row really created.
            if (insert)
                row = m_List.InsertItem(row, set.m_DESCRIZIONE_SINTETICA);
            else
                m_List.SetItemText(row, COL_DESCRIZIONE, set.m_DESCRIZIONE_SINTETICA);
            m_List.SetItemData(row, COL_DESCRIZIONE, DWORD(set.m_ID));
            m_List.SetItemText(row, COL_CIMASA, set.m_CIMASA);
            m_List.SetItemText(row, COL_INPE, set.m_INPE);
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return trovato;
}

long CDlgListaImpianto::ImpiantoScelto(int* row) {
    *row = GetListSelectedItem();
    if (*row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return -1;
    }
    // Item data is unsigned, so the cast brings the sign back: a stored 4294967295 becomes -1,
    // which callers treat as nothing chosen.
    return static_cast<qint32>(m_List.GetItemData(*row, COL_DESCRIZIONE));
}

void CDlgListaImpianto::MostraRiga(int row) {
    m_List.UnselectAllItems();
    m_List.EnsureVisible(row, false);
    m_List.SelectItem(row, true);
}

// Runs the form modally and returns true only on OK. The ID is copied to nuovoId only then, so
// after a cancel the caller's variable is untouched; callers that already know the ID pass null.
bool CDlgListaImpianto::ApriForm(int operation, long id, long* nuovoId) {
    CDlgImpianto dlg(this, GetDatabase());
    dlg.SetOperation(static_cast<EDorvoWindowOperation>(operation));
    dlg.SetId(id);
    if (dlg.DoModal() != IDOK)
        return false;
    if (nuovoId)
        *nuovoId = dlg.GetId();
    return true;
}

void CDlgListaImpianto::OnEventNew() {
    long id = -1;
    // The form opens only if ReadRestBeforeWriting succeeds, and the row count is taken after both
    // calls so that the new site goes below the last row.
    if (!ReadRestBeforeWriting() || !ApriForm(eOperationInsert, -1, &id))
        return;
    const int row = m_List.GetItemCount();
    if (GestisciElementoLista(row, id, true))
        MostraRiga(row);
}

void CDlgListaImpianto::OnEventUpdate() {
    int row = -1;
    const long id = ImpiantoScelto(&row);
    if (id < 0 || !ApriForm(eOperationModify, id, nullptr))
        return;
    GestisciElementoLista(row, id, false);
    MostraRiga(row);
}

void CDlgListaImpianto::OnEventView() {
    int row = -1;
    const long id = ImpiantoScelto(&row);
    if (id > 0)
        ApriForm(eOperationView, id, nullptr);
}

// Its planned positions would go with the site (the schema's cascade) while the bookings
// still count them as placed: such a site is refused, and is to be given a state not
// available instead. The check and the delete are one transaction; the photo stays.
void CDlgListaImpianto::OnEventDelete() {
    int row = -1;
    const long id = ImpiantoScelto(&row);
    if (id < 0)
        return;
    // The second button, No, is the default, so a stray Enter does not delete.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    // The lambda returns false for two different reasons, and these variables tell them apart
    // afterwards. With 3 planned positions it stops before DB_Delete, trovato stays true and the
    // message shows 3; with 0 planned and no record deleted, trovato becomes false.
    long pianificate = 0;
    bool trovato = true;
    try {
        CDomainImpianto impianto(GetDatabase());
        impianto.Set_ID(id);
        CAllOrNothingWrite::Run(GetDatabase(), [&] {
            pianificate = impianto.PosizioniPianificate();
            if (pianificate > 0)
                return false;
            trovato = impianto.DB_Delete();
            return trovato;
        });
    } catch (CDBException& e) {
        // Must come before the message box, which shows the same exception object.
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        AfxMessageBox(e);
        return;
    }
    if (pianificate > 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile eliminare l'impianto: è pianificato in %1 "
                                     "posizioni: impostare uno stato non disponibile.")
                          .arg(pianificate),
                      MB_ICONEXCLAMATION);
        return;
    }
    if (!trovato) {
        AfxMessageBox(QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato"));
        return;
    }
    // Reached only once the delete has gone through, so a refusal or an error keeps the row in the
    // list.
    m_List.DeleteItem(row);
}

// Without a selected row both results are reset, to -1 and an empty text, so an earlier choice
// cannot linger.
void CDlgListaImpianto::OnEventSelect() {
    const int row = GetListSelectedItem();
    m_lId = row < 0 ? -1 : static_cast<qint32>(m_List.GetItemData(row, COL_DESCRIZIONE));
    m_strDescrizione = row < 0 ? QString() : m_List.GetItemText(row, COL_DESCRIZIONE);
}
