#pragma once
// Settings files of the test's own, so that the machine setting of a port (COMn -> a
// pseudo-terminal) is not seen, or overwritten, by tests that run at the same time.
#include "platform/CRegistry.h"
#include <QTemporaryDir>

class PrivateRegistry {
public:
    PrivateRegistry() { CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini")); }
    ~PrivateRegistry() { CRegistry::SetFiles({}, {}); }
    PrivateRegistry(const PrivateRegistry&) = delete;
    PrivateRegistry& operator=(const PrivateRegistry&) = delete;

private:
    QTemporaryDir m_dir;
};
