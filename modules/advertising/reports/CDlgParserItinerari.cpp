/*
 * Supplies the itinerary version of the campaign parameter dialog: its texts and names go to the
 * base class at construction, and LoadLista gives the base its rows.
 */
#include "advertising/reports/CDlgParserItinerari.h"

#include "advertising/campaigns/CampagneUi.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"


// The runtime base is CDorvoParserDialog because CDlgParserCampagnaBase declares no runtime class.
IMPLEMENT_DYNAMIC(CDlgParserItinerari, CDorvoParserDialog)

namespace parser_itinerari {

// The values are matched by position with the fields of SVariante, so their order must follow that
// struct.
CDlgParserCampagnaBase::SVariante Variante() {
    return {QStringLiteral("Itinerario"), QStringLiteral("Stampa tutti gli itinerari"),
            QStringLiteral("id_itinerari"), QStringLiteral("ITINERARIO_ID"),
            QStringLiteral("ATTENZIONE!\n\nSelezionare almeno un itinerario!")};
}

} // namespace parser_itinerari

CDlgParserItinerari::CDlgParserItinerari(QWidget* parent, CDatabase* database)
    : CDlgParserCampagnaBase(parser_itinerari::Variante(), parent, database) {}

CDlgParserItinerari::~CDlgParserItinerari() = default;

// The campaign's itineraries, by number.
void CDlgParserItinerari::LoadLista() {
    // The old rows go first, so with no campaign the list ends up empty and a reload does not mix
    // two campaigns.
    m_list->DeleteAllItems();
    if (m_lIdCampagna < 1)
        return;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, NUMERO FROM ITINERARIO WHERE ID_CAMPAGNA = ? ORDER BY NUMERO, ID"));
        q.Open({qlonglong(m_lIdCampagna)});
        while (q.Next())
            AggiungiRiga(QStringLiteral("ITINERARIO %1").arg(q.Value(1).toLongLong()),
                         static_cast<long>(q.Value(0).toLongLong()));
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
    }
}
