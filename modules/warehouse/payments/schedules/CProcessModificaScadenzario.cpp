/*
 * Loads a schedule, lets the user modify it in the dialog and then compares it with its document.
 * The comparison runs only after OK, with exactly one linked document and when the caller has not
 * switched it off. Riconcilia collects the differences into a single question, and a yes starts
 * the document's own modify process. The loaded document belongs to this object until it is
 * released.
 */
#include "warehouse/payments/schedules/CProcessModificaScadenzario.h"

#include "platform/CDatabase.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/payments/schedules/ProcessiScadenzario.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"


namespace {

// Puts a visible placeholder in the message where a description is empty.
QString Nessuna(const QString& testo) {
    return testo.isEmpty() ? QStringLiteral(" * NESSUNA * ") : testo;
}

} // namespace

CProcessModificaScadenzario::CProcessModificaScadenzario(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenzario(database) {}

CProcessModificaScadenzario::~CProcessModificaScadenzario() {
    // Gives back the document that Riconcilia obtained last.
    CProcessMagazzino::ReleaseDocumento(m_pDocumento);
}

bool CProcessModificaScadenzario::Run() {
    if (!m_scadenzario.DB_Load())
        return false;
    if (processi_scadenzario::ApriDialogo(GetWnd(), GetDatabase(), m_scadenzario, eOperationModify) != IDOK)
        return false;
    // With no linked document there is nothing to compare, and with several there is no single one
    // to compare with; both end as success.
    if (m_bSenzaRiconciliazione || m_scadenzario.DOCUMENTI_GetSize() != 1)
        return true;
    return Riconcilia();
}

bool CProcessModificaScadenzario::Riconcilia() {
    const CDomainScadenzario& s = m_scadenzario;
    // Index 0 is valid because Run calls this only when the list holds one document.
    const long idDocumento = s.DOCUMENTI_GetAt(0).Get_ID();
    // The document is loaded with the module its causal belongs to.
    m_lIdModulo = ScadenzarioUi::ModuloDocumento(GetDatabase(), idDocumento);
    // Releases the document of an earlier run before the pointer is overwritten.
    CProcessMagazzino::ReleaseDocumento(m_pDocumento);
    m_pDocumento = CProcessMagazzino::GetDocumento(GetDatabase(), int(m_lIdModulo));
    if (!m_pDocumento)
        return false;
    CDomainDocumento& d = *m_pDocumento;
    d.Set_ID(idDocumento);
    if (!d.DB_Load())
        return false;
    // The endings are filled in for one document, giving "ha 1 DOCUMENTO associato" and "tale
    // documento".
    QString testo =
        QStringLiteral("ATTENZIONE!!!\n\nLo SCADENZARIO <%1> ha %2 DOCUMENT%3 associat%4.\n\n\tPotrebbe "
                       "essere NECESSARIO modificare tal%5 document%6.")
            .arg(s.Get_DESCRIZIONE())
            .arg(1)
            .arg(QStringLiteral("O"), QStringLiteral("o"), QStringLiteral("e"), QStringLiteral("o"));
    QString data;
    d.Get_DATA_DOCUMENTO(data);
    const QString descrizione =
        QStringLiteral("%1 n° %2 del %3")
            .arg(CProcessGestisciDocumento::DescrizioneTipo(d), d.Get_SERIE_E_NUMERO(), data);
    bool differenze = false;
    long soggetto = 0;
    QString nomeSoggetto;
    // The billed customer comes before the supplier. If neither id is positive, soggetto stays 0
    // and the partner is not compared.
    if (d.Get_CLI_FAT_ID() > 0) {
        soggetto = d.Get_CLI_FAT_ID();
        nomeSoggetto = d.Get_CLI_FAT_RAGIONE_SOCIALE();
    } else if (d.Get_FORN_ID() > 0) {
        soggetto = d.Get_FORN_ID();
        nomeSoggetto = d.Get_FORN_RAGIONE_SOCIALE();
    }
    if (soggetto > 0 && soggetto != s.Get_ID_SOGGETTO()) {
        differenze = true;
        testo += QStringLiteral("\n\nDocumento: %1").arg(descrizione);
        testo += QStringLiteral("\n\nSoggetto scadenzario: %1\nSoggetto documento: %2")
                     .arg(s.Get_SOGGETTO(), nomeSoggetto);
    }
    // Amounts are compared for equality with no tolerance, so 100.00 against 100.01 counts as a
    // difference.
    if (!(s.Get_IMPORTO_IMPONIBILE() == d.Get_TOTALE_NETTO_DOCUMENTO())) {
        differenze = true;
        testo += QStringLiteral("\n\nImporto scadenzario: € %1 - Importo documento: € %2")
                     .arg(ScadenzarioUi::TestoMessaggio(s.Get_IMPORTO_IMPONIBILE()),
                          ScadenzarioUi::TestoMessaggio(d.Get_TOTALE_NETTO_DOCUMENTO()));
    }
    if (!(s.Get_IMPORTO_IVA() == d.Get_TOTALE_IVA())) {
        differenze = true;
        testo += QStringLiteral("\nIva scadenzario: € %1 - Iva documento: € %2")
                     .arg(ScadenzarioUi::TestoMessaggio(s.Get_IMPORTO_IVA()),
                          ScadenzarioUi::TestoMessaggio(d.Get_TOTALE_IVA()));
    }
    if (s.Get_ID_FORMULA_PAGAMENTO() != d.Get_ID_FORMULA_PAGAMENTO()) {
        differenze = true;
        QString formulaDoc;
        // The description only serves the message, so a failed lookup must not stop the question;
        // the placeholder is shown instead.
        try {
            formulaDoc = CSqlStatement::Scalar(GetDatabase(),
                                               QStringLiteral("SELECT DESCRIZIONE FROM FORMULA_PAGAMENTO WHERE ID = ?"),
                                               {qlonglong(d.Get_ID_FORMULA_PAGAMENTO())})
                             .toString();
        } catch (const CDBException&) {
            // the message goes without the document's terms
        }
        testo += QStringLiteral(
                     "\n\nCondizioni di pagamento scadenzario: %1\nCondizioni di pagamento documento: %2")
                     .arg(Nessuna(s.Get_DESCRIZIONE_FORMULA_PAGAMENTO()), Nessuna(formulaDoc));
    }
    testo += QStringLiteral("\n\nMODIFICARE il documento associato?");
    // The text is built in any case but shown only if something differs. A no still gives true,
    // since the schedule dialog has already ended with OK.
    if (!differenze || AfxMessageBox(testo, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    CProcessModificaDocumento processo(GetWnd(), GetDatabase(), int(m_lIdModulo));
    // The process works on its own document object, so the id is handed over, not the copy loaded
    // above for comparison.
    processo.GetDocumento()->Set_ID(idDocumento);
    processo.SetTransController(true);
    return processo.Run();
}
