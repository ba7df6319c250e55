// The library as the program loads it: the fuel-station lists the main program opens by
// request, withdrawn again when the library ends.
#include "FuelUiFixture.h"

#include "framework/application/CDorvoShellRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

class FuelEntry : public FuelUi {};

TEST_F(FuelEntry, ThePluginWalkRegistersTheFuelLists) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(
        QFile::link(DORVODISTDLG_LIBRARY, folder.filePath(QFileInfo(DORVODISTDLG_LIBRARY).fileName())));
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    CApplicationAdministrator::GetInstance()->LoadPlugins();
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    const struct {
        int operation;
        const char* window;
    } lists[] = {{79, "CDlgListaCisterna"},
                 {89, "CDlgListaErogatore"},
                 {72, "CDlgListaCausaleMovimentoCarburante"},
                 {73, "CDlgListaCausaleMovimentoDistributore"},
                 {64, "CDlgListaBuonoCarburante"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.operation);
        const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(l.operation);
        ASSERT_NE(creator, nullptr);
        ASSERT_TRUE(*creator);
        CDorvoShellCall call;
        call.database = &db();
        std::unique_ptr<CDorvoListWindow> window((*creator)(call));
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(window->metaObject()->className(), l.window);
    }
}
