// Compiled on its own (not in a unity batch): the X11 headers define macros (None, Bool,
// Status, KeyPress...) that would reach the sources after it.
#include "keyboard/CX11KeyboardOutput.h"
#include "keyboard/CKeyDefinition.h"
#include <QGuiApplication>
#include <memory>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// How long a spare key code keeps its character after the last key typed through it: the
// receiving programs read the new keymap when its notice reaches them, after the key events
// that went before it.
constexpr int kSpareRestoreMs = 1000;

// True frees the whole description, the struct included, whatever the mask says; the 0 does not
// mean "free nothing".
struct SKeymapDeleter {
    void operator()(XkbDescPtr xkb) const { XkbFreeKeyboard(xkb, 0, True); }
};
using Keymap = std::unique_ptr<XkbDescRec, SKeymapDeleter>;

// Asks the server afresh each time, so that a changed layout or a newly mapped spare code is seen.
// The parts requested are those read here: key types and symbols to translate a key, the modifier
// map for modifierOf and hasNoSymbol. The result can be null, which the callers check.
Keymap fetchKeymap(Display* display) {
    return Keymap(XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd));
}

// The key code whose first level carries the keysym (0 when none).
int keycodeOf(XkbDescPtr xkb, KeySym keysym) {
    // The lowest matching code wins. The group and width tests come first because a key without
    // symbols has no entry to read. A symbol that needs Shift is not found, as only the first
    // level of the first group is compared.
    for (int kc = xkb->min_key_code; kc <= xkb->max_key_code; ++kc) {
        if (XkbKeyNumGroups(xkb, kc) > 0 && XkbKeyGroupWidth(xkb, kc, 0) > 0 && XkbKeySymEntry(xkb, kc, 0, 0) == keysym)
            return kc;
    }
    return 0;
}

// The result is a mask, not an index. Where the keymap has no such key it is 0, and sendKeysym
// then leaves out the third-level candidates.
unsigned modifierOf(XkbDescPtr xkb, KeySym keysym) {
    const int kc = keycodeOf(xkb, keysym);
    return kc ? xkb->map->modmap[kc] : 0;
}

// A code bound to a modifier is not spare even without symbols: a character typed through it would
// act as that modifier too.
bool hasNoSymbol(XkbDescPtr xkb, int kc) {
    const int n = XkbKeyNumSyms(xkb, kc);
    const KeySym* syms = XkbKeySymsPtr(xkb, kc);
    for (int i = 0; i < n; ++i)
        if (syms[i] != NoSymbol)
            return false;
    return xkb->map->modmap[kc] == 0;
}

// The keys that stay held between a key-down and a key-up.
bool isModifier(int vk) {
    return vk == CKeyDefinition::VK_SHIFT || vk == CKeyDefinition::VK_CONTROL || vk == CKeyDefinition::VK_MENU ||
           vk == CKeyDefinition::VK_LCONTROL || vk == CKeyDefinition::VK_RCONTROL || vk == CKeyDefinition::VK_CAPITAL;
}

// The server reports one bit for each key code: code 50 is bit 2 of byte 6. Code 0, which
// keycodeOf returns for a missing key, counts as up.
bool isDown(const char keys[32], int kc) {
    return kc > 0 && kc < 256 && ((keys[kc / 8] >> (kc % 8)) & 1);
}

// The keysyms a virtual key stands for: the one pressed first, then the others of its pair
// that count as that key held.
QList<KeySym> pairOf(int vk) {
    switch (vk) {
    case CKeyDefinition::VK_SHIFT:
        return {XK_Shift_L, XK_Shift_R};
    case CKeyDefinition::VK_CONTROL:
        return {XK_Control_L, XK_Control_R};
    case CKeyDefinition::VK_MENU:
        return {XK_Alt_L, XK_Alt_R, XK_Meta_L};
    default:
        if (const KeySym k = CX11KeyboardOutput::KeysymOf(vk))
            return {k};
        return {};
    }
}

// The keysym of a character: Latin-1 by its code, the euro by its legacy name, the rest as
// Unicode keysyms; `alternative` the Unicode form keymaps may carry instead.
KeySym keysymOfCharacter(QChar c, KeySym* alternative) {
    const unsigned u = c.unicode();
    *alternative = 0x01000000 | u;
    // For è, U+00E8, the result is 0xE8 and the alternative 0x010000E8. The euro, U+20AC, lies
    // outside Latin-1 and needs its own test.
    if (u == 0x20AC)
        return XK_EuroSign;
    if ((u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF))
        return u;
    return 0x01000000 | u;
}

} // namespace

Display* CX11KeyboardOutput::QtDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool CX11KeyboardOutput::HasXTest(Display* display) {
    int event = 0, error = 0, major = 0, minor = 0;
    return display && XTestQueryExtension(display, &event, &error, &major, &minor);
}

CX11KeyboardOutput::CX11KeyboardOutput(Display* display) : m_display(display) {
    // Starting a running timer begins the wait again, so the spare codes go back one second after
    // the last use of one of them and not in the middle of typing.
    m_restore.setSingleShot(true);
    m_restore.setInterval(kSpareRestoreMs);
    QObject::connect(&m_restore, &QTimer::timeout, [this] { RestoreSpareKeys(); });
}

// The mapping lives in the server and would outlast this object. The display must therefore still
// be open here; this class does not close it.
CX11KeyboardOutput::~CX11KeyboardOutput() {
    RestoreSpareKeys();
}

// Function keys and keypad digits run in sequence in both numberings, so an offset is enough:
// VK_NUMPAD0 + 7 gives XK_KP_7. For a key that gets 0, KeyDown does nothing.
unsigned long CX11KeyboardOutput::KeysymOf(int vk) {
    if (vk >= CKeyDefinition::VK_F1 && vk <= CKeyDefinition::VK_F12)
        return XK_F1 + (vk - CKeyDefinition::VK_F1);
    if (vk >= CKeyDefinition::VK_NUMPAD0 && vk <= CKeyDefinition::VK_NUMPAD9)
        return XK_KP_0 + (vk - CKeyDefinition::VK_NUMPAD0);
    switch (vk) {
    case CKeyDefinition::VK_BACK:
        return XK_BackSpace;
    case CKeyDefinition::VK_TAB:
        return XK_Tab;
    case CKeyDefinition::VK_RETURN:
        return XK_Return;
    case CKeyDefinition::VK_SHIFT:
        return XK_Shift_L;
    case CKeyDefinition::VK_CONTROL:
    case CKeyDefinition::VK_LCONTROL:
        return XK_Control_L;
    case CKeyDefinition::VK_RCONTROL:
        return XK_Control_R;
    case CKeyDefinition::VK_MENU:
        return XK_Alt_L;
    case CKeyDefinition::VK_CAPITAL:
        return XK_Caps_Lock;
    case CKeyDefinition::VK_ESCAPE:
        return XK_Escape;
    case CKeyDefinition::VK_PRIOR:
        return XK_Prior;
    case CKeyDefinition::VK_NEXT:
        return XK_Next;
    case CKeyDefinition::VK_END:
        return XK_End;
    case CKeyDefinition::VK_HOME:
        return XK_Home;
    case CKeyDefinition::VK_LEFT:
        return XK_Left;
    case CKeyDefinition::VK_UP:
        return XK_Up;
    case CKeyDefinition::VK_RIGHT:
        return XK_Right;
    case CKeyDefinition::VK_DOWN:
        return XK_Down;
    case CKeyDefinition::VK_INSERT:
        return XK_Insert;
    case CKeyDefinition::VK_DELETE:
        return XK_Delete;
    case CKeyDefinition::VK_LWIN:
        return XK_Super_L;
    case CKeyDefinition::VK_RWIN:
        return XK_Super_R;
    case CKeyDefinition::VK_MULTIPLY:
        return XK_KP_Multiply;
    case CKeyDefinition::VK_ADD:
        return XK_KP_Add;
    case CKeyDefinition::VK_SEPARATOR:
        return XK_KP_Separator;
    case CKeyDefinition::VK_SUBTRACT:
        return XK_KP_Subtract;
    case CKeyDefinition::VK_DECIMAL:
        return XK_KP_Decimal;
    case CKeyDefinition::VK_DIVIDE:
        return XK_KP_Divide;
    default:
        return 0;
    }
}

// Only queues the event: the caller has to flush after its last one. CurrentTime is 0, which XTest
// takes as no delay.
void CX11KeyboardOutput::fake(int keycode, bool down) {
    XTestFakeKeyEvent(m_display, static_cast<unsigned>(keycode), down ? True : False, CurrentTime);
}

void CX11KeyboardOutput::KeyDown(int vk) {
    const QList<KeySym> keys = pairOf(vk);
    if (keys.isEmpty())
        return;
    if (!isModifier(vk)) {
        // An ordinary key goes down and up at once, with the level its keysym needs.
        sendKeysym(keys.first());
        return;
    }
    // A modifier goes down here and stays down in the server until KeyUp. Caps Lock counts as one,
    // so each press of it needs its KeyUp.
    Keymap xkb = fetchKeymap(m_display);
    if (!xkb)
        return;
    if (const int kc = keycodeOf(xkb.get(), keys.first())) {
        fake(kc, true);
        XFlush(m_display);
    }
}

void CX11KeyboardOutput::KeyUp(int vk) {
    const QList<KeySym> keys = pairOf(vk);
    Keymap xkb = fetchKeymap(m_display);
    if (keys.isEmpty() || !xkb)
        return;
    // An ordinary key went up already when it went down.
    if (!isModifier(vk))
        return;
    // Only keys the server reports as down are released, on either side: KeyUp(VK_CONTROL) lets go
    // of a right Control that was pressed by its own code.
    char down[32] = {};
    XQueryKeymap(m_display, down);
    for (KeySym k : keys) {
        const int kc = keycodeOf(xkb.get(), k);
        if (isDown(down, kc))
            fake(kc, false);
    }
    XFlush(m_display);
}

// Nothing is remembered here: the server's answer counts, so a modifier held on a physical
// keyboard is reported as well.
bool CX11KeyboardOutput::IsKeyDown(int vk) {
    const QList<KeySym> keys = pairOf(vk);
    Keymap xkb = fetchKeymap(m_display);
    if (keys.isEmpty() || !xkb)
        return false;
    char down[32] = {};
    XQueryKeymap(m_display, down);
    for (KeySym k : keys)
        if (isDown(down, keycodeOf(xkb.get(), k)))
            return true;
    return false;
}

void CX11KeyboardOutput::TypeCharacter(QChar character) {
    KeySym alternative = 0;
    const KeySym keysym = keysymOfCharacter(character, &alternative);
    sendKeysym(keysym, alternative);
}

void CX11KeyboardOutput::sendKeysym(unsigned long keysym, unsigned long alternative) {
    XkbStateRec state{};
    if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success)
        return;
    // The first attempt looks for a key that carries the keysym. If there is none, a spare code is
    // mapped and the second attempt looks for it with the same search, so one call takes at most
    // one spare code.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Keymap xkb = fetchKeymap(m_display);
        if (!xkb)
            return;
        const unsigned shift = ShiftMask;
        const unsigned level3 = modifierOf(xkb.get(), XK_ISO_Level3_Shift);
        const unsigned numLock = modifierOf(xkb.get(), XK_Num_Lock);
        // The locked Num Lock decides the keypad's level; Caps Lock and the held keys are
        // left to act on the key as on a physical one.
        const unsigned locked = state.locked_mods & numLock;
        // The order makes plain and shifted keys win over those that need the third level. On a
        // usual keymap XK_KP_7 matches without a modifier while Num Lock is locked, and with Shift
        // while it is not.
        QList<unsigned> candidates{0, shift};
        if (level3)
            candidates << level3 << (shift | level3);
        int keycode = 0;
        unsigned needed = 0;
        for (unsigned mods : candidates) {
            for (int kc = xkb->min_key_code; kc <= xkb->max_key_code && !keycode; ++kc) {
                unsigned consumed = 0;
                KeySym got = NoSymbol;
                if (XkbTranslateKeyCode(xkb.get(), static_cast<KeyCode>(kc), XkbBuildCoreState(mods | locked, state.group),
                                        &consumed, &got) &&
                    got != NoSymbol && (got == keysym || (alternative && got == alternative))) {
                    keycode = kc;
                    needed = mods;
                }
            }
            if (keycode)
                break;
        }
        if (keycode) {
            char down[32] = {};
            XQueryKeymap(m_display, down);
            QList<int> around;
            // Shift and the third-level key are pressed only if they are not held yet. That also
            // keeps them out of the releases below, so a modifier the user holds stays held.
            if (needed & shift) {
                const int s = keycodeOf(xkb.get(), XK_Shift_L);
                if (s && !(state.base_mods & shift))
                    around << s;
            }
            if (needed & level3) {
                const int l3 = keycodeOf(xkb.get(), XK_ISO_Level3_Shift);
                if (l3 && !isDown(down, l3))
                    around << l3;
            }
            for (int kc : around)
                fake(kc, true);
            fake(keycode, true);
            fake(keycode, false);
            for (auto it = around.crbegin(); it != around.crend(); ++it)
                fake(*it, false);
            XFlush(m_display);
            for (const auto& spare : std::as_const(m_spare))
                if (spare.first == keycode)
                    m_restore.start();
            return;
        }
        if (attempt > 0)
            return;
        // Not in the keymap: a spare key code carries it for the moment.
        int spare = 0;
        for (int kc = xkb->max_key_code; kc >= xkb->min_key_code && !spare; --kc) {
            bool ours = false;
            for (const auto& s : std::as_const(m_spare))
                ours = ours || s.first == kc;
            if (!ours && hasNoSymbol(xkb.get(), kc))
                spare = kc;
        }
        if (!spare)
            return;
        KeySym lower = NoSymbol, upper = NoSymbol;
        // Both cases go on the code: for Ñ the first level gets ñ and the second Ñ, so the next
        // search finds it with Shift. A character without case gets the same keysym twice.
        XConvertCase(keysym, &lower, &upper);
        KeySym syms[2] = {lower, upper};
        XChangeKeyboardMapping(m_display, spare, 2, syms, 1);
        XSync(m_display, False);
        m_spare << qMakePair(spare, static_cast<unsigned long>(keysym));
    }
}

// Runs from the timer and from the destructor and is open to callers, so it stops the timer
// itself. A single NoSymbol empties the code, which hasNoSymbol can then find spare again.
void CX11KeyboardOutput::RestoreSpareKeys() {
    m_restore.stop();
    if (m_spare.isEmpty())
        return;
    for (const auto& spare : std::as_const(m_spare)) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_display, spare.first, 1, &none, 1);
    }
    m_spare.clear();
    XSync(m_display, False);
}

int CX11KeyboardOutput::ModifierState() {
    XkbStateRec state{};
    if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success)
        return 0;
    // A latched modifier counts as held because it acts on the next key. Of the locked ones, only
    // Caps Lock is reported.
    const unsigned held = state.base_mods | state.latched_mods;
    int result = 0;
    if (state.locked_mods & LockMask)
        result |= eCapsLock;
    if (held & ShiftMask)
        result |= eShift;
    if (held & ControlMask)
        result |= eCtrl;
    if (held & Mod1Mask)
        result |= eAlt;
    return result;
}

void CX11KeyboardOutput::FollowFocus(const QList<unsigned long>& own) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // The last outside window stays the target while the focus is on one of the keyboard's own
    // windows or on none, which is what RestoreFocus relies on.
    if (focus == None || focus == PointerRoot || own.contains(focus) || focus == m_target)
        return;
    m_target = focus;
}

void CX11KeyboardOutput::RestoreFocus() {
    if (!m_target)
        return;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus == m_target)
        return;
    XWindowAttributes attributes{};
    // X answers with an error when the focus is set to a window that is not viewable, so a target
    // that is gone or hidden is forgotten first. FollowFocus can then set a new one.
    if (!XGetWindowAttributes(m_display, m_target, &attributes) || attributes.map_state != IsViewable) {
        m_target = 0;
        return;
    }
    XSetInputFocus(m_display, m_target, RevertToParent, CurrentTime);
    XFlush(m_display);
}
