#include "framework/application/CApplicationAdministrator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The test plug-ins (tests/plugins): A has only the start-up entry and registers the
// action "?module=testplugin&action=saluta"; B is a file that is no library; C has all
// four entries; D has none and depends on C.

namespace {

// The calls recorded since the last take, joined by blanks.
std::string takeCalls() {
    const QStringList calls = qApp->property("corvaPluginCalls").toStringList();
    qApp->setProperty("corvaPluginCalls", QVariant());
    return calls.join(QLatin1Char(' ')).toStdString();
}

class PluginWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        CApplicationAdministrator::SetPluginFolderForTesting(QStringLiteral(CORVA_FRAMEWORK_TEST_PLUGINS));
        takeCalls();
    }
    void TearDown() override { CApplicationAdministrator::SetPluginFolderForTesting(QString()); }
};

} // namespace

TEST_F(PluginWalkTest, EachWalkCallsItsEntryOnceForEveryLibraryThatExportsIt) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // B cannot be loaded and sorts between A and C: the walk goes on past it. D exports no
    // entry: C's entries, which D reaches through its dependency, run once per walk only.
    app->LoadPlugins();
    EXPECT_EQ(takeCalls(), "A:Init C:Init");
    app->LoadInterfacePlugins();
    EXPECT_EQ(takeCalls(), "C:InitInterface");
    app->UnloadInterfacePlugins();
    EXPECT_EQ(takeCalls(), "C:TerminateInterface");
    app->UnloadPlugins();
    EXPECT_EQ(takeCalls(), "C:Terminate");

    // Nothing was unloaded: every walk finds the libraries and calls them again.
    app->LoadPlugins();
    app->UnloadPlugins();
    EXPECT_EQ(takeCalls(), "A:Init C:Init C:Terminate");
}

TEST_F(PluginWalkTest, ActionsRegisteredByAPluginCanBeExecuted) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    app->LoadPlugins();
    takeCalls();
    EXPECT_TRUE(app->ExecuteAction("?module=testplugin&action=saluta&chi=mondo"));
    EXPECT_EQ(takeCalls(), "A:Execute:mondo");
}

TEST_F(PluginWalkTest, LibrariesOthersCanWriteAreSkippedWithAMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir plugins(QStringLiteral(CORVA_FRAMEWORK_TEST_PLUGINS));
    const QString groupWritable = dir.filePath("libPluginA_InitOnly.so");
    const QString worldWritable = dir.filePath("libPluginC_All.so");
    ASSERT_TRUE(QFile::copy(plugins.filePath("libPluginA_InitOnly.so"), groupWritable));
    ASSERT_TRUE(QFile::copy(plugins.filePath("libPluginC_All.so"), worldWritable));
    const auto ownerRead = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(groupWritable, ownerRead | QFile::WriteGroup));
    ASSERT_TRUE(QFile::setPermissions(worldWritable, ownerRead | QFile::WriteOther));

    CApplicationAdministrator::SetPluginFolderForTesting(dir.path());
    ::testing::internal::CaptureStderr();
    CApplicationAdministrator::GetInstance()->LoadPlugins();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(takeCalls(), "");
    EXPECT_NE(err.find(groupWritable.toStdString()), std::string::npos) << err;
    EXPECT_NE(err.find(worldWritable.toStdString()), std::string::npos) << err;
}

TEST_F(PluginWalkTest, AFolderWithoutLibrariesCallsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CApplicationAdministrator::SetPluginFolderForTesting(dir.path());
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    app->LoadPlugins();
    CApplicationAdministrator::SetPluginFolderForTesting(dir.filePath("manca"));
    app->LoadPlugins();
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(PluginWalkTest, TheProgramWalksItsOwnFolderNeverTheCurrentOne) {
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(CORVA_FRAMEWORK_TEST_PLUGINS)));
    const QString folder = CApplicationAdministrator::GetPluginFolder();
    QDir::setCurrent(current);
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath());
    EXPECT_NE(QDir(folder).canonicalPath(),
              QDir(QStringLiteral(CORVA_FRAMEWORK_TEST_PLUGINS)).canonicalPath());
}
