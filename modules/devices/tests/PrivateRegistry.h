#pragma once
// Settings files of the test's own, so that the machine setting of a port (COMn -> a
// pseudo-terminal) is not seen, or overwritten, by tests that run at the same time. The files
// in use before come back when it goes.
#include "platform/CRegistry.h"
#include <QDir>
#include <QTemporaryDir>

class PrivateRegistry {
public:
    // In `folder`; in a temporary folder of its own when empty.
    explicit PrivateRegistry(const QString& folder = {})
        : m_userFile(CRegistry::File(HKEY_CURRENT_USER)), m_machineFile(CRegistry::File(HKEY_LOCAL_MACHINE)) {
        const QDir dir(folder.isEmpty() ? m_dir.path() : folder);
        CRegistry::SetFiles(dir.filePath("registry-user.ini"), dir.filePath("registry-machine.ini"));
    }
    ~PrivateRegistry() { CRegistry::SetFiles(m_userFile, m_machineFile); }
    PrivateRegistry(const PrivateRegistry&) = delete;
    PrivateRegistry& operator=(const PrivateRegistry&) = delete;

private:
    QTemporaryDir m_dir;
    QString m_userFile;
    QString m_machineFile;
};
