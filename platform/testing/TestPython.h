#pragma once
// The Python interpreter the tests run their helpers with: the system's (Debian's python3,
// which scripts/install-deps installs with the modules the helpers import), else the first
// python3 on the PATH. An interpreter manager's shim found first on the PATH would start a
// handful of shells for every run of a helper.
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

inline QString TestPython() {
    const QString system = QStringLiteral("/usr/bin/python3");
    if (QFileInfo(system).isExecutable())
        return system;
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}
