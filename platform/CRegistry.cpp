/*
 * Keeps a registry-like tree of keys and values in INI files through QSettings. A key path becomes
 * a settings group, and the key's values sit in a ".values" subgroup under it, which keeps them
 * apart from its subkeys. Each operation opens its own Store on the file that File() picks for the
 * root, and the ones that change something finish with commit(). Single reads go through
 * ReadValues(), which copies a key's values into a Values object that answers lookups from that
 * copy. SetFiles() affects only stores opened after it.
 */
#include "platform/CRegistry.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QFile>
#include <QSettings>
#include <QUrl>
#include <type_traits>

namespace {

// Guards the two paths below, not the contents of the files they name.
QMutex g_registryMutex;
QString g_userFile;
QString g_machineFile;

QString defaultUserFile() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Helmark/registry-user.ini");
}

// The shared directory beside the program is taken only if it already exists and is writable.
// Otherwise, or before an application object exists, the file goes next to the default user file,
// even if SetFiles() named another user file.
QString defaultMachineFile() {
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty()) {
        const QString dir = QDir::cleanPath(appDir + QStringLiteral("/../share/corvaBiz"));
        const QFileInfo info(dir);
        if (info.isDir() && info.isWritable())
            return dir + QStringLiteral("/registry-machine.ini");
    }
    return QFileInfo(defaultUserFile()).absolutePath() + QStringLiteral("/registry-machine.ini");
}

// A key path "A\B\C" as a settings group "A/B/C" (empty parts dropped).
QString group(const QString& key) {
    // Both separators are accepted: "A\\B/C\" gives "A/B/C".
    QStringList parts = QString(key).replace('/', '\\').split('\\', Qt::SkipEmptyParts);
    return parts.join('/');
}

// Value names may hold any character; they are stored percent-encoded under the group.
QString valueKey(const QString& name) {
    // Encoding turns "/" into "%2F", so a value named "a/b" stays one entry instead of opening a
    // nested group.
    return QString::fromLatin1(QUrl::toPercentEncoding(name.isEmpty() ? QStringLiteral("(Default)") : name));
}

} // namespace

// An empty path brings back the default for that file.
void CRegistry::SetFiles(const QString& userFile, const QString& machineFile) {
    QMutexLocker lock(&g_registryMutex);
    g_userFile = userFile;
    g_machineFile = machineFile;
}

// Takes the mutex, which is not recursive, so it must not be called with the lock held. Any root
// other than HKEY_LOCAL_MACHINE gets the user's file.
QString CRegistry::File(HKEY root) {
    QMutexLocker lock(&g_registryMutex);
    if (root == HKEY_LOCAL_MACHINE)
        return g_machineFile.isEmpty() ? defaultMachineFile() : g_machineFile;
    return g_userFile.isEmpty() ? defaultUserFile() : g_userFile;
}

namespace {

struct Store {
    explicit Store(HKEY root) : userRoot(root == HKEY_CURRENT_USER), settings(CRegistry::File(root), QSettings::IniFormat) {}
    bool commit() {
        const QString file = settings.fileName();
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!userRoot) {
            settings.sync();
            return settings.status() == QSettings::NoError;
        }
        // The user's file holds remembered logins: readable by its owner only, from the start.
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // The empty file is created and restricted before sync() writes any value into it. NewOnly
        // leaves a file alone that appeared since the check.
        if (!QFileInfo::exists(file)) {
            QFile created(file);
            if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                created.setPermissions(ownerOnly);
        }
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
        // Also narrows a file that existed before with wider rights. If this fails the result is
        // false although the values are already written.
        return QFile::setPermissions(file, ownerOnly);
    }
    bool userRoot;
    QSettings settings;
};

// Sets all values first and commits once. A name listed twice with different values yields false,
// because the later one has replaced the first by the time they are read back.
bool write(HKEY root, const QString& key, const QList<std::pair<QString, QVariant>>& values) {
    Store s(root);
    if (!s.settings.isWritable())
        return false;
    for (const auto& [name, value] : values)
        s.settings.setValue(group(key) + QStringLiteral("/.values/") + valueKey(name), value);
    if (!s.commit())
        return false;
    // Read back: the store keeps the values whole or reports the failure.
    Store check(root);
    for (const auto& [name, value] : values)
        if (check.settings.value(group(key) + QStringLiteral("/.values/") + valueKey(name)) != value)
            return false;
    return true;
}

bool write(HKEY root, const QString& key, const QString& name, const QVariant& value) {
    return write(root, key, {{name, value}});
}

// A DWORD as a number, whatever the platform's width of it.
QVariant dword(DWORD value) {
    return QVariant::fromValue<qulonglong>(value);
}

} // namespace

// A single value is read as the values of its key read together are: one way of reading.
bool CRegistry::ReadString(HKEY root, const QString& key, const QString& name, QString& value) {
    return ReadValues(root, key).String(name, value);
}

bool CRegistry::WriteString(HKEY root, const QString& key, const QString& name, const QString& value) {
    return write(root, key, name, value);
}

bool CRegistry::ReadDWord(HKEY root, const QString& key, const QString& name, DWORD& value) {
    return ReadValues(root, key).DWord(name, value);
}

bool CRegistry::WriteDWord(HKEY root, const QString& key, const QString& name, DWORD value) {
    return write(root, key, name, dword(value));
}

bool CRegistry::ReadBinary(HKEY root, const QString& key, const QString& name, QByteArray& value) {
    return ReadValues(root, key).Binary(name, value);
}

bool CRegistry::WriteBinary(HKEY root, const QString& key, const QString& name, const QByteArray& value) {
    return write(root, key, name, value);
}

bool CRegistry::WriteValues(HKEY root, const QString& key, const QList<std::pair<QString, Value>>& values) {
    QList<std::pair<QString, QVariant>> stored;
    for (const auto& [name, value] : values)
        stored.append({name, std::visit(
                                 [](const auto& v) {
                                     // A DWORD takes the same form here as in WriteDWord(), so
                                     // DWord() reads both alike.
                                     if constexpr (std::is_same_v<std::decay_t<decltype(v)>, DWORD>)
                                         return dword(v);
                                     else
                                         return QVariant(v);
                                 },
                                 value)});
    return write(root, key, stored);
}

// The result is a snapshot under the encoded names; later writes to the key do not show in it.
CRegistry::Values CRegistry::ReadValues(HKEY root, const QString& key) {
    Store s(root);
    s.settings.beginGroup(group(key) + QStringLiteral("/.values"));
    Values out;
    for (const QString& name : s.settings.childKeys())
        out.m_stored.insert(name, s.settings.value(name));
    return out;
}

namespace {
// The value stored under `name`, null when there is none.
const QVariant* storedValue(const QHash<QString, QVariant>& stored, const QString& name) {
    const auto it = stored.constFind(valueKey(name));
    return it == stored.cend() ? nullptr : &*it;
}
} // namespace

// A missing value leaves the caller's variable untouched, so a default set beforehand survives. A
// stored number 42 comes back as "42".
bool CRegistry::Values::String(const QString& name, QString& value) const {
    const QVariant* v = storedValue(m_stored, name);
    if (v)
        value = v->toString();
    return v != nullptr;
}

// Text that parses as a number counts too; "abc" returns false and leaves the output as it was.
bool CRegistry::Values::DWord(const QString& name, DWORD& value) const {
    const QVariant* v = storedValue(m_stored, name);
    bool ok = false;
    const qulonglong n = v ? v->toULongLong(&ok) : 0;
    if (ok)
        value = static_cast<DWORD>(n);
    return ok;
}

bool CRegistry::Values::Binary(const QString& name, QByteArray& value) const {
    const QVariant* v = storedValue(m_stored, name);
    if (v)
        value = v->toByteArray();
    return v != nullptr;
}

// A key exists only through what is below it: after writing a value to "A\B", both "A" and "A\B"
// exist. The root itself always does.
bool CRegistry::KeyExists(HKEY root, const QString& key) {
    Store s(root);
    const QString g = group(key);
    if (g.isEmpty())
        return true;
    s.settings.beginGroup(g);
    return !s.settings.childGroups().isEmpty() || !s.settings.childKeys().isEmpty();
}

bool CRegistry::ValueExists(HKEY root, const QString& key, const QString& name) {
    Store s(root);
    return s.settings.contains(group(key) + QStringLiteral("/.values/") + valueKey(name));
}

QStringList CRegistry::SubKeys(HKEY root, const QString& key) {
    Store s(root);
    s.settings.beginGroup(group(key));
    QStringList out = s.settings.childGroups();
    // The group holding the key's own values is not a subkey.
    out.removeAll(QStringLiteral(".values"));
    return out;
}

// Names come back decoded; the unnamed value is listed as "(Default)".
QStringList CRegistry::ValueNames(HKEY root, const QString& key) {
    Store s(root);
    s.settings.beginGroup(group(key) + QStringLiteral("/.values"));
    QStringList out;
    for (const QString& k : s.settings.childKeys())
        out << QUrl::fromPercentEncoding(k.toLatin1());
    return out;
}

// False when there is no such value. Removing the last value of a key without subkeys makes the
// key vanish as well.
bool CRegistry::DeleteValue(HKEY root, const QString& key, const QString& name) {
    Store s(root);
    const QString k = group(key) + QStringLiteral("/.values/") + valueKey(name);
    if (!s.settings.contains(k))
        return false;
    s.settings.remove(k);
    return s.commit();
}

bool CRegistry::DeleteKey(HKEY root, const QString& key) {
    Store s(root);
    const QString g = group(key);
    // The empty path needs its own test, since KeyExists() accepts it and QSettings::remove() with
    // an empty key would clear the entire file.
    if (g.isEmpty() || !KeyExists(root, key))
        return false;
    // Takes the subkeys and their values along.
    s.settings.remove(g);
    return s.commit();
}
