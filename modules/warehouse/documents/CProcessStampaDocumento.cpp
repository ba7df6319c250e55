/*
 * Prints one document in a chain where each step needs the one before. The document's row gives
 * the title and, if the caller named no model, the model too; the model is resolved to a file, and
 * the report engine builds and prints it on the caller's device context. The first failure ends
 * the run with false. A missing document, model or file and a database exception are reported
 * here, while a refusal by the engine is only passed on as false.
 */
#include "warehouse/documents/CProcessStampaDocumento.h"

#include "platform/CDBException.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ParametriStampaDocumento.h"
#include "reporting/ReportPaths.h"
#include "warehouse/CDocumentoCausaleSet.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/DomainRows.h"

const QString CProcessStampaDocumento::kDocumentoInesistente =
    QStringLiteral("Il documento che si desidera stampare non è più presente nella base dati.");
const QString CProcessStampaDocumento::kNessunModello =
    QStringLiteral("Nessun modello di stampa associato al documento.");

// The device context is borrowed: it is kept as a raw pointer and not deleted here, so it must
// outlive Run.
CProcessStampaDocumento::CProcessStampaDocumento(QWidget* parent, CDatabase* database, long idDocumento,
                                                 CDC* dc, const QString& modello, bool stampaIntestazione)
    : CProcessClass(parent, database), m_pDC(dc), m_lIdDocumento(idDocumento), m_strModello(modello),
      m_bStampaIntestazione(stampaIntestazione) {}

bool CProcessStampaDocumento::Run() {
    try {
        QString modello = m_strModello;
        QString titolo;
        const bool trovato = domain_rows::ReadRows<CDocumentoCausaleSet>(
            GetDatabase(), QStringLiteral("D_ID = ?"), {qlonglong(m_lIdDocumento)}, {}, true,
            [&](const CDocumentoCausaleSet& rs) {
                if (modello.isEmpty())
                    modello = rs.m_C_F_REPORT;
                const TIMESTAMP_STRUCT& data = rs.m_D_DATA_DOCUMENTO;
                // Type FATTURA, series A, number 12 and 5 March 2024 give "FATTURA N° A 12 del
                // 05/03/2024"; day and month are padded with zeros to two digits.
                titolo = QStringLiteral("%1 N° %2 %3 del %4/%5/%6")
                             .arg(rs.m_C_TIPO_DOCUMENTO, rs.m_D_SERIE)
                             .arg(rs.m_D_NUMERO)
                             .arg(data.day, 2, 10, QLatin1Char('0'))
                             .arg(data.month, 2, 10, QLatin1Char('0'))
                             .arg(data.year, 4, 10, QLatin1Char('0'));
            });
        if (!trovato) {
            ReportError(kDocumentoInesistente);
            return false;
        }
        // Trimmed before the test, so a model made only of blanks counts as none.
        modello = modello.trimmed();
        if (modello.isEmpty()) {
            ReportError(kNessunModello);
            return false;
        }
        // Models may be stored with backslashes; Qt takes forward slashes on every platform, so
        // the path is brought to that form before it is resolved.
        modello.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString cartella = ReportPaths::ReportFolder();
        // A model read from the database never leads outside the report folder.
        const QString file = ParametriStampaDocumento::Modello(
            cartella, CDomainDocumentoBase::CalcolaModelloStampa(cartella, modello));
        if (file.isEmpty()) {
            ReportError(ParametriStampaDocumento::TestoStampaInesistente());
            return false;
        }
        CDorvoReportEx report;
        report.SetTitle(titolo);
        for (const auto& [nome, valore] : ParametriStampaDocumento::Magazzino(m_lIdDocumento))
            report.SetParam(nome, valore);
        report.SetPrintCaption(m_bStampaIntestazione ? 1 : 0);
        // The order is fixed by the short circuit: Finalize runs only on a report that was
        // created, and printing follows only when both succeeded, on the same device context.
        if (!report.CreateReport(file) || !report.Finalize(m_pDC, false))
            return false;
        // What the printer refused is no print.
        return report.PrintDirect(m_pDC, false);
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
}
