// The library as the program loads it: a plug-in walk over a folder holding it registers the
// lists of the main program's list requests, the VAT picker's action and the actions that open
// a document.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDialog.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Loads the library through the application's own plug-in walk, then asks for what it registered
// by three routes: a list by operation number, a window or action object by action string, and a
// report dialog by parser name. LoadPlugins has to run before any of them. What comes back is
// checked for null and, in most places, identified by its runtime class name, then destroyed
// before the plug-ins are unloaded at the end of the case.
TEST(Entry, ThePluginWalkRegistersTheListsAndTheVatPicker) {
    // Declared first and so destroyed last: the folder still exists when the plug-ins are
    // unloaded.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The link keeps the library's own file name and is the only entry in the folder, so the walk
    // meets no other plug-in.
    ASSERT_TRUE(QFile::link(DORVOMAGDLG_LIBRARY, folder.filePath(QFileInfo(DORVOMAGDLG_LIBRARY).fileName())));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    app->LoadPlugins();
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    // Ended with the case, as the program ends its plug-ins when it closes: no later case meets
    // what they register.
    struct Ended {
        CApplicationAdministrator* app;
        QString folder;
        // A destructor, because a failed ASSERT returns from the test at once and the plug-ins
        // must be unloaded then too. The folder is set again first, so that the unloading runs
        // with the same one as the loading.
        ~Ended() {
            CApplicationAdministrator::SetPluginFolderForTesting(folder);
            app->UnloadPlugins();
            CApplicationAdministrator::SetPluginFolderForTesting(QString());
        }
    } ended{app, folder.path()};

    // Declared after ended, so it is destroyed before the plug-ins are unloaded.
    CTestDatabase database;
    // Operation numbers paired with the class expected for them. A number registered for the wrong
    // list would still give a window, so the null check alone would not catch it.
    const struct {
        int operation;
        const char* list;
    } lists[] = {
        {99, "CDlgListaIva"},          {60, "CDlgListaAspettoBeni"},     {75, "CDlgListaCausaleTrasporto"},
        {97, "CDlgListaImballi"},      {104, "CDlgListaMezzoTrasporto"}, {110, "CDlgListaPortoMerci"},
        {130, "CDlgListaStatoOrdine"}, {140, "CDlgListaTrasporto"},      {142, "CDlgListaUnitaMisura"},
        {144, "CDlgListaVettore"},     {82, "CDlgListaColori"},          {125, "CDlgListaStagioni"},
        {133, "CDlgListaTessuti"},     {119, "CDlgListaScaleTaglie"},    {132, "CDlgListaTaglie"},
        {100, "CDlgListaLinee"},       {143, "CDlgListaVariantiArticolo"},
        {83, "CDlgGestioneCondizioniVendita"}, {70, "CDlgListaCausale"},     {111, "CDlgListaProgressivo"},
        {112, "CDlgListaPromozioni"},  {117, "CDlgListaReparto"}, {120, "CDlgListaScadenzari"},
        {68, "CDlgListaCategorie"},    {92, "CDlgListaFamiglia"},        {96, "CDlgListaGruppo"},
        {105, "CDlgListaArticoli2"},   {106, "CDlgListaArticoliModa2"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(l.operation);
        // An ASSERT, as the creator is dereferenced below. The class name is only an EXPECT, so
        // that a wrong list is still deleted and the loop goes on.
        ASSERT_NE(creator, nullptr);
        // A new call on every pass, so no list is made with what an earlier one left in it.
        CDorvoShellCall call;
        call.database = &database.db();
        CDorvoListWindow* window = (*creator)(call);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(QString::fromLatin1(window->GetRuntimeClass()->m_lpszClassName), QString(l.list));
        window->Delete();
    }
    // The causal list takes the request's module.
    CDorvoShellCall call;
    call.database = &database.db();
    // Any number that the window would not hold by itself would do; it is read back below through
    // GetIdModulo.
    call.moduleCode = 19;
    // GetList(70) is dereferenced unchecked because the loop above has already asserted that
    // operation 70 has a creator. The cast gives null if the window is of another class.
    auto* causali = dynamic_cast<CDlgListaCausale*>((*CDorvoShellRegistry::GetList(70))(call));
    ASSERT_NE(causali, nullptr);
    EXPECT_EQ(causali->GetIdModulo(), 19);
    causali->Delete();
    // The same list as operation 99, this time reached by module and action name.
    auto* iva =
        app->GetObjecAsWindow<CDorvoWindow<CDialog>>(CDorvoActionString("?module=magazzino&action=listaiva"));
    ASSERT_NE(iva, nullptr);
    EXPECT_EQ(QString::fromLatin1(iva->GetRuntimeClass()->m_lpszClassName), QString("CDlgListaIva"));
    iva->Delete();
    // The actions that open a document for editing or viewing.
    const struct {
        const char* action;
        const char* actionClass;
    } actions[] = {{"modificadocumento", "CActionModificaDocumento"},
                   {"visualizzadocumento", "CActionVisualizzaDocumento"}};
    for (const auto& a : actions) {
        // These are plain objects and not windows, so they are asked for as CObject and freed with
        // delete, where the windows go through their own Delete.
        CObject* made =
            app->GetObjectA(CDorvoActionString(QStringLiteral("?module=magazzino&action=%1").arg(a.action)));
        ASSERT_NE(made, nullptr) << a.action;
        EXPECT_EQ(QString::fromLatin1(made->GetRuntimeClass()->m_lpszClassName), QString(a.actionClass));
        delete made;
    }
    // For these actions it is enough that a window is made; its class is not compared.
    for (const char* action : {"listapromozioni", "listareparti", "listacategorie", "listafamiglie", "listagruppi",
                               "modificarapidaarticoli"}) {
        SCOPED_TRACE(action);
        auto* window = app->GetObjecAsWindow<CDorvoWindow<CDialog>>(
            CDorvoActionString(QStringLiteral("?module=magazzino&action=%1").arg(action)));
        ASSERT_NE(window, nullptr);
        window->Delete();
    }
    // The agent's order screen, exported for whoever opens it.
    auto* agente = app->GetObjecAsWindow<CDorvoWindow<CDialog>>(
        CDorvoActionString("?module=magazzino&action=deskagente"));
    ASSERT_NE(agente, nullptr);
    EXPECT_EQ(QString::fromLatin1(agente->GetRuntimeClass()->m_lpszClassName), QString("CChildDeskAgente"));
    agente->Delete();
    // The action name also appears in the list above under the module magazzino. Here the module
    // is magazzinomoda and the fashion list must come back, so the module counts in the lookup.
    auto* moda = app->GetObjecAsWindow<CDorvoWindow<CDialog>>(
        CDorvoActionString("?module=magazzinomoda&action=modificarapidaarticoli"));
    ASSERT_NE(moda, nullptr);
    EXPECT_EQ(QString::fromLatin1(moda->GetRuntimeClass()->m_lpszClassName), QString("CDlgListaArticoliModa2"));
    moda->Delete();
    // The report launcher's parameter dialogs by parser name.
    const struct {
        const char* parser;
        const char* dialog;
    } parsers[] = {{"parserscadenzario1", "CDlgParserScadenzario1"}, {"parsergiornalecassa", "CDlgParserGiornaleCassa"},
                   {"parserprimanota", "CDlgParserPrimaNota"},       {"parserbanco", "CDlgParserBanco"},
                   {"parserlistadocumenti", "CDlgParserListaDocumenti"}, {"parsermagazzino1", "CDlgParserMagazzino1"},
                   {"parserlotto", "CDlgParserLotto"},               {"parsermagazzinomoda", "CDlgParserMagazzinoModa"},
                   {"parserordine", "CDlgParserOrdine"},             {"parserordinemoda", "CDlgParserOrdineModa"},
                   {"parserlistino", "CDlgParserListino"},           {"parservuoti", "CDlgParserStampeVuoti"},
                   {"parserexparticoli", "CDlgParserEsportazioneArticolo"}};
    for (const auto& p : parsers) {
        SCOPED_TRACE(p.parser);
        const CDorvoShellRegistry::ParserCreator* creator = CDorvoShellRegistry::GetParser(p.parser);
        ASSERT_NE(creator, nullptr);
        // Made without a parent, so the unique_ptr is the sole owner and frees the dialog at the
        // end of the pass.
        std::unique_ptr<CDorvoParserDialog> dialog((*creator)(nullptr, &database.db()));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QString::fromLatin1(dialog->GetRuntimeClass()->m_lpszClassName), QString(p.dialog));
        // Compares addresses: the dialog must hold the very database passed to its creator, not
        // another connection.
        EXPECT_EQ(dialog->GetDatabase(), &database.db());
    }
    // The print action's document-list parameters: made with no parent and no database.
    auto* lista = app->GetObjecAsWindow<CDorvoWindow<CDialog>>(
        CDorvoActionString("?module=magazzino&action=parserlistadocumenti"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(QString::fromLatin1(lista->GetRuntimeClass()->m_lpszClassName), QString("CDlgParserListaDocumenti"));
    // With no parent widget, nothing in Qt's object tree would destroy the window, hence the
    // explicit Delete.
    EXPECT_EQ(lista->parentWidget(), nullptr);
    lista->Delete();
    // The article export's categories likewise, then given the database and shown.
    auto* esportazione = app->GetObjecAsWindow<CDorvoWindow<CDialog>>(
        CDorvoActionString("?module=magazzino&action=parserexparticoli"));
    ASSERT_NE(esportazione, nullptr);
    EXPECT_EQ(QString::fromLatin1(esportazione->GetRuntimeClass()->m_lpszClassName),
              QString("CDlgParserEsportazioneArticolo"));
    EXPECT_EQ(esportazione->parentWidget(), nullptr);
    // This route passes no database, so it is set here, before show, for the window to have it
    // when it opens.
    esportazione->SetDatabase(&database.db());
    esportazione->show();
    EXPECT_TRUE(esportazione->isVisible());
    esportazione->Delete();
}
