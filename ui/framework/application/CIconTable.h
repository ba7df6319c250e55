#pragma once
// The program's icons and cursors by their resource numbers (11346 the OK button's,
// 11401 the Cancel button's, 11507 the zoom cursor, ...), drawn from the pictures that
// ship inside the framework library.
#include "platform/WinTypes.h"
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class CIconTable {
public:
    CIconTable() = delete;

    // The icon; a null icon when the number has no picture.
    static QIcon GetIcon(UINT id);
    // The picture at cx x cy pixels (smooth scaling); a null pixmap when the number has none.
    static QPixmap GetPixmap(UINT id, int cx, int cy);
    // A cursor from the picture, hot spot at its centre; the arrow when the number has none.
    static QCursor GetCursor(UINT id);
    static bool Contains(UINT id);
    // The resource path of the picture (":/DorvoRes/<number>.png"); empty when none.
    static QString GetPath(UINT id);
};
