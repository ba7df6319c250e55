/*
 * Builds a payment schedule from a stored document and writes it together with what depends on it.
 * Run first gathers the user's choice and fills a schedule in memory, either generated from a
 * payment formula or completed by hand in the dialog. It then opens one transaction for the
 * schedule, the optional closing payment and the optional note on the document. The work that
 * follows a closing payment is a callback kept in one static slot, which has to be registered
 * before a run that asks for such a payment.
 */
#include "warehouse/payments/schedules/CProcessGeneraScadenzarioDaDocumento.h"
#include "dblib/DecimalRounding.h"

#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"
#include "warehouse/payments/schedules/CDlgSelezionaFormulaPagamento.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"


namespace scadenzario_da_documento {

CProcessGeneraScadenzarioDaDocumento::SeguitiChiusura& seguiti() {
    // A function-local static is built on first use, so a registration made during static
    // initialisation finds it ready. It starts as an empty function, which Run tests before
    // calling it.
    static CProcessGeneraScadenzarioDaDocumento::SeguitiChiusura s;
    return s;
}

// The step must be an Italian infinitive phrase, because it completes the sentence after
// "Impossibile".
void Fallito(const QString& passo) {
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile %1: lo scadenzario del documento non è stato "
                                 "registrato e nulla di quanto preparato è stato salvato.")
                      .arg(passo),
                  MB_ICONEXCLAMATION);
}

} // namespace scadenzario_da_documento

CProcessGeneraScadenzarioDaDocumento::CProcessGeneraScadenzarioDaDocumento(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database) {}

CProcessGeneraScadenzarioDaDocumento::~CProcessGeneraScadenzarioDaDocumento() = default;

void CProcessGeneraScadenzarioDaDocumento::RegistraSeguitiChiusura(SeguitiChiusura s) {
    // There is one slot for the whole program: a later registration replaces the earlier one.
    scadenzario_da_documento::seguiti() = std::move(s);
}

QString CProcessGeneraScadenzarioDaDocumento::TestoScadenzeNote(const CDomainScadenzario& scadenzario, int precisione) {
    QString testo;
    // Amounts are rounded half away from zero before formatting, so with precision 2 an amount of
    // 2.345 is printed as 2,35. With no instalments the loop adds nothing and the result is just
    // the line end.
    for (int i = 0; i < scadenzario.SCADENZE_GetSize(); ++i) {
        const CDomainScadenza s = scadenzario.SCADENZE_GetAt(i);
        const QString importo = RoundHalfAway(s.Get_IMPORTO(), precisione).ToRoundedString(precisione, LOCALE_SYSTEM, true);
        testo += QStringLiteral("scad. ") + s.Get_DATA_SCADENZA().Format(QStringLiteral("%d/%m/%Y")) +
                 QStringLiteral(" imp. € ") + importo + QStringLiteral("    ");
    }
    return testo + QStringLiteral("\r\n");
}

bool CProcessGeneraScadenzarioDaDocumento::Run() {
    using namespace scadenzario_da_documento;
    // A missing document is a failure, while a causal that asks for no schedule is a success with
    // nothing to do.
    if (!m_pDocumento)
        return false;
    CDomainDocumento& doc = *m_pDocumento;
    const CDomainCausaleMagazzino& causale = doc.Get_CAUSALE();
    if (causale.Get_F_SCADENZARIO() != 1)
        return true;
    CDatabase* db = GetDatabase();

    CDlgSelezionaFormulaPagamento scelta(GetWnd(), db);
    scelta.SetIDSocieta(int(doc.Get_ID_SOCIETA()));
    // The customer flag is tested first, so it wins when both flags are 1.
    if (causale.Get_F_CLIENTE() == 1)
        scelta.m_strSoggetto = doc.Get_CLI_FAT_RAGIONE_SOCIALE();
    else if (causale.Get_F_FORNITORE() == 1)
        scelta.m_strSoggetto = doc.Get_FORN_RAGIONE_SOCIALE();
    scelta.SetID(int(doc.Get_ID_FORMULA_PAGAMENTO()));
    scelta.SetIDTipoPagamento(int(m_lIdTipoPagamentoDefault));
    const int esito = int(scelta.DoModal());
    const bool automatico = esito == IDOK;
    // Two results go on: OK, which generates the instalments, and the manual entry button.
    // Anything else means the user declined, which is not an error.
    if (!automatico && esito != CDlgSelezionaFormulaPagamento::IDC_INSERISCI_MANUALMENTE)
        return true;

    int giornoDa = 0, giornoA = 6;
    CDomainListaScadenze::FinestraSettimanaConfigurata(db, giornoDa, giornoA);
    const bool mesiDiversi =
        CConfigReader::GetParamAsInt(db, QStringLiteral("default/scadenzario/genscadenzemesidiversi")) != 0;
    const int riporta = CConfigReader::GetParamAsInt(db, QStringLiteral("default/scadenzario/riportaindocumentoauto"));
    const int precisione = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/totali"));

    CDomainScadenzario scadenzario(db);
    scadenzario.Set_SOC_ID(doc.Get_ID_SOCIETA());
    // The same date text serves twice: converted to the schedule's date and printed in its
    // description.
    QString data;
    doc.Get_DATA_DOCUMENTO(data);
    scadenzario.Set_DATA_MOVIMENTO(CDomainClass::From_StringDate_To_COleDateTime(data));
    scadenzario.Set_IMPORTO_IMPONIBILE(doc.Get_TOTALE_NETTO_DOCUMENTO());
    scadenzario.Set_IMPORTO_IVA(doc.Get_TOTALE_IVA());
    scadenzario.Set_DESCRIZIONE(QStringLiteral("%1 n° %2 del %3")
                                    .arg(CProcessGestisciDocumento::DescrizioneTipo(doc), doc.Get_SERIE_E_NUMERO(), data));
    scadenzario.Set_NOTA(QStringLiteral("Causale: %1\n").arg(causale.Get_DESCRIZIONE()));
    // The causal picks the partner: -1 takes the supplier, 1 the billed customer, each only with a
    // positive id. In other cases no partner is set here.
    if (causale.Get_F_SCAD_SOGGETTO() == -1 && doc.Get_FORN_ID() > 0)
        scadenzario.Set_ID_SOGGETTO(doc.Get_FORN_ID());
    else if (causale.Get_F_SCAD_SOGGETTO() == 1 && doc.Get_CLI_FAT_ID() > 0)
        scadenzario.Set_ID_SOGGETTO(doc.Get_CLI_FAT_ID());
    // Has to follow the choice of the partner id above, since it loads the partner of that id.
    scadenzario.DB_Load_SOGGETTO(false, false);
    scadenzario.Set_ID_COLLABORATORE(doc.Get_ID_AGENTE_SEDE_SOCIETA());
    // Reduces the causal's flag to two values: 1 stays 1, anything else, 0 included, becomes -1.
    scadenzario.Set_F_ATTIVO(causale.Get_F_SCAD_ATTIVO() == 1 ? 1 : -1);
    if (scadenzario.DOCUMENTI_Add(doc.Get_ID(), riporta) < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nImpossibile associare il documento allo scadenzario"),
                      MB_ICONWARNING);
        return false;
    }

    if (automatico) {
        if (scelta.GetID() <= 0)
            return false;
        // The formula comes from the choice dialog, not from the document, as the user may have
        // changed the preselected one.
        scadenzario.Set_ID_FORMULA_PAGAMENTO(scelta.GetID());
        if (!scadenzario.GeneraScadenze(scelta.GetID(), giornoDa, giornoA, mesiDiversi))
            return false;
    } else {
        CDlgScadenzario dlg(GetWnd(), db, scadenzario);
        dlg.SetOperation(eOperationInsert);
        // The dialog must not store the schedule: DB_AddNew below does, inside the transaction.
        // Cancelling here counts as declining, hence true.
        dlg.SetAggiornaDatabase(false);
        if (dlg.DoModal() != IDOK)
            return true;
    }

    const bool chiudi = scelta.m_nChiudi != 0;
    const bool note = scelta.m_nNote != 0;
    // Checked before the transaction opens, so without a registered callback nothing is written at
    // all.
    if (chiudi && !seguiti()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile chiudere lo scadenzario con un pagamento: ") +
                          TestoFunzioneNonDisponibile() +
                          QStringLiteral("\nLo scadenzario del documento non è stato registrato."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // Kept because a rollback restores the database but not the document object in memory.
    const QString notaPrima = doc.Get_NOTA();
    QString passo;
    bool ok = false;
    try {
        ok = CAllOrNothingWrite::Run(db, [&] {
            // The lambda captures by reference and sets the step's name before trying it, so after
            // a failure this text names the step that stopped.
            passo = QStringLiteral("registrare lo scadenzario");
            // The surrounding transaction is in charge, so the schedule must not control one of
            // its own; the same holds for the payment below.
            scadenzario.SetTransController(false);
            if (!scadenzario.DB_AddNew())
                return false;
            if (chiudi) {
                passo = QStringLiteral("registrare il pagamento che chiude lo scadenzario");
                CDomainEffetto effetto(db);
                // The payment is filled from the schedule only after the schedule has been stored.
                effetto.FromDomainScadenzario(scadenzario);
                effetto.Set_ID_TIPO_EFFETTO(scelta.GetIDTipoPagamento());
                effetto.Set_ID_CONTO(scelta.GetIDConto());
                effetto.Set_F_CHIUDI_SCADENZE(1);
                effetto.Set_F_REG_GIORNALE_CASSA(1);
                effetto.SetTransController(false);
                if (!effetto.DB_AddNew())
                    return false;
                passo = QStringLiteral("chiudere le scadenze e registrare la voce di giornale cassa del pagamento");
                // A false from the callback also takes back the schedule and the payment written
                // just before.
                if (!seguiti()(GetWnd(), db, effetto))
                    return false;
            }
            if (note) {
                passo = QStringLiteral("riportare le scadenze nelle note del documento");
                const QString nota = notaPrima + TestoScadenzeNote(scadenzario, precisione);
                // a refused write fails the step like a missing document
                int scritte = 0;
                // Catching the error here leaves the user with the step's message alone, without
                // the database error box of the outer handler.
                try {
                    scritte = CSqlStatement::Exec(db, QStringLiteral("UPDATE DOCUMENTO SET NOTA = ? WHERE ID = ?"),
                                                  {nota, qlonglong(doc.Get_ID())});
                } catch (const CDBException&) {
                    return false;
                }
                if (scritte != 1)
                    return false;
                doc.Set_NOTA(nota);
            }
            return true;
        });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(GetWnd(), e);
    }
    // Also reached after a caught exception: the assignment to ok did not take place, so it is
    // still false. The note goes back to its earlier text, which matters when the failure came
    // after Set_NOTA.
    if (!ok) {
        doc.Set_NOTA(notaPrima);
        Fallito(passo);
        return false;
    }
    return true;
}
