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

// A folder that is open to others or a link is refused (empty, with the reason) and left as it
// is; so is a lock file that is a link or no file. Another user's folder or file is told by its
// owner: the user's own entries, with another owner put in what lstat read of them, are refused
// by the very decisions the calls take, so the case needs no second user.
TEST_F(PrivateFolder, AFolderOrLockFileNotTheUsersOwnIsRefused) {
    setRuntime({});
    ASSERT_TRUE(makeFolder(path("mia"), 0700));
    const std::vector<std::pair<const char*, std::function<bool()>>> plants = {
        {"the user's folder open to others", [&] { return makeFolder(cacheFolder(), 0755); }},
        {"the user's folder open to the group", [&] { return makeFolder(cacheFolder(), 0750); }},
        {"a link to a private folder", [&] {
             return QDir().mkpath(path("cache/corvaBiz")) && QFile::link(path("mia"), cacheFolder());
         }},
        {"a file in the folder's place", [&] {
             return QDir().mkpath(path("cache/corvaBiz")) && QFile(cacheFolder()).open(QIODevice::WriteOnly);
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

    // Lock files.
    const QString own = path("mia/own.lock");
    QFile(own).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(own, path("mia/link.lock")));
    EXPECT_TRUE(CPrivateFolder::IsOwnOrMissing(path("mia/missing.lock")));
    EXPECT_TRUE(CPrivateFolder::IsOwnOrMissing(own));
    EXPECT_FALSE(CPrivateFolder::IsOwnOrMissing(path("mia/link.lock")));
    EXPECT_FALSE(CPrivateFolder::IsOwnOrMissing(path("mia")));

    // The owner: the same private folder and lock file, as this user's and as another's.
    const uid_t me = ::getuid();
    const uid_t other = me == kOtherUser ? kOtherUser - 1 : kOtherUser;
    struct stat folder {}, lock {};
    ASSERT_EQ(::lstat(QFile::encodeName(path("mia")).constData(), &folder), 0);
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &lock), 0);
    EXPECT_TRUE(CPrivateFolder::IsPrivateFolder(folder, me));
    EXPECT_TRUE(CPrivateFolder::IsOwnFile(lock, me));
    EXPECT_FALSE(CPrivateFolder::IsOwnFile(folder, me)) << "a folder is no lock file";
    EXPECT_FALSE(CPrivateFolder::IsPrivateFolder(lock, me)) << "nor a file a folder";
    folder.st_uid = other;
    lock.st_uid = other;
    EXPECT_FALSE(CPrivateFolder::IsPrivateFolder(folder, me)) << "another user's folder";
    EXPECT_FALSE(CPrivateFolder::IsOwnFile(lock, me)) << "another user's lock file";
}

} // namespace
