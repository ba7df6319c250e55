// The library as the program loads it: a plug-in walk over a folder holding it registers the
// actions that open the backup and the patcher.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "manager/tests/ManagerTestSupport.h"
#include "platform/widgets/CDialog.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads the tool library through the real plug-in walk, then resolves each action string to a
// window and runs it modally, checking that a dialog of the expected class comes up. The walk has
// to come before the lookups, because it is what registers the actions. Each dialog is cancelled
// from a timer and released before the next action is tried.
class ManagerEntry : public ManagerFixture {};

TEST_F(ManagerEntry, ThePluginWalkRegistersTheTools) {
    configure();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::link(DORVOMNG_LIBRARY, folder.filePath(QFileInfo(DORVOMNG_LIBRARY).fileName())));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    app->LoadPlugins();
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    for (const auto& [action, window] :
         {std::pair{"?module=sistema&action=backup", "CDlgDorvoBackup"},
          std::pair{"?module=sistema&action=dbpatcher", "CDlgDorvoDBPatcher"},
          std::pair{"?module=sistema&action=editorconfigurazione", "CDlgDorvoConfigurazione"}}) {
        SCOPED_TRACE(action);
        auto* dialog = app->GetObjecAsWindow<CDorvoWindow<CDialog>>(CDorvoActionString(action));
        ASSERT_NE(dialog, nullptr);
        QString shown;
        // DoModal blocks, so the check is queued beforehand and runs inside the dialog's own event
        // loop; without its cancel the test would wait there for a user.
        QTimer::singleShot(0, [&shown] {
            if (auto* modal = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->OnCancel();
            }
        });
        EXPECT_EQ(dialog->DoModal(), IDCANCEL);
        EXPECT_EQ(shown, window);
        dialog->Delete();
    }
}

} // namespace
