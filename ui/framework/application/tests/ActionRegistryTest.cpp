/*
 * Checks the path from an action string to a running object: the string's module and action names
 * select a runtime class, the class makes an object, and the administrator either runs it as an
 * action or hands it out as a window. The test classes count their live instances, so a refused,
 * failed or finished object that was not deleted shows up as a count above zero. Most state here
 * outlives a single test: the registrations sit in the shared administrator and the records in
 * static members, so the tests use module names of their own and reset a record before relying on
 * it.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoActionClass.h"
#include "framework/application/CModuleAdministrator.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// Classes registered for actions in these tests, at namespace scope as the system's are.
class CTestResultAction : public CDorvoActionClass {
    DECLARE_DYNCREATE(CTestResultAction)
public:
    // The count goes up here and down in the destructor. The tests never hold the object that
    // ExecuteAction makes, so this static count is how they see that it was deleted.
    CTestResultAction() { ++s_alive; }
    ~CTestResultAction() override { --s_alive; }
    // Answers the "esito" parameter; "errore" throws.
    bool ExecuteAction() override {
        // Saved by value, because the object and its own action string are gone by the time
        // ExecuteAction returns to the test. It is saved before the throw below, so a failing run
        // is recorded too.
        s_lastAction = GetActionString();
        if (m_ActionString.GetParam("esito") == "errore")
            throw std::runtime_error("errore dell'azione");
        return m_ActionString.GetParam("esito") == "si";
    }
    static inline int s_alive = 0;
    static inline CDorvoActionString s_lastAction;
};

class CTestOtherAction : public CDorvoActionClass {
    DECLARE_DYNCREATE(CTestOtherAction)
public:
    bool ExecuteAction() override { return true; }
};

// A framework window as the getters see it: the action string and the database.
class CTestWindow : public QDialog, public CObject {
    DECLARE_DYNCREATE(CTestWindow)
public:
    CTestWindow() { ++s_alive; }
    ~CTestWindow() override { --s_alive; }
    void SetActionString(const CDorvoActionString& action) { m_action = action; }
    const CDorvoActionString& GetActionString() const { return m_action; }
    // Only stores the pointer: the window neither opens nor deletes the database.
    void SetDatabase(CDatabase* database) { m_database = database; }
    CDatabase* GetDatabase() const { return m_database; }
    static inline int s_alive = 0;

private:
    CDorvoActionString m_action;
    CDatabase* m_database = nullptr;
};

// A widget of another kind, registered where a window is expected.
class CTestForeignWidget : public QWidget, public CObject {
    // Has neither SetActionString nor SetDatabase, so treating it as a CTestWindow would call
    // methods it does not have. The window getter must therefore find out the real kind before it
    // passes anything on.
    DECLARE_DYNCREATE(CTestForeignWidget)
public:
    CTestForeignWidget() { ++s_alive; }
    ~CTestForeignWidget() override { --s_alive; }
    static inline int s_alive = 0;
};

// Opens the window named by "moduleexec" and "actionexec", as the framework's generic
// dialog actions do.
class CTestOpenWindowAction : public CDorvoActionClass {
    DECLARE_DYNCREATE(CTestOpenWindowAction)
public:
    // Builds a second action string from the first: "moduleexec" and "actionexec" become the
    // target's "module" and "action", and "idDocumento" is carried over under the same name. Other
    // parameters do not reach the window. The action succeeds only when the getter returns a
    // window.
    bool ExecuteAction() override {
        CDorvoActionString target;
        target.SetParam("module", m_ActionString.GetParam("moduleexec"));
        target.SetParam("action", m_ActionString.GetParam("actionexec"));
        target.SetParam("idDocumento", m_ActionString.GetParam("idDocumento"));
        auto* window = CApplicationAdministrator::GetInstance()->GetObjecAsWindow<CTestWindow>(target);
        if (!window)
            return false;
        // The window outlives this action object, which is deleted after its run, and nobody else
        // owns it. With this attribute, closing the window deletes it.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // Set only on success, so a null value after a run means that no window was opened. The
        // pointer does not own the window and is not cleared when the window is deleted.
        s_opened = window;
        return true;
    }
    static inline CTestWindow* s_opened = nullptr;
};

// The second name is the base in the runtime-class chain. The two widget classes name CObject
// there and not their Qt base, so the chain does not show that they are widgets, only that they
// are not actions.
IMPLEMENT_DYNCREATE(CTestResultAction, CDorvoActionClass)
IMPLEMENT_DYNCREATE(CTestOtherAction, CDorvoActionClass)
IMPLEMENT_DYNCREATE(CTestWindow, CObject)
IMPLEMENT_DYNCREATE(CTestForeignWidget, CObject)
IMPLEMENT_DYNCREATE(CTestOpenWindowAction, CDorvoActionClass)

namespace {

// The registry of the shared administrator, fetched anew at each call because that administrator
// can be deleted and made again. What one test registers stays visible to the later ones.
CModuleAdministrator* registry() {
    return CApplicationAdministrator::GetInstance()->GetModule();
}

} // namespace

TEST(ActionRegistryTest, LaterRegistrationWinsAndNullIsIgnored) {
    CModuleAdministrator* modules = registry();
    modules->RegisterAction("reg1", "azione", RUNTIME_CLASS(CTestResultAction));
    modules->RegisterAction("reg1", "azione", RUNTIME_CLASS(CTestOtherAction));
    EXPECT_EQ(modules->GetAction(CDorvoActionString("?module=reg1&action=azione")),
              RUNTIME_CLASS(CTestOtherAction));

    // A null class neither removes nor replaces the entry: the class registered last stays in
    // force. For a name not yet known, as with "reg1null" below, no entry is made at all.
    modules->RegisterAction("reg1", "azione", nullptr);
    EXPECT_EQ(modules->GetAction(CDorvoActionString("?module=reg1&action=azione")),
              RUNTIME_CLASS(CTestOtherAction));
    modules->RegisterAction("reg1null", "azione", nullptr);
    EXPECT_FALSE(modules->IsActionRegistered("reg1null", "azione"));
    EXPECT_TRUE(modules->IsActionRegistered("reg1", "azione"));
}

TEST(ActionRegistryTest, UnknownModuleActionOrKeysGiveNothing) {
    CModuleAdministrator* modules = registry();
    modules->RegisterAction("reg2", "azione", RUNTIME_CLASS(CTestResultAction));
    const char* misses[] = {
        "?module=reg2&action=altra",     // unknown action
        "?module=nessuno&action=azione", // unknown module
        "?Module=reg2&action=azione",    // keys are case-sensitive
        "?module=REG2&action=azione",    // so are names
        "module=reg2&action=azione",     // no "?": no parameters
        "?module=reg2",                  // no action
    };
    // The text is streamed into the failure message, as the six cases share one line.
    for (const char* text : misses)
        EXPECT_EQ(modules->GetAction(CDorvoActionString(text)), nullptr) << text;
    EXPECT_FALSE(modules->IsActionRegistered("reg2", "altra"));
    EXPECT_FALSE(modules->IsActionRegistered("nessuno", "azione"));
    // The address plays no part.
    EXPECT_EQ(modules->GetAction(CDorvoActionString("pagina?module=reg2&action=azione")),
              RUNTIME_CLASS(CTestResultAction));
}

TEST(ActionRegistryTest, CreatesTheRegisteredClassByName) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // Registered through the class registry by name, as a library may do.
    app->GetModule()->RegisterAction("reg3", "crea", CRuntimeClass::FromName("CTestOtherAction"));
    // GetObjectA hands over ownership, so the object is held in a smart pointer from the start.
    std::unique_ptr<CObject> object(app->GetObjectA(CDorvoActionString("?module=reg3&action=crea")));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CTestOtherAction));
    EXPECT_EQ(app->GetObjectA(CDorvoActionString("?module=reg3&action=manca")), nullptr);

    // A class without a factory creates nothing.
    app->GetModule()->RegisterAction("reg3", "astratta", RUNTIME_CLASS(CDorvoActionClass));
    // The lookup succeeds here and the creation fails; the caller gets null, just as for the
    // unregistered "manca" above.
    EXPECT_EQ(app->GetObjectA(CDorvoActionString("?module=reg3&action=astratta")), nullptr);
}

TEST(ActionRegistryTest, ExecuteActionRunsActionClassesOnly) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    app->GetModule()->RegisterAction("exe", "esegui", RUNTIME_CLASS(CTestResultAction));
    app->GetModule()->RegisterAction("exe", "astratta", RUNTIME_CLASS(CDorvoActionClass));
    app->GetModule()->RegisterAction("exe", "finestra", RUNTIME_CLASS(CTestWindow));

    // The whole string travels to the action, not only the two names used for the lookup: the
    // address "pagina" and the number 15 are read back from the saved copy.
    EXPECT_TRUE(app->ExecuteAction("pagina?module=exe&action=esegui&esito=si&idDocumento=15"));
    EXPECT_EQ(CTestResultAction::s_lastAction.GetURL(), "pagina");
    EXPECT_EQ(CTestResultAction::s_lastAction.GetParamAsLong("idDocumento"), 15);
    EXPECT_FALSE(app->ExecuteAction("?module=exe&action=esegui&esito=no"));
    EXPECT_EQ(CTestResultAction::s_alive, 0); // run once, then deleted

    // Three ways to get false without an action having run: a name that is not registered, a class
    // that cannot be created, and an empty text, which has no module or action to look up. The
    // "esito=no" run above returns the same false, so the result alone does not tell these cases
    // apart.
    EXPECT_FALSE(app->ExecuteAction("?module=exe&action=sconosciuta"));
    EXPECT_FALSE(app->ExecuteAction("?module=exe&action=astratta"));
    EXPECT_FALSE(app->ExecuteAction(""));

    // A window class is no action: it is deleted again and no window is left.
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    EXPECT_FALSE(app->ExecuteAction("?module=exe&action=finestra"));
    // Deleted before the call returns, not later by the event loop, which this test does not run.
    EXPECT_EQ(CTestWindow::s_alive, 0);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);

    // An action's exception reaches the caller; the action object is deleted all the same.
    EXPECT_THROW(app->ExecuteAction("?module=exe&action=esegui&esito=errore"), std::runtime_error);
    EXPECT_EQ(CTestResultAction::s_alive, 0);
}

TEST(ActionRegistryTest, WindowGetterChecksTheKindBeforeUse) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    app->GetModule()->RegisterAction("win", "finestra", RUNTIME_CLASS(CTestWindow));
    app->GetModule()->RegisterAction("win", "estranea", RUNTIME_CLASS(CTestForeignWidget));
    app->GetModule()->RegisterAction("win", "azione", RUNTIME_CLASS(CTestResultAction));

    std::unique_ptr<CTestWindow> window(app->GetObjecAsWindow<CTestWindow>(
        CDorvoActionString("pagina?module=win&action=finestra&idDocumento=9")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetActionString().GetURL(), "pagina");
    EXPECT_EQ(window->GetActionString().GetParamAsLong("idDocumento"), 9);
    // Compares pointers only: the window receives the connection's own database object, and this
    // test never opens it.
    EXPECT_EQ(window->GetDatabase(), app->GetConnection()->GetDatabase());
    EXPECT_FALSE(window->isVisible()); // the caller shows it
    window.reset();

    // Registered classes of another kind are refused and deleted, not used as windows.
    EXPECT_EQ(app->GetObjecAsWindow<CTestWindow>(CDorvoActionString("?module=win&action=estranea")), nullptr);
    EXPECT_EQ(CTestForeignWidget::s_alive, 0);
    // Both getters apply the same check. Here the registered class is an action rather than a
    // widget, and the instance made for the check is deleted before null is returned.
    EXPECT_EQ(app->GetObjecAsDorvoDialog<CTestWindow>(CDorvoActionString("?module=win&action=azione")),
              nullptr);
    EXPECT_EQ(CTestResultAction::s_alive, 0);
    EXPECT_EQ(app->GetObjecAsWindow<CTestWindow>(CDorvoActionString("?module=win&action=manca")), nullptr);
}

TEST(ActionRegistryTest, AnActionOpensTheWindowRegisteredForItsTarget) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    app->GetModule()->RegisterAction("open", "apri", RUNTIME_CLASS(CTestOpenWindowAction));
    app->GetModule()->RegisterAction("open", "finestra", RUNTIME_CLASS(CTestWindow));
    app->GetModule()->RegisterAction("open", "estranea", RUNTIME_CLASS(CTestForeignWidget));

    // Clears what an earlier run may have left, so that the pointer read below can only come from
    // this run.
    CTestOpenWindowAction::s_opened = nullptr;
    ASSERT_TRUE(
        app->ExecuteAction("?module=open&action=apri&moduleexec=open&actionexec=finestra&idDocumento=4"));
    CTestWindow* window = CTestOpenWindowAction::s_opened;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window sees the rebuilt string: its "action" is "finestra", taken from "actionexec", and
    // not the "apri" that started the run.
    EXPECT_EQ(window->GetActionString().GetParam("action"), "finestra");
    EXPECT_EQ(window->GetActionString().GetParamAsLong("idDocumento"), 4);
    // Deleted directly, since Qt::WA_DeleteOnClose acts only on a close. The static pointer still
    // holds the old address afterwards, hence the reset before the next run.
    delete window;

    // A target of the wrong kind fails the action without a window and without a crash.
    CTestOpenWindowAction::s_opened = nullptr;
    EXPECT_FALSE(app->ExecuteAction("?module=open&action=apri&moduleexec=open&actionexec=estranea"));
    EXPECT_EQ(CTestOpenWindowAction::s_opened, nullptr);
    EXPECT_EQ(CTestForeignWidget::s_alive, 0);
}
