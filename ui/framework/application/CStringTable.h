#pragma once
// The program's string resources: texts known by number. The libraries that own a text
// register it at load; a number that nobody registered reads as an empty text.
#include "platform/WinTypes.h"
#include <QString>

class CStringTable {
public:
    CStringTable() = delete;

    static void Register(UINT id, const QString& text);
    // The text; empty when the number is not known.
    static QString Load(UINT id);
    static bool Contains(UINT id);
};
