#pragma once
// The registry stand-in: keys and values kept in files with the same key paths and value
// types ("SOFTWARE\Helmark\<configuration>\..."). The user root (HKEY_CURRENT_USER) lives in
// $XDG_CONFIG_HOME/Helmark/registry-user.ini (~/.config/Helmark), the machine root
// (HKEY_LOCAL_MACHINE) in registry-machine.ini beside the installation's share folder,
// falling back to the user's folder when that is not writable. Every write reports its
// real outcome; values are kept whole.
#include "platform/WinTypes.h"
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <variant>

enum HKEY { HKEY_CURRENT_USER = 1, HKEY_LOCAL_MACHINE = 2 };

class CRegistry {
public:
    static bool ReadString(HKEY root, const QString& key, const QString& name, QString& value);
    static bool WriteString(HKEY root, const QString& key, const QString& name, const QString& value);
    static bool ReadDWord(HKEY root, const QString& key, const QString& name, DWORD& value);
    static bool WriteDWord(HKEY root, const QString& key, const QString& name, DWORD value);
    static bool ReadBinary(HKEY root, const QString& key, const QString& name, QByteArray& value);
    static bool WriteBinary(HKEY root, const QString& key, const QString& name, const QByteArray& value);
    // Values of one key written together, the file written once: each stored as the write of
    // its type above stores it (a DWORD, a binary, a string).
    using Value = std::variant<DWORD, QByteArray, QString>;
    static bool WriteValues(HKEY root, const QString& key, const QList<std::pair<QString, Value>>& values);
    // The values of one key read together, the file read once: each read as the read of its
    // type above reads it (false for a name the key does not have, or a value not of that type).
    class Values {
    public:
        bool IsEmpty() const { return m_stored.isEmpty(); }
        bool String(const QString& name, QString& value) const;
        bool DWord(const QString& name, DWORD& value) const;
        bool Binary(const QString& name, QByteArray& value) const;

    private:
        friend class CRegistry;
        QHash<QString, QVariant> m_stored; // by the name as stored
    };
    static Values ReadValues(HKEY root, const QString& key);

    static bool KeyExists(HKEY root, const QString& key);
    static bool ValueExists(HKEY root, const QString& key, const QString& name);
    static QStringList SubKeys(HKEY root, const QString& key);
    static QStringList ValueNames(HKEY root, const QString& key);
    static bool DeleteValue(HKEY root, const QString& key, const QString& name);
    // Deletes the key with all its subkeys and values.
    static bool DeleteKey(HKEY root, const QString& key);

    // The files of the two roots (tests point them at a temporary folder).
    static void SetFiles(const QString& userFile, const QString& machineFile);
    static QString File(HKEY root);
};
