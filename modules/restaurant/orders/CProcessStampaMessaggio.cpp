/*
 * Prints one message on the printers of several departments and gathers the failures instead of
 * stopping at the first. Run splits the destination into IDs, reads the matching departments with
 * one query and lays out a fresh report for each of them. IDs that the query did not return are
 * added to the failures afterwards, and one final message lists them all.
 */
#include "restaurant/orders/CProcessStampaMessaggio.h"

#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ReportPaths.h"
#include "restaurant/orders/TestoMessaggio.h"
#include "warehouse/CRepartoSet.h"
#include "warehouse/counter/CounterPrinters.h"

#include <QFileInfo>
#include <QSet>

const QString CProcessStampaMessaggio::kNessunReparto = QStringLiteral("Nessun reparto di destinazione.");
const char* const CProcessStampaMessaggio::kModello = "ristorazione/stampa_messaggio.xml";

CProcessStampaMessaggio::CProcessStampaMessaggio(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}

CProcessStampaMessaggio::~CProcessStampaMessaggio() = default;

bool CProcessStampaMessaggio::Run() {
    const QStringList reparti = NormalizzaStrDestinazione(m_strDestinazione);
    if (reparti.isEmpty()) {
        ReportError(kNessunReparto);
        return false;
    }
    const QString messaggio = StripCSlashes(m_strMessaggio);
    const QString modello = ReportPaths::JoinChecked(ReportPaths::ReportFolder(), QString::fromLatin1(kModello));
    QStringList mancati;
    try {
        CRepartoSet rs(GetDatabase());
        QStringList segnaposti;
        QVariantList valori;
        // One placeholder and one bound value per ID: the destination "4,7" gives "ID IN (?, ?)"
        // with the values 4 and 7. The list cannot be empty here, since Run has already returned
        // in that case.
        for (const QString& id : reparti) {
            segnaposti << QStringLiteral("?");
            valori << id;
        }
        rs.m_strFilter = QStringLiteral("ID IN (%1)").arg(segnaposti.join(QStringLiteral(", ")));
        rs.setFilterParams(valori);
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        QSet<QString> trovati;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Noted before the printer checks, so a department that exists but cannot print is not
            // also listed as nonexistent below.
            trovati.insert(rs.m_ID);
            const QString stampante = rs.m_STAMPANTE.trimmed();
            if (stampante.isEmpty()) {
                mancati << QStringLiteral("reparto %1: nessuna stampante").arg(rs.m_ID);
                continue;
            }
            // An empty path from JoinChecked is treated like a template file that is not there.
            if (modello.isEmpty() || !QFileInfo::exists(modello)) {
                mancati << QStringLiteral("reparto %1: modello di stampa %2 non trovato").arg(rs.m_ID, QString::fromLatin1(kModello));
                continue;
            }
            std::unique_ptr<CDC> dc = counter_printers::Apri(stampante);
            if (!dc) {
                mancati << QStringLiteral("reparto %1: stampante %2 non disponibile").arg(rs.m_ID, stampante);
                continue;
            }
            CDorvoReportEx report;
            report.SetParam(QStringLiteral("p_mittente"), m_strMittente);
            report.SetParam(QStringLiteral("p_messaggio"), messaggio);
            report.SetParam(QStringLiteral("p_reparto"), rs.m_DESCRIZIONE);
            report.SetPrintCaption(0);
            report.SetTitle(QStringLiteral("MSG from %1 to %2-%3").arg(m_strMittente, rs.m_ID, rs.m_DESCRIZIONE));
            // The chain stops at the first step that fails, so a department gets a single line
            // whichever of the three it was.
            if (!report.CreateReport(modello) || !report.Finalize(dc.get(), false) || !report.PrintDirect(dc.get(), false))
                mancati << QStringLiteral("reparto %1: stampa non riuscita").arg(rs.m_ID);
        }
        for (const QString& id : reparti)
            if (!trovati.contains(id))
                mancati << QStringLiteral("reparto %1: inesistente").arg(id);
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    if (!mancati.isEmpty()) {
        // A destination may repeat an ID: "7,7" with no department 7 adds the same line twice
        // above, and one is kept.
        mancati.removeDuplicates();
        ReportError(QStringLiteral("ATTENZIONE!\n\nMessaggio non stampato per:\n") + mancati.join(QLatin1Char('\n')));
        return false;
    }
    return true;
}
