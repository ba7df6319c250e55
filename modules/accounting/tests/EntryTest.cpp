// The library as the program loads it: the selectors other libraries create by action, the
// lists the main program opens by request, and the bank-account form of the partner library,
// which shows its ledger account only when this library is there.
#include "AccountingUiFixture.h"
#include "accounting/ledger/CChildAziendaContabilita.h"
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"

#include "framework/application/CDorvoActionString.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "partners/tables/CDlgConto.h"
#include "platform/CObject.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QTemporaryDir>

// What the registry yields once the selectors are withdrawn: no selector.
class NoAccountingSelector : public CObject {
    // Makes the class creatable by name through the registry like a real selector. What it creates
    // is a bare CObject, so code that expects a selector gets an object of the wrong type.
    DECLARE_DYNCREATE(NoAccountingSelector)
};
IMPLEMENT_DYNCREATE(NoAccountingSelector, CObject)

namespace {

using Entry = AccountingUi;

// Returns the class description registered for the action. The tests compare it by address, so
// they pass only if the loaded library and the test share the same class object, not merely the
// same name.
const CRuntimeClass* Registered(const char* action) {
    return CApplicationAdministrator::GetInstance()->GetModule()->GetAction(
        CDorvoActionString(QStringLiteral("?module=contabilita&action=%1").arg(action)));
}

// Links the library alone into an empty folder, so that the plugin walk finds nothing else. The
// folder and the link vanish on return, when the library is already loaded. A failed ASSERT in
// here leaves only this function, not the test that called it.
void LoadLibrary() {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(
        QFile::link(DORVOCONTDLG_LIBRARY, folder.filePath(QFileInfo(DORVOCONTDLG_LIBRARY).fileName())));
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    CApplicationAdministrator::GetInstance()->LoadPlugins();
    // The folder is about to be deleted, so later walks must not be sent to it.
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
}

TEST_F(Entry, ThePluginWalkRegistersTheSelectorsAndTheLists) {
    LoadLibrary();
    EXPECT_EQ(Registered("ChildComboSelectPianoDeiConti"), RUNTIME_CLASS(CChildComboSelectPianoDeiConti));
    EXPECT_EQ(Registered("ChildComboSelectContoDiMastro"), RUNTIME_CLASS(CChildComboSelectContoDiMastro));
    EXPECT_EQ(Registered("childaziendacontabilita"), RUNTIME_CLASS(CChildAziendaContabilita));
    // The window classes are given as text, so the test needs none of their headers: an operation
    // number goes in and the class of the window that comes out is compared by name.
    const struct {
        int operation;
        const char* window;
    } lists[] = {{109, "CDlgListaPianoDeiConti"},
                 {115, "CDlgListaRaggruppamentoContoMastro"},
                 {80, "CDlgListaClassificazioneContoMastro"},
                 {57, "CDlgListaAggregatoContoMastro"},
                 {85, "CDlgListaContoDiMastro"},
                 {84, "CDlgConfigurazioneContiMagazzino"},
                 {71, "CDlgListaCausaleContabilita"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.operation);
        const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(l.operation);
        // Stops before the creator is dereferenced when no list is registered for the operation.
        ASSERT_NE(creator, nullptr);
        CDorvoShellCall call;
        call.database = &db();
        std::unique_ptr<CDorvoListWindow> window((*creator)(call));
        ASSERT_NE(window, nullptr);
        // metaObject() is virtual, so the name is that of the actual window although the pointer
        // is to the base class.
        EXPECT_STREQ(window->metaObject()->className(), l.window);
    }
}

TEST_F(Entry, TheBankAccountFormShowsTheLedgerAccountOnlyWithTheLibrary) {
    // The accounting module runs for this case (the form asks for the chart only then).
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    const QList<int> modules = app->GetActiveModules();
    app->SetActiveModulesForTesting(modules + QList<int>{32});
    // Puts the module list back in its destructor, so that it also happens when an ASSERT leaves
    // the test early.
    struct Restore {
        CApplicationAdministrator* app;
        QList<int> modules;
        ~Restore() { app->SetActiveModulesForTesting(modules); }
    } restore{app, modules};
    sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO) VALUES (901, 'CASSA ALFA', 1, 0)");
    // Both accounts have code 1 but lie in charts 10 and 20. Finding 11 and not 21 below shows
    // that the selector is limited to the current chart.
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (11, '1', "
        "'Cassa', 10)");
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (21, '1', 'Cassa "
        "B', 20)");
    // Comes before the form is built, because the form gets its selectors through the registered
    // actions.
    LoadLibrary();
    {
        CDlgConto form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(901);
        form.show();
        // The selector pointers are used just below, so the test must not go on without them.
        ASSERT_TRUE(form.HasContabilita());
        EXPECT_TRUE(form.m_groupContabilita->isVisible());
        EXPECT_EQ(form.m_pSelPianoDeiConti->GetID(), kAlfa2026) << "the current chart of the user's company";
        EXPECT_GE(form.m_pSelContoDiMastro->FindItem(11), 0);
        EXPECT_EQ(form.m_pSelContoDiMastro->FindItem(21), -1);
    }
    // Registering the same action again puts the other class in place of the real selector. The
    // next form must then hide the group, and do so without a message box.
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    for (const char* action : {"ChildComboSelectPianoDeiConti", "ChildComboSelectContoDiMastro"})
        module->RegisterAction(QStringLiteral("contabilita"), QString::fromLatin1(action),
                               RUNTIME_CLASS(NoAccountingSelector));
    {
        CDlgConto form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(901);
        form.show();
        EXPECT_FALSE(form.HasContabilita());
        EXPECT_FALSE(form.m_groupContabilita->isVisible());
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // Registers the real selectors again, since the registry outlives this test and later ones in
    // the same process would find the wrong class.
    LoadLibrary();
}

} // namespace
