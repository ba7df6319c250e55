/*
 * Fills the dialog's list with zones, either those of one campaign or the whole ZONA table,
 * depending on whether the campaign option is enabled. The base class receives the variant's texts
 * and names at construction and supplies the list and the row insertion. Both queries return the
 * id first and the description second, while AggiungiRiga takes them the other way round.
 */
#include "advertising/reports/CDlgParserCampagna.h"

#include "advertising/campaigns/CampagneUi.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"


namespace parser_campagna {

// The strings are matched to the structure by position, so swapping two would still compile.
CDlgParserCampagnaBase::SVariante Variante() {
    return {QStringLiteral("Descrizione"), QStringLiteral("Stampa tutte le zone"), QStringLiteral("id_zone"),
            QStringLiteral("ZONA_ID"), QStringLiteral("ATTENZIONE!\n\nSelezionare almeno una zona!")};
}

} // namespace parser_campagna

CDlgParserCampagna::CDlgParserCampagna(QWidget* parent, CDatabase* database)
    : CDlgParserCampagnaBase(parser_campagna::Variante(), parent, database) {}

CDlgParserCampagna::~CDlgParserCampagna() = default;

void CDlgParserCampagna::LoadLista() {
    if (ParserHasEnabled(bitCampagna))
        LoadZone();
    else
        LoadZoneTutte();
}

void CDlgParserCampagna::LoadZone() {
    m_list->DeleteAllItems();
    // With no campaign id of 1 or more, the list stays empty and no query is run.
    if (m_lIdCampagna < 1)
        return;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ZONA_ID, ZONA_DESCRIZIONE FROM CAMPAGNA_COLLABORATORE_ZONA_COM "
                           "WHERE CAMP_ID = ? ORDER BY ZONA_DESCRIZIONE, ZONA_ID"));
        q.Open({qlonglong(m_lIdCampagna)});
        while (q.Next())
            AggiungiRiga(q.Value(1).toString(), static_cast<long>(q.Value(0).toLongLong()));
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
    }
}

void CDlgParserCampagna::LoadZoneTutte() {
    m_list->DeleteAllItems();
    try {
        // The id as second sort key keeps zones with equal descriptions in a fixed order.
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM ZONA ORDER BY DESCRIZIONE, ID"));
        q.Open();
        while (q.Next())
            AggiungiRiga(q.Value(1).toString(), static_cast<long>(q.Value(0).toLongLong()));
    } catch (const CDBException& e) {
        // Zones read before the error remain listed.
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
    }
}
