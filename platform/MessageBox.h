#pragma once
// The one way every message reaches the user, with the Win32 style flags and answers.
#include "platform/WinTypes.h"
#include <QString>
#include <functional>

class QWidget;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_CANCELTRYCONTINUE = 0x6;

constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = 0x40;

constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;

constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFMASK = 0xF00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

struct MessageBoxRequest {
    QString text; // may hold HTML
    QString caption;
    UINT type = 0;
    QWidget* parent = nullptr;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

class CMessageBoxService {
public:
    // Shows the message and returns the id of the answer. From a worker thread the
    // request is handed to the GUI thread, which shows it; the worker waits.
    static int Show(const MessageBoxRequest& request);
    // Installs a handler in place of the default one; returns the previous (empty = default).
    static MessageBoxHandler SetHandler(MessageBoxHandler h);
    // Console mode: the default handler prints to stderr instead of showing a window.
    static void SetConsoleMode(bool on);
    static bool ConsoleMode();

    // The ids of the buttons of a style, in order, and the id of its default button.
    static QList<int> Buttons(UINT type);
    static int DefaultAnswer(UINT type);
    // The QMessageBox::Icon of the style's icon bits.
    static int BoxIcon(UINT type);
    // The caption used when a request has none: the application's name, else "corvaBiz".
    static QString DefaultCaption();
    // The text without HTML tags, line breaks for <br> and paragraph ends.
    static QString PlainText(const QString& html);
};

int AfxMessageBox(const QString& text, UINT type = MB_OK, UINT helpId = 0);
