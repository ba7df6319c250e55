// Closing a counter sale: the checks, the closing dialog, the document and its payments saved
// in one transaction, then the printout, and after it the voucher, the bill of materials, the
// cash journal and the payment schedule.
//
// A sale is committed before its receipt is printed. A receipt certainly not printed undoes
// the sale, which stays on the screen to be closed again. A receipt whose outcome is unknown
// keeps the sale, closed, listed among the receipts to verify. From the printout on no failure
// deletes the sale: each is told and the closing goes on.
#include "warehouse/counter/CChildDesk.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/IStampanteFiscale.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/CDomainPagamentoBanco.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "warehouse/counter/CChildClienteDesk.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CCounterFiscalPrinter.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CProcessEmettiRicevutaFiscale.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"
#include "warehouse/counter/CDlgScontriniDaVerificare.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CProcessStampaListaDocumenti.h"

#include <QMenu>
#include <QPushButton>
#include <exception>

namespace desk_chiusura {

const QString kAttenzione = QStringLiteral("ATTENZIONE!\n\nImpossibile effettuare l'operazione:\n");

// The set lives in a function-local static, built at the first call, so a registration made during
// program start finds it ready whatever the order in which other static objects are built.
CChildDesk::SProcessiVendita& processi() {
    static CChildDesk::SProcessiVendita p;
    return p;
}

// The steps before the commit fail with this: the transaction is undone, nothing stays.
struct Interrotta {};

} // namespace desk_chiusura

// Replaces the whole set: a process left empty in the argument is empty afterwards, even if an
// earlier call had supplied it.
void CChildDesk::RegisterProcessiVendita(SProcessiVendita processi) {
    desk_chiusura::processi() = std::move(processi);
}

// The processes in the set may be empty. EmettiBuono and RegistraPagamentiInGiornaleCassa test
// theirs before calling, since calling an empty std::function throws.
const CChildDesk::SProcessiVendita& CChildDesk::GetProcessiVendita() {
    return desk_chiusura::processi();
}

bool CChildDesk::CheckChiusura() {
    QString motivo;
    // The first reason found is the one told. The closed state is tested before the general state
    // test, which it would also fail, so that the cashier reads the precise message. A total of
    // exactly zero passes; only a negative one is refused.
    if (m_eStato == eStatusChiuso)
        motivo = QStringLiteral("vendita già chiusa.");
    else if (m_eStato != eStatusPronto)
        motivo = QStringLiteral("stato inconsistente.");
    else if (m_List->GetItemCount() == 0)
        motivo = QStringLiteral("nessun articolo presente.");
    else if (m_pChildPostazione->GetIdCausale() < 1)
        motivo = QStringLiteral("Selezionare una causale.");
    else if (m_editTotale->Get_Number() < Decimal(0))
        motivo = QStringLiteral("totale negativo.");
    if (motivo.isEmpty())
        return true;
    AfxMessageBox(desk_chiusura::kAttenzione + motivo, MB_ICONWARNING);
    return false;
}

// Shows the counter's payment types in a menu under the closing button and returns the chosen ID,
// or -1 when nothing was chosen. The button is found by its text, so changing that caption without
// changing this comparison makes the method return -1 every time.
long CChildDesk::GetTipoPagamentoChiusura() {
    QPushButton* chiudi = nullptr;
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Chiudi vendita [F4]"))
            chiudi = b;
    if (!chiudi)
        return -1;
    QMenu menu(this);
    try {
        // Payment IDs are stored 100 higher to keep them apart from the menu's own entry, which
        // carries 1. Payment type 7 is stored as 107 and comes back as 7; the closing entry stays
        // under 100 and gives -1. If the query fails, the menu still opens with what was added so
        // far.
        for (const QVariantList& r : counter_sql::Righe(
                 GetDatabase(), "SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO WHERE F_BANCO = 1 ORDER BY DESCRIZIONE", {}))
            menu.addAction(r[1].toString())->setData(100 + r[0].toLongLong());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(1);
    QAction* scelta = menu.exec(chiudi->mapToGlobal(QPoint(0, chiudi->height())));
    if (!scelta || scelta->data().toLongLong() < 100)
        return -1;
    return long(scelta->data().toLongLong() - 100);
}

int CChildDesk::MostraChiusuraVendita(CDlgChiusuraVendita& dialogo) {
    return dialogo.DoModal();
}

// Everything the dialog needs from the workstation is set before it is shown: the fiscal receipt
// is offered only if the printer and the causal allow it, the other receipt only if a printer for
// it is named.
void CChildDesk::PreparaChiusuraVendita(CDlgChiusuraVendita& dialogo, const Decimal& totale) {
    dialogo.EnableEmettiScontrino(VerificaPossibilitaEmissioneScontrino());
    dialogo.EnableStampaRicevuta(!m_pChildPostazione->GetStampanteRicevute().trimmed().isEmpty());
    dialogo.SetTotale(totale);
    dialogo.SetTipoStampaDocumento(int(m_pChildPostazione->GetCausale().Get_F_TIPO_STAMPA_BANCO()));
}

// Copies the dialog's results out before it is destroyed. The screen's fields are not just
// display: SalvaIntestazioneDocumento later reads the discount from m_editScontoCassa, and
// StampaDocumento reads the receipt's amount from m_editTotalePagare. The print type is returned
// for StampaDocumento.
int CChildDesk::PrendiChiusuraVendita(CDlgChiusuraVendita& dialogo, CDomainPagamentoBancoDocumento& pagamenti) {
    m_editTotalePagare->Set_Number(dialogo.GetTotalePagare());
    m_editPagato->Set_Number(dialogo.GetPagato());
    m_editResto->Set_Number(dialogo.GetResto());
    m_editScontoCassa->Set_Number(dialogo.GetSconto());
    for (const CDomainPagamentoBanco& p : dialogo.GetPagamento().GetPagamenti())
        pagamenti.Add(p);
    return dialogo.GetTipoStampaDocumento();
}

// Fills the header from the panes. It has to run before NumeraDocumento, which reads the causal
// set here and may replace the number set here.
bool CChildDesk::SalvaIntestazioneDocumento(CDomainDocumento* documento) {
    CChildPostazioneDesk& postazione = *m_pChildPostazione;
    documento->SetCausale(postazione.GetIdCausale());
    documento->Set_SERIE(postazione.GetSerie());
    documento->Set_NUMERO(postazione.GetNumero().toLong());
    const QDate data = postazione.GetData();
    // Both dates are the chosen day at midnight. NumeraDocumento looks for the day's sales by
    // equality with midnight, so a time of day stored here would hide this sale from the next
    // numbering.
    const COleDateTime giorno(data.year(), data.month(), data.day(), 0, 0, 0);
    documento->Set_DATA_DOCUMENTO(giorno);
    documento->Set_DATA_MOVIMENTO(giorno);
    documento->Set_ANNO(data.year());
    documento->Set_NUMERO_COLLI(Decimal(m_editPezzi->Get_Number()).Fixed());
    documento->Set_SCONTO_EXTRA(m_editScontoCassa->Get_Number());
    documento->Set_POSTAZIONE(postazione.GetPostazione());
    CDomainAzienda& cliente = m_pChildCliente->GetCliente();
    // Without a customer name the document's customer fields are left alone. With a name, an id
    // below 1 empties the texts, while an id above 0 has the customer's data loaded by
    // Load_Cliente.
    if (!cliente.Get_RAGIONESOCIALE().isEmpty()) {
        documento->Set_CLI_FAT_ID(cliente.Get_ID());
        if (cliente.Get_ID() < 1) {
            documento->Set_CLI_FAT_RAGIONE_SOCIALE(QString());
            documento->Set_CLI_FAT_PARTITA_IVA(QString());
            documento->Set_CLI_FAT_CODICE_FISCALE(QString());
            documento->Set_CLI_FAT_INDIRIZZO1(QString());
            documento->Set_CLI_FAT_INDIRIZZO2(QString());
        }
        if (documento->Get_CLI_FAT_ID() > 0)
            documento->Load_Cliente();
    }
    documento->Set_ID_OPERATORE(postazione.GetIdOperatore());
    return true;
}

bool CChildDesk::EliminaDocumento(CDomainDocumento* documento) {
    return documento && documento->DB_Delete();
}

// The document must have been saved already, because its ID links the payments to it. OnDeskChiudi
// saves the two in that order within one transaction.
bool CChildDesk::SalvaPagamento(CDomainDocumento* documento, CDomainPagamentoBancoDocumento& pagamenti) {
    pagamenti.Set_ID_DOCUMENTO(documento->Get_ID());
    return pagamenti.DB_AddNew();
}

// Returns and workstations without a fiscal printer are refused before the remembered answer is
// looked at, since the causal can change while the printer stays the same. The answer is kept
// together with the printer's key, so another key asks again.
bool CChildDesk::VerificaPossibilitaEmissioneScontrino() {
    if (m_pChildPostazione->GetCausale().IsReso())
        return false;
    const QString chiave = m_pChildPostazione->GetStampanteFiscale();
    if (chiave.trimmed().isEmpty())
        return false;
    // What a printer model offers does not change while the screen is open: asked once.
    if (chiave != m_strChiaveScontrino) {
        IStampanteFiscale* driver = CStampanteFiscaleFactory::GetInterfaccia(GetDatabase(), chiave);
        // A missing driver counts as not able to print, and that answer is remembered too. The
        // driver is given back through its own Delete, after its last use.
        m_bScontrinoPossibile = driver && driver->QueryFeature(IStampanteFiscale::eFeaturePrintDocumento) &&
                                driver->QueryFeature(IStampanteFiscale::eFeatureScontrino);
        if (driver)
            driver->Delete();
        m_strChiaveScontrino = chiave;
    }
    return m_bScontrinoPossibile;
}

// Prints the receipt and answers with one of three outcomes. With contatoreDaVerificare at 0 or
// more it is a second try: the register's counter is read first, and nothing is printed if the
// earlier receipt turns out to have come out. A negative value prints straight away.
CChildDesk::EEsitoStampa CChildDesk::EmettiScontrino(long idDocumento, const Decimal& importo,
                                                     long contatoreDaVerificare) {
    const CCounterFiscalPrinter stampante(this, GetDatabase(), m_pChildPostazione->GetStampanteFiscale(),
                                          m_pChildPostazione->GetPorta(), m_pChildPostazione->GetPostazione(),
                                          m_pChildPostazione->GetParametri());
    // Until the fiscal receipt call answers, nothing was printed.
    EEsitoStampa esito = eStampaNonEseguita;
    // Reset here because an early exit below never reaches the line that fills it. A value still
    // at -1 afterwards means that no counter was read before a receipt, and
    // AggiornaScontriniDaVerificare is then not called.
    m_lContatoreScontrino = -1;
    const Decimal totale = m_editTotale->Get_Number();
    const CCounterFiscalPrinter::EEsito run =
        stampante.Run(-1, [&](IStampanteFiscale& driver, QString& failure) {
            bool ok = true;
            // While the counter is being read the outcome is unknown, so a failed reading never
            // passes for a receipt not printed. With 41 kept from the first try, a register now at
            // 42 shows that receipt 42 was printed: it is recorded and the job ends. A register
            // still at 41 shows that it was not, and printing goes on.
            if (contatoreDaVerificare >= 0) {
                // The register says whether the receipt of the first try was printed.
                esito = eStampaIgnota;
                const long ora = driver.LeggiContatoreScontrini();
                if (ora < 0) {
                    failure = QStringLiteral("Lettura del contatore degli scontrini del misuratore fiscale");
                    return false;
                }
                if (ora > contatoreDaVerificare) {
                    // Printed: its number is the one after the counter read right before it.
                    IStampanteFiscale::AnnotaScontrino(GetDatabase(), idDocumento, contatoreDaVerificare + 1,
                                                       QString());
                    esito = eStampaEseguita;
                    return true;
                }
                esito = eStampaNonEseguita;
            }
            // The receipt's outcome is settled by its own call from here.
            struct Contatore {
                // The destructor copies the counter out on every way out of this function from
                // here on, failures and exceptions included. The caller needs it most when the
                // printing has failed.
                IStampanteFiscale& driver;
                long& out;
                ~Contatore() { out = driver.GetContatorePrimaScontrino(); }
            } contatore{driver, m_lContatoreScontrino};
            // The failure text is set whether or not the call succeeds; the result says whether it
            // applies. The generic receipt gets the sale's total as well as the amount.
            if (m_nScontrinoGenerico == 0) {
                ok = driver.PrintDocumento(idDocumento, importo);
                failure = QStringLiteral("Stampa dello scontrino");
            } else if (driver.QueryFeature(IStampanteFiscale::eFeaturePrintDocumentoGenerico)) {
                ok = driver.PrintDocumentoGenerico(idDocumento, importo, totale);
                failure = QStringLiteral("Stampa dello scontrino GENERICO");
            } else {
                // Nothing to print with this printer: the sale closes.
                esito = eStampaEseguita;
                return true;
            }
            if (!ok) {
                // Only the driver's explicit answer that nothing was printed allows the sale to be
                // undone. Any other answer counts as unknown, which keeps the sale.
                esito = driver.GetEsitoScontrino() == IStampanteFiscale::eEsitoNonStampato ? eStampaNonEseguita
                                                                                          : eStampaIgnota;
                return false;
            }
            esito = eStampaEseguita;
            // The receipt is printed: a failed copy is told and changes nothing of the sale.
            if (m_nScontrinoNonFiscale != 0 &&
                driver.QueryFeature(IStampanteFiscale::eFeaturePrintDocumentoNonFiscale) &&
                !driver.PrintDocumentoNonFiscale(idDocumento, importo)) {
                failure = QStringLiteral("Stampa dello scontrino non fiscale");
                return false;
            }
            return true;
        });
    if (run == CCounterFiscalPrinter::eNessunMisuratore)
        return eStampaNonEseguita;
    // A receipt was tried and the counter before it is known, which may settle an earlier doubtful
    // receipt of this workstation. An error there is told but does not change this receipt's
    // outcome.
    if (m_lContatoreScontrino >= 0) {
        try {
            AggiornaScontriniDaVerificare(idDocumento, m_lContatoreScontrino);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    return esito;
}

// Settles the workstation's other doubtful receipts from the counter read just before the current
// one. The current document is left out, as its own outcome is decided by EmettiScontrino.
void CChildDesk::AggiornaScontriniDaVerificare(long idDocumento, long contatorePrima) {
    // The workstation's receipt tried last before this one kept the counter read before it:
    // one receipt more now means that it was printed. Every other kept counter is no basis
    // once a receipt followed.
    CDatabase* db = GetDatabase();
    const QString postazione = m_pChildPostazione->GetPostazione();
    for (const QVariantList& r : counter_sql::Righe(
             db, "SELECT ID_DOCUMENTO, CONTATORE FROM SCONTRINO_DA_VERIFICARE WHERE POSTAZIONE = ? AND "
                 "CONTATORE IS NOT NULL AND ID_DOCUMENTO <> ?",
             {postazione, qlonglong(idDocumento)})) {
        const QVariant id = r[0];
        // Kept 41 and now 42: exactly one receipt came out after the doubtful one was tried, so 42
        // is its number and it leaves the list. Kept 41 and now 41 or 45: the row stays listed but
        // loses its counter, and VerificaEdEmettiScontrino will then ask the cashier.
        if (r[1].toLongLong() + 1 == contatorePrima) {
            IStampanteFiscale::AnnotaScontrino(db, long(id.toLongLong()), contatorePrima, QString());
            db->ExecuteSQL(QStringLiteral("DELETE FROM SCONTRINO_DA_VERIFICARE WHERE ID_DOCUMENTO = ?"), {id});
        } else {
            db->ExecuteSQL(QStringLiteral("UPDATE SCONTRINO_DA_VERIFICARE SET CONTATORE = NULL WHERE ID_DOCUMENTO = ?"),
                           {id});
        }
    }
}

// Second try for a listed sale, by one of two ways: the register's counter when one was kept and
// the printer can read it, the cashier's answer otherwise. True means that the receipt is printed,
// now or already at the first try.
bool CChildDesk::VerificaEdEmettiScontrino(long idDocumento, const Decimal& importo) {
    const QList<QVariantList> riga = counter_sql::Righe(
        GetDatabase(), "SELECT CONTATORE FROM SCONTRINO_DA_VERIFICARE WHERE ID_DOCUMENTO = ?", {qlonglong(idDocumento)});
    // A sale that is not listed and a listed one without a counter both give -1. A kept 0 is a
    // valid counter, so the test is for 0 or more.
    const long contatore = riga.isEmpty() || riga[0][0].isNull() ? -1 : long(riga[0][0].toLongLong());
    bool conta = false;
    if (contatore >= 0) {
        IStampanteFiscale* driver =
            CStampanteFiscaleFactory::GetInterfaccia(GetDatabase(), m_pChildPostazione->GetStampanteFiscale());
        conta = driver && driver->HasContatoreScontrini();
        if (driver)
            driver->Delete();
    }
    // EmettiScontrino gets the kept counter and decides for itself whether printing is still
    // needed. After the cashier's Yes below it gets none, and prints without checking.
    if (conta)
        return EmettiScontrino(idDocumento, importo, contatore) == eStampaEseguita;
    // Nothing tells whether it was printed: the cashier, from the register's journal.
    if (AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLo scontrino di questa vendita NON risulta stampato sul "
                                     "misuratore?\n\nControllare il giornale del misuratore fiscale: rispondere "
                                     "S\u00ec solo se lo scontrino non \u00e8 stato stampato, e ne verr\u00e0 "
                                     "emesso uno nuovo.\nSe lo scontrino \u00e8 stato stampato, rispondere No e "
                                     "premere \"Stampato\"."),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    return EmettiScontrino(idDocumento, importo) == eStampaEseguita;
}

bool CChildDesk::EmettiRicevutaFiscale(long idDocumento) {
    // With the print server the answer is true whatever happens to the command, so a receipt sent
    // that way never makes OnDeskChiudi undo the sale. A receipt printed here can: its false
    // becomes a printout not done.
    if (m_nServerStampa != 0) {
        // The command server prints it; its failures have been told and the sale goes on.
        CProcessInviaComandoServerStampa server(this, GetDatabase());
        server.StampaRicevuta(idDocumento);
        server.Run();
        return true;
    }
    CProcessEmettiRicevutaFiscale ricevuta(this, GetDatabase(), idDocumento);
    if (!ricevuta.Run()) {
        AfxMessageBox(QStringLiteral("Impossibile stampare la ricevuta;\n") + ricevuta.GetErrore());
        return false;
    }
    return true;
}

// Turns the dialog's print type into an outcome for OnDeskChiudi. Type 0 prints nothing and counts
// as done, so the sale stays. Type 3 also counts as done whatever its process reports. A type not
// listed counts as not printed, and the sale is undone.
CChildDesk::EEsitoStampa CChildDesk::StampaDocumento(CDomainDocumento* documento, int tipoStampa) {
    switch (tipoStampa) {
    case 0:
        return eStampaEseguita;
    case 1:
        return EmettiScontrino(documento->Get_ID(), m_editTotalePagare->Get_Number());
    case 2:
        return EmettiRicevutaFiscale(documento->Get_ID()) ? eStampaEseguita : eStampaNonEseguita;
    case 3: {
        CProcessStampaListaDocumenti stampa(this, GetDatabase());
        stampa.AddDocumento(documento->Get_ID());
        stampa.Run();
        return eStampaEseguita;
    }
    default:
        return eStampaNonEseguita;
    }
}

// Runs after the sale is committed, so a failure asks only for the voucher to be made by hand.
// Without a fiscal printer there is nothing to do and the answer is true.
bool CChildDesk::EmettiBuono(CDomainDocumento* documento) {
    const QString chiave = m_pChildPostazione->GetStampanteFiscale();
    if (chiave.trimmed().isEmpty())
        return true;
    const SProcessiVendita& p = GetProcessiVendita();
    if (!p.emettiBuono) {
        // Without the voucher process only a rule naming the sale's causal is work left undone.
        const QList<QVariantList> regole = counter_sql::Righe(
            GetDatabase(), "SELECT FIRST 1 ID_CAUSALE FROM EMISSIONE_BUONO_CAUSALE WHERE ID_CAUSALE = ?",
            {QVariant::fromValue(qlonglong(documento->Get_CAUSALE().Get_ID()))});
        if (regole.isEmpty())
            return true;
    } else {
        // The driver may be null and is passed on as it is; the process is given the workstation's
        // port as well. The driver is released after the call, so the process must not keep it.
        IStampanteFiscale* driver = CStampanteFiscaleFactory::GetInterfaccia(GetDatabase(), chiave);
        const bool ok = p.emettiBuono(this, GetDatabase(), driver, *documento, m_pChildPostazione->GetPorta());
        if (driver)
            driver->Delete();
        if (ok)
            return true;
    }
    AfxMessageBox(QStringLiteral("ATTENZIONE\n\nImpossibile stampare il buono sconto:\ntale operazione dovrà "
                                 "essere effettuata manualmente."),
                  MB_ICONINFORMATION);
    return false;
}

bool CChildDesk::SalvaDocumentoDistinta(CDomainDocumento* documento) {
    // The parameter picks the procedure: 1 the automatic one, 2 the other, and any other value
    // does nothing and counts as success. The procedure's name comes from these two literals,
    // while both IDs are bound as parameters. A database error is left to the caller, which tells
    // it and goes on closing.
    const long gestione = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/banco/gestionedistinta"));
    const char* procedura = gestione == 1   ? "GENERA_DOCUMENTO_DISTINTA_AUTO"
                            : gestione == 2 ? "GENERA_DOCUMENTO_DISTINTA"
                                            : nullptr;
    if (!procedura)
        return true;
    GetDatabase()->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE %1(?, ?)").arg(QLatin1String(procedura)),
                              {QVariant::fromValue(qlonglong(documento->Get_ID())),
                               QVariant::fromValue(qlonglong(documento->Get_CAUSALE().Get_ID_CAUSALE_DISTINTA_AUTO()))});
    return true;
}

// Records each payment of the sale as an effect with its entry in the cash journal. It is all or
// nothing: the first failure takes back the payments already recorded by this call. The sale,
// committed earlier, is not touched.
bool CChildDesk::RegistraPagamentiInGiornaleCassa(const CDomainDocumento* documento,
                                                  const CDomainPagamentoBancoDocumento& pagamenti) {
    CDatabase* db = GetDatabase();
    const SProcessiVendita& p = GetProcessiVendita();
    if (!p.voceGiornaleCassa) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nImpossibile registrare i pagamenti nel giornale di cassa:\n"
                                     "Funzione non ancora disponibile in questa versione."),
                      MB_ICONINFORMATION);
        return false;
    }
    const int totali = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/totali"));
    try {
        // This is a transaction of its own, possible because OnDeskChiudi has already committed
        // the sale's.
        db->BeginTrans();
        for (const CDomainPagamentoBanco& pagamento : pagamenti.GetPagamenti()) {
            CDomainEffetto effetto(db);
            effetto.Set_IMPORTO(Decimal(pagamento.Get_VALORE()).Round3(totali));
            effetto.Set_ID_TIPO_EFFETTO(pagamento.Get_ID_TIPO_PAGAMENTO());
            effetto.Set_NOTE(QStringLiteral("Pagamento inserito dal banco"));
            // The sign of the payment decides the flag: a payment of 20 or of 0 gets 1, one of -5
            // gets 0.
            effetto.Set_F_ATTIVO(pagamento.Get_VALORE() >= Decimal(0) ? 1 : 0);
            effetto.Set_ID_SOCIETA(documento->Get_ID_SOCIETA());
            effetto.Set_DATA_REGISTRAZIONE(documento->Get_DATA_DOCUMENTO());
            effetto.Set_ID_SOGGETTO(documento->Get_CLI_FAT_ID());
            effetto.Set_F_CHIUDI_SCADENZE(0);
            effetto.Set_F_REG_GIORNALE_CASSA(1);
            // The effect is saved first because the journal entry refers to its ID. If either step
            // answers false, the loop stops and everything since BeginTrans is undone.
            if (!effetto.DB_AddNew() ||
                !p.voceGiornaleCassa(this, db, effetto.Get_ID(), QStringLiteral("Corrispettivo"),
                                     documento->Get_ID_OPERATORE())) {
                db->Rollback();
                return false;
            }
        }
        db->CommitTrans();
        return true;
    } catch (const CDBException& e) {
        // The error may come from BeginTrans itself, or after the transaction has ended, so the
        // rollback is made only if one is still open.
        if (db->IsInTransaction())
            db->Rollback();
        AfxMessageBox(e);
        return false;
    }
}

// A schedule process that is missing, answers false or raises a database error leads to the same
// request to do the work by hand. The database error is told first, on its own.
bool CChildDesk::SalvaScadenzario(CDomainDocumento* documento, long tipoPagamento) {
    const SScadenzariDocumento& scadenzari = CProcessGestisciDocumento::GetScadenzari();
    bool ok = false;
    try {
        ok = scadenzari.genera && scadenzari.genera(this, GetDatabase(), *documento, tipoPagamento);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    if (!ok)
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nImpossibile generare automaticamente la voce di scadenzario:\n"
                                     "tale operazione dovrà essere effettuata manualmente"),
                      MB_ICONINFORMATION);
    return ok;
}

// Takes the sale from the checks to the closed state. Until the commit, every early way out leaves
// it open on the screen; each way out puts the focus back on the code field, ready for the next
// reading.
void CChildDesk::OnDeskChiudi() {
    // The workstation's devices as its form last saved them: a printer changed meanwhile prints.
    m_pChildPostazione->RileggiDispositivi();
    if (!CheckChiusura()) {
        SetFocusToCodice();
        return;
    }
    long tipoPagamento = -1;
    // With the menu switched on, a payment type above 0 is required and closing the menu gives up
    // the sale's closing. With it switched off, tipoPagamento stays at -1: the dialog gets no
    // preset type and SalvaScadenzario receives the -1.
    if (m_nMenuTipoPagamento != 0) {
        tipoPagamento = GetTipoPagamentoChiusura();
        if (tipoPagamento <= 0) {
            SetFocusToCodice();
            return;
        }
    }
    DisplayTotaleVenditaCustomerDisplay();
    CDatabase* db = GetDatabase();
    int tipoStampa = 0;
    CDomainPagamentoBancoDocumento pagamenti(db);
    {
        // The dialog has its own block so that it is gone before the transaction begins. Its
        // results survive in the screen's fields, in pagamenti and in tipoStampa.
        CDlgChiusuraVendita dialogo(this, db);
        if (tipoPagamento > 0)
            dialogo.SetIdTipoPagamento(tipoPagamento);
        PreparaChiusuraVendita(dialogo, m_editTotale->Get_Number());
        if (MostraChiusuraVendita(dialogo) == IDCANCEL) {
            SetFocusToCodice();
            return;
        }
        tipoStampa = PrendiChiusuraVendita(dialogo, pagamenti);
    }
    DisplayChiusuraVenditaCustomerDisplay();

    // Every way out from here on has to give the document back through RilasciaDocumento.
    CDomainDocumento* documento = AllocaDocumento();
    // Kept aside because the member is set to -1 after the commit, while the undoing of an
    // unprinted sale still has to know whether a suspended receipt was involved.
    const long sospeso = m_lIdScontrinoSospeso;
    // 1. The sale and its payments, whole or not at all.
    try {
        db->BeginTrans();
        // The order matters: the header brings the causal and the provisional number, the list
        // brings the lines, the numbering replaces the number, and the totals are computed last,
        // on the complete lines and the discount.
        SalvaIntestazioneDocumento(documento);
        CDomainDettaglioDocumento* dettaglio = documento->Ref_DETTAGLIO();
        FromListaToDomain(*dettaglio);
        NumeraDocumento(documento);
        documento->Ricalcola_TOTALI();
        // A sale resumed from a suspended receipt: the receipt goes with the sale's saving.
        if (!SalvaDocumento(documento) || !SalvaPagamento(documento, pagamenti) || !EliminaScontrinoSospeso())
            throw desk_chiusura::Interrotta{};
        db->CommitTrans();
        // Cleared only once the commit has succeeded. After a rollback the suspended receipt still
        // exists, and the member must go on naming it for the next attempt.
        m_lIdScontrinoSospeso = -1;
    } catch (const desk_chiusura::Interrotta&) {
        if (db->IsInTransaction())
            db->Rollback();
        RilasciaDocumento(documento);
        SetFocusToCodice();
        return;
    } catch (const CDBException& e) {
        if (db->IsInTransaction())
            db->Rollback();
        RilasciaDocumento(documento);
        AfxMessageBox(e);
        SetFocusToCodice();
        return;
    }
    m_lUltimoDocumento = documento->Get_ID();

    // 2. The printout.
    const EEsitoStampa esito = StampaDocumento(documento, tipoStampa);
    if (esito == eStampaNonEseguita) {
        // Certainly not printed: the sale is undone and can be closed again. A sale resumed
        // from a suspended receipt had the receipt removed with its saving: the receipt is
        // stored again in the transaction that undoes the sale.
        try {
            // Deleting the sale and storing the receipt again succeed or fail together, so the
            // goods are never both sold and suspended, nor lost from both. The receipt gets a new
            // ID: one suspended as 12 may come back as 15, and the member takes the new value
            // after the commit.
            if (sospeso > 0) {
                db->BeginTrans();
                long nuovo = -1;
                if (!EliminaDocumento(documento) || !SalvaScontrinoSospeso(nuovo))
                    throw desk_chiusura::Interrotta{};
                db->CommitTrans();
                m_lIdScontrinoSospeso = nuovo;
            } else {
                EliminaDocumento(documento);
            }
        } catch (const desk_chiusura::Interrotta&) {
            if (db->IsInTransaction())
                db->Rollback();
        } catch (const CDBException& e) {
            if (db->IsInTransaction())
                db->Rollback();
            AfxMessageBox(e);
        }
        // The sale no longer counts as the last one. The state is not set to closed on this path,
        // so CheckChiusura lets the cashier close again.
        m_lUltimoDocumento = -1;
        RilasciaDocumento(documento);
        SetFocusToCodice();
        return;
    }
    if (esito == eStampaIgnota) {
        const QString testo = QStringLiteral(
            "ATTENZIONE!\n\nNon è stato possibile verificare se lo scontrino è stato stampato.\n"
            "Controllare il misuratore fiscale: la vendita è stata salvata ed è elencata in \"Scontrini da "
            "verificare\".");
        // There is one row for each document: a second doubt about the same sale updates the row
        // it has. A counter that was not read is stored as NULL, not -1, because
        // AggiornaScontriniDaVerificare looks only at rows whose counter is not NULL.
        try {
            // The register's counter before the receipt, when the printer reads one.
            db->ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO SCONTRINO_DA_VERIFICARE (ID_DOCUMENTO, POSTAZIONE, "
                                          "DATA, TESTO, CONTATORE) VALUES (?, ?, ?, ?, ?) MATCHING (ID_DOCUMENTO)"),
                           {QVariant::fromValue(qlonglong(documento->Get_ID())), m_pChildPostazione->GetPostazione(),
                            CClock::Now(), documento->Get_SERIE_E_NUMERO(),
                            m_lContatoreScontrino >= 0 ? QVariant::fromValue(qlonglong(m_lContatoreScontrino))
                                                       : QVariant(QMetaType(QMetaType::LongLong))});
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
        AfxMessageBox(testo, MB_ICONWARNING);
    }

    // 3. What follows the printout: a failure is told, the sale stays.
    auto avvisa = [this](const auto& passo) {
        try {
            passo();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        } catch (const std::exception& e) {
            AfxMessageBox(QString::fromLocal8Bit(e.what()), MB_ICONWARNING);
        }
    };
    avvisa([&] { EmettiBuono(documento); });
    avvisa([&] { OnDeskPostVendita(); });
    // It has its own handler instead of avvisa because its message names the bill of materials
    // before the database's text. Causals without a linked causal skip the step.
    if (documento->Get_CAUSALE().IsValid_ID_CAUSALE_DISTINTA_AUTO()) {
        try {
            SalvaDocumentoDistinta(documento);
        } catch (const CDBException& e) {
            AfxMessageBox(QStringLiteral("ATTENZIONE\n\nImpossibile generare il documento della distinta base:\n") +
                              e.m_strError,
                          MB_ICONWARNING);
        }
    }
    // From here CheckChiusura refuses another closing of this sale. The journal and schedule steps
    // come afterwards, so a failure in them cannot lead to the sale being closed twice.
    SetStato(eStatusChiuso);
    m_List->UnselectAllItems();
    CCounterSound::Play(CCounterSound::eDefault);
    m_mapPromozioniSubtotale.clear();
    avvisa([&] {
        if (CConfigReader::GetParamAsInt(db, QStringLiteral("default/banco/registra_pagamenti_su_conto_predefinito")) != 0)
            RegistraPagamentiInGiornaleCassa(documento, pagamenti);
    });
    // The causal decides whether a schedule entry is wanted. tipoPagamento is the choice made in
    // the menu, not the payments entered in the dialog.
    avvisa([&] {
        if (documento->Get_CAUSALE().WantScadenzario())
            SalvaScadenzario(documento, tipoPagamento);
    });
    RilasciaDocumento(documento);
    SetFocusToCodice();
}

void CChildDesk::NumeraDocumento(CDomainDocumento* documento) {
    // The number shown since the sale began may have been taken meanwhile: it is taken
    // again now, inside the transaction that saves the sale, the way the pane proposed it
    // (the day's sales of the workstation one after the other, or the causal's counter).
    CDatabase* db = GetDatabase();
    const CDomainCausaleMagazzino& causale = documento->Get_CAUSALE();
    // A causal that unloads both quantity and value is numbered by day and workstation; any other
    // takes its number from GeneraNumeroDocumento.
    if (causale.IsScaricoQuantita() && causale.IsScaricoValore()) {
        const QDate data = m_pChildPostazione->GetData();
        // The filter also covers company, site and causal, so each combination has its own series,
        // which starts again every day. With 17 as the highest number the sale gets 18; with no
        // sale yet MAX gives NULL and the sale gets 1.
        const QVariant max = counter_sql::Valore(
            db,
            QStringLiteral("SELECT MAX(NUMERO) FROM DOCUMENTO WHERE DATA_DOCUMENTO = ? AND DATA_MOVIMENTO = ? "
                           "AND ID_SOCIETA = ? AND ID_DEPOSITO = ? AND POSTAZIONE = ? AND ID_CAUSALE = ?"),
            {QDateTime(data, QTime(0, 0)), QDateTime(data, QTime(0, 0)),
             qlonglong(CLoggedUser::Current().GetIDSOCIETA()), qlonglong(CLoggedUser::Current().GetIDSEDESOCIETA()),
             m_pChildPostazione->GetPostazione(), qlonglong(causale.Get_ID())});
        documento->Set_NUMERO(max.isNull() ? 1 : long(max.toLongLong() + 1));
    } else if (const long numero = documento->GeneraNumeroDocumento(); numero > 0) {
        documento->Set_NUMERO(numero);
    }
}

// Counts every listed receipt of this workstation, with or without a kept counter; those of other
// workstations are left out.
int CChildDesk::ContaScontriniDaVerificare() {
    const QList<QVariantList> r = counter_sql::Righe(
        GetDatabase(), "SELECT COUNT(*) FROM SCONTRINO_DA_VERIFICARE WHERE POSTAZIONE = ?",
        {m_pChildPostazione->GetPostazione()});
    return r.isEmpty() ? 0 : r[0][0].toInt();
}

void CChildDesk::ScontriniDaVerificare() {
    // The dialog hands the total over as text, read with the invariant locale so that the decimal
    // separator does not depend on the computer's regional settings. The function uses this
    // screen's printer and panes, which stay alive because DoModal returns before the method ends.
    CDlgScontriniDaVerificare dialogo(this, GetDatabase(), m_pChildPostazione->GetPostazione(),
                                      [this](long idDocumento, const QString& totale) {
                                          // Printed again only when the register (or the
                                          // cashier) says the first was not; a sale of this
                                          // list is never deleted.
                                          return VerificaEdEmettiScontrino(idDocumento,
                                                                           Decimal(totale, LOCALE_INVARIANT));
                                      });
    dialogo.DoModal();
    SetFocusToCodice();
}
