/*
 * Translates one key of the screen keyboard into calls on IKeyboardOutput. Modifiers stay down
 * across presses and are let go after the next character or ordinary key, so Shift works as a
 * one-shot. No state is kept here: the output is asked what is down.
 */
#include "keyboard/CKeyActions.h"
#include "keyboard/CKeyboardLayouts.h"

namespace {

void releaseModifiers(IKeyboardOutput& output) {
    for (int vk : {CKeyDefinition::VK_SHIFT, CKeyDefinition::VK_CONTROL, CKeyDefinition::VK_MENU})
        if (output.IsKeyDown(vk))
            output.KeyUp(vk);
}

} // namespace

int CKeyActions::Press(const CKeyDefinition& key, IKeyboardOutput& output) {
    if (key.IsSeparator())
        return -1;
    if (key.IsCharacter()) {
        output.TypeCharacter(key.m_cCharacter);
        // Released after typing, so a held Shift or Alt is still down for this character.
        releaseModifiers(output);
        return -1;
    }
    switch (key.m_nKeyCode) {
    case CKeyDefinition::VK_SHIFT:
    case CKeyDefinition::VK_MENU:
    case CKeyDefinition::VK_LCONTROL:
    case CKeyDefinition::VK_RCONTROL:
        // A second tap does not release the modifier.
        if (!output.IsKeyDown(key.m_nKeyCode))
            output.KeyDown(key.m_nKeyCode);
        return -1;
    case CKeyDefinition::VK_CAPITAL:
        // Held modifiers are left alone, so Shift, Caps Lock, then a letter still has Shift down.
        output.KeyDown(key.m_nKeyCode);
        output.KeyUp(key.m_nKeyCode);
        return -1;
    case CKeyDefinition::ID_NIENTE:
        return -1;
    case CKeyDefinition::ID_LAYOUT_NORMALE:
    case CKeyDefinition::ID_LAYOUT_ESTESA:
    case CKeyDefinition::ID_LAYOUT_PAD:
        return CKeyboardLayouts::ForCommand(key.m_nKeyCode);
    default:
        // The codes listed in CKeyDefinition fit in one byte, so the mask leaves them unchanged:
        // F1 stays 112.
        output.KeyDown(key.m_nKeyCode & 0xFF);
        output.KeyUp(key.m_nKeyCode & 0xFF);
        releaseModifiers(output);
        return -1;
    }
}

void CKeyActions::ReleaseAll(IKeyboardOutput& output) {
    if (output.IsKeyDown(CKeyDefinition::VK_CAPITAL))
        output.KeyUp(CKeyDefinition::VK_CAPITAL);
    releaseModifiers(output);
}
