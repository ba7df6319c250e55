#include "advertising/zones/CDlgListaZone.h"

#include "advertising/CZonaSet.h"
#include "advertising/tables/SiteTables.h"
#include "advertising/zones/CDlgZona.h"
#include "dblib/CDBField.h"
#include "framework/reftables/RefTableData.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"

IMPLEMENT_DYNCREATE(CDlgListaZone, CDlgListaTabellaImpianto)

CDlgListaZone::CDlgListaZone(QWidget* parent, CDatabase* database)
    : CDlgListaTabellaImpianto(SiteTables::Zona(), parent, database) {
    m_List.setSelectionMode(QAbstractItemView::SingleSelection);
}

CDlgTabella* CDlgListaZone::NewForm() {
    return new CDlgZona(this, GetDatabase());
}

// The zone's own delete: its links to the streets go with it (the schema's cascade), where the
// common one would refuse any row another table names; a zone that a site, a campaign or an
// itinerary names is refused by the database, whose refusal is told in Italian.
void CDlgListaZone::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    const long id = static_cast<qint32>(m_List.GetItemData(row, 0));
    if (AfxMessageBox(Table().deleteQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        CZonaSet set(GetDatabase());
        RefTableData::FilterByKey(set, Table(), qlonglong(id));
        set.Open();
        if (set.IsEOF()) {
            set.Close();
            AfxMessageBox(RefTableData::NotFoundOnDeleteMessage());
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
