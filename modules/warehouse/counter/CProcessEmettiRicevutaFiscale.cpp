/*
 * Looks up the receipt printer of this workstation, opens it and leaves the printing to
 * CProcessStampaDocumento. Each step that fails stores its reason in m_strErrore and ends the run.
 */
#include "warehouse/counter/CProcessEmettiRicevutaFiscale.h"

#include "framework/application/CStationKey.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "warehouse/counter/CounterPrinters.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/documents/CProcessStampaDocumento.h"

const QString CProcessEmettiRicevutaFiscale::kModello = QStringLiteral("@ricevuta_fiscale.xml");

CProcessEmettiRicevutaFiscale::CProcessEmettiRicevutaFiscale(QWidget* owner, CDatabase* database, long idDocumento)
    : CProcessClass(owner, database), m_lIdDocumento(idDocumento) {}

bool CProcessEmettiRicevutaFiscale::Run() {
    // Cleared first, so that GetErrore speaks of the latest run and is empty after a success.
    m_strErrore.clear();
    try {
        const QList<QVariantList> r = counter_sql::Righe(
            GetDatabase(), "SELECT STAMPANTE_RICEVUTE FROM POSTAZIONE_COMPLETA WHERE PRODOTTO = ?", {CStationKey::Get()});
        // A workstation without a row and one with a null or blank printer name end in the same
        // message.
        const QString stampante = r.isEmpty() ? QString() : r[0][0].toString().trimmed();
        if (stampante.isEmpty()) {
            m_strErrore = QStringLiteral("Stampante per ricevute non impostata per questa postazione");
            return false;
        }
        std::unique_ptr<CDC> dc = counter_printers::Apri(stampante);
        if (!dc) {
            m_strErrore = stampante + QStringLiteral(": impossibile stampare su questa stampante");
            return false;
        }
        // The print process gets a bare pointer to the device context, so dc must outlive it.
        CProcessStampaDocumento stampa(GetWnd(), GetDatabase(), m_lIdDocumento, dc.get(), kModello, false);
        stampa.SetTransController(IsTransController());
        const bool ok = stampa.Run();
        if (!ok)
            m_strErrore = stampa.GetLastError();
        return ok;
    } catch (const CDBException& e) {
        m_strErrore = e.m_strError;
        return false;
    }
}
