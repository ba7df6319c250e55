/*
 * Answers IsKeyDown and ModifierState from what earlier KeyDown and KeyUp calls left behind, so
 * code that asks before it sends sees the result of its own presses. The fields are public, for
 * tests to read or clear.
 */
#pragma once
// A stand-in for the window system's input queue: it keeps which keys are held and Caps Lock,
// and records every event the keyboard sends ("down 16", "up 16", "type q").
#include "keyboard/IKeyboardOutput.h"
#include "keyboard/CKeyDefinition.h"
#include <QSet>
#include <QStringList>

class CRecordingOutput : public IKeyboardOutput {
public:
    void KeyDown(int vk) override {
        events << QStringLiteral("down %1").arg(vk);
        // Caps Lock flips on the key-down alone and does not enter the held set; its key-up is
        // only recorded.
        if (vk == CKeyDefinition::VK_CAPITAL)
            caps = !caps;
        // VK_CONTROL is stored as the left key, because members() looks for the left and right
        // codes and would not find 17 itself again.
        if (isHeld(vk))
            down.insert(vk == CKeyDefinition::VK_CONTROL ? int(CKeyDefinition::VK_LCONTROL) : vk);
    }
    void KeyUp(int vk) override {
        events << QStringLiteral("up %1").arg(vk);
        for (int k : members(vk))
            down.remove(k);
    }
    bool IsKeyDown(int vk) override {
        for (int k : members(vk))
            if (down.contains(k))
                return true;
        return false;
    }
    void TypeCharacter(QChar c) override { events << QStringLiteral("type ") + c; }
    int ModifierState() override {
        return (caps ? eCapsLock : 0) | (IsKeyDown(CKeyDefinition::VK_SHIFT) ? eShift : 0) |
               (IsKeyDown(CKeyDefinition::VK_CONTROL) ? eCtrl : 0) | (IsKeyDown(CKeyDefinition::VK_MENU) ? eAlt : 0);
    }

    QStringList events;
    QSet<int> down;
    bool caps = false;

private:
    static bool isHeld(int vk) {
        return vk == CKeyDefinition::VK_SHIFT || vk == CKeyDefinition::VK_MENU || vk == CKeyDefinition::VK_CONTROL ||
               vk == CKeyDefinition::VK_LCONTROL || vk == CKeyDefinition::VK_RCONTROL;
    }
    static QList<int> members(int vk) {
        if (vk == CKeyDefinition::VK_CONTROL)
            return {CKeyDefinition::VK_LCONTROL, CKeyDefinition::VK_RCONTROL};
        return {vk};
    }
};
