#pragma once
// The keyboard's three layouts, as tables: "Normale", "Estesa" and "Pad".
#include "keyboard/CKeyDefinition.h"
#include <QList>
#include <QSize>

class CKeyboardLayouts {
public:
    enum eLayout { eNormale, eEstesa, ePad };

    // The layout's keys in order, each row begun by its separator.
    static QList<CKeyDefinition> Keys(eLayout layout);
    // The size of the window that shows it.
    static QSize WindowSize(eLayout layout);
    // The layout a layout command (22, 23, 24) builds; -1 for any other code.
    static int ForCommand(qint16 code);
};
