#pragma once
// The folder of a workstation's fiscal-printer files: <data folder>/cassa/<workstation>/,
// the workstation's name made safe for a file name. Drivers keep their exchange files there
// and the device link its byte log.
#include <QString>

class CCassaFolder {
public:
    // The folder's path (not made).
    static QString Path(const QString& postazione);
    // The folder's path, made when missing; empty when it cannot be made.
    static QString Ensure(const QString& postazione);
    // The workstation's name as one file-name component: letters, digits, '-', '_' and '.'
    // kept, anything else '_'; never empty, never "." or "..".
    static QString SafeName(const QString& postazione);
};
