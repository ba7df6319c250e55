#pragma once
// The tests' own X server (Xvfb on a free display number), and what the tests do on it as a
// user and a physical keyboard would: pointer clicks, keys held, the keymap and the focus read
// back. A stand-in for a system tray (an owner of the tray selection) where the test needs one.
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <memory>

typedef struct _XDisplay Display;

class CXServer {
public:
    // Starts Xvfb; false (with the reason on the error output) when it cannot.
    static bool Start();
    static void Stop();
    // ":N"
    static QString Name();
    // The tests' own connection.
    static Display* Connection();

    // setxkbmap with the layout ("it", "us").
    static bool SetLayout(const QString& layout);
    // A click of the first button at the screen point.
    static void Click(int x, int y);
    // The key of the keysym pressed or released, as on a physical keyboard.
    static void Key(unsigned long keysym, bool down);
    static bool IsDown(unsigned long keysym);
    static bool CapsLockOn();
    // Every key let go and Caps Lock off.
    static void ResetKeys();
    static unsigned long FocusWindow();
    // The key codes that carry the keysym in the current keymap.
    static QList<int> KeycodesOf(unsigned long keysym);
    // The keysyms of every key code, as a text to compare.
    static QString Keymap();
    // The mapped top-level window of that title (0 when none); whether a window is mapped.
    static unsigned long FindWindow(const QString& title);
    static bool IsMapped(unsigned long window);
    static QPoint Origin(unsigned long window);
    static QSize Size(unsigned long window);
    // Asks the window to close, as a window manager's close button does.
    static void Close(unsigned long window);
    // WM_HINTS input of the window.
    static bool AcceptsInput(unsigned long window);

    // Owns the system tray's selection while it lives.
    class CTrayStandIn {
    public:
        CTrayStandIn();
        ~CTrayStandIn();

    private:
        unsigned long m_window = 0;
    };

private:
    static std::unique_ptr<QProcess> s_server;
    static Display* s_display;
    static QString s_name;
};
