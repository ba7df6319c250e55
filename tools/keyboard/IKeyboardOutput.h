#pragma once
// Where the keyboard's keys go: the window system's input queue, so that they reach the
// window that has the focus. Keys are the virtual-key codes of CKeyDefinition.
#include <QChar>
#include <QList>

class IKeyboardOutput {
public:
    // The modifier state as the keyboard paints it.
    enum : int { eCapsLock = 1, eShift = 2, eCtrl = 4, eAlt = 8 };

    virtual ~IKeyboardOutput() = default;
    virtual void KeyDown(int vk) = 0;
    virtual void KeyUp(int vk) = 0;
    // Whether the key is held down (16, 17 and 18: either key of the pair).
    virtual bool IsKeyDown(int vk) = 0;
    // Types the character: its key pressed and released, with the level keys it needs.
    virtual void TypeCharacter(QChar character) = 0;
    // eCapsLock, eShift, eCtrl, eAlt as the input queue has them now.
    virtual int ModifierState() = 0;

    // The window that has the focus becomes the target, unless it is one of `own` (the
    // keyboard's windows).
    virtual void FollowFocus(const QList<unsigned long>& own) {}
    // Gives the focus back to the target where another window took it.
    virtual void RestoreFocus() {}
};
