// The library as the program loads it: the lists the main program opens by request.
#include "RestaurantUiFixture.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "platform/widgets/CDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Loads the built library the way the program does and checks what it registers. Each test links
// the library into an empty temporary folder, points the plugin walk there and runs it, then asks
// the shell registry for a creator, by operation number for lists and by name for the page. The
// creator builds the window on the test database, and the class name is read from its metaobject,
// so no header of these windows is needed here.
TEST_F(RestaurantUi, ThePluginWalkRegistersTheRoomAndStateLists) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::link(DORVORISTDLG_LIBRARY, folder.filePath(QFileInfo(DORVORISTDLG_LIBRARY).fileName())));
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    CApplicationAdministrator::GetInstance()->LoadPlugins();
    // Put back before the temporary folder is deleted at the end of the test, so later walks are
    // not sent to a directory that is gone.
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    const struct {
        int operation;
        const char* window;
    } lists[] = {{118, "CDlgListaSala"}, {126, "CDlgListaStatoComanda"}, {131, "CDlgListaStatoTavolo"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.operation);
        const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(l.operation);
        ASSERT_NE(creator, nullptr);
        CDorvoShellCall call;
        call.database = &db();
        std::unique_ptr<CDorvoListWindow> window((*creator)(call));
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(window->metaObject()->className(), l.window);
    }
}

TEST_F(RestaurantUi, ThePluginWalkRegistersTheRoomPlanPage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::link(DORVORISTDLG_LIBRARY, folder.filePath(QFileInfo(DORVORISTDLG_LIBRARY).fileName())));
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    CApplicationAdministrator::GetInstance()->LoadPlugins();
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    const CDorvoShellRegistry::PageCreator* creator = CDorvoShellRegistry::GetPage(QStringLiteral("sala"));
    ASSERT_NE(creator, nullptr);
    // Declared before the page, so the page is destroyed first; a page made a child of the view
    // would otherwise be deleted by both.
    QWidget view;
    std::unique_ptr<CDorvoListWindow> page((*creator)(&view, &db()));
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->metaObject()->className(), "CChildSala1");
}
