// The library as the program loads it: a plug-in walk over a folder holding it registers the
// actions the start-up opens.
#include "framework/CApplicationAdministrator.h"
#include "framework/CDorvoActionString.h"
#include "framework/CDorvoFormDialog.h"
#include "framework/CModuleAdministrator.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

extern "C" void DorvoPluginInitInterfaceDLL();

TEST(Entry, TheStartUpActionsOpenTheirWindowsAfterThePluginWalk) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::link(DORVODLG_LIBRARY, folder.filePath(QFileInfo(DORVODLG_LIBRARY).fileName())));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    app->LoadPlugins();
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    DorvoPluginInitInterfaceDLL(); // does nothing, however often

    const struct {
        const char* action;
        const char* window;
    } cases[] = {
        {"?module=sistema&action=postazione", "CDlgPostazione"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        CObject* object = app->GetObjectA(CDorvoActionString(c.action));
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.window);
        delete object;
    }
    // The same action under another module finds nothing.
    EXPECT_EQ(app->GetObjectA(CDorvoActionString("?module=anagrafica&action=postazione")), nullptr);
}
