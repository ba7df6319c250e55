/*
 * Runs the user's operations on payment schedules and single instalments: insert, view, modify,
 * delete and print. Work on a whole schedule goes through ApriDialogo, and changing or deleting
 * one instalment goes through ApriConComando, which loads the instalment, then its schedule, and
 * opens the same dialog with a command pending. Modifying a schedule can lead on to its document,
 * when the two no longer agree. Deleting a schedule bypasses the dialog and writes directly in a
 * transaction. Printing either posts preview requests or sends the chosen schedules to one
 * printer.
 */
#include "warehouse/payments/schedules/CProcessScadenzario.h"

#include "dblib/CAllOrNothingWrite.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include "warehouse/CDomainDocumento.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/payments/schedules/CDlgScadenza.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"
#include "warehouse/payments/schedules/StampaScadenzario.h"

#include <QSqlError>
#include <QSqlQuery>

namespace processi_scadenzario {

int ApriDialogo(QWidget* parent, CDatabase* db, CDomainScadenzario& s, EDorvoWindowOperation op,
                int operazioneScadenza = 0, long idScadenza = -1) {
    // The dialog receives the caller's schedule, and callers read the result from that same
    // object. The defaults 0 and -1 stand for no pending instalment command.
    CDlgScadenzario dlg(parent, db, s);
    dlg.SetOperation(op);
    dlg.SetScadenzaOperation(operazioneScadenza, idScadenza);
    return dlg.DoModal();
}

// The instalment's schedule in the dialog in modify mode, the instalment's command (1 modify,
// 2 delete) pending; false when either cannot be loaded or the dialog ends without OK.
bool ApriConComando(QWidget* parent, CDatabase* db, CDomainScadenza& scadenza, int comando, CDomainScadenzario& s) {
    // The instalment has to be loaded first, because its row supplies the id of the schedule to
    // open.
    if (!scadenza.DB_Load())
        return false;
    s.Set_ID(scadenza.Get_ID_SCADENZARIO());
    if (!s.DB_Load())
        return false;
    // Only OK counts as done. The schedule object belongs to the caller, who can still read it
    // after the dialog has closed.
    return ApriDialogo(parent, db, s, eOperationModify, comando, scadenza.Get_ID()) == IDOK;
}

QString Nessuna(const QString& testo) {
    // isEmpty is true for a null string as well, so a description that was never read also gets
    // the placeholder.
    return testo.isEmpty() ? QStringLiteral(" * NESSUNA * ") : testo;
}

} // namespace processi_scadenzario


// --- Insert, view ---------------------------------------------------------------------------

CProcessInserisciScadenzario::CProcessInserisciScadenzario(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenzario(database) {}

bool CProcessInserisciScadenzario::Run() {
    m_scadenzario.SetDatabase(GetDatabase());
    // A caller may preset the partner by id alone; the rest of its data is loaded here so that the
    // dialog can open with it. Without a positive id there is nothing to load.
    if (m_scadenzario.Get_ID_SOGGETTO() > 0)
        m_scadenzario.DB_Load_SOGGETTO(true, true);
    return processi_scadenzario::ApriDialogo(GetWnd(), GetDatabase(), m_scadenzario, eOperationInsert) == IDOK;
}

CProcessVisualizzaScadenzario::CProcessVisualizzaScadenzario(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenzario(database) {}

bool CProcessVisualizzaScadenzario::Run() {
    if (!m_scadenzario.DB_Load())
        return false;
    // The way a view is closed carries no meaning, so the dialog's result is ignored and only a
    // failed load gives false.
    processi_scadenzario::ApriDialogo(GetWnd(), GetDatabase(), m_scadenzario, eOperationView);
    return true;
}

// --- Modify and the reconciliation with the document -----------------------------------------

CProcessModificaScadenzario::CProcessModificaScadenzario(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenzario(database) {}

CProcessModificaScadenzario::~CProcessModificaScadenzario() {
    // The document obtained for the comparison is held until here, unless a further comparison has
    // replaced it.
    CProcessMagazzino::ReleaseDocumento(m_pDocumento);
}

bool CProcessModificaScadenzario::Run() {
    if (!m_scadenzario.DB_Load())
        return false;
    if (processi_scadenzario::ApriDialogo(GetWnd(), GetDatabase(), m_scadenzario, eOperationModify) != IDOK)
        return false;
    // The comparison needs exactly one document: with 0 or 2 linked documents the run ends
    // successfully after the dialog.
    if (m_bSenzaRiconciliazione || m_scadenzario.DOCUMENTI_GetSize() != 1)
        return true;
    return Riconcilia();
}

bool CProcessModificaScadenzario::Riconcilia() {
    const CDomainScadenzario& s = m_scadenzario;
    // Relies on the size check in Run, without which index 0 might not exist.
    const long idDocumento = s.DOCUMENTI_GetAt(0).Get_ID();
    // The document is loaded with the module its causal belongs to.
    m_lIdModulo = ScadenzarioUi::ModuloDocumento(GetDatabase(), idDocumento);
    // The module has to be known before the document is obtained, as GetDocumento takes it as an
    // argument. The previous document is released first so that the pointer to it is not lost.
    CProcessMagazzino::ReleaseDocumento(m_pDocumento);
    m_pDocumento = CProcessMagazzino::GetDocumento(GetDatabase(), int(m_lIdModulo));
    if (!m_pDocumento)
        return false;
    CDomainDocumento& d = *m_pDocumento;
    d.Set_ID(idDocumento);
    if (!d.DB_Load())
        return false;
    // Chained calls fill %1 and %2, then one call fills the four endings together, so the text
    // reads "DOCUMENTO associato" and "tale documento".
    QString testo = QStringLiteral("ATTENZIONE!!!\n\nLo SCADENZARIO <%1> ha %2 DOCUMENT%3 associat%4.\n\n\tPotrebbe "
                                   "essere NECESSARIO modificare tal%5 document%6.")
                        .arg(s.Get_DESCRIZIONE())
                        .arg(1)
                        .arg(QStringLiteral("O"), QStringLiteral("o"), QStringLiteral("e"), QStringLiteral("o"));
    QString data;
    d.Get_DATA_DOCUMENTO(data);
    const QString descrizione = QStringLiteral("%1 n° %2 del %3")
                                    .arg(CProcessGestisciDocumento::DescrizioneTipo(d), d.Get_SERIE_E_NUMERO(), data);
    // Set by each comparison below that finds a mismatch. The text alone cannot tell, because its
    // opening is there from the start.
    bool differenze = false;
    long soggetto = 0;
    QString nomeSoggetto;
    // Picks one partner to compare: the billed customer if its id is positive, otherwise the
    // supplier. With customer 12 and supplier 30 on the document, 12 is used.
    if (d.Get_CLI_FAT_ID() > 0) {
        soggetto = d.Get_CLI_FAT_ID();
        nomeSoggetto = d.Get_CLI_FAT_RAGIONE_SOCIALE();
    } else if (d.Get_FORN_ID() > 0) {
        soggetto = d.Get_FORN_ID();
        nomeSoggetto = d.Get_FORN_RAGIONE_SOCIALE();
    }
    // A document without a partner has soggetto 0 and is not reported as different.
    if (soggetto > 0 && soggetto != s.Get_ID_SOGGETTO()) {
        differenze = true;
        testo += QStringLiteral("\n\nDocumento: %1").arg(descrizione);
        testo += QStringLiteral("\n\nSoggetto scadenzario: %1\nSoggetto documento: %2").arg(s.Get_SOGGETTO(), nomeSoggetto);
    }
    // Net amount and VAT are checked separately, so a change that moves money between them is
    // reported even if the sum is the same: 100 + 22 against 102 + 20 gives two differences.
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
        QSqlQuery q(GetDatabase()->Connection());
        q.prepare(QStringLiteral("SELECT DESCRIZIONE FROM FORMULA_PAGAMENTO WHERE ID = ?"));
        q.addBindValue(qlonglong(d.Get_ID_FORMULA_PAGAMENTO()));
        // A failed query and a missing row are treated alike: formulaDoc stays empty and the
        // message shows the placeholder, so the lookup cannot block the question.
        if (q.exec() && q.next())
            formulaDoc = q.value(0).toString();
        testo += QStringLiteral("\n\nCondizioni di pagamento scadenzario: %1\nCondizioni di pagamento documento: %2")
                     .arg(processi_scadenzario::Nessuna(s.Get_DESCRIZIONE_FORMULA_PAGAMENTO()), processi_scadenzario::Nessuna(formulaDoc));
    }
    testo += QStringLiteral("\n\nMODIFICARE il documento associato?");
    // The short-circuit keeps the question from appearing when nothing differs. Both this case and
    // a refusal are successes.
    if (!differenze || AfxMessageBox(testo, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    CProcessModificaDocumento processo(GetWnd(), GetDatabase(), int(m_lIdModulo));
    processo.GetDocumento()->Set_ID(idDocumento);
    // No transaction has been opened here, so the document process is told to control its own; its
    // result becomes the result of the whole modify run.
    processo.SetTransController(true);
    return processo.Run();
}

// --- Delete ---------------------------------------------------------------------------------

CProcessEliminaScadenzario::CProcessEliminaScadenzario(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenzario(database) {}

bool CProcessEliminaScadenzario::Run() {
    if (!m_scadenzario.DB_Load())
        return false;
    const long id = m_scadenzario.Get_ID();
    // The default button is No, so a hasty Enter does not delete.
    if (AfxMessageBox(QStringLiteral("Eliminare lo scadenzario \"%1\" del \"%2\"?")
                          .arg(m_scadenzario.Get_DESCRIZIONE(), ScadenzarioUi::TestoData(m_scadenzario.Get_DATA_MOVIMENTO())),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    CDatabase* db = GetDatabase();
    try {
        // The instalments, links and payment links go with the schedule (cascade): a payment
        // that settled an instalment would silently lose it, so such a schedule stays.
        QSqlQuery q(db->Connection());
        // The join reaches the payments through the schedule's instalments. DISTINCT makes one
        // payment spread over three instalments count as 1, which is the number shown to the user.
        q.prepare(QStringLiteral("SELECT COUNT(DISTINCT E.ID_EFFETTO) FROM EFFETTO_SCADENZA E JOIN SCADENZA S ON "
                                 "S.ID = E.ID_SCADENZA WHERE S.ID_SCADENZARIO = ?"));
        q.addBindValue(qlonglong(id));
        // QSqlQuery reports failure through its return values and does not throw. Raising the
        // exception here sends a failed count to the handler below, so the delete is never tried
        // without a known count.
        if (!q.exec() || !q.next())
            throw CDBException(-1, q.lastError().text());
        const int pagamenti = q.value(0).toInt();
        if (pagamenti > 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLe scadenze dello scadenzario \"%1\" sono saldate da %2 "
                                         "pagamenti: eliminare prima i pagamenti.")
                              .arg(m_scadenzario.Get_DESCRIZIONE())
                              .arg(pagamenti),
                          MB_ICONEXCLAMATION);
            return false;
        }
        // Runs only with a count of 0. The lambda's true reports success, while an error in the
        // delete is reported as an exception.
        return CAllOrNothingWrite::Run(db, [&] {
            db->ExecuteSQL(QStringLiteral("DELETE FROM SCADENZARIO WHERE ID = ?"), {qlonglong(id)});
            return true;
        });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(GetWnd(), e);
        return false;
    }
}

// --- Single instalments -------------------------------------------------------------------

CProcessModificaSingolaScadenza::CProcessModificaSingolaScadenza(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenza(database) {}

bool CProcessModificaSingolaScadenza::Run() {
    CDomainScadenzario s(GetDatabase());
    if (!processi_scadenzario::ApriConComando(GetWnd(), GetDatabase(), m_scadenza, 1, s))
        return false;
    // The dialog edited the instalment inside the local schedule, so the member is refreshed from
    // there by id before that schedule goes out of scope.
    m_scadenza = s.SCADENZE_GetByID(m_scadenza.Get_ID());
    return true;
}

CProcessEliminaSingolaScadenza::CProcessEliminaSingolaScadenza(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenza(database) {}

bool CProcessEliminaSingolaScadenza::Run() {
    CDomainScadenzario s(GetDatabase());
    // Nothing is copied back after a delete: m_scadenza keeps the values loaded before the dialog
    // opened.
    return processi_scadenzario::ApriConComando(GetWnd(), GetDatabase(), m_scadenza, 2, s);
}

CProcessVisualizzaSingolaScadenza::CProcessVisualizzaSingolaScadenza(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenza(database) {}

bool CProcessVisualizzaSingolaScadenza::Run() {
    if (!m_scadenza.DB_Load())
        return false;
    // Viewing needs only the instalment, so its own dialog is opened without loading the schedule.
    CDlgScadenza dlg(GetWnd(), GetDatabase(), m_scadenza);
    dlg.SetOperation(eOperationView);
    dlg.DoModal();
    return true;
}

// --- Printing -------------------------------------------------------------------------------

CProcessStampaListaScadenzari::CProcessStampaListaScadenzari(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database) {}

bool CProcessStampaListaScadenzari::Run() {
    // An empty selection gives false without a message, before the print type is even looked at.
    if (m_ids.isEmpty())
        return false;
    QString relativo;
    // Type 1 prints the schedule form and type 2 the instalment receipts. Other values are refused
    // here, which lets the preview below treat anything but 1 as type 2.
    if (m_nTipoStampa == 1)
        relativo = QStringLiteral("scadenzario/modello_scadenzario.xml");
    else if (m_nTipoStampa == 2)
        relativo = QStringLiteral("scadenzario/ricevute_scadenze.xml");
    else {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nTipo di stampa degli scadenzari non supportata"), MB_ICONEXCLAMATION);
        return false;
    }
    if (m_bPreview) {
        // One request is posted for each schedule, with operation 51 for type 1 and 52 for type 2:
        // ids 4 and 9 with type 2 give two requests with 52. No printer is asked for, and true
        // means that the requests were posted.
        for (long id : m_ids) {
            const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(11),
                                        static_cast<CDorvoRequest::eOperation>(m_nTipoStampa == 1 ? 51 : 52),
                                        DWORD(id), DWORD(0), QString());
            CDorvoRequestEvent::Post(&request);
        }
        return true;
    }
    // Declared before the device context and therefore destroyed after it.
    CDorvoReportEx prova;
    std::unique_ptr<CDC> dc = StampaScadenzario::SelezionaStampante(prova, GetWnd());
    // The printer is chosen once for the whole list; without a device context nothing is printed.
    if (!dc)
        return false;
    const QString percorso = StampaScadenzario::PercorsoReport(relativo);
    // The schedules share the same device context and are printed in list order. The first failure
    // ends the run: with ids 4, 5 and 6 and a failure on 5, schedule 4 has already been handled
    // and 6 is not tried.
    for (long id : m_ids)
        if (!StampaScadenzario::Stampa(GetWnd(), GetDatabase(), percorso, id, dc.get(), true))
            return false;
    return true;
}
