#pragma once
// The station key of this PC: the same text on one machine, another on each other machine.
// It is an application-specific digest of the machine's identity (/etc/machine-id), so the
// machine's own identifier is never sent or stored as it is.
#include <QString>

class CStationKey {
public:
    // 32 hexadecimal characters: from the machine's identity file (/etc/machine-id,
    // /var/lib/dbus/machine-id) or, where there is none (many containers), from a random
    // identity made once and kept in the data folder ("postazione.id", readable by its owner
    // only). Empty only when neither can be read nor made.
    static QString Get();
    // The key of a machine identity (the file's content).
    static QString FromMachineId(const QByteArray& machineId);
    // For tests: the identity file read in place of the system's (empty: the system's).
    static void SetMachineIdFileForTesting(const QString& path);
    // The data folder's identity file.
    static QString DataFolderIdFile();
};
