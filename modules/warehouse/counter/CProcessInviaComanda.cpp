/*
 * Prints the waiting lines of an order, one report for each department on that department's
 * printer, and takes the printed lines off the queue. Run gathers the departments first, then
 * handles them one by one; a failure is noted in mancate and the others still go out. Lines leave
 * VOCE_STAMPA_COMANDA only after their own report has printed, so a later run can send what is
 * left.
 */
#include "warehouse/counter/CProcessInviaComanda.h"

#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "platform/CDatabase.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ParametriStampaDocumento.h"
#include "reporting/ReportPaths.h"
#include "warehouse/counter/CounterPrinters.h"
#include "warehouse/counter/CounterSql.h"

#include <QFileInfo>
#include <map>

CProcessInviaComanda::CProcessInviaComanda(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}

QString CProcessInviaComanda::Modello() const {
    return m_bOrdineBanco ? QStringLiteral("ristorazione/stampa_ordine_banco.xml")
                          : QStringLiteral("ristorazione/stampa_comanda.xml");
}

bool CProcessInviaComanda::Run() {
    CDatabase* db = GetDatabase();
    // A counter order without a title carries -1 in place of the comanda id, both in the report
    // parameter and in the title.
    const long comanda = m_bOrdineBanco && Titolo().isEmpty() ? -1 : m_lIdComanda;
    const QVariant documento = QVariant::fromValue(qlonglong(m_lIdDocumento));
    try {
        db->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE P_STAMPA_COMANDA(?)"), {documento});
        // The departments of the waiting lines, in their order, each with its printer.
        std::map<QString, QString> reparti;
        bool senzaReparto = false;
        for (const QVariantList& r : counter_sql::Righe(
                 db, "SELECT ID_REPARTO, STAMPANTE FROM STAMPA_COMANDA WHERE ID_DOCUMENTO = ? ORDER BY ID_REPARTO, ID_VOCE",
                 {documento})) {
            const QString reparto = r[0].isNull() ? QString() : r[0].toString().trimmed();
            // These lines have no printer to go to. However many they are, they give one entry in
            // the message, and they make Run answer false.
            if (reparto.isEmpty()) {
                senzaReparto = true;
                continue;
            }
            // The map folds the lines into one entry per department: three lines for department 2
            // and one for 5 give two reports. If the rows of a department differ in printer, the
            // last one read counts.
            reparti[reparto] = r[1].isNull() ? QString() : r[1].toString().trimmed();
        }
        const QString modello = ReportPaths::JoinChecked(ReportPaths::ReportFolder(), Modello());
        QStringList mancate;
        if (senzaReparto)
            mancate << QStringLiteral("articoli senza reparto");
        for (const auto& [reparto, stampante] : reparti) {
            if (stampante.isEmpty()) {
                mancate << QStringLiteral("reparto %1: nessuna stampante").arg(reparto);
                continue;
            }
            // Tested for each department, so each one that cannot print is named, and an order
            // with nothing waiting succeeds even without the template.
            if (modello.isEmpty() || !QFileInfo::exists(modello)) {
                mancate << QStringLiteral("reparto %1: modello di stampa %2 non trovato").arg(reparto, Modello());
                continue;
            }
            std::unique_ptr<CDC> dc = counter_printers::Apri(stampante);
            if (!dc) {
                mancate << QStringLiteral("reparto %1: stampante %2 non disponibile").arg(reparto, stampante);
                continue;
            }
            CDorvoReportEx report;
            for (const auto& [nome, valore] : ParametriStampaDocumento::Magazzino(m_lIdDocumento))
                report.SetParam(nome, valore);
            report.SetParam(QStringLiteral("p_id_documento"), QString::number(m_lIdDocumento));
            report.SetParam(QStringLiteral("p_id_comanda"), QString::number(comanda));
            report.SetParam(QStringLiteral("p_id_reparto"), reparto);
            // For an empty title, comanda -1, document 57 and department 3 this gives
            // "COM-1ORD57REP3".
            report.SetTitle(QStringLiteral("%1COM%2ORD%3REP%4").arg(Titolo()).arg(comanda).arg(m_lIdDocumento).arg(reparto));
            // The three steps depend on each other and stop at the first that fails; the
            // department's lines then stay queued.
            if (!report.CreateReport(modello) || !report.Finalize(dc.get(), false) ||
                !report.PrintDirect(dc.get(), false)) {
                mancate << QStringLiteral("reparto %1: stampa non riuscita").arg(reparto);
                continue;
            }
            // Printed: these lines reached the kitchen.
            db->ExecuteSQL(QStringLiteral("DELETE FROM VOCE_STAMPA_COMANDA WHERE ID_DOCUMENTO = ? AND ID_VOCE IN "
                                          "(SELECT ID_VOCE FROM STAMPA_COMANDA WHERE ID_DOCUMENTO = ? AND ID_REPARTO = ?)"),
                           {documento, documento, reparto});
        }
        // One message lists all the failures together. False means that at least one line was not
        // sent, though other departments may have printed.
        if (!mancate.isEmpty()) {
            ReportError(QStringLiteral("ATTENZIONE!\n\nComanda non stampata per:\n") + mancate.join(QLatin1Char('\n')) +
                        QStringLiteral("\n\nLe righe restano da inviare in cucina."));
            return false;
        }
        return true;
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
}
