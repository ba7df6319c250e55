/*
 * Prints or previews the documents collected beforehand through AddDocumento. Model, output and
 * printer are settled once, before the loop, and hold for the whole list. On paper the documents
 * go one by one through CProcessStampaDocumento; a failed one does not stop the rest, and the
 * failures are told together at the end. Previews are only posted as requests, so their outcome
 * does not affect the result.
 */
#include "warehouse/documents/CProcessStampaListaDocumenti.h"

#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/DorvoRequests.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "platform/MessageBox.h"
#include "reporting/CDorvoReportEx.h"
#include "warehouse/CDocumentoSet.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/DomainRows.h"
#include "warehouse/documents/CProcessStampaDocumento.h"
#include "warehouse/documents/CSelezionaTipoStampaDocumento.h"

namespace document_list_print {

// The number of a document for the user ("A/12"); its key when it is gone.
QString numeroDocumento(CDatabase* db, long id) {
    QString numero;
    try {
        domain_rows::ReadRows<CDocumentoSet>(
            db, QStringLiteral("ID = ?"), {qlonglong(id)}, {}, true, [&](const CDocumentoSet& rs) {
                numero = CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.m_SERIE, rs.m_NUMERO);
            });
    } catch (const CDBException&) {
    }
    // Empty when no row was found or the read failed: id 57 then shows as "(codice 57)". The
    // database error is dropped because this text only serves the list of failures.
    return numero.isEmpty() ? QStringLiteral("(codice %1)").arg(id) : numero;
}

} // namespace document_list_print

CProcessStampaListaDocumenti::CProcessStampaListaDocumenti(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database) {}

CProcessStampaListaDocumenti::~CProcessStampaListaDocumenti() = default;

// Returns the zero-based position of the new entry. Duplicates are kept, so an id added twice is
// printed twice.
int CProcessStampaListaDocumenti::AddDocumento(long idDocumento) {
    m_idDocumenti.append(idDocumento);
    return int(m_idDocumenti.size()) - 1;
}

std::unique_ptr<CDC> CProcessStampaListaDocumenti::SelezionaStampante() {
    CDorvoReportEx report;
    return report.SelectPrinter(false, 0x40002, GetWnd());
}

bool CProcessStampaListaDocumenti::Run() {
    if (m_idDocumenti.isEmpty())
        return false;
    // Without the proposal dialog the model stays empty, which makes each document use its
    // causal's model, and the output goes to paper.
    QString modello;
    bool anteprima = false;
    if (m_bProponiAnteprima) {
        CSelezionaTipoStampaDocumento tipo(GetWnd(), GetDatabase());
        if (tipo.DoModal() != IDOK)
            return false;
        modello = tipo.GetReportModel();
        anteprima = tipo.WithPreview() != 0;
    }
    // Declared outside the loop because every print borrows this one context. A preview needs no
    // printer, so it stays null there.
    std::unique_ptr<CDC> dc;
    if (!anteprima) {
        dc = SelezionaStampante();
        if (!dc)
            return false;
    }
    QStringList falliti;
    for (long id : m_idDocumenti) {
        if (anteprima) {
            // The shell opens the preview; the model travels as text.
            const CDorvoRequest request = DorvoRequests::StampaDocumento(id, modello);
            CDorvoRequestEvent::Post(&request);
            continue;
        }
        CProcessStampaDocumento stampa(GetWnd(), GetDatabase(), id, dc.get(), modello, false);
        stampa.SetConsoleMode(GetConsoleMode());
        if (!stampa.Run())
            falliti << document_list_print::numeroDocumento(GetDatabase(), id);
    }
    // In preview nothing is added to the failures, so posting all the requests counts as success.
    // On paper a single failed document makes the whole run false, though the others were printed.
    if (falliti.isEmpty())
        return true;
    ReportError(QStringLiteral("ATTENZIONE!\n\nNon è stato possibile stampare i documenti seguenti:\n") +
                falliti.join(QStringLiteral("\n")));
    return false;
}
