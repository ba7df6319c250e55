#include "advertising/zones/CDlgListaZone.h"

#include "advertising/CZonaSet.h"
#include "advertising/zones/CDlgZona.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "dblib/CDBField.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CWaitCursor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaZone, CDorvoListDialog)

CDlgListaZone::CDlgListaZone(QWidget* parent, CDatabase* database) : CDorvoListDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("zona/zone/una"));
    m_List.setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(this));
    layout->addWidget(&m_List, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
}

CDlgListaZone::~CDlgListaZone() = default;

void CDlgListaZone::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 256, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText, 1);
}

void CDlgListaZone::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CZonaSet set(GetDatabase());
        set.m_strSort = QStringLiteral("DESCRIZIONE");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), set, true);
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 1);
}

void CDlgListaZone::GestisciElementoLista(int row, CZonaSet& set, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, QStringLiteral(" "));
    m_List.SetItemText(row, 0, set.m_DESCRIZIONE);
    m_List.SetItemData(row, 0, DWORD(set.m_ID));
}

void CDlgListaZone::GestisciElementoLista(int row, int id, bool insert) {
    try {
        CZonaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF())
            GestisciElementoLista(row, set, insert);
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

long CDlgListaZone::ZonaScelta(int* row) {
    *row = GetListSelectedItem();
    if (*row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return -1;
    }
    return static_cast<qint32>(m_List.GetItemData(*row, 0));
}

void CDlgListaZone::MostraRiga(int row) {
    m_List.UnselectAllItems();
    m_List.EnsureVisible(row, false);
    m_List.SelectItem(row, true);
}

void CDlgListaZone::OnEventNew() {
    CDlgZona dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    if (dlg.DoModal() != IDOK)
        return;
    // Appended where the user sees it; the next refresh sorts it in.
    const int row = m_List.GetItemCount();
    GestisciElementoLista(row, dlg.GetId(), true);
    if (row < m_List.GetItemCount())
        MostraRiga(row);
}

void CDlgListaZone::OnEventUpdate() {
    int row = -1;
    const long id = ZonaScelta(&row);
    if (id < 0)
        return;
    CDlgZona dlg(this, GetDatabase());
    dlg.SetId(id);
    dlg.SetOperation(eOperationModify);
    if (dlg.DoModal() != IDOK)
        return;
    GestisciElementoLista(row, id, false);
    MostraRiga(row);
}

void CDlgListaZone::OnEventView() {
    int row = -1;
    const long id = ZonaScelta(&row);
    if (id < 0)
        return;
    CDlgZona dlg(this, GetDatabase());
    dlg.SetId(id);
    dlg.SetOperation(eOperationView);
    dlg.DoModal();
}

// The zone's links to the streets go with it (the schema's cascade); a zone that a site, a
// campaign or an itinerary names is refused by the database, whose refusal is told in Italian.
void CDlgListaZone::OnEventDelete() {
    int row = -1;
    const long id = ZonaScelta(&row);
    if (id < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    try {
        CZonaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
        set.Open();
        if (set.IsEOF()) {
            set.Close();
            AfxMessageBox(QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato"));
            return;
        }
        set.Delete();
        set.Close();
    } catch (CDBException& e) {
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        AfxMessageBox(e);
        return;
    }
    m_List.DeleteItem(row);
}

void CDlgListaZone::OnEventSelect() {
    const int row = GetListSelectedItem();
    m_lId = row < 0 ? -1 : static_cast<qint32>(m_List.GetItemData(row, 0));
    m_strDescrizione = row < 0 ? QString() : m_List.GetItemText(row, 0);
}

void CDlgListaZone::OnEventMultiSelect() {
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        auto* record = new CMapStringToField;
        auto* id = new CDBField;
        id->Set(long(static_cast<qint32>(m_List.GetItemData(row, 0))));
        auto* descrizione = new CDBField;
        descrizione->Set(m_List.GetItemText(row, 0), 255);
        record->insert(QStringLiteral("id"), id);
        record->insert(QStringLiteral("descrizione"), descrizione);
        m_arrMultiSelect.append(record);
    }
}
