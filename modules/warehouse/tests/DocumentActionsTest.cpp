// The two actions that open a document by its id: what each hands the modify or view process
// (module code, id) and the answer it gives back, run through the application's action
// registry on the program's connection, with a process that records its calls and loads the
// document with the domain object; and the message when no process is there yet.
#include "DocumentPanesFixture.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "warehouse/documents/CActionModificaDocumento.h"
#include "warehouse/documents/CActionVisualizzaDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

namespace document_actions_test {

using R = CDocumentWindowRegistry;

// One call a process received, as the registered lambda records it; the process is kept as a plain
// int so that it compares directly with the expected value of a case.
struct SCall {
    int process;
    int module;
    long id;
    // True only when the call carried the very connection object held in m_connection, compared by
    // pointer; a second connection to the same database would give false.
    bool onTheProgramsConnection;
};

class DocumentActions : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
        app->GetModule()->RegisterAction(QStringLiteral("magazzino"), QStringLiteral("modificadocumento"),
                                         RUNTIME_CLASS(CActionModificaDocumento));
        app->GetModule()->RegisterAction(QStringLiteral("magazzino"), QStringLiteral("visualizzadocumento"),
                                         RUNTIME_CLASS(CActionVisualizzaDocumento));
        // The connection belongs to the application, not to this fixture, so it is opened only if
        // it is still closed, and m_opened remembers whether TearDown has to close it.
        m_connection = app->GetConnection()->GetDatabase();
        m_opened = !m_connection->IsOpen();
        if (m_opened)
            m_connection->Open(params());
        causal(300, "F_CLIENTE", "1");
        sql("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, DATA_DOCUMENTO, ANNO) "
            "VALUES (12, 300, 'A', 1, '2026-03-05', 2026)");
        // Both processes get the same recorder, told apart by the captured process value. The
        // lambda keeps a pointer to this fixture, so it must not stay registered once the test is
        // over.
        for (R::EProcesso process : {R::eProcessoModifica, R::eProcessoVisualizza})
            R::RegisterProcess(process, [this, process](const R::SProcessoCall& call) {
                m_calls.append(
                    {int(process), call.moduleCode, call.idDocumento, call.database == m_connection});
                // As the process does: an id below 1 or a document it cannot load is refused.
                CDomainDocumentoMagazzino documento(call.database);
                documento.Set_ID(call.idDocumento);
                // The id is tested first, so no load is tried for 0: idDocumento=0 answers false
                // at once, while 999 passes this test and is refused by DB_Load.
                return call.idDocumento > 0 && documento.DB_Load();
            });
    }
    void TearDown() override {
        // Empty functions unregister the recorders before anything else is taken down, as a later
        // call would write to m_calls of a fixture that no longer exists.
        R::RegisterProcess(R::eProcessoModifica, {});
        R::RegisterProcess(R::eProcessoVisualizza, {});
        if (m_opened)
            m_connection->Close();
        DocumentPanesFixture::TearDown();
    }

    QList<SCall> m_calls;
    CDatabase* m_connection = nullptr;
    bool m_opened = false;
};

TEST_F(DocumentActions, TheActionStringGivesTheProcessItsModuleAndIdAndTheProcessAnswers) {
    const int M = R::eProcessoModifica;
    const int V = R::eProcessoVisualizza;
    // idModulo falls back to 0 unless the whole text is a number: 4x gives 0, not 4, while -1 is
    // passed on unchanged. A bad idDocumento also becomes 0, but the process is still called and
    // gives the refusal itself.
    const struct {
        const char* action;
        int process;
        int module;
        long id;
        bool result;
    } cases[] = {
        {"?module=magazzino&action=modificadocumento&idDocumento=12&idModulo=19", M, 19, 12, true},
        {"?module=magazzino&action=modificadocumento&idDocumento=12", M, 0, 12, true},
        {"?module=magazzino&action=modificadocumento&idDocumento=12&idModulo=abc", M, 0, 12, true},
        {"?module=magazzino&action=modificadocumento&idDocumento=12&idModulo=4x", M, 0, 12, true},
        {"?module=magazzino&action=modificadocumento&idDocumento=12&idModulo=-1", M, -1, 12, true},
        {"?module=magazzino&action=visualizzadocumento&idDocumento=12&idModulo=4", V, 4, 12, true},
        {"?module=magazzino&action=visualizzadocumento&idDocumento=12", V, 0, 12, true},
        {"?module=magazzino&action=visualizzadocumento&idDocumento=12&idModulo=xyz", V, 0, 12, true},
        {"?module=magazzino&action=modificadocumento&idDocumento=0&idModulo=4", M, 4, 0, false},
        {"?module=magazzino&action=visualizzadocumento", V, 0, 0, false},
        // Not all digits: no id at all, never document 12.
        {"?module=magazzino&action=modificadocumento&idDocumento=12abc", M, 0, 0, false},
        {"?module=magazzino&action=visualizzadocumento&idDocumento= 12", V, 0, 0, false},
        {"?module=magazzino&action=visualizzadocumento&idDocumento=999", V, 0, 999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Calls are counted per case, so those of the case before are dropped first.
        m_calls.clear();
        EXPECT_EQ(CApplicationAdministrator::GetInstance()->ExecuteAction(QString::fromLatin1(c.action)),
                  c.result);
        // A fatal check, since first() in the lines below needs a non-empty list.
        ASSERT_EQ(m_calls.size(), 1);
        EXPECT_EQ(m_calls.first().process, c.process);
        EXPECT_EQ(m_calls.first().module, c.module);
        EXPECT_EQ(m_calls.first().id, c.id);
        EXPECT_TRUE(m_calls.first().onTheProgramsConnection);
    }
    // The refused cases are silent: a false answer from the process brings up no message.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentActions, WithoutTheProcessTheUserIsToldAndTheAnswerIsFalse) {
    // An empty function counts as no process, so this undoes what SetUp registered for the view.
    R::RegisterProcess(R::eProcessoVisualizza, {});
    EXPECT_FALSE(CApplicationAdministrator::GetInstance()->ExecuteAction(
        QStringLiteral("?module=magazzino&action=visualizzadocumento&idDocumento=12")));
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("Funzione non ancora disponibile in questa versione."));
    EXPECT_TRUE(m_calls.isEmpty());
    // The other action still has its process.
    EXPECT_TRUE(CApplicationAdministrator::GetInstance()->ExecuteAction(
        QStringLiteral("?module=magazzino&action=modificadocumento&idDocumento=12")));
}

} // namespace document_actions_test
