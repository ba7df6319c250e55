/*
 * Keeps the chosen section name in one mutex-guarded global and looks keys up in that section of
 * the ini file.
 */
#include "platform/CApplicationSettings.h"
#include "platform/CDataFolder.h"
#include "platform/CIni.h"
#include <QMutex>
#include <QMutexLocker>

namespace {

// Written by the framework's thread when a configuration is chosen, read by any.
QMutex g_mutex;
QString g_section;

} // namespace

void CApplicationSettings::SetConfiguration(const QString& section) {
    const QMutexLocker lock(&g_mutex);
    g_section = section;
}

QString CApplicationSettings::Configuration() {
    const QMutexLocker lock(&g_mutex);
    return g_section;
}

bool CApplicationSettings::GetString(const QString& key, QString& value) {
    value.clear();
    // Works on a copy taken under the lock, so the mutex is free before the file is read and both
    // lookups use the same section.
    const QString section = Configuration();
    if (section.isEmpty())
        return false;
    const CIni ini(CDataFolder::IniFile());
    if (!ini.IsKeyExist(section, key))
        return false;
    value = ini.GetString(section, key);
    return true;
}
