#pragma once
// The one way every message reaches the user, with the Win32 style flags and answers.
//
// This layer draws no window: a program with windows installs the handler that shows them
// (platform/widgets/CMessageBoxWindow, or the framework's box), tests install a responder.
// Without a handler a message is printed to the error output and answered with the default
// button, as a console program does.
#include "platform/WinTypes.h"
#include <QString>
#include <QList>
#include <any>
#include <functional>

class QWidget;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
// Yes, No, Yes to all, No to all (the list windows' repeated questions).
constexpr UINT MB_YESNOYESTOALLNOTOALL = 0x7;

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
constexpr UINT MB_DEFBUTTON4 = 0x300;

// A help button ("Aiuto", IDHELP) after the others.
constexpr UINT MB_HELP = 0x4000;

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
constexpr int IDHELP = 9;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;
constexpr int IDYESTOALL = 19;
constexpr int IDNOTOALL = 20;

struct MessageBoxRequest {
    QString text; // may hold HTML
    QString caption;
    UINT type = 0;
    QWidget* parent = nullptr;
    // The buttons by id, in order, in place of those of the type's button bits (the default
    // and help bits still apply); empty: the type's.
    QList<int> buttons;
    // The parameter block of the box that draws the message, when the caller gave one (the
    // framework's CPPMSGBOXPARAMS): header, captions, count-down.
    std::any details;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

class CMessageBoxService {
public:
    // Shows the message and returns the id of the answer. From a worker thread the
    // request is handed to the GUI thread, which shows it; the worker waits.
    static int Show(const MessageBoxRequest& request);
    // Installs a handler in place of the default one; returns the previous (empty = default).
    static MessageBoxHandler SetHandler(MessageBoxHandler h);
    // Console mode: the program runs without windows (a tool, a test); code that could ask
    // the user prints to stderr and takes the default answer instead.
    static void SetConsoleMode(bool on);
    static bool ConsoleMode();

    // The one table every box follows: the ids of the buttons of a style, in order; the id of
    // its default button; the answer when the box is closed without a button (Cancel where
    // there is one, OK when it is the only button, else 0: the box cannot be closed so).
    static QList<int> Buttons(UINT type);
    static int DefaultAnswer(UINT type);
    static int CloseAnswer(UINT type);
    // The same for a request: its own buttons when it names them, the help button when asked.
    static QList<int> Buttons(const MessageBoxRequest& request);
    static int DefaultAnswer(const MessageBoxRequest& request);
    static int CloseAnswer(const MessageBoxRequest& request);
    // The Italian caption of a button id ("OK", "Annulla", "Termina", "Riprova", "Ignora", "Sì",
    // "No", "Aiuto", "Prova ancora", "Continua", ...); empty for an unknown id.
    static QString ButtonText(int id);
    // The ids ButtonText knows, in increasing order.
    static QList<int> ButtonTextIds();
    // The caption used when a request has none: the application's name, else "corvaBiz".
    static QString DefaultCaption();
    // The text without HTML tags, line breaks for <br> and paragraph ends.
    static QString PlainText(const QString& html);
};

int AfxMessageBox(const QString& text, UINT type = MB_OK, UINT helpId = 0);
