#include "platform/CPrivateFolder.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kOtherUser = 65534; // nobody

mode_t entryMode(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The environment of the runtime folder, given back at the end.
class PrivateFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
            m_saved.append({name, qgetenv(name)});
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.filePath("cache")));
        m_mask = ::umask(022); // as a shell leaves it: the folders' modes are the code's own
    }
    void TearDown() override {
        ::umask(m_mask);
        for (const auto& [name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString cacheFolder() const { return path("cache/corvaBiz/run"); }
    void setRuntime(const QString& folder) {
        folder.isEmpty() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    static bool makeFolder(const QString& folder, mode_t mode, uid_t owner = ::getuid()) {
        return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), mode) == 0 &&
               ::chown(QFile::encodeName(folder).constData(), owner, static_cast<gid_t>(-1)) == 0;
    }

    QTemporaryDir m_dir;
    QList<QPair<const char*, QByteArray>> m_saved;
    mode_t m_mask = 022;
};

// The runtime folder where it is the user's own and private, else a folder of his cache
// (made 0700 with its parents, whatever the umask), never the shared temporary folder.
TEST_F(PrivateFolder, TheRuntimeFolderOrTheCache) {
    ASSERT_TRUE(makeFolder(path("run-mio"), 0700));
    ASSERT_TRUE(makeFolder(path("condivisa"), 01777)); // as /tmp
    struct Case {
        const char* name;
        QString runtime;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"private runtime folder", path("run-mio"), path("run-mio/corvaBiz")},
        {"no runtime folder", {}, cacheFolder()},
        {"a shared folder as runtime folder", path("condivisa"), cacheFolder()},
        {"a runtime folder that is not there", path("manca"), cacheFolder()},
        {"a relative runtime folder", "run-mio", cacheFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRuntime(c.runtime);
        QString error;
        EXPECT_EQ(CPrivateFolder::Runtime(&error), c.expected) << error.toStdString();
        EXPECT_EQ(entryMode(c.expected), mode_t(0700));
    }
    EXPECT_FALSE(QFileInfo::exists(path("condivisa/corvaBiz")));
    EXPECT_EQ(entryMode(path("cache/corvaBiz")), mode_t(0700)) << "its parent too";
}

// A folder that another user made first, or that is open to others or a link, is refused
// (empty, with the reason) and left as it is; so is a lock file that is not the user's own.
TEST_F(PrivateFolder, AFolderOrLockFileNotTheUsersOwnIsRefused) {
    if (::getuid() != 0)
        GTEST_SKIP() << "files of another user can be made by root only";
    setRuntime({});
    ASSERT_TRUE(makeFolder(path("altro"), 0700, kOtherUser));
    ASSERT_TRUE(makeFolder(path("mia"), 0700));
    const std::vector<std::pair<const char*, std::function<bool()>>> plants = {
        {"another user's folder", [&] { return makeFolder(cacheFolder(), 0700, kOtherUser); }},
        {"the user's folder open to others", [&] { return makeFolder(cacheFolder(), 0755); }},
        {"a link to a private folder", [&] {
             return QDir().mkpath(path("cache/corvaBiz")) && QFile::link(path("mia"), cacheFolder());
         }},
    };
    for (const auto& [name, plant] : plants) {
        SCOPED_TRACE(name);
        QDir(path("cache")).removeRecursively();
        ASSERT_TRUE(plant());
        const mode_t before = entryMode(cacheFolder());
        QString error;
        EXPECT_EQ(CPrivateFolder::Runtime(&error), QString());
        EXPECT_EQ(error, "La cartella " + cacheFolder() + " non è riservata all'utente");
        EXPECT_EQ(entryMode(cacheFolder()), before);
    }
    // Another user's runtime folder is passed over.
    QDir(path("cache")).removeRecursively();
    setRuntime(path("altro"));
    EXPECT_EQ(CPrivateFolder::Runtime(), cacheFolder());
    EXPECT_FALSE(QFileInfo::exists(path("altro/corvaBiz")));

    // Lock files.
    const QString own = path("mia/own.lock");
    const QString other = path("mia/other.lock");
    QFile(own).open(QIODevice::WriteOnly);
    QFile(other).open(QIODevice::WriteOnly);
    ASSERT_EQ(::chown(QFile::encodeName(other).constData(), kOtherUser, static_cast<gid_t>(-1)), 0);
    ASSERT_TRUE(QFile::link(own, path("mia/link.lock")));
    EXPECT_TRUE(CPrivateFolder::IsOwnOrMissing(path("mia/missing.lock")));
    EXPECT_TRUE(CPrivateFolder::IsOwnOrMissing(own));
    EXPECT_FALSE(CPrivateFolder::IsOwnOrMissing(other));
    EXPECT_FALSE(CPrivateFolder::IsOwnOrMissing(path("mia/link.lock")));
    EXPECT_FALSE(CPrivateFolder::IsOwnOrMissing(path("mia")));
}

} // namespace
