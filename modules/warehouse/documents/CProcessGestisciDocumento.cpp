/*
 * Carries a warehouse document through insert, modify, delete and view, all built on one base that
 * borrows the document from CProcessMagazzino and gives it back at the end. Insert and modify open
 * the dialog with a callback that moves the order quantities inside the save; only after an OK do
 * they run the follow-ups (price lists, containers, bill of materials, schedules, fuel movement),
 * which need the saved ID. Delete has no dialog: it undoes the orders, deletes and adjusts the
 * containers in one transaction. The schedule functions are hooks shared by all processes and must
 * be registered beforehand, or the user is told to act by hand or that the function is
 * unavailable. Registra connects the insert, modify and view processes to the window registries,
 * and Rimuovi disconnects them.
 */
#include "warehouse/documents/CProcessGestisciDocumento.h"

#include "accounting/registrations/CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/articles/CCatalogoFinestre.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoEliminato.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoInserito.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoModificato.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoEliminato.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoInserito.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoModificato.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/documents/CProcessStampaListaDocumenti.h"
#include "warehouse/pricing/CProcessAggiornaListini.h"
#include "warehouse/pricing/CProcessAggiornaListiniDaPrezzoVendita.h"

#include <QApplication>
#include <QVariant>

namespace gestisci_documento {

// Built on the first call, so a registration made during static initialisation still finds a
// constructed object. Until RegisterScadenzari runs the hooks keep their default state, which is
// why callers test a hook before calling it.
SScadenzariDocumento& scadenzari() {
    static SScadenzariDocumento s;
    return s;
}

// The rows of a read that only adds to a message: one that fails counts as none.
QVector<QVariantList> righe(CDatabase* db, const QString& sql, const QVariantList& valori) {
    // Only a database exception is turned into an empty result; other exceptions pass through to
    // the caller.
    try {
        return CSqlStatement::Rows(db, sql, valori);
    } catch (const CDBException&) {
        return {};
    }
}

// One text of the first row of the query, empty when none.
QString testo(CDatabase* db, const QString& sql, const QVariant& chiave) {
    // A missing row, a failed read and an empty value all come back as the same empty text, so a
    // caller can test isEmpty() but cannot tell these cases apart.
    const QVector<QVariantList> r = righe(db, sql, {chiave});
    return r.isEmpty() ? QString() : r.first().value(0).toString();
}

// Surname, a space and the name; empty when the ID matches no row. The ID is cast because QVariant
// has no constructor for long.
QString nomeCollaboratore(CDatabase* db, long id) {
    const QVector<QVariantList> r =
        righe(db, QStringLiteral("SELECT COGNOME, NOME FROM COLLABORATORE WHERE ID = ?"), {qlonglong(id)});
    return r.isEmpty() ? QString() : r.first().value(0).toString() + QLatin1Char(' ') + r.first().value(1).toString();
}

// Wraps the getter's output parameter so that the date can be used directly inside an arg() list.
QString dataDocumento(const CDomainDocumento& d) {
    QString data;
    d.Get_DATA_DOCUMENTO(data);
    return data;
}

const QString kModuloNonImpostato =
    QStringLiteral("ATTENZIONE!\n\nCodice del modulo non impostato per il processo.");

} // namespace gestisci_documento

using namespace gestisci_documento;

// The document belongs to CProcessMagazzino and is only borrowed here, so it must be released and
// not deleted. The active modules are read once, at construction: a module switched on later is
// not seen by a process that already exists. Without an application object the list keeps its
// initial value.
CProcessGestisciDocumento::CProcessGestisciDocumento(QWidget* parent, CDatabase* database, int idModulo)
    : CProcessClass(parent, database), m_nIdModulo(idModulo) {
    m_pDocumento = CProcessMagazzino::GetDocumento(database, idModulo);
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        m_moduli = app->GetActiveModules();
}

// Pairs with the GetDocumento of the constructor. A pointer obtained from this process must not be
// used after this point.
CProcessGestisciDocumento::~CProcessGestisciDocumento() {
    CProcessMagazzino::ReleaseDocumento(m_pDocumento);
}

// Replaces the whole set of hooks, so one left empty in the new set also clears the one registered
// before.
void CProcessGestisciDocumento::RegisterScadenzari(SScadenzariDocumento s) {
    scadenzari() = std::move(s);
}

// Returns the shared set itself and not a copy: a later registration shows through a reference
// already held.
const SScadenzariDocumento& CProcessGestisciDocumento::GetScadenzari() {
    return scadenzari();
}

// The customer flag is tested first and wins if both are set. A type "FATTURA" with F_CLIENTE 1
// gives "FATTURA VENDITA", with only F_FORNITORE 1 "FATTURA ACQUISTO", and with neither flag just
// "FATTURA".
QString CProcessGestisciDocumento::DescrizioneTipo(const CDomainDocumento& d) {
    const auto& causale = d.Get_CAUSALE();
    QString out = causale.Get_TIPO_DOCUMENTO();
    if (causale.Get_F_CLIENTE() == 1)
        out += QStringLiteral(" VENDITA");
    else if (causale.Get_F_FORNITORE() == 1)
        out += QStringLiteral(" ACQUISTO");
    return out;
}

// Any negative module counts as not set, while 0 is accepted. The user has already been told when
// this returns false, so callers just leave.
bool CProcessGestisciDocumento::ControllaModulo() {
    if (m_nIdModulo >= 0)
        return true;
    AfxMessageBox(kModuloNonImpostato, MB_ICONEXCLAMATION);
    return false;
}

// The operation is 1 for insert, 2 for modify and 3 for view. The dialog works on the process's
// document, and the follow-ups read the ID and the causal from it after an OK. The step handed
// over here is meant for the save's own transaction; view passes none. Anything but IDOK gives
// false, so a cancelled dialog stops the caller before its follow-ups.
bool CProcessGestisciDocumento::ApriDialogo(int operazione, std::function<bool()> passoNelSalvataggio) {
    CDlgDocumento dlg(GetWnd(), GetDatabase(), *m_pDocumento);
    dlg.SetOperation(EDorvoWindowOperation(operazione));
    dlg.SetIdModulo(m_nIdModulo);
    dlg.SetPassoNelSalvataggio(std::move(passoNelSalvataggio));
    return dlg.DoModal() == IDOK;
}

// Needs one of the four modules and a causal with F_MODIFICA_LISTINO not 0. F_LISTINO then picks
// the process: -1 the general one, 1 the one based on the sale price, any other value none. Both
// receive only the document's ID, so the document must already be saved; their results do not
// affect the caller.
void CProcessGestisciDocumento::AggiornaListini() {
    if (!(IsModuleActive(4) || IsModuleActive(30) || IsModuleActive(19) || IsModuleActive(27)))
        return;
    const auto& causale = m_pDocumento->Get_CAUSALE();
    if (causale.Get_F_MODIFICA_LISTINO() == 0)
        return;
    if (causale.Get_F_LISTINO() == -1) {
        CProcessAggiornaListini p(GetWnd(), GetDatabase());
        p.SetDocumento(m_pDocumento->Get_ID());
        p.Run();
    }
    if (causale.Get_F_LISTINO() == 1) {
        CProcessAggiornaListiniDaPrezzoVendita p(GetWnd(), GetDatabase());
        p.SetDocumento(m_pDocumento->Get_ID());
        p.Run();
    }
}

// The procedure name becomes part of the SQL text, because a name cannot be bound as a parameter,
// so it must be a constant from the code; the two IDs are bound. "GENERA_DOCUMENTO_DISTINTA"
// becomes "{call GENERA_DOCUMENTO_DISTINTA(?, ?)}", with the document first and the causal second.
bool CProcessGestisciDocumento::EseguiProcedura(const char* nome, long idCausale) {
    try {
        BeginControlledTrans();
        GetDatabase()->ExecuteSQL(QStringLiteral("{call %1(?, ?)}").arg(QLatin1String(nome)),
                                  {qlonglong(m_pDocumento->Get_ID()), qlonglong(idCausale)});
        CommitControlledTrans();
        return true;
    } catch (const CDBException& e) {
        // The exception may come from the begin itself, when there is nothing to roll back, hence
        // the test. The rollback comes before the report, so the transaction does not stay open
        // behind a message.
        if (GetDatabase()->IsInTransaction())
            RollbackControlledTrans();
        ReportError(e);
        return false;
    }
}

// A causal of 0 or less means that no movement is wanted. The result is dropped because
// EseguiProcedura has already reported an error and the document stays saved either way.
void CProcessGestisciDocumento::GeneraMovimentoDistributore() {
    const long causale = m_pDocumento->Get_CAUSALE().Get_ID_CAUSALE_MOV_DISTRIBUTORE();
    if (IsModuleActive(22) && causale > 0)
        EseguiProcedura("GENERA_MOVIMENTO_DISTRIBUTORE", causale);
}

// For these modules insert and modify leave out both the container and the bill of materials
// steps. Delete does not ask this: there the container step depends on module 8 alone.
bool CProcessGestisciDocumento::SaltaVuotiEDistinta() const {
    return m_nIdModulo == 19 || m_nIdModulo == 21 || m_nIdModulo == 22 || m_nIdModulo == 29;
}

// Shared by modify and view. The caller must have set the document's ID beforehand; module, ID and
// load are checked in that order, and the first failure tells the user and ends the run.
bool CProcessGestisciDocumento::CaricaDocumento() {
    if (!ControllaModulo())
        return false;
    if (m_pDocumento->Get_ID() <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nCodice del documento non impostato per il processo.\n"
                                     "Impossibile caricare il documento specificato."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_pDocumento->DB_Load()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nImpossibile caricare il documento specificato."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// The handlers build their process on the stack for each call, so nothing survives between two
// calls and the document is released when the handler returns.
void CProcessGestisciDocumento::Registra() {
    using R = CDocumentWindowRegistry;
    // The ID has to be set before Run, which refuses an ID of 0 or less and then loads the
    // document from the database.
    R::RegisterProcess(R::eProcessoModifica, [](const R::SProcessoCall& call) {
        CProcessModificaDocumento p(call.parent, call.database, call.moduleCode);
        p.GetDocumento()->Set_ID(call.idDocumento);
        return p.Run();
    });
    R::RegisterProcess(R::eProcessoVisualizza, [](const R::SProcessoCall& call) {
        CProcessVisualizzaDocumento p(call.parent, call.database, call.moduleCode);
        p.GetDocumento()->Set_ID(call.idDocumento);
        return p.Run();
    });
    // A new document of the causal (info) for the module, of the user's company.
    CDorvoShellRegistry::RegisterRequest(8, 29, [](const CDorvoShellCall& call) -> long {
        CProcessInserisciDocumento p(call.parent, call.database, call.moduleCode);
        CDomainDocumento* d = p.GetDocumento();
        d->Set_ID_SOCIETA(CLoggedUser::Current().GetIDSOCIETA());
        // A causal that cannot be set ends the request with 0, the same answer as a cancelled
        // insert; a caller sees a positive ID only for a document that was saved.
        if (!d->SetCausale(call.info))
            return 0;
        return p.Run() ? d->Get_ID() : 0;
    });
    CCatalogoFinestre::RegisterSalvaOrdine(
        [](QWidget* parent, CDatabase* database, int idModulo, const CDomainDocumento& ordine) {
            // The order is copied into the process's own document, so what the user changes in the
            // dialog does not alter the caller's object.
            CProcessInserisciDocumento p(parent, database, idModulo);
            *p.GetDocumento() = ordine;
            p.Run();
            return true;
        });
}

// Puts empty handlers over the same four entries that Registra fills; an entry added there must be
// cleared here too. The schedule hooks are separate and stay registered.
void CProcessGestisciDocumento::Rimuovi() {
    using R = CDocumentWindowRegistry;
    R::RegisterProcess(R::eProcessoModifica, {});
    R::RegisterProcess(R::eProcessoVisualizza, {});
    CDorvoShellRegistry::RegisterRequest(8, 29, {});
    CCatalogoFinestre::RegisterSalvaOrdine({});
}

// --- Insert ------------------------------------------------------------------------------

CProcessInserisciDocumento::CProcessInserisciDocumento(QWidget* parent, CDatabase* database, int idModulo)
    : CProcessGestisciDocumento(parent, database, idModulo) {}

CProcessInserisciDocumento::~CProcessInserisciDocumento() = default;

// False means that the dialog did not end with a saved document: module or company missing, or
// dialog closed without OK. Once saved the result is true, even if a follow-up failed, because the
// document exists and the user has been asked to complete that part by hand.
bool CProcessInserisciDocumento::Run() {
    if (!ControllaModulo())
        return false;
    // Checked before the dialog opens, so that nobody fills in a document that has no company.
    if (m_pDocumento->Get_ID_SOCIETA() < 1) {
        AfxMessageBox(QStringLiteral("Società non impostata per il processo"), MB_ICONEXCLAMATION);
        return false;
    }
    // The orders are fulfilled in the save's own transaction: a document is never saved with
    // its orders left as they were (a failure has told the user and keeps the dialog open).
    const auto evadi = [this] {
        CProcessEvadiOrdiniDaDocumentoInserito ordini(GetWnd(), GetDatabase(), m_pDocumento);
        ordini.SetIdModulo(GetIdModulo());
        // The save already has its transaction open, so the order process must not begin or commit
        // one of its own; otherwise the quantities could be stored without the document.
        ordini.SetTransController(false);
        return ordini.Run();
    };
    if (!ApriDialogo(1, evadi))
        return false;
    AggiornaListini();
    if (!SaltaVuotiEDistinta()) {
        GestisciVuoti();
        GestisciDistinta();
    }
    if (IsModuleActive(7) && m_pDocumento->Get_CAUSALE().Get_F_SCADENZARIO() == 1) {
        const auto& genera = GetScadenzari().genera;
        // The hook is tested first because calling an empty std::function throws. A missing hook
        // and a failed generation lead to the same request to do it by hand.
        if (!genera || !genera(GetWnd(), GetDatabase(), *m_pDocumento, -1))
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile generare automaticamente la voce di "
                                         "scadenzario:\ntale operazione dovrà essere compiuta manualmente."),
                          MB_ICONINFORMATION);
    }
    if (IsModuleActive(32)) {
        CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino pd(GetWnd(), GetDatabase());
        pd.SetDocumento(m_pDocumento);
        // The save is finished by now, so the accounting entry controls its own transaction: its
        // failure cannot undo the document.
        pd.SetTransController(true);
        if (!pd.Run())
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile generare automaticamente la registrazione "
                                         "in partita doppia:\ntale operazione dovrà essere compiuta manualmente."),
                          MB_ICONINFORMATION);
    }
    GeneraMovimentoDistributore();
    // Comes last, after the steps above have finished; its outcome does not change the result of
    // the insert.
    CProcessStampaListaDocumenti stampa(GetWnd(), GetDatabase());
    stampa.AddDocumento(m_pDocumento->Get_ID());
    stampa.Run();
    return true;
}

// Does nothing without module 8 or a container causal of at least 1. It returns true even when the
// movement fails, as the warning to the user is all that follows from it.
bool CProcessInserisciDocumento::GestisciVuoti() {
    if (IsModuleActive(8) && m_pDocumento->Get_CAUSALE().Get_ID_CAUSALE_VUOTO() >= 1) {
        CProcessGeneraMovimentoVuotiDaDocumentoInserito vuoti(GetWnd(), GetDatabase());
        vuoti.SetDocumentoRiferimento(m_pDocumento);
        vuoti.SetTransController(true);
        if (!vuoti.Run())
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile generare automaticamente il movimento vuoti:\n"
                                         "tale operazione dovrà essere compiuta manualmente."),
                          MB_ICONINFORMATION);
    }
    return true;
}

// Runs up to two procedures for the saved document, each with its own causal, and may then open
// the generated document to enter the lots. The ID is kept in generato so that this second dialog
// opens only after both procedures have run.
bool CProcessInserisciDocumento::GestisciDistinta() {
    if (!IsModuleActive(25))
        return true;
    const auto& causale = m_pDocumento->Get_CAUSALE();
    long generato = 0;
    // The order of the conditions matters: the procedure runs whenever its causal is set, and
    // module 28 only decides whether the question about the lots follows. A failed procedure skips
    // the question.
    if (causale.Get_ID_CAUSALE_DISTINTA() >= 1 && EseguiProcedura("GENERA_DOCUMENTO_DISTINTA", causale.Get_ID_CAUSALE_DISTINTA()) &&
        IsModuleActive(28)) {
        const QVector<QVariantList> r = righe(GetDatabase(), QStringLiteral("SELECT ID FROM DOCUMENTO WHERE ID_DOCUMENTO_GENERATORE = ?"),
                                              {qlonglong(m_pDocumento->Get_ID())});
        // No row, or a read that failed, gives 0, and then the user is not asked anything.
        const long id = r.isEmpty() ? 0 : long(r.first().value(0).toLongLong());
        if (id > 0 &&
            AfxMessageBox(QStringLiteral("<b>ATTENZIONE!!\n\n</b>Il documento inserito ha generato una movimentazione\n"
                                         "della distinta base degli articoli inseriti al suo interno.\n\n"
                                         "Si desidera specificare i lotti di appartenenza della materia prima\n"
                                         "presente nel documento di movimentazione della distinta base?"),
                          MB_YESNO | MB_ICONQUESTION) == IDYES)
            generato = id;
    }
    if (causale.Get_ID_CAUSALE_DISTINTA_AUTO() >= 1)
        EseguiProcedura("GENERA_DOCUMENTO_DISTINTA_AUTO", causale.Get_ID_CAUSALE_DISTINTA_AUTO());
    if (generato > 0) {
        // A nested modify on the generated document, under module 25. It gets an empty module list
        // before Run, since Run chooses its follow-ups by module.
        CProcessModificaDocumento lotti(GetWnd(), GetDatabase(), 25);
        lotti.SetTransController(IsTransController());
        lotti.ImpostaModuli(QList<int>());
        lotti.GetDocumento()->Set_ID(generato);
        lotti.Run();
    }
    return true;
}

// --- Modify ------------------------------------------------------------------------------

CProcessModificaDocumento::CProcessModificaDocumento(QWidget* parent, CDatabase* database, int idModulo)
    : CProcessGestisciDocumento(parent, database, idModulo) {}

// The snapshot made by Clone is owned here and freed through its own Delete(); the document itself
// is released by the base class afterwards.
CProcessModificaDocumento::~CProcessModificaDocumento() {
    if (m_pPrecedente)
        m_pPrecedente->Delete();
}

// False covers a failed load as well as a dialog closed without OK. After an OK the result is true
// whatever the follow-ups do.
bool CProcessModificaDocumento::Run() {
    if (!CaricaDocumento())
        return false;
    // Frees the snapshot of an earlier Run on the same object, which would otherwise leak.
    if (m_pPrecedente)
        m_pPrecedente->Delete();
    // Has to be taken after the load and before the dialog. If a line is stored with 10 pieces and
    // edited to 7, the snapshot still says 10 while m_pDocumento says 7, and the order step needs
    // both. A later copy would hold 7 twice.
    m_pPrecedente = m_pDocumento->Clone();
    // What the previous state took from the orders and what the new one takes, in the save's
    // own transaction.
    const auto evadi = [this] {
        CProcessEvadiOrdiniDaDocumentoModificato ordini(GetWnd(), GetDatabase(), m_pDocumento);
        ordini.SetDocumentoPrecedente(m_pPrecedente);
        ordini.SetIdModulo(GetIdModulo());
        ordini.SetTransController(false);
        return ordini.Run();
    };
    if (!ApriDialogo(2, evadi))
        return false;
    AggiornaListini();
    if (!SaltaVuotiEDistinta()) {
        // Read after the dialog, so these steps follow the causal the document has now and not the
        // one it was loaded with.
        const auto& causale = m_pDocumento->Get_CAUSALE();
        if (IsModuleActive(8) && causale.Get_ID_CAUSALE_VUOTO() > 0) {
            CProcessGeneraMovimentoVuotiDaDocumentoModificato vuoti(GetWnd(), GetDatabase());
            vuoti.SetDocumentoRiferimento(m_pDocumento);
            vuoti.SetTransController(true);
            if (!vuoti.Run())
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile generare automaticamente il movimento vuoti:\n"
                                             " tale operazione dovrà essere effettuata manualmente"),
                              MB_ICONINFORMATION);
        }
        // The same two procedures as on insert, but without the question about the lots. They are
        // independent: an error in the first is reported and the second still runs.
        if (IsModuleActive(25)) {
            if (causale.Get_ID_CAUSALE_DISTINTA() > 0)
                EseguiProcedura("GENERA_DOCUMENTO_DISTINTA", causale.Get_ID_CAUSALE_DISTINTA());
            if (causale.Get_ID_CAUSALE_DISTINTA_AUTO() > 0)
                EseguiProcedura("GENERA_DOCUMENTO_DISTINTA_AUTO", causale.Get_ID_CAUSALE_DISTINTA_AUTO());
        }
    }
    if (IsModuleActive(7) && m_pDocumento->Get_CAUSALE().Get_F_SCADENZARIO() == 1)
        RivediScadenzari();
    // A schedule edit the user cancelled leaves the rest to do: the fuel movement still runs.
    GeneraMovimentoDistributore();
    return true;
}

// The number of linked schedules decides the path. With none it offers to generate one, with
// several it offers their list, and with exactly one it compares that schedule with the document
// and speaks up only if they differ.
void CProcessModificaDocumento::RivediScadenzari() {
    const CDomainDocumento& d = *m_pDocumento;
    const QString descrizione = QStringLiteral("%1 n° %2 del %3")
                                    .arg(DescrizioneTipo(d), d.Get_SERIE_E_NUMERO(), dataDocumento(d));
    int conta = 0;
    long idScadenzario = 0;
    {
        // Keeps the last ID read. That is enough because the ID is used only when the count is 1.
        for (const QVariantList& r :
             righe(GetDatabase(), QStringLiteral("SELECT ID_SCADENZARIO FROM SCADENZARIO_DOCUMENTO WHERE ID_DOCUMENTO = ?"),
                   {qlonglong(d.Get_ID())})) {
            ++conta;
            idScadenzario = long(r.value(0).toLongLong());
        }
    }
    const SScadenzariDocumento& s = GetScadenzari();
    if (conta == 0) {
        // The warning about manual work can appear only after a Yes: a No ends the condition
        // before the hook is tried.
        if (AfxMessageBox(QStringLiteral("ATTENZIONE!!!\n\nIl documento %1 NON ha scadenzari associati.\n\n"
                                         "\tPotrebbe essere NECESSARIO generare uno scadenzario.\n\n"
                                         "Generare uno scadenzario?")
                              .arg(descrizione),
                          MB_YESNO | MB_ICONQUESTION) == IDYES &&
            (!s.genera || !s.genera(GetWnd(), GetDatabase(), *m_pDocumento, -1)))
            AfxMessageBox(QStringLiteral("Impossibile generare automaticamente la voce di scadenzario:\n"
                                         " tale operazione dovrà essere effettuata manualmente"),
                          MB_ICONINFORMATION);
        return;
    }
    const bool uno = conta == 1;
    // The endings follow the count: 1 gives "1 SCADENZARIO associato" and "tale scadenzario", 3
    // gives "3 SCADENZARI associati" and "tali scadenzari".
    QString testoMsg = QStringLiteral("ATTENZIONE!!!\n\nIl DOCUMENTO <%1> ha %2 SCADENZAR%3 associat%4.\n\n"
                                      "\tPotrebbe essere NECESSARIO modificare tal%5 scadenzar%6.")
                           .arg(descrizione)
                           .arg(conta)
                           .arg(uno ? QStringLiteral("IO") : QStringLiteral("I"))
                           .arg(uno ? QLatin1Char('o') : QLatin1Char('i'))
                           .arg(uno ? QLatin1Char('e') : QLatin1Char('i'))
                           .arg(uno ? QStringLiteral("io") : QStringLiteral("i"));
    if (!uno) {
        testoMsg += QStringLiteral("\n\nVisualizzare la lista di tali scadenzari?");
        if (AfxMessageBox(testoMsg, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (s.lista)
                s.lista(GetWnd(), GetDatabase(), d.Get_ID(), descrizione);
            else
                AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        }
        return;
    }
    CDomainScadenzario sc(GetDatabase());
    sc.Set_ID(idScadenzario);
    sc.DB_Load();
    testoMsg += QStringLiteral("\n\nScadenzario: %1").arg(sc.Get_DESCRIZIONE());
    // Each comparison below adds its lines to the message and sets this flag; without it the text
    // is built but not shown.
    bool differenze = false;
    if (sc.Get_ID_COLLABORATORE() != d.Get_ID_AGENTE_SEDE_SOCIETA()) {
        differenze = true;
        testoMsg += QStringLiteral("\n\nAgente scadenzario: %1 - Agente documento: %2")
                        .arg(nomeCollaboratore(GetDatabase(), sc.Get_ID_COLLABORATORE()),
                             nomeCollaboratore(GetDatabase(), d.Get_ID_AGENTE_SEDE_SOCIETA()));
    }
    // The invoiced customer comes first and the supplier is used only without one. If the document
    // has neither, soggetto stays 0 and the comparison is left out.
    long soggetto = 0;
    QString nomeSoggetto;
    if (d.Get_CLI_FAT_ID() >= 1) {
        soggetto = d.Get_CLI_FAT_ID();
        nomeSoggetto = d.Get_CLI_FAT_RAGIONE_SOCIALE();
    } else if (d.Get_FORN_ID() > 0) {
        soggetto = d.Get_FORN_ID();
        nomeSoggetto = d.Get_FORN_RAGIONE_SOCIALE();
    }
    if (soggetto > 0 && sc.Get_ID_SOGGETTO() != soggetto) {
        differenze = true;
        testoMsg += QStringLiteral("\n\nSoggetto scadenzario: %1\nSoggetto documento: %2")
                        .arg(sc.Get_SOGGETTO(), nomeSoggetto);
    }
    // Net amount and VAT are compared separately. A document of 100 plus 22 against a schedule of
    // 100 plus 20 adds only the VAT line.
    if (!(sc.Get_IMPORTO_IMPONIBILE() == d.Get_TOTALE_NETTO_DOCUMENTO())) {
        differenze = true;
        testoMsg += QStringLiteral("\n\nImporto scadenzario: € %1 - Importo documento: € %2")
                        .arg(sc.Get_IMPORTO_IMPONIBILE().ToString(LOCALE_SYSTEM),
                             d.Get_TOTALE_NETTO_DOCUMENTO().ToString(LOCALE_SYSTEM));
    }
    if (!(sc.Get_IMPORTO_IVA() == d.Get_TOTALE_IVA())) {
        differenze = true;
        testoMsg += QStringLiteral("\nIVA scadenzario: € %1 - IVA documento: € %2")
                        .arg(sc.Get_IMPORTO_IVA().ToString(LOCALE_SYSTEM), d.Get_TOTALE_IVA().ToString(LOCALE_SYSTEM));
    }
    // The IDs decide, not the descriptions. A side without a description is shown as " * NESSUNA *
    // ", so the user can see when only one of the two has payment terms.
    if (sc.Get_ID_FORMULA_PAGAMENTO() != d.Get_ID_FORMULA_PAGAMENTO()) {
        differenze = true;
        QString formulaDoc = testo(GetDatabase(), QStringLiteral("SELECT DESCRIZIONE FROM FORMULA_PAGAMENTO WHERE ID = ?"),
                                   qlonglong(d.Get_ID_FORMULA_PAGAMENTO()));
        QString formulaSc = sc.Get_DESCRIZIONE_FORMULA_PAGAMENTO();
        const QString nessuna = QStringLiteral(" * NESSUNA * ");
        testoMsg += QStringLiteral("\n\nCondizioni di pagamento scadenzario: %1\nCondizioni di pagamento documento: %2")
                        .arg(formulaSc.isEmpty() ? nessuna : formulaSc, formulaDoc.isEmpty() ? nessuna : formulaDoc);
    }
    testoMsg += QStringLiteral("\n\nMODIFICARE lo scadenzario associato?");
    if (differenze && AfxMessageBox(testoMsg, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (s.modifica)
            s.modifica(GetWnd(), GetDatabase(), idScadenzario);
        else
            AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
    }
}

// --- Delete ------------------------------------------------------------------------------

CProcessEliminaDocumento::CProcessEliminaDocumento(QWidget* parent, CDatabase* database, int idModulo)
    : CProcessGestisciDocumento(parent, database, idModulo) {}

CProcessEliminaDocumento::~CProcessEliminaDocumento() = default;

// Returns true only when the deletion went through; a refusal by the user is false, like an error.
// Unlike the other processes it does not check the module.
bool CProcessEliminaDocumento::Run() {
    if (m_pDocumento->Get_ID() < 1) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nCodice del documento non impostato per il processo.\n"
                                     "Impossibile eliminare il documento specificato."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // The full document is needed in memory: it supplies the description for the questions, and
    // the order and container steps work from it even after its row is gone.
    if (!m_pDocumento->DB_Load()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nDocumento non presente nel database.\n"
                                     "Impossibile eliminare il documento specificato."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    const CDomainDocumento& d = *m_pDocumento;
    const QString descrizione = QStringLiteral("(%1) numero \"%2\" del \"%3\"")
                                    .arg(DescrizioneTipo(d), d.Get_SERIE_E_NUMERO(), dataDocumento(d));
    QApplication::beep();
    // The second button is the default, so pressing Enter by habit answers No.
    if (AfxMessageBox(QStringLiteral("Eliminare il documento %1?").arg(descrizione),
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return false;
    // Asked while the document still exists, because the schedules are found through its ID. One
    // row is enough to know that there are some. Answering No skips only the list; the deletion
    // goes on.
    if (IsModuleActive(7) &&
        !testo(GetDatabase(), QStringLiteral("SELECT FIRST 1 ID_SCADENZARIO FROM SCADENZARIO_DOCUMENTO WHERE ID_DOCUMENTO = ?"),
               qlonglong(d.Get_ID()))
             .isEmpty() &&
        AfxMessageBox(QStringLiteral("Il documento\n\n \t%1\n\nha degli scadenzari associati.\n"
                                     "Eliminando il documento potrebbe essere necessario modificare\n"
                                     "o eliminare alcuni di essi.\n"
                                     "\n\nVisualizzare la lista di questi scadenzari per poter effettuare tali "
                                     "operazioni?")
                          .arg(descrizione),
                      MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (GetScadenzari().lista)
            GetScadenzari().lista(GetWnd(), GetDatabase(), d.Get_ID(), descrizione);
        else
            AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
    }
    // The order undo, the deletion and the container movements stand or fall together: a
    // failed deletion must not leave the orders released.
    CDatabase* db = GetDatabase();
    // True only if this process controls transactions and none is open. Inside a caller's
    // transaction it is false, and then this run neither begins, commits nor rolls back.
    const bool propria = IsTransController() && !db->IsInTransaction();
    try {
        if (propria)
            db->BeginTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    // Does nothing when the transaction is the caller's, who must then roll back on a false
    // result.
    const auto annulla = [&] {
        if (propria && db->IsInTransaction())
            db->Rollback();
    };
    {
        CProcessEvadiOrdiniDaDocumentoEliminato ordini(GetWnd(), db, m_pDocumento);
        ordini.SetIdModulo(GetIdModulo());
        // The order process joins the transaction opened above, or the caller's, so that its
        // changes can still be undone if a later step fails.
        ordini.SetTransController(false);
        if (!ordini.Run()) {
            annulla();
            return false;
        }
    }
    if (!m_pDocumento->DB_Delete()) {
        // The rollback comes before the message box, so no locks are held while the user reads it.
        annulla();
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile eliminare il documento specificato."),
                      MB_ICONINFORMATION);
        return false;
    }
    // Here a container failure cancels the whole deletion, whereas on insert and modify it only
    // produces a warning. The step shares the transaction for this reason.
    if (IsModuleActive(8)) {
        CProcessGeneraMovimentoVuotiDaDocumentoEliminato vuoti(GetWnd(), db);
        vuoti.SetDocumentoRiferimento(m_pDocumento);
        vuoti.SetTransController(false);
        if (!vuoti.Run()) {
            annulla();
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile completare automaticamente l'eliminazione "
                                         "del movimento vuoti:\ntale operazione dovrà essere effettuata manualmente"),
                          MB_ICONINFORMATION);
            return false;
        }
    }
    // If the transaction is the caller's, nothing is committed here: true then means that the
    // deletion is done but becomes final only with the caller's commit.
    try {
        if (propria)
            db->CommitTrans();
    } catch (const CDBException& e) {
        annulla();
        ReportError(e);
        return false;
    }
    return true;
}

// --- View --------------------------------------------------------------------------------

CProcessVisualizzaDocumento::CProcessVisualizzaDocumento(QWidget* parent, CDatabase* database, int idModulo)
    : CProcessGestisciDocumento(parent, database, idModulo) {}

CProcessVisualizzaDocumento::~CProcessVisualizzaDocumento() = default;

// The dialog opens only if the document was loaded, and it gets no step to run in a save, so
// viewing does not touch the orders.
bool CProcessVisualizzaDocumento::Run() {
    return CaricaDocumento() && ApriDialogo(3);
}
