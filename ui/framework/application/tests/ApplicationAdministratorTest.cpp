/*
 * Tests the application administrator as the owner of the program's services and of the lists
 * behind its interface. Services are made on first use and then kept, so the order of calls
 * matters: the configuration reads its table when it is made, and the connection holds on to the
 * registry administrator present at its making. Interface entries are built from the top down,
 * module, then panel, then command, each addressed by the index its add call returned. Most tests
 * use an administrator of their own; those that need tables open its connection on a temporary
 * test database.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CInterfaceModuleInfo.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// A private administrator, so that a test starts with no service made.
class CTestApplicationAdministrator : public CApplicationAdministrator {
public:
    // Lives on the test's stack beside the shared instance, and its services go with it at the end
    // of the scope.
    CTestApplicationAdministrator() = default;
};

class CTestRegistryAdministrator : public CRegistryAdministrator {
public:
    // Keeps a reference to the caller's flag and writes to it on destruction, so the flag must
    // outlive the administrator that owns this object.
    explicit CTestRegistryAdministrator(bool& deleted) : m_deleted(deleted) {}
    ~CTestRegistryAdministrator() override { m_deleted = true; }

private:
    bool& m_deleted;
};

using CCommand = CInterfaceModuleInfo::CInterfacePanelInfo::CInterfaceCommandInfo;

} // namespace

TEST(ApplicationAdministratorTest, ServicesAreMadeOnceOnFirstUse) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    EXPECT_EQ(CApplicationAdministrator::GetInstance(), app);
    EXPECT_EQ(app->GetModule(), app->GetModule());
    EXPECT_EQ(app->GetRegistry(), app->GetRegistry());
    EXPECT_EQ(app->GetConnection(), app->GetConnection());
    EXPECT_EQ(app->GetConfig(), app->GetConfig());
    EXPECT_EQ(app->GetUser(), app->GetUser());

    CTestApplicationAdministrator own;
    CUserAdministrator* user = own.GetUser();
    // The services belong to the administrator and not to the process: a second administrator has
    // a user object of its own.
    EXPECT_NE(user, app->GetUser());
    // An id of -1 means that none is set; nobody has logged in on this administrator.
    EXPECT_EQ(user->GetIDUSER(), -1);
    EXPECT_EQ(user->GetIDREFERENCE(), -1);
    EXPECT_EQ(user->GetIDSOCIETA(), -1);
    EXPECT_EQ(user->GetIDSEDESOCIETA(), -1);
    EXPECT_EQ(user->GetIDSEDEFATTURAZIONE(), -1);
    EXPECT_TRUE(user->GetUSERNAME().isEmpty());
    EXPECT_TRUE(user->GetNOMESOCIETA().isEmpty());
    user->SetIDPOSTAZIONE("12");
    // Read through a second GetUser call, which shows that the value was stored in the kept object
    // and not in a temporary one.
    EXPECT_EQ(own.GetUser()->GetIDPOSTAZIONE(), "12");
}

TEST(ApplicationAdministratorTest, DeletingTheInstanceLetsANewOneBeMade) {
    CApplicationAdministrator* first = CApplicationAdministrator::GetInstance();
    first->GetModule()->RegisterAction("vecchio", "azione", RUNTIME_CLASS(CObject));
    // From here on, first and everything obtained from it are dangling.
    first->Delete();
    CApplicationAdministrator* second = CApplicationAdministrator::GetInstance();
    ASSERT_NE(second, nullptr);
    // Looks for the old registration instead of comparing addresses, since the new instance may be
    // placed where the old one was.
    EXPECT_FALSE(second->GetModule()->IsActionRegistered("vecchio", "azione"));
}

TEST(ApplicationAdministratorTest, ConfigurationIsReadOnlyWhenMadeWithTheConnectionOpen) {
    // Declared before the administrators, so it is destroyed after them and their connections.
    CTestDatabase t;
    t.db().ExecuteSQL("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('prova/valore', '42')");

    CTestApplicationAdministrator early;
    CConfigAdministrator* config = early.GetConfig(); // no connection yet
    early.GetConnection()->GetDatabase()->Open(t.Params());
    // Opening the connection neither remakes nor refills the configuration: the early object stays
    // in use and the key stays empty, although its row was in the table all along. In the second
    // half the connection is opened before the first GetConfig, and the same row gives 42.
    EXPECT_EQ(early.GetConfig(), config);
    EXPECT_EQ(config->GetParam("prova/valore"), QString());

    CTestApplicationAdministrator late;
    late.GetConnection()->GetDatabase()->Open(t.Params());
    EXPECT_EQ(late.GetConfig()->GetParamAsInt("prova/valore"), 42);
}

// Set takes ownership. A replaced registry administrator is deleted at once unless the connection
// was made on it; then it is kept until the application administrator itself is destroyed. Here
// the first goes at the second Set, while the second survives the third Set and goes at the end of
// the block.
TEST(ApplicationAdministratorTest, SetReplacesTheRegistryButKeepsTheOneTheConnectionUses) {
    bool firstDeleted = false;
    bool secondDeleted = false;
    bool thirdDeleted = false;
    {
        CTestApplicationAdministrator app;
        app.Set(new CTestRegistryAdministrator(firstDeleted));
        app.Set(new CTestRegistryAdministrator(secondDeleted));
        EXPECT_TRUE(firstDeleted); // no connection: deleted at once
        app.GetConnection();       // made on the second one
        app.Set(new CTestRegistryAdministrator(thirdDeleted));
        EXPECT_FALSE(secondDeleted);
    }
    EXPECT_TRUE(secondDeleted);
    EXPECT_TRUE(thirdDeleted);
}

// Valid indices run from 0 to count - 1; for the add calls any other gives -1 and adds nothing.
// The refused calls use up no index: after a refused panel the first module still gets 0, and
// after two refused commands the first good one gets 0.
TEST(ApplicationAdministratorTest, InterfaceListsGiveIndicesAndRefuseBadOnes) {
    CTestApplicationAdministrator app;
    EXPECT_EQ(app.GetInterfaceModuleCount(), 0);
    EXPECT_EQ(app.AddInterfacePanel(0, "pannello", 1), -1); // no module yet
    EXPECT_EQ(app.AddInterfaceModule("Magazzino", "magazzino", 3), 0);
    EXPECT_EQ(app.AddInterfaceModule("Contabilita", "contabilita", 4), 1);
    EXPECT_EQ(app.AddInterfacePanel(2, "pannello", 1), -1); // index == count
    EXPECT_EQ(app.AddInterfacePanel(-1, "pannello", 1), -1);
    EXPECT_EQ(app.AddInterfacePanel(1, "Documenti", 5), 0);
    EXPECT_EQ(app.AddInterfaceCommand(1, 1, "?module=a&action=b", "Fatture", 2), -1); // panel == count
    EXPECT_EQ(app.AddInterfaceCommand(0, 0, "?module=a&action=b", "Fatture", 2), -1); // module 0 has none
    EXPECT_EQ(app.AddInterfaceCommand(1, 0, "?module=a&action=b", "Fatture", 2), 0);
    EXPECT_EQ(app.AddInterfaceCommand(1, 0, "?module=a&action=c", "Ordini", 2), 1);

    EXPECT_EQ(app.GetInterfaceModule(2), nullptr);
    EXPECT_EQ(app.GetInterfaceModule(-1), nullptr);
    const CInterfaceModuleInfo* module = app.GetInterfaceModule(1);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->m_strFirst, "Contabilita");
    EXPECT_EQ(module->m_nNumber, 4u);
    ASSERT_EQ(module->m_arrPanels.size(), 1);
    EXPECT_EQ(module->m_arrPanels.at(0)->m_strText, "Documenti");
    ASSERT_EQ(module->m_arrPanels.at(0)->m_arrCommands.size(), 2);
    const CCommand* command = module->m_arrPanels.at(0)->m_arrCommands.at(1);
    EXPECT_EQ(command->m_strText, "Ordini");
    EXPECT_EQ(command->m_strAction, "?module=a&action=c");

    EXPECT_EQ(app.AddHTMLPanel("Benvenuto", "file:///pagine/benvenuto.htm"), 0);
    EXPECT_EQ(app.AddHTMLPanel("Novità", "file:///pagine/novita.htm"), 1);
    EXPECT_EQ(app.GetHTMLPanelCount(), 2);
    EXPECT_EQ(app.GetHTMLPanel(1).GetTitle(), "Novità");
    EXPECT_EQ(app.GetHTMLPanel(1).GetURL(), "file:///pagine/novita.htm");
    // HTML panels are returned by other rules than modules: a bad index throws here, while
    // GetInterfaceModule returns null.
    EXPECT_THROW(app.GetHTMLPanel(2), std::invalid_argument);
    EXPECT_THROW(app.GetHTMLPanel(-1), std::invalid_argument);
}

// Each print model of the category becomes one command, ordered by PERCORSO and not by NUMERO:
// Bolle (102), Fatture/Elenco (101), Ordini (103). Model 104 belongs to another category and stays
// out.
TEST(ApplicationAdministratorTest, ReportCommandsComeFromThePrintModelsOfTheCategory) {
    CTestDatabase t;
    t.db().ExecuteSQL(
        "INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, PARSER, PARSER_FLAG, PARSER_FLAG2) VALUES (?, "
        "?, ?, ?, ?, ?)",
        {101, "Vendite", "Fatture/Elenco", "?module=magazzino&action=parserlistadocumenti", 3, 5});
    t.db().ExecuteSQL("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, PARSER) VALUES (?, ?, ?, ?)",
                      {102, "Vendite", "Bolle", "?module=magazzino"}); // no action: no parser parameters
    t.db().ExecuteSQL("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO) VALUES (?, ?, ?)",
                      {103, "Vendite", "Ordini"});
    t.db().ExecuteSQL("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO) VALUES (?, ?, ?)",
                      {104, "Acquisti", "Ordini fornitore"});
    t.db().ExecuteSQL("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO) VALUES (?, ?, ?)",
                      {105, "Vendite' OR ''='", "Iniettata"});

    CTestApplicationAdministrator app;
    app.GetConnection()->GetDatabase()->Open(t.Params());
    const int module = app.AddInterfaceModule("Magazzino", "magazzino", 1);
    const int panel = app.AddInterfacePanel(module, "Stampe", 1);

    // With one module the valid index is 0, so module + 1 is 1 and is refused without touching the
    // existing panel.
    app.AddReportCommands(module + 1, panel, "Vendite"); // no such module: nothing
    app.AddReportCommands(module, panel, "Vendite");
    // A reference to the panel's own list, so it also shows the command added by the later call.
    const auto& commands = app.GetInterfaceModule(module)->m_arrPanels.at(panel)->m_arrCommands;
    ASSERT_EQ(commands.size(), 3);
    EXPECT_EQ(commands.at(0)->m_strText, "Stampe/Bolle");
    EXPECT_EQ(commands.at(0)->m_nNumber, 4);
    EXPECT_EQ(commands.at(0)->m_strAction, "?module=sistema&action=actionprintclass&idReport=102");
    EXPECT_EQ(commands.at(1)->m_strText, "Stampe/Fatture/Elenco");
    // The PARSER text is taken apart: its module and action return as "moduleparser" and
    // "actionparser", followed by the two flags, 3 and 5. Model 102 has a module but no action
    // there, so its command carries only idReport.
    EXPECT_EQ(commands.at(1)->m_strAction,
              "?module=sistema&action=actionprintclass&idReport=101&moduleparser=magazzino"
              "&actionparser=parserlistadocumenti&parserflag=3&parserflag2=5");
    EXPECT_EQ(commands.at(2)->m_strText, "Stampe/Ordini");

    // The category is a value, not SQL: a quote in it matches only itself.
    app.AddReportCommands(module, panel, "Vendite' OR ''='");
    // The three earlier commands plus model 105: a further call appends and does not clear the
    // panel. Pasted into the SQL text, this category could have matched all five rows and given 8.
    ASSERT_EQ(commands.size(), 4);
    EXPECT_EQ(commands.at(3)->m_strText, "Stampe/Iniettata");
}

TEST(ApplicationAdministratorTest, ReportCommandsShowDatabaseErrors) {
    CTestApplicationAdministrator app; // its connection is not open
    const int module = app.AddInterfaceModule("Magazzino", "magazzino", 1);
    const int panel = app.AddInterfacePanel(module, "Stampe", 1);
    // Must exist before the call below, which shows its error in a message box that would
    // otherwise wait for a user.
    CMessageBoxResponder responder;
    app.AddReportCommands(module, panel, "Vendite");
    EXPECT_EQ(responder.Count(), 1);
    // The database error stays inside AddReportCommands: it is shown once, the call returns
    // normally and the panel is left empty.
    EXPECT_TRUE(app.GetInterfaceModule(module)->m_arrPanels.at(panel)->m_arrCommands.isEmpty());
}
