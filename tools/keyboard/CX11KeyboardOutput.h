#pragma once
// The keyboard's keys on X11: synthesised with XTest on the display of Qt's X11 connection, so
// that they reach the window that has the input focus, as a physical keyboard's would.
//
// A character is typed with the key that carries it in the current keymap, Shift or
// ISO_Level3_Shift held around it when its level needs them. A character the keymap lacks is
// typed through a spare key code (one without symbols) mapped to it for the moment and given
// back shortly after, once the receiving programs have read the keymap with it.
#include "keyboard/IKeyboardOutput.h"
#include <QList>
#include <QTimer>

typedef struct _XDisplay Display;

class CX11KeyboardOutput : public IKeyboardOutput {
public:
    // The display of the running Qt application's X11 connection; nullptr when the session
    // has none (Wayland, no display).
    static Display* QtDisplay();
    // Whether the display offers the XTest extension.
    static bool HasXTest(Display* display);

    explicit CX11KeyboardOutput(Display* display);
    ~CX11KeyboardOutput() override;

    void KeyDown(int vk) override;
    void KeyUp(int vk) override;
    bool IsKeyDown(int vk) override;
    void TypeCharacter(QChar character) override;
    int ModifierState() override;

    void FollowFocus(const QList<unsigned long>& own) override;
    void RestoreFocus() override;
    unsigned long Target() const { return m_target; }

    // The X keysym a virtual key sends (0 for none).
    static unsigned long KeysymOf(int vk);
    // Gives the spare key codes back now.
    void RestoreSpareKeys();

private:
    void sendKeysym(unsigned long keysym, unsigned long alternative = 0);
    void fake(int keycode, bool down);

    Display* m_display;
    unsigned long m_target = 0;
    // Spare key codes mapped for the moment, and the keysym each carries.
    QList<QPair<int, unsigned long>> m_spare;
    QTimer m_restore;
};
