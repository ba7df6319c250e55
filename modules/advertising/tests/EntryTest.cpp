// The library as the program loads it: the lists the main program opens by request.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "warehouse/tests/RefTableFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <utility>

namespace {

using AdvertisingEntry = RefTableFixture;

// Loads the library through the plugin walk of the administrator, then looks up in the shell
// registry what the loading left there. Lists are found by operation number and parameter dialogs
// by name, and both lookups give a creator that the test calls to build the window. The classes
// are compared by their runtime names, so the test needs no header of theirs. Loading has to come
// first, because the lookups rely on what it registered.
TEST_F(AdvertisingEntry, ThePluginWalkRegistersTheListsOfTheSitesTables) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The link keeps the library's own file name and is the only entry the test puts in the
    // folder, so the walk does not depend on what else lies beside the real file.
    ASSERT_TRUE(
        QFile::link(DORVOVOLANTDLG_LIBRARY, folder.filePath(QFileInfo(DORVOVOLANTDLG_LIBRARY).fileName())));
    // The folder is static state of the administrator, so it is set before the loading and
    // replaced right after it; otherwise it would go on naming a directory that is deleted when
    // the test ends.
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    CApplicationAdministrator::GetInstance()->LoadPlugins();
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    const struct {
        int operation;
        const char* window;
        const char* title;
    } lists[] = {{65, "CDlgListaCampagne", "Gestione campagne"},
                 {69, "CDlgListaCategoriaImpianto", "Gestione categorie impianto"},
                 {74, "CDlgListaCausaleMovimentoImpianto", "Gestione causali movimento impianto"},
                 {78, "CDlgListaCircuitoImpianto", "Gestione circuiti impianto"},
                 {98, "CDlgListaImpianto", "Gestione impianti"},
                 {103, "CDlgListaMezzoPubblicitario", "Gestione mezzi pubblicitari"},
                 {108, "CDlgListaMovimentoImpianto", "Gestione movimenti impianto"},
                 {128, "CDlgListaStatoImpianto", "Gestione stati impianto"},
                 {129, "CDlgListaStatoMovimentoImpianto", "Gestione stati movimento impianto"},
                 {145, "CDlgListaVie", "Gestione vie"},
                 {147, "CDlgListaZone", "Gestione zone"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.operation);
        const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(l.operation);
        // A missing registration ends the whole test here, before the null pointer is
        // dereferenced, so the rows after it are not tried. The trace names the operation, for
        // example 65 for the campaigns.
        ASSERT_NE(creator, nullptr);
        CDorvoShellCall call;
        call.database = &db();
        std::unique_ptr<CDorvoListWindow> window((*creator)(call));
        ASSERT_NE(window, nullptr);
        // className() gives the most derived class that has its own meta-object, so the row for 65
        // passes only if the creator really built a CDlgListaCampagne behind the base pointer.
        EXPECT_STREQ(window->metaObject()->className(), l.window);
        window->SetOperation(eOperationList);
        window->show();
        EXPECT_EQ(window->windowTitle(), QString(l.title));
    }
    // The report launcher's parameter dialogs of the site and campaign reports, by their names.
    for (const auto& [name, className] : {std::pair{"parserimpianto", "CDlgParserImpianto"},
                                          std::pair{"parsercampagna", "CDlgParserCampagna"},
                                          std::pair{"parseritinerari", "CDlgParserItinerari"}}) {
        const CDorvoShellRegistry::ParserCreator* parser = CDorvoShellRegistry::GetParser(name);
        ASSERT_NE(parser, nullptr) << name;
        // The dialog is created without a parent, which leaves the unique_ptr as its owner and
        // destroys it before the next name is looked up.
        std::unique_ptr<CDorvoParserDialog> dialog((*parser)(nullptr, &db()));
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->metaObject()->className(), className);
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

} // namespace
