#include "advertising/reports/CDlgParserItinerari.h"

#include "advertising/campaigns/CampagneUi.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QSqlQuery>

IMPLEMENT_DYNAMIC(CDlgParserItinerari, CDorvoParserDialog)

namespace parser_itinerari {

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
    m_list->DeleteAllItems();
    if (m_lIdCampagna < 1)
        return;
    try {
        QSqlQuery q(GetDatabase()->Connection());
        CampagneUi::Esegui(
            q, QStringLiteral("SELECT ID, NUMERO FROM ITINERARIO WHERE ID_CAMPAGNA = ? ORDER BY NUMERO, ID"),
            {qlonglong(m_lIdCampagna)});
        while (q.next())
            AggiungiRiga(QStringLiteral("ITINERARIO %1").arg(q.value(1).toLongLong()),
                         static_cast<long>(q.value(0).toLongLong()));
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
    }
}
