// The insert, modify, delete and view processes of a document: their refusals, the dialog
// they open, and the delete that undoes orders, document and containers together.
#include "DocumentProcessFixture.h"

#include "data/core/CLoggedUser.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "partners/tests/WhenShown.h"
#include "platform/CDatabase.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoInserito.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"

namespace document_processes_test {

using namespace document_process_test;

// Works on causal 400 (F_CLIENTE 1, F_QUANTITA -1, type FATTURA) and article A1; what else a test
// needs, an order causal or a trigger, it makes itself.
class DocumentProcesses : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        // The panes go into a registry that belongs to the class and not to the fixture, so each
        // test registers them and TearDown takes them out again before the base teardown.
        CPannelliDocumento::Registra();
        causal(400, "F_CLIENTE, F_QUANTITA", "1, -1");
        sql("UPDATE CAUSALE SET TIPO_DOCUMENTO = 'FATTURA' WHERE ID = 400");
        article("A1");
    }
    void TearDown() override {
        CPannelliDocumento::Rimuovi();
        DocumentProcessFixture::TearDown();
    }
    // A table name cannot be a bound parameter, so it is written into the statement. A result
    // without rows reads as 0, because value(0) then gives an empty string.
    long count(const char* table) { return rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).toLong(); }
};

// Each case leaves out or spoils one precondition, so Run() has to stop on exactly that one:
// false, one message box and the text of the case.
TEST_F(DocumentProcesses, RefusalsComeBeforeAnyWindow) {
    struct Case {
        const char* name;
        std::function<bool(CDatabase*)> run;
        const char* message;
    } cases[] = {
        {"insert without company",
         [&](CDatabase* db) {
             CProcessInserisciDocumento p(&m_host, db, 4);
             return p.Run();
         },
         "Società non impostata per il processo"},
        {"insert without module",
         [&](CDatabase* db) {
             CProcessInserisciDocumento p(&m_host, db, -1);
             // The company is given here, so the only thing left to refuse is the module -1.
             p.GetDocumento()->Set_ID_SOCIETA(kSocieta);
             return p.Run();
         },
         "ATTENZIONE!\n\nCodice del modulo non impostato per il processo."},
        {"modify without id",
         [&](CDatabase* db) {
             CProcessModificaDocumento p(&m_host, db, 4);
             return p.Run();
         },
         "ATTENZIONE!\n\nCodice del documento non impostato per il processo.\n"
         "Impossibile caricare il documento specificato."},
        {"view of a missing document",
         [&](CDatabase* db) {
             CProcessVisualizzaDocumento p(&m_host, db, 4);
             // The test saves no document, so 999 is an id that is set but cannot be loaded; this
             // takes a different path, and message, from an id never set.
             p.GetDocumento()->Set_ID(999);
             return p.Run();
         },
         "ATTENZIONE!!\n\nImpossibile caricare il documento specificato."},
        {"delete without id",
         [&](CDatabase* db) {
             CProcessEliminaDocumento p(&m_host, db, 4);
             return p.Run();
         },
         "ATTENZIONE!\n\nCodice del documento non impostato per il processo.\n"
         "Impossibile eliminare il documento specificato."},
        {"delete of a missing document",
         [&](CDatabase* db) {
             CProcessEliminaDocumento p(&m_host, db, 4);
             p.GetDocumento()->Set_ID(999);
             return p.Run();
         },
         "ATTENZIONE!!\n\nDocumento non presente nel database.\n"
         "Impossibile eliminare il documento specificato."},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of 1 below proves that this refusal gave a single
        // box and was not followed by a second one.
        m_boxes.Clear();
        EXPECT_FALSE(c.run(&db())) << c.name;
        EXPECT_EQ(m_boxes.LastText().toStdString(), c.message) << c.name;
        EXPECT_EQ(m_boxes.Count(), 1) << c.name;
    }
}

// The same document goes through two processes, first answered No and then Yes. Its number is 1,
// the fixture's first, and the question shows it padded to five digits, with the date as
// day/month/year.
TEST_F(DocumentProcesses, DeleteAsksWithTheDescriptionAndNoKeepsTheDocument) {
    const long id = saved(400, QDate(2026, 3, 5), {line("A1", "2", "10")}, kCliente);
    CProcessEliminaDocumento no(&m_host, &db(), 4);
    no.GetDocumento()->Set_ID(id);
    // The answer is queued before Run(), which asks its question before it returns.
    m_boxes.Answer(IDNO);
    EXPECT_FALSE(no.Run());
    EXPECT_EQ(m_boxes.LastText(), "Eliminare il documento (FATTURA VENDITA) numero \"00001\" del \"05/03/2026\"?");
    EXPECT_EQ(count("DOCUMENTO"), 1);

    CProcessEliminaDocumento si(&m_host, &db(), 4);
    si.GetDocumento()->Set_ID(id);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(si.Run()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("DOCUMENTO"), 0);
    EXPECT_EQ(count("VOCI_DOCUMENTO"), 0);
    // A transaction left open would hold the deletion back from other connections, so the process
    // has to have closed its own.
    EXPECT_FALSE(db().IsInTransaction());
}

// Undoing the fulfilment and deleting the document have to stand or fall together: when the
// deletion is refused, the order must keep the quantities the invoice gave it.
TEST_F(DocumentProcesses, AFailedDeleteGivesTheOrdersBack) {
    // An order fulfilled by the invoice, and a row elsewhere that refuses the invoice's
    // deletion: the order's quantities stay as they were.
    causal(500, "F_CLIENTE, F_ORDINE_DA_CLIENTE, F_STATO", "1, 1, 1");
    setting("default/ordini/confermaevasione", "0");
    auto riga = line("A1", "5", "10");
    riga.Set_QUANTITA_DA_EVADERE(dec("5"));
    const long ordine = saved(500, QDate(2026, 3, 1), {riga}, kCliente);
    auto fattura = document(400, {line("A1", "2", "10")});
    // The invoice is tied to the order before it is saved; the fulfilment below then runs on the
    // saved invoice. A negative result means that the association failed.
    ASSERT_GE(fattura->AssociaDocumento(ordine, false, false, false), 0);
    const long id = save(*fattura, QDate(2026, 3, 5), kCliente);
    {
        CProcessEvadiOrdiniDaDocumentoInserito evadi(&m_host, &db(), fattura.get());
        evadi.SetIdModulo(4);
        ASSERT_TRUE(evadi.Run());
    }
    // Taken after the fulfilment: of the 5 pieces ordered the invoice takes 2, which leaves 3 to
    // fulfil and 2 fulfilled, "A1:3/2".
    const QStringList prima = quantities(ordine);
    sql(QStringLiteral("CREATE EXCEPTION NO_DELETE 'cancellazione rifiutata'"));
    // The trigger refuses the invoice's row alone, by its id, so the failure comes from the
    // deletion of the document itself.
    sql(QStringLiteral("CREATE TRIGGER T_NO_DELETE FOR DOCUMENTO BEFORE DELETE AS BEGIN "
                       "IF (OLD.ID = %1) THEN EXCEPTION NO_DELETE; END").arg(id));
    CProcessEliminaDocumento p(&m_host, &db(), 4);
    p.GetDocumento()->Set_ID(id);
    m_boxes.Answer(IDYES);
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nImpossibile eliminare il documento specificato.");
    // Checked on its own, because an order never fulfilled (5/0) would also come out unchanged
    // from the comparison below.
    EXPECT_EQ(prima, QStringList({"A1:3/2"}));
    EXPECT_EQ(quantities(ordine), prima);
    // The order and the invoice are both still there.
    EXPECT_EQ(count("DOCUMENTO"), 2);
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(DocumentProcesses, InsertCancelledDoesNothingAndViewOpensTheDocument) {
    CProcessInserisciDocumento ins(&m_host, &db(), 4);
    ins.GetDocumento()->Set_ID_SOCIETA(kSocieta);
    ASSERT_TRUE(ins.GetDocumento()->SetCausale(400));
    // -1 is no operation of the dialog, so a dialog that never opened would show in the check
    // below.
    int operazione = -1;
    m_boxes.Answer(IDYES);
    // Set before Run(), which does not return until the dialog is closed; the handler reads the
    // operation and then cancels.
    whenShown<CDlgDocumento>([&](CDlgDocumento* dlg) {
        operazione = int(dlg->GetOperation());
        dlg->reject();
    });
    EXPECT_FALSE(ins.Run());
    EXPECT_EQ(operazione, 1);
    EXPECT_EQ(count("DOCUMENTO"), 0);

    const long id = saved(400, QDate(2026, 3, 5), {line("A1", "2", "10")}, kCliente);
    CDocumentWindowRegistry::SProcessoCall call{&m_host, &db(), 4, id};
    // The view process is reached through the window registry, as other windows reach it, so it
    // must be registered before GetProcess and is removed only after the call.
    CProcessGestisciDocumento::Registra();
    whenShown<CDlgDocumento>([&](CDlgDocumento* dlg) {
        operazione = int(dlg->GetOperation());
        dlg->reject();
    });
    const auto* view = CDocumentWindowRegistry::GetProcess(CDocumentWindowRegistry::eProcessoVisualizza);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE((*view)(call));
    CProcessGestisciDocumento::Rimuovi();
    // The insert opened the dialog with operation 1, the view opens it with 3.
    EXPECT_EQ(operazione, 3);
}

TEST_F(DocumentProcesses, TheNewDocumentRequestOpensTheDialogOnTheCausalForTheUsersCompany) {
    CLoggedUser utente;
    utente.SetIDSOCIETA(kSocieta);
    // The current user is shared by the whole program; the request takes the company from it,
    // since the call carries none. The test resets it at its end.
    CLoggedUser::SetCurrent(utente);
    CProcessGestisciDocumento::Registra();
    const auto* request = CDorvoShellRegistry::GetRequest(8, 29);
    ASSERT_NE(request, nullptr);
    int operazione = -1;
    m_boxes.Answer(IDYES);
    whenShown<CDlgDocumento>([&](CDlgDocumento* dlg) {
        operazione = int(dlg->GetOperation());
        dlg->reject();
    });
    CDorvoShellCall call;
    call.parent = &m_host;
    call.database = &db();
    call.section = 8;
    call.operation = 29;
    // For this request the info is the causal's id, and moduleCode the module the document is
    // opened under.
    call.info = 400;
    call.moduleCode = 4;
    EXPECT_EQ((*request)(call), 0);
    EXPECT_EQ(operazione, 1);
    EXPECT_EQ(count("DOCUMENTO"), 0);
    CProcessGestisciDocumento::Rimuovi();
    CLoggedUser::Reset();
}

} // namespace document_processes_test
