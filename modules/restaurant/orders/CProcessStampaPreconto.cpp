/*
 * Prints a stored document on the receipt printer configured for this workstation. Run looks up
 * the printer's name by station key, opens the device and hands it to the general document
 * printing process, whose result becomes its own.
 */
#include "restaurant/orders/CProcessStampaPreconto.h"

#include "framework/application/CStationKey.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "warehouse/counter/CounterPrinters.h"
#include "warehouse/CPostazioneCompletaSet.h"
#include "warehouse/documents/CProcessStampaDocumento.h"

const QString CProcessStampaPreconto::kStampanteNonDisponibile = QStringLiteral(": impossibile su questa stampante.\n");

CProcessStampaPreconto::CProcessStampaPreconto(QWidget* owner, CDatabase* database, long idDocumento)
    : CProcessClass(owner, database), m_lIdDocumento(idDocumento) {}

CProcessStampaPreconto::~CProcessStampaPreconto() = default;

bool CProcessStampaPreconto::Run() {
    QString stampante;
    try {
        CPostazioneCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("( PRODOTTO = ? )");
        rs.setFilterParams({CStationKey::Get()});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // A missing workstation row leaves the name empty, which below counts the same as a blank
        // printer field.
        if (!rs.IsEOF())
            stampante = rs.m_STAMPANTE_RICEVUTE.trimmed();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    if (stampante.isEmpty())
        return true;
    std::unique_ptr<CDC> dc = counter_printers::Apri(stampante);
    if (!dc) {
        ReportError(stampante + kStampanteNonDisponibile);
        return false;
    }
    // The process gets a bare pointer to the device; dc keeps ownership and outlives the Run call
    // below.
    CProcessStampaDocumento stampa(GetWnd(), GetDatabase(), m_lIdDocumento, dc.get(), QString(), false);
    stampa.SetConsoleMode(GetConsoleMode());
    return stampa.Run();
}
