/*
 * Prints the queued schedules in one of two layouts. The print type picks the template, then Run
 * either posts one preview request per schedule or asks once for a printer and prints the reports
 * in turn on that one device context. Type, preview flag and ids must be set before Run, which
 * returns false for an empty queue or an unknown type.
 */
#include "warehouse/payments/schedules/CProcessStampaListaScadenzari.h"

#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "platform/CDC.h"
#include "platform/MessageBox.h"
#include "reporting/CDorvoReportEx.h"
#include "warehouse/payments/schedules/StampaScadenzario.h"

CProcessStampaListaScadenzari::CProcessStampaListaScadenzari(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database) {}

bool CProcessStampaListaScadenzari::Run() {
    if (m_ids.isEmpty())
        return false;
    QString relativo;
    if (m_nTipoStampa == 1)
        relativo = QStringLiteral("scadenzario/modello_scadenzario.xml");
    else if (m_nTipoStampa == 2)
        relativo = QStringLiteral("scadenzario/ricevute_scadenze.xml");
    else {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nTipo di stampa degli scadenzari non supportata"),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if (m_bPreview) {
        for (long id : m_ids) {
            const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(11),
                                        static_cast<CDorvoRequest::eOperation>(m_nTipoStampa == 1 ? 51 : 52),
                                        DWORD(id), DWORD(0), QString());
            // Posting is all that happens here, so the true returned below does not mean a preview
            // was shown.
            CDorvoRequestEvent::Post(&request);
        }
        return true;
    }
    CDorvoReportEx prova;
    std::unique_ptr<CDC> dc = StampaScadenzario::SelezionaStampante(prova, GetWnd());
    if (!dc)
        return false;
    const QString percorso = StampaScadenzario::PercorsoReport(relativo);
    // The first failure ends the run: if the second of three ids fails, the first is already
    // printed and the third is not tried.
    for (long id : m_ids)
        if (!StampaScadenzario::Stampa(GetWnd(), GetDatabase(), percorso, id, dc.get(), true))
            return false;
    return true;
}
