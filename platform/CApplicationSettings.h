#pragma once
// The settings of the running program's configuration (its section of "corvaBiz.ini" in the
// data folder), for the engine libraries, which link no framework: the framework names the
// configuration when it chooses one; tests name theirs. Every read reads the file again.
#include <QString>

class CApplicationSettings {
public:
    // The section of the current configuration; empty: none chosen.
    static void SetConfiguration(const QString& section);
    static QString Configuration();

    // The key's text in the current configuration; false (and an empty value) when no
    // configuration is chosen or the key is missing.
    static bool GetString(const QString& key, QString& value);
};
