#pragma once
// What pressing a key of the screen keyboard does.
#include "keyboard/CKeyDefinition.h"
#include "keyboard/IKeyboardOutput.h"

class CKeyActions {
public:
    // Sends what the key sends: Shift, Alt and the Ctrl keys go down and stay held (nothing
    // when already down); Caps Lock goes down and up; 21 does nothing; any other key goes down
    // and up, then the held Shift, Ctrl and Alt are released. Returns the layout a layout
    // command asks for (CKeyboardLayouts::eLayout), -1 otherwise.
    static int Press(const CKeyDefinition& key, IKeyboardOutput& output);
    // Lets go of what the keyboard holds: Caps Lock's key, Shift, Ctrl and Alt.
    static void ReleaseAll(IKeyboardOutput& output);
};
