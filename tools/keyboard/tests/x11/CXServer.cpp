/*
 * Starts a private X server, injects input into it as a user's hands would, and reads back its
 * keys, keymap, focus and windows. Everything goes through one static connection, which Start
 * opens and Stop closes, so the other calls are valid only between the two. Injected input ends
 * with XSync, which returns once the server has processed it. The programs that receive the events
 * handle them in their own time, so their reactions have to be waited for.
 */
#include "CXServer.h"
#include <QElapsedTimer>
#include <QPoint>
#include <QThread>
#include <cstdio>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

std::unique_ptr<QProcess> CXServer::s_server;
Display* CXServer::s_display = nullptr;
QString CXServer::s_name;

bool CXServer::Start() {
    s_server = std::make_unique<QProcess>();
    // Standard output carries the display number and standard error the reasons of a failure;
    // merged, a warning could end up in the number.
    s_server->setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd: the server picks a free display and writes its number on its output.
    s_server->start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    if (!s_server->waitForStarted(60000)) {
        std::fprintf(stderr, "Xvfb cannot start: %s\n", qPrintable(s_server->errorString()));
        return false;
    }
    // The number may arrive in pieces: only the newline proves it complete, or "1" could be taken
    // for "12".
    QByteArray out;
    while (!out.contains('\n')) {
        if (!s_server->waitForReadyRead(120000)) {
            std::fprintf(stderr, "Xvfb gave no display: %s\n", s_server->readAllStandardError().constData());
            return false;
        }
        out += s_server->readAllStandardOutput();
    }
    s_name = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    s_display = XOpenDisplay(s_name.toLatin1().constData());
    if (!s_display) {
        std::fprintf(stderr, "no connection to Xvfb on %s\n", qPrintable(s_name));
        return false;
    }
    return true;
}

void CXServer::Stop() {
    // The connection is closed while the server still lives, because Xlib ends the whole process
    // when it loses its server. The null checks let this run after a Start that failed halfway.
    if (s_display)
        XCloseDisplay(s_display);
    s_display = nullptr;
    if (s_server) {
        s_server->terminate();
        s_server->waitForFinished(30000);
    }
    s_server.reset();
}

QString CXServer::Name() {
    return s_name;
}

Display* CXServer::Connection() {
    return s_display;
}

bool CXServer::SetLayout(const QString& layout) {
    QProcess p;
    p.start(QStringLiteral("setxkbmap"), {"-display", s_name, layout});
    // The exit code means something only after a normal exit, so that is checked first.
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void CXServer::Click(int x, int y) {
    XTestFakeMotionEvent(s_display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(s_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(s_display, 1, False, CurrentTime);
    XSync(s_display, False);
}

// Asks the server for the map at each call, so changes made by other clients are seen. A key
// counts if the keysym is at any of its levels or groups, and is listed once, in ascending order
// of key code.
QList<int> CXServer::KeycodesOf(unsigned long keysym) {
    QList<int> result;
    XkbDescPtr xkb = XkbGetMap(s_display, XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb)
        return result;
    for (int kc = xkb->min_key_code; kc <= xkb->max_key_code; ++kc) {
        const int n = XkbKeyNumSyms(xkb, kc);
        const KeySym* syms = XkbKeySymsPtr(xkb, kc);
        for (int i = 0; i < n; ++i)
            if (syms[i] == keysym) {
                result << kc;
                break;
            }
    }
    XkbFreeKeyboard(xkb, 0, True);
    return result;
}

// Presses the lowest key code carrying the keysym, without the modifiers its level may need; a
// keysym that no key carries sends nothing.
void CXServer::Key(unsigned long keysym, bool down) {
    const QList<int> codes = KeycodesOf(keysym);
    if (codes.isEmpty())
        return;
    XTestFakeKeyEvent(s_display, static_cast<unsigned>(codes.first()), down ? True : False, CurrentTime);
    XSync(s_display, False);
}

bool CXServer::IsDown(unsigned long keysym) {
    char keys[32] = {};
    XQueryKeymap(s_display, keys);
    // The server returns one bit per key code: code 50 is bit 2 of byte 6.
    for (int kc : KeycodesOf(keysym))
        if ((keys[kc / 8] >> (kc % 8)) & 1)
            return true;
    return false;
}

bool CXServer::CapsLockOn() {
    XkbStateRec state{};
    XkbGetState(s_display, XkbUseCoreKbd, &state);
    // The locked modifiers tell Caps Lock being on from its key merely being held.
    return state.locked_mods & LockMask;
}

// Held keys are released first: a Caps Lock key still down could not be pressed again to toggle
// the lock off. Key codes below 8 do not exist in X.
void CXServer::ResetKeys() {
    char keys[32] = {};
    XQueryKeymap(s_display, keys);
    for (int kc = 8; kc < 256; ++kc)
        if ((keys[kc / 8] >> (kc % 8)) & 1)
            XTestFakeKeyEvent(s_display, static_cast<unsigned>(kc), False, CurrentTime);
    XSync(s_display, False);
    if (CapsLockOn()) {
        Key(XK_Caps_Lock, true);
        Key(XK_Caps_Lock, false);
    }
}

// The result may also be None or PointerRoot, which are not windows.
unsigned long CXServer::FocusWindow() {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(s_display, &focus, &revert);
    return focus;
}

// One line per key code that has symbols, in hexadecimal. A key code without symbols gives no
// line, so a spare key that was borrowed and emptied again leaves the text unchanged.
QString CXServer::Keymap() {
    int min = 0, max = 0, per = 0;
    XDisplayKeycodes(s_display, &min, &max);
    KeySym* syms = XGetKeyboardMapping(s_display, static_cast<KeyCode>(min), max - min + 1, &per);
    QString text;
    for (int kc = min; kc <= max; ++kc) {
        QStringList row;
        // The table holds `per` entries for each key code: with min 8 and per 7, entry 1 of code
        // 10 is at 15.
        for (int i = 0; i < per; ++i)
            if (syms[(kc - min) * per + i] != NoSymbol)
                row << QString::number(syms[(kc - min) * per + i], 16);
        if (!row.isEmpty())
            text += QStringLiteral("%1:%2\n").arg(kc).arg(row.join(','));
    }
    XFree(syms);
    return text;
}

// Looks only at direct children of the root, where top-level windows stay when no window manager
// puts them in frames.
unsigned long CXServer::FindWindow(const QString& title) {
    Window root = DefaultRootWindow(s_display), parent = 0, *children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    if (!XQueryTree(s_display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(s_display, children[i], &name) && name) {
            if (QString::fromUtf8(name) == title && IsMapped(children[i]))
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool CXServer::IsMapped(unsigned long window) {
    XWindowAttributes a{};
    // IsViewable also requires every ancestor to be mapped.
    return XGetWindowAttributes(s_display, window, &a) && a.map_state == IsViewable;
}

QPoint CXServer::Origin(unsigned long window) {
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's corner to the root gives screen coordinates even when the window
    // has a parent other than the root.
    XTranslateCoordinates(s_display, window, DefaultRootWindow(s_display), 0, 0, &x, &y, &child);
    return {x, y};
}

QSize CXServer::Size(unsigned long window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(s_display, window, &a))
        return {};
    return {a.width, a.height};
}

void CXServer::Close(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(s_display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(s_display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, which
    // decides whether to close or hide.
    XSendEvent(s_display, window, False, NoEventMask, &e);
    XSync(s_display, False);
}

bool CXServer::AcceptsInput(unsigned long window) {
    XWMHints* hints = XGetWMHints(s_display, window);
    if (!hints)
        return true;
    // The input field is valid only when its flag is set; without it the window counts as
    // accepting input, as it does without hints.
    const bool input = !(hints->flags & InputHint) || hints->input;
    XFree(hints);
    return input;
}

CXServer::CTrayStandIn::CTrayStandIn() {
    Display* d = s_display;
    // This window is never mapped: it exists to own the selection, whose name ends in the screen
    // number, "_NET_SYSTEM_TRAY_S0" on screen 0.
    m_window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(d, QStringLiteral("_NET_SYSTEM_TRAY_S%1").arg(DefaultScreen(d)).toLatin1().constData(), False);
    XSetSelectionOwner(d, selection, m_window, CurrentTime);
    // The announcement a tray makes when it starts.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = DefaultRootWindow(d);
    e.xclient.message_type = XInternAtom(d, "MANAGER", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = static_cast<long>(selection);
    e.xclient.data.l[2] = static_cast<long>(m_window);
    // Sent to the root with this mask, it reaches the clients that watch the root for a new tray.
    XSendEvent(d, DefaultRootWindow(d), False, StructureNotifyMask, &e);
    XSync(d, False);
}

CXServer::CTrayStandIn::~CTrayStandIn() {
    XDestroyWindow(s_display, m_window);
    XSync(s_display, False);
}
