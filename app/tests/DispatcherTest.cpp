// The request dispatcher, the list and parser factories and the view openers, on a private
// copy of the test database with real widgets: the modules' creators and the report launchers
// are recording ones registered by the tests, the views stand-ins under the views' class
// names; the partner and cash-register libraries are loaded as the program loads them.
#include "CDorvoMDIApp.h"
#include "CMainFrame.h"
#include "CShellDocuments.h"
#include "ShellTestHelpers.h"
#include "IDorvoReportLauncher.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/application/DorvoRequests.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "ShellFixture.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialog.h"
#include "platform/widgets/CView.h"
#include "prodb/CPasswordHash.h"
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QLibrary>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// The stand-in of every module view: the templates create it under the view's class name.
class CRecordingView : public CView {
    // The macro supplies the CreateObject function that SetUp puts into one CRuntimeClass for each
    // name in kViewNames, so a single class can answer to all those names.
    DECLARE_DYNCREATE(CRecordingView)
public:
    CRecordingView() = default;
};
IMPLEMENT_DYNCREATE(CRecordingView, CView)

namespace {

// Compared as a whole string with what the program shows, so a change of wording there must be
// repeated here.
const QString kNonDisponibile = QStringLiteral("Funzione non ancora disponibile in questa versione.");

// A request that counts its deletions.
class CCountingRequest : public CDorvoRequest {
public:
    using CDorvoRequest::CDorvoRequest;
    ~CCountingRequest() override { ++s_freed; }
    // Static because the request itself is gone by the time the test looks. post() resets it
    // before sending and reads it after delivery.
    static int s_freed;
};
int CCountingRequest::s_freed = 0;

const char* const kViewNames[] = {
    "CRicercaArticoloPartitaDoppiaView", "CRicercaComandaView",  "CRicercaEffettiView", "CRicercaGiornaleErogatoriView",
    "CRicercaGiornaleCassaView",         "CRicercaCampagnaView", "CRicercaScadenzariView", "CRicercaScadenzeView",
    "CRicercaVuotiView",                 "CRicercaContattiView", "CViewContattiTreeCtrl", "CViewSettoreTreeCtrl",
    "CViewGeografiaTreeCtrl",            "CViewAziendeTreeCtrl", "CViewRicercaAzienda",  "CViewRicercaMovimentoCarburante",
    "CViewRicercaDocumento",             "CViewAzienda",
};

// The print launchers, recording each call.
class CRecordingLauncher : public IDorvoReportLauncher {
public:
    // Grows with each launcher call. outcome() empties it first, so the text it returns holds just
    // the calls of one request.
    QStringList calls;
    void StampaSchedaSoggetto(long id) override { calls << QString("StampaSchedaSoggetto(%1)").arg(id); }
    void StampaPianoDeiConti(long id) override { calls << QString("StampaPianoDeiConti(%1)").arg(id); }
    void StampaSchedaContatti(long id) override { calls << QString("StampaSchedaContatti(%1)").arg(id); }
    void StampaGiornaleErogatori(long id) override { calls << QString("StampaGiornaleErogatori(%1)").arg(id); }
    void StampaMovimentoCarburante(long id) override { calls << QString("StampaMovimentoCarburante(%1)").arg(id); }
    // The model name comes first in the record although it travels in the request's text and the
    // id in its info: text Fattura with info 11 gives StampaDocumentoMagazzino(Fattura,11).
    void StampaDocumentoMagazzino(const QString& modello, long id) override {
        calls << QString("StampaDocumentoMagazzino(%1,%2)").arg(modello).arg(id);
    }
    void StampaScadenzario(long id, int tipo) override { calls << QString("StampaScadenzario(%1,%2)").arg(id).arg(tipo); }
    void StampaReport(long n) override { calls << QString("StampaReport(%1)").arg(n); }
    void StampaModello(long n, long idStampa) override {
        calls << QString("StampaModello(%1,%2)").arg(n).arg(idStampa);
    }
    void StampaModelloClienteAnno(long id, long anno) override {
        calls << QString("StampaModelloClienteAnno(%1,%2)").arg(id).arg(anno);
    }
    void StampaReportCampagna(long id, long n) override { calls << QString("StampaReportCampagna(%1,%2)").arg(id).arg(n); }
    void StampaMovimentoVuoti(long id) override { calls << QString("StampaMovimentoVuoti(%1)").arg(id); }
    void StampaVoceGiornaleCassa(long id) override { calls << QString("StampaVoceGiornaleCassa(%1)").arg(id); }
};

// The (section, operation) pairs whose creators the modules register.
const std::pair<int, int> kCreators[] = {
    {1, 2},   {1, 7},   {2, 9},   {3, 10},  {3, 11},  {3, 12},  {4, 14},  {5, 16},  {7, 21},
    {7, 22},  {7, 23},  {7, 24},  {8, 29},  {11, 39}, {11, 40}, {11, 42}, {11, 43}, {11, 47},
    {11, 48}, {11, 49}, {12, 53}, {15, 149}, {16, 150}, {16, 151}, {17, 155},
};

using PluginEntry = void (*)();

// Each test gets its own application, main frame and registry contents. A test registers the
// targets it needs, sends requests through post() or outcome(), and compares the recorded strings;
// what it does not register counts as missing.
class Dispatcher : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'mario', ?, 'ADM', 'A')",
                        {CPasswordHash::Make("Segreta1", 1000)});
        ASSERT_TRUE(admin()->GetUser()->CheckAuthentication("mario", "Segreta1"));
        // The registry is global to the process, so targets left by an earlier test would
        // otherwise make a missing one look present.
        CDorvoShellRegistry::Clear();
        for (const char* name : kViewNames) {
            m_viewClasses.push_back(std::make_unique<CRuntimeClass>(
                CRuntimeClass{name, RUNTIME_CLASS(CRecordingView), &CRecordingView::CreateObject}));
            // The registration receives a raw pointer, which stays valid while the vector grows
            // because each runtime class is a separate heap object. The registration must go
            // before the class it points to.
            m_viewRegistrations.push_back(std::make_unique<CRuntimeClassRegistration>(m_viewClasses.back().get()));
        }
        m_app = std::make_unique<CDorvoMDIApp>();
        m_app->LoadModules();
        m_app->RegisterDocTemplates();
        ASSERT_TRUE(m_app->CreateMainFrame());
        // Fixes the working year, so the year-close test can expect 2025 and 2026 whatever the
        // date of the run.
        m_app->SetAnnoCorrente(2026);
        frame()->show();
        m_app->OnFileNew();
        QApplication::processEvents();
    }
    // Undoes SetUp from the windows outwards: frame and application first, then the libraries'
    // terminate functions, then the registry and view registrations. The registry has to be
    // emptied here because the recording creators capture this fixture and would outlive it.
    void TearDown() override {
        // The application is missing when SetUp stopped at the login assertion.
        if (m_app)
            m_app->DestroyMainFrame();
        m_app.reset();
        for (auto& [library, terminate] : m_plugins)
            if (terminate)
                terminate();
        CDorvoShellRegistry::Clear();
        m_viewRegistrations.clear();
        ShellFixture::TearDown();
    }
    CMainFrame* frame() { return m_app->GetMainFrame(); }
    QMdiArea* area() { return frame()->GetMdiArea(); }
    QStringList windowTitles() { return MdiWindowTitles(area()); }
    QString activeTitle() { return MdiActiveTitle(area()); }
    QStringList messages() const { return MessageTexts(*m_responder); }

    // A module library of the program's folder, loaded and entered as the program does.
    void loadPlugin(const QString& name) {
        // A failed assertion in this helper returns from the helper alone; the test that called it
        // goes on and fails later for want of the library's dialogs.
        auto library = std::make_unique<QLibrary>(QString(CORVABIZ_BIN_DIR) + "/" + name);
        ASSERT_TRUE(library->load()) << library->errorString().toStdString();
        auto init = reinterpret_cast<PluginEntry>(library->resolve("DorvoPluginInitDLL"));
        ASSERT_NE(init, nullptr);
        init();
        // The terminate function is optional: it may resolve to null, and TearDown checks for that
        // before calling it.
        auto terminate = reinterpret_cast<PluginEntry>(library->resolve("DorvoPluginTerminateDLL"));
        // The QLibrary is kept beside its function pointer so that both last until TearDown makes
        // the call.
        m_plugins.emplace_back(std::move(library), terminate);
    }

    // Recording creators for every dialog and process, lists for the given operations.
    void registerRecorders(long result = 1) {
        // Registering a pair again replaces its creator, which lets a test call this twice to
        // change the result: 0 for a cancelled or failed operation, another value for success or
        // the new record's id.
        for (auto [section, operation] : kCreators)
            CDorvoShellRegistry::RegisterRequest(section, operation, [this, result](const CDorvoShellCall& c) {
                m_calls << QString("%1/%2 i=%3 i2=%4 t=%5 w=%6 m=%7 k=%8 a=%9")
                               .arg(c.section)
                               .arg(c.operation)
                               .arg(c.info)
                               .arg(c.info2)
                               .arg(c.text)
                               .arg(c.windowOperation)
                               .arg(c.moduleCode)
                               .arg(c.partnerKind)
                               .arg(c.attivo);
                // Checked on each recorded call, so a wrong parent window or database fails a test
                // even when the recorded text matches.
                EXPECT_EQ(c.parent, frame());
                EXPECT_EQ(c.database, &db());
                return result;
            });
        // The application gets a pointer to a member of the fixture, and TearDown destroys the
        // application before that member goes. Tests that skip registerRecorders() therefore run
        // without a launcher.
        m_app->SetReportLauncher(&m_launcher);
    }
    // The creator returns null, so the test sees the arguments without a dialog opening. The
    // dispatcher shows no message for such a null; the message for an unavailable function belongs
    // to operations with no creator at all.
    void registerList(int operation) {
        CDorvoShellRegistry::RegisterList(operation, [this](const CDorvoShellCall& c) -> CDorvoListWindow* {
            m_calls << QString("list %1 i=%2 m=%3 type=%4 w=%5")
                           .arg(c.operation)
                           .arg(c.info)
                           .arg(c.moduleCode)
                           .arg(c.articleType)
                           .arg(c.windowOperation);
            return nullptr;
        });
    }

    // Posts a counting request as a sender does and delivers it; the request must be freed
    // exactly once.
    void post(int section, int operation, DWORD info = 0, DWORD info2 = 0, const QString& text = {}) {
        // Reset for each request, so the final check sees this one alone: 0 would mean the request
        // is still held or leaked, 2 that it was deleted twice.
        CCountingRequest::s_freed = 0;
        ASSERT_NE(CDorvoRequestEvent::GetReceiver(), nullptr);
        // postEvent takes ownership of the event, and the event owns the request, so nothing is
        // deleted here by hand.
        QCoreApplication::postEvent(CDorvoRequestEvent::GetReceiver(),
                                    new CDorvoRequestEvent(std::make_unique<CCountingRequest>(
                                        static_cast<CDorvoRequest::eSection>(section),
                                        static_cast<CDorvoRequest::eOperation>(operation), info, info2, text)));
        // Delivers the event at once and limits delivery to this receiver and type. A modal dialog
        // opened by the handler blocks this call until it closes, so whatever closes it must be
        // armed before post(). The processEvents() after it lets follow-up events run before the
        // count is read.
        QCoreApplication::sendPostedEvents(CDorvoRequestEvent::GetReceiver(), CDorvoRequestEvent::kType);
        QApplication::processEvents();
        EXPECT_EQ(CCountingRequest::s_freed, 1) << section << "/" << operation;
    }
    // What a request did: the creators and launchers it called, the windows it opened and the
    // messages it showed.
    QString outcome(int section, int operation, DWORD info = 0, DWORD info2 = 0, const QString& text = {}) {
        // All three records are emptied before the request is sent, otherwise the outcome would
        // include calls and messages of earlier ones.
        m_calls.clear();
        m_launcher.calls.clear();
        m_responder->Clear();
        // New windows are found by title, so a second window with a title already open is not
        // reported. A reused window and a duplicate search both give an empty outcome; tests that
        // must tell them apart look at the window list or the active window.
        const QStringList before = windowTitles();
        post(section, operation, info, info2, text);
        // The parts are joined by kind, not by time: creators, launchers, new windows, then
        // messages. A creator followed by a card reads "1/2 ... | window Cliente: 41 - ROSSI SRL".
        QStringList out = m_calls + m_launcher.calls;
        for (const QString& title : windowTitles())
            if (!before.contains(title))
                out << "window " + title;
        for (const QString& m : messages())
            out << "message " + m;
        return out.join(" | ");
    }

    // Closes the next modal dialog after recording its class and window operation (again
    // until it is gone: one asked to end before its loop runs stays).
    // The timers go with the test (its list of what was seen goes then too).
    void closeNextModal(QStringList* seen, QPointer<QWidget> recorded = {}) {
        // m_modalCloser is the timer's context object, so a pending shot is dropped when the
        // fixture is destroyed and the lambda cannot run on a dead this.
        QTimer::singleShot(20, &m_modalCloser, [this, seen, recorded] {
            QWidget* modal = QApplication::activeModalWidget();
            if (recorded && !modal)
                return; // every modal dialog closed
            // The dialog may not exist or be shown yet when the shot fires, so the wait starts
            // again with the same state instead of giving up.
            if (!modal || !modal->isVisible()) {
                closeNextModal(seen, recorded);
                return;
            }
            // On later rounds the same dialog may still be there; it is asked to end again but
            // recorded once. A dialog that is not a list is recorded with -1 in place of its
            // window operation.
            if (modal != recorded) {
                auto* list = qobject_cast<CDorvoListDialogCore*>(modal);
                *seen << QString("%1 %2").arg(modal->metaObject()->className()).arg(list ? int(list->GetOperation()) : -1);
            }
            // Ended as a dialog, whatever its own Annulla does (the panel closes the printer).
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->QDialog::done(QDialog::Rejected);
            // The dialog is passed on as a QPointer, which turns null if the dialog is deleted, so
            // a later round never compares against or touches a dead pointer.
            closeNextModal(seen, QPointer<QWidget>(modal));
        });
    }

    std::unique_ptr<CDorvoMDIApp> m_app;
    // Declared before the registrations so that, members being destroyed in reverse order, the
    // classes outlive what points to them even without TearDown.
    std::vector<std::unique_ptr<CRuntimeClass>> m_viewClasses;
    std::vector<std::unique_ptr<CRuntimeClassRegistration>> m_viewRegistrations;
    std::vector<std::pair<std::unique_ptr<QLibrary>, PluginEntry>> m_plugins;
    CRecordingLauncher m_launcher;
    QStringList m_calls;
    QObject m_modalCloser;
};

// Every section and operation: which creator, launcher or view runs with which arguments; the
// request freed once whatever happens.
TEST_F(Dispatcher, EveryRequestReachesItsTargetAndIsFreedOnce) {
    // With a result of 0 the creators look cancelled, so no card follows and the table can expect
    // the bare call. Operations 3/10 and 3/11 are left to the next test because they add messages
    // or a question.
    registerRecorders(0);
    struct Case {
        int section, operation;
        DWORD info, info2;
        const char* text;
        QString expected;
    };
    // All bits set is how a sender passes -1 through an unsigned field. The 4/14 row checks that
    // it reaches the creator as i=-1 and not as a large positive number.
    const DWORD none = static_cast<DWORD>(-1);
    // Operations are read within their section: 45 prints in section 11 but does nothing in 7.
    // Some rows remap their arguments: 8/29 with info 19 and info2 5 arrives as m=19 i=5, and 15/3
    // runs the creator of 149. An empty expectation means that nothing was called, opened or
    // shown. Windows stay open from row to row, so a window title may appear in one row at most,
    // or the later row would come out empty.
    const Case cases[] = {
        {0, 1, 0, 0, "", ""},
        {1, 0, 0, 0, "", ""},
        {1, 2, 1, 0, "", "1/2 i=1 i2=0 t= w=0 m=-1 k=1 a=0"},
        {1, 3, 2, 0, "", "window Ricerca fornitore"},
        {1, 4, 7, 0, "", "StampaSchedaSoggetto(7)"},
        {1, 5, 1, 0, "", "window Esplora clienti"},
        {1, 6, 2, 0, "", "window Esplora fornitori geograficamente"},
        {1, 7, 0, 0, "", "1/7 i=0 i2=0 t= w=5 m=-1 k=-1 a=0"},
        {1, 8, 0, 0, "", "window Esplora soggetti settorialmente"},
        {1, 9, 0, 0, "", ""},
        {2, 9, 0, 0, "CASSA1", "2/9 i=0 i2=0 t=CASSA1 w=0 m=-1 k=-1 a=0"},
        {3, 12, 19, 0, "", "3/12 i=19 i2=0 t= w=0 m=19 k=-1 a=0"},
        {4, 13, 0, 0, "", "window Gestione registrazioni in partita doppia"},
        {4, 14, none, 0, "", "4/14 i=-1 i2=0 t= w=1 m=-1 k=-1 a=0"},
        {4, 15, 3, 0, "", "StampaPianoDeiConti(3)"},
        {5, 16, 0, 0, "", "5/16 i=0 i2=0 t= w=1 m=-1 k=-1 a=0"},
        {5, 17, 0, 0, "", "window Ricerca contatti"},
        {5, 18, 8, 0, "", "StampaSchedaContatti(8)"},
        {5, 19, 0, 0, "", "window Albero dei contatti"},
        {6, 20, 0, 0, "", "message " + kNonDisponibile},
        {7, 21, 4, 0, "", "7/21 i=4 i2=0 t= w=0 m=-1 k=-1 a=0"},
        {7, 22, 0, 0, "", "7/22 i=0 i2=0 t= w=1 m=-1 k=-1 a=0"},
        {7, 23, 6, 0, "", "7/23 i=6 i2=0 t= w=0 m=-1 k=-1 a=0"},
        {7, 24, 0, 0, "", "7/24 i=0 i2=0 t= w=2 m=-1 k=-1 a=0"},
        {7, 25, 0, 0, "", "window Gestione giornale erogatori"},
        {7, 26, 5, 0, "", "window Gestione movimenti lubrificanti"},
        {7, 27, 9, 0, "", "StampaGiornaleErogatori(9)"},
        {7, 28, 10, 0, "", "StampaMovimentoCarburante(10)"},
        {7, 45, 10, 0, "", ""},
        {8, 29, 19, 5, "", "8/29 i=5 i2=0 t= w=0 m=19 k=-1 a=0"},
        {8, 29, 4, 70000, "", "8/29 i=70000 i2=0 t= w=0 m=4 k=-1 a=0"},
        {8, 30, 19, 0, "", "window Gestione documenti"},
        {8, 31, 11, 0, "Fattura", "StampaDocumentoMagazzino(Fattura,11)"},
        {8, 31, 11, 0, "", "StampaDocumentoMagazzino(,11)"},
        {9, 9, 0, 0, "", ""},
        {10, 36, 0, 0, "", ""},
        {10, 37, 0, 0, "", "window Gestione comande"},
        {11, 39, 0, 0, "", "11/39 i=0 i2=0 t= w=0 m=-1 k=-1 a=1"},
        {11, 40, 0, 0, "", "11/40 i=0 i2=0 t= w=0 m=-1 k=-1 a=-1"},
        {11, 41, 0, 0, "", "window Gestione pagamenti"},
        {11, 42, 0, 0, "", "11/42 i=0 i2=0 t= w=1 m=-1 k=-1 a=1"},
        {11, 43, 0, 0, "", "11/43 i=0 i2=0 t= w=1 m=-1 k=-1 a=-1"},
        {11, 44, 0, 0, "", "window Gestione giornale cassa"},
        {11, 45, 3, 0, "", "StampaVoceGiornaleCassa(3)"},
        {11, 46, 0, 0, "", "window Gestione scadenze"},
        {11, 47, 0, 0, "", "11/47 i=0 i2=0 t= w=0 m=-1 k=-1 a=0"},
        {11, 48, 0, 0, "", "11/48 i=0 i2=0 t= w=0 m=-1 k=-1 a=1"},
        {11, 49, 0, 0, "", "11/49 i=0 i2=0 t= w=0 m=-1 k=-1 a=-1"},
        {11, 50, 0, 0, "", "window Gestione scadenzari"},
        {11, 51, 12, 0, "", "StampaScadenzario(12,1)"},
        {11, 52, 12, 0, "", "StampaScadenzario(12,2)"},
        {12, 53, 0, 0, "", "12/53 i=0 i2=0 t= w=2 m=-1 k=-1 a=0"},
        {13, 54, 100, 7, "", "StampaReport(100)"},
        {13, 55, 101, 7, "", "StampaModello(101,7)"},
        {13, 56, 30, 2025, "", "StampaModelloClienteAnno(30,2025)"},
        {13, 57, 30, 2025, "", ""},
        {15, 149, 4, 0, "", "15/149 i=4 i2=0 t= w=0 m=-1 k=-1 a=0"},
        {15, 3, 5, 0, "", "15/149 i=5 i2=0 t= w=0 m=-1 k=-1 a=0"},
        {16, 150, 0, 0, "", "16/150 i=0 i2=0 t= w=0 m=-1 k=-1 a=0"},
        {16, 151, 0, 0, "", "16/151 i=0 i2=0 t= w=0 m=-1 k=-1 a=0"},
        {16, 152, 0, 0, "", "window Gestione campagne"},
        {16, 153, 2, 9, "", "StampaReportCampagna(2,9)"},
        {17, 155, 3, 0, "", "17/155 i=3 i2=0 t= w=0 m=-1 k=-1 a=0"},
        {17, 156, 0, 0, "", "window Gestione movimenti vuoti"},
        {17, 157, 4, 0, "", "StampaMovimentoVuoti(4)"},
        {18, 1, 0, 0, "", ""},
        {17, 200, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        // Names the section and operation in a failure, since all rows share the same assertion.
        SCOPED_TRACE(QString("%1/%2").arg(c.section).arg(c.operation).toStdString());
        EXPECT_EQ(outcome(c.section, c.operation, c.info, c.info2, c.text), c.expected);
    }
}

// Section 3: the year close for the year before the current one, with its messages; the EAN
// codes after the question.
TEST_F(Dispatcher, MaintenanceRequestsReportTheirOutcome) {
    registerRecorders(1);
    const QString mod = QString("m=-1 k=-1 a=0");
    // The year passed is the current one less one, 2026 - 1 = 2025, and the second argument is the
    // logged user's company. The nonzero result picks the success message.
    EXPECT_EQ(outcome(3, 10), QString("3/10 i=2025 i2=%1 t= w=0 %2 | message Chiusura anno 2025 ed apertura anno 2026 "
                                      "eseguite con successo")
                                  .arg(admin()->GetUser()->GetIDSOCIETA())
                                  .arg(mod));
    m_calls.clear();
    m_responder->Clear();
    // The answer is set after Clear() and before post(), because the question is asked while the
    // request is being delivered.
    m_responder->Answer(IDNO);
    post(3, 11, 4);
    // A refusal must stop the request before the creator runs, not merely suppress its message.
    EXPECT_TRUE(m_calls.isEmpty()) << "declined";
    m_responder->Clear();
    m_responder->Answer(IDYES);
    post(3, 11, 19);
    EXPECT_EQ(m_calls, QStringList({"3/11 i=19 i2=0 t= w=0 m=19 k=-1 a=0"}));
    // The last message is read because the question comes before it.
    EXPECT_EQ(messages().last(), "Generazione codici EAN prodotti eseguita con successo");

    // The same request with a result of 0 must report the failure; endsWith skips the creator's
    // record, which comes first in the outcome.
    registerRecorders(0);
    EXPECT_TRUE(outcome(3, 10).endsWith("message Chiusura anno 2025 ed apertura anno 2026 NON ESEGUITA"));
}

// A target no library registered says so once; print requests without launchers too.
TEST_F(Dispatcher, MissingTargetsSayTheFunctionIsNotAvailable) {
    // The pairs cover dialogs, maintenance, a list and two prints. For 3/11 the single message
    // also shows that a missing target is noticed before the confirmation question is asked.
    for (auto [section, operation] :
         std::initializer_list<std::pair<int, int>>{{1, 7}, {7, 22}, {3, 10}, {3, 11}, {14, 61}, {13, 54}, {8, 31}}) {
        SCOPED_TRACE(QString("%1/%2").arg(section).arg(operation).toStdString());
        m_responder->Clear();
        post(section, operation, 1, 0, "Modello");
        // An assertion and not an expectation, because the lines below read the recorded message
        // and need one to exist.
        ASSERT_EQ(m_responder->Count(), 1);
        EXPECT_EQ(m_responder->LastText(), kNonDisponibile);
        // The mask removes the button bits, so the icon is compared alone.
        EXPECT_EQ(m_responder->Requests().first().type & MB_ICONMASK, MB_ICONINFORMATION);
    }
}

// Section 1, operation 2: the card of the new partner when the insert was confirmed.
TEST_F(Dispatcher, NewPartnerOpensItsCardWhenConfirmed) {
    // The row must exist beforehand because the recording creator inserts nothing; it just returns
    // 41, and the card's title is built from this row.
    db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (41, 'ROSSI SRL', 1)");
    registerRecorders(0);
    EXPECT_EQ(outcome(1, 2, 1), "1/2 i=1 i2=0 t= w=0 m=-1 k=1 a=0") << "cancelled: no card";
    // The creator's result is taken as the new partner's id, so 41 opens the card of row 41,
    // titled Cliente because its F_TIPO_RAPPORTO is 1.
    registerRecorders(41);
    EXPECT_EQ(outcome(1, 2, 1), "1/2 i=1 i2=0 t= w=0 m=-1 k=1 a=0 | window Cliente: 41 - ROSSI SRL");
    auto* doc = dynamic_cast<CDocAzienda*>(
        dynamic_cast<CView*>(area()->activeSubWindow()->widget())->GetDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetIdAzienda(), 41);
}

// The openers' titles and the reuse by title of explorers and cards.
TEST_F(Dispatcher, OpenersTitleAndReuseTheirWindows) {
    // Kind 7 stands for an unknown value and must fall back to the general word, as 0 does.
    const std::pair<long, QString> kinds[] = {{0, "soggetti"}, {1, "clienti"}, {2, "fornitori"}, {7, "soggetti"}};
    for (const auto& [kind, word] : kinds)
        EXPECT_EQ(CDorvoMDIApp::TitoloEsplora(kind), "Esplora " + word);
    EXPECT_EQ(CDorvoMDIApp::TitoloRicercaAzienda(0), "Ricerca soggetto");
    EXPECT_EQ(CDorvoMDIApp::TitoloRicercaAzienda(1), "Ricerca cliente");
    EXPECT_EQ(CDorvoMDIApp::TitoloMovimentiCarburante(4), "Gestione movimenti carburante");
    EXPECT_EQ(CDorvoMDIApp::TitoloMovimentiCarburante(5), "Gestione movimenti lubrificanti");
    // Modules 4 and 5 have a title; another one gives an empty string.
    EXPECT_EQ(CDorvoMDIApp::TitoloMovimentiCarburante(6), "");
    EXPECT_EQ(CDorvoMDIApp::TitoloSchedaAzienda(2, 5, "B"), "Fornitore: 5 - B");
    EXPECT_EQ(CDorvoMDIApp::TitoloSchedaAzienda(0, 5, "B"), "Soggetto: 5 - B");

    m_app->OpenEsploraAziende(1);
    // Kept to compare identity later: an equal title alone would not tell a reused window from a
    // second one.
    auto* first = area()->activeSubWindow();
    auto* doc = dynamic_cast<CDocRicercaAzienda*>(dynamic_cast<CView*>(first->widget())->GetDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTipoAzienda(), 1);
    m_app->OpenEsploraAziende(2);
    EXPECT_EQ(activeTitle(), "Esplora fornitori");
    m_app->OpenEsploraAziende(1);
    EXPECT_EQ(area()->activeSubWindow(), first) << "brought forward";
    // The control panel is in the list because SetUp opened it before the test began. Three
    // explorer openings leave two explorers, since the third found the first again.
    EXPECT_EQ(windowTitles(), QStringList({"Pannello di controllo", "Esplora clienti", "Esplora fornitori"}));
    m_app->OpenRicercaAzienda(0);
    m_app->OpenRicercaAzienda(0);
    EXPECT_EQ(windowTitles().count("Ricerca soggetto"), 2) << "searches are not reused";

    m_app->OpenGestioneDocumenti(19);
    auto* documenti = dynamic_cast<CDorvoDocument*>(dynamic_cast<CView*>(area()->activeSubWindow()->widget())->GetDocument());
    ASSERT_NE(documenti, nullptr);
    // The module given to the opener must reach the document, which is where it can be read back
    // once the window is open.
    EXPECT_EQ(documenti->GetModulo(), 19);
}

// The partner card: titled by F_TIPO_RAPPORTO, reused by exact title, a missing partner
// reported; a card renamed after opening is not found again.
TEST_F(Dispatcher, PartnerCard) {
    db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (12, 'BIANCHI & C.', 3)");
    EXPECT_EQ(outcome(1, 1, 12), "window Cliente/Fornitore: 12 - BIANCHI & C.");
    QMdiSubWindow* card = area()->activeSubWindow();
    // Moves the activation to another window, so that the next request has to bring the card
    // forward for the check on the active window to pass.
    m_app->OpenGestioneScadenze();
    // Empty because no new title appeared: the card with this exact title was already open.
    EXPECT_EQ(outcome(1, 1, 12), "");
    EXPECT_EQ(area()->activeSubWindow(), card);
    db().ExecuteSQL("UPDATE AZIENDA SET RAGIONESOCIALE = 'BIANCHI SPA' WHERE ID = 12");
    // The title is built from the current row at each request. The open card still carries the old
    // name, so no title matches and a second card opens for the same partner.
    EXPECT_EQ(outcome(1, 1, 12), "window Cliente/Fornitore: 12 - BIANCHI SPA");
    EXPECT_EQ(outcome(1, 1, 999), "message Soggetto non più presente nella base dati.");
    EXPECT_EQ(m_responder->Requests().first().type & MB_ICONMASK, MB_ICONWARNING);
}

// The list factory's arguments, and the partner library's lists opened for real, browsing.
TEST_F(Dispatcher, ListFactory) {
    // Just these four operations get recorders; the others stay unregistered so that 57 below can
    // show the missing case.
    for (int op : {59, 66, 91, 99})
        registerList(op);
    EXPECT_EQ(outcome(14, 59, 4), "list 59 i=4 m=4 type=-1 w=5");
    EXPECT_EQ(outcome(14, 59, 19), "list 59 i=19 m=19 type=-1 w=5");
    EXPECT_EQ(outcome(14, 59, 21), "list 59 i=21 m=21 type=-1 w=5");
    // Operation 66 uses info as the article type and sets the module itself: info 4 arrives as
    // type=4 with m=22. Operation 59 instead passes info on as the module.
    EXPECT_EQ(outcome(14, 66, 4), "list 66 i=4 m=22 type=4 w=5");
    // An info of -1 still reaches the list as i=-1, but the module becomes 4.
    EXPECT_EQ(outcome(14, 91, static_cast<DWORD>(-1)), "list 91 i=-1 m=4 type=-1 w=5");
    EXPECT_EQ(outcome(14, 99, 17), "list 99 i=0 m=-1 type=-1 w=5") << "info ignored";
    // 150 and 56 are not list operations and are dropped without a word, while 57 is one whose
    // creator is missing, so the user is told.
    EXPECT_EQ(outcome(14, 150), "");
    EXPECT_EQ(outcome(14, 56), "");
    EXPECT_EQ(outcome(14, 57), "message " + kNonDisponibile);

    loadPlugin("libDorvoDlg.so");
    QStringList seen;
    for (int op : {113, 116, 148}) {
        // Armed before post(), which does not return until the modal list has been closed.
        closeNextModal(&seen);
        post(14, op);
    }
    EXPECT_EQ(seen, QStringList({"CDlgListaProvincia 5", "CDlgListaRegione 5", "CDlgListaZonaPostale 5"}));
    // The lists are modal dialogs, so they must leave no MDI window behind and the active one
    // unchanged.
    EXPECT_EQ(activeTitle(), "Pannello di controllo");

    // The warehouse library's tables, also those no command tree of the walk reaches.
    loadPlugin("libDorvoMagDlg.so");
    seen.clear();
    // The operations are not in numeric order; the expected class names below follow this same
    // order, so both lists must be changed together.
    for (int op : {82, 97, 125, 133, 119, 132, 100, 143}) {
        closeNextModal(&seen);
        post(14, op);
    }
    EXPECT_EQ(seen, QStringList({"CDlgListaColori 5", "CDlgListaImballi 5", "CDlgListaStagioni 5", "CDlgListaTessuti 5",
                                 "CDlgListaScaleTaglie 5", "CDlgListaTaglie 5", "CDlgListaLinee 5",
                                 "CDlgListaVariantiArticolo 5"}));
    // The returnable containers' lists: causals, containers, movements.
    seen.clear();
    for (int op : {76, 146, 107}) {
        closeNextModal(&seen);
        post(14, op);
    }
    EXPECT_EQ(seen, QStringList({"CDlgListaCausaleVuoto 5", "CDlgListaVuoto 5", "CDlgListaDocumentoVuoto 5"}));
    EXPECT_EQ(activeTitle(), "Pannello di controllo");
}

// The report-parameter dialogs by exact name.
TEST_F(Dispatcher, ParserDialogsByExactName) {
    const QStringList names = {"parsermagazzino1", "parsermagazzinomoda", "parserscadenzario1", "parserordine",
                               "parserordinemoda", "parserprimanota", "parsercontatto", "parserazienda",
                               "parserlistino", "parservuoti", "parsercampagna", "parseritinerari",
                               "parserlistadocumenti", "parserbanco", "parserdistributore", "parsergiornalecassa",
                               "parsermovimentodistributore", "parserlotto", "parserimpianto", "parsercontabilita",
                               "parserexparticoli"};
    // Collects the name each creator was called for, which shows that a request ran its own
    // creator and no other.
    QStringList made;
    for (const QString& name : names + QStringList{"parsersconosciuto"})
        CDorvoShellRegistry::RegisterParser(name, [&made, name](QWidget* parent, CDatabase* database) {
            made << name;
            auto* dialog = new CDorvoParserDialog(0u, parent, database);
            dialog->setObjectName(name);
            return dialog;
        });
    for (const QString& name : names) {
        // The caller owns the returned dialog although the main frame is its parent: a deleted
        // QObject removes itself from its parent, so the frame does not delete it a second time.
        std::unique_ptr<CDorvoParserDialog> dialog(CDorvoMDIApp::RunParserDialog(name));
        ASSERT_NE(dialog, nullptr) << name.toStdString();
        EXPECT_EQ(dialog->objectName(), name);
        EXPECT_EQ(dialog->parentWidget(), frame());
    }
    EXPECT_EQ(made, names);
    // The comparison is case-sensitive: parserazienda is registered and was found above, yet
    // ParserAzienda is not.
    EXPECT_EQ(CDorvoMDIApp::RunParserDialog("ParserAzienda"), nullptr);
    // This name has a creator too, so the null shows that registration is not enough: the name
    // must also be one the program knows.
    EXPECT_EQ(CDorvoMDIApp::RunParserDialog("parsersconosciuto"), nullptr) << "not one of the program's";
    // An empty creator takes the place of the working one, and the call must then return null
    // instead of invoking it.
    CDorvoShellRegistry::RegisterParser("parserlotto", {});
    EXPECT_EQ(CDorvoMDIApp::RunParserDialog("parserlotto"), nullptr);
}

// Section 2, operation 9 through the cash-register library: the key is bound (a key made to
// widen a pasted filter finds nothing), a missing workstation is reported with no panel, a
// found one opens the panel.
TEST_F(Dispatcher, CashRegisterRequestFindsItsWorkstationByABoundKey) {
    loadPlugin("libDorvoDlg.so");
    loadPlugin("libDorvoCasseDlg.so");
    // The doubled quote is SQL escaping; the stored key is CASSA D'ANGELO with a single one.
    db().ExecuteSQL("INSERT INTO POSTAZIONE (ID, PRODOTTO, ID_STAMPANTE_FISCALE, PORTA, PARAMETRI) "
                    "VALUES ('CASSA D''ANGELO', 'k1', NULL, 1, '')");
    // Pasted between quotes, the first key would read '' OR ''='', true for any row, and the
    // second would leave a quote unclosed. Bound as values, both are plain text equal to no stored
    // key.
    for (const QString& key : {QString("' OR ''='"), QString("CASSA D'")}) {
        m_responder->Clear();
        post(2, 9, 0, 0, key);
        EXPECT_EQ(messages(), QStringList({"ATTENZIONE!\n\nImpossibile trovare la postazione indicata"}));
        EXPECT_EQ(m_responder->Requests().first().type & MB_ICONMASK, MB_ICONWARNING);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no panel";
    }
    // The workstation found (its key holding a quote): the panel opens on it.
    QStringList seen;
    closeNextModal(&seen);
    m_responder->Clear();
    post(2, 9, 0, 0, "CASSA D'ANGELO");
    // The record is the class name, a space and the operation, so the trailing space in the filter
    // keeps out classes whose names merely begin the same way.
    EXPECT_TRUE(seen.filter("CDlgControlloCassa ").size() == 1) << seen.join(", ").toStdString();
    // Checks for the absence of this one message, not of all messages, so others shown while the
    // panel opens do not fail the test.
    EXPECT_FALSE(messages().contains("ATTENZIONE!\n\nImpossibile trovare la postazione indicata"));
}

// A handler that throws: the request is freed, the user told once, the program goes on.
TEST_F(Dispatcher, AThrowingHandlerStillFreesItsRequest) {
    // The return type is written out because a lambda that only throws would be deduced as
    // returning void.
    CDorvoShellRegistry::RegisterRequest(12, 53, [](const CDorvoShellCall&) -> long {
        throw std::runtime_error("guasto");
    });
    m_responder->Clear();
    // post() itself checks that the request was freed once, here with the exception passing
    // through the dispatcher.
    post(12, 53);
    EXPECT_EQ(m_responder->Count(), 1);
    EXPECT_TRUE(m_responder->LastText().contains("guasto"));
    // Replaces the throwing creator, and the same request must then work normally, so the
    // exception left nothing blocked behind it.
    registerRecorders();
    EXPECT_EQ(outcome(12, 53), "12/53 i=0 i2=0 t= w=2 m=-1 k=-1 a=0");
}

// The senders' requests as the dispatcher reads them.
TEST_F(Dispatcher, SendersAndDispatcherAgree) {
    registerRecorders();
    // 70000 does not fit in 16 bits, so the id would come back changed if the module and the id
    // were packed into halves of one 32-bit value. The module travels as info and the id as info2.
    const CDorvoRequest nuovo = DorvoRequests::NuovoDocumento(19, 70000);
    EXPECT_EQ(outcome(nuovo.GetSection(), nuovo.GetOperation(), nuovo.GetInfo(), nuovo.GetInfo2()),
              "8/29 i=70000 i2=0 t= w=0 m=19 k=-1 a=0");
    const CDorvoRequest stampa = DorvoRequests::StampaDocumento(11, "DDT");
    // The model name travels in the request's text, so GetStrInfo() has to be passed along here,
    // unlike in the call above.
    EXPECT_EQ(outcome(stampa.GetSection(), stampa.GetOperation(), stampa.GetInfo(), stampa.GetInfo2(), stampa.GetStrInfo()),
              "StampaDocumentoMagazzino(DDT,11)");
}

} // namespace
