#pragma once
// The message box that renders simple HTML (<b>, <font color=..>, <br>, <h1>) under a header,
// with the captions and colours of its parameter block; returns the id of the button pressed.
//
// MessageBoxIndirect hands the message to the program's one message function
// (CMessageBoxService::Show), so that a test responder records and answers it and a worker
// thread's message is shown by the GUI thread. What finally draws the box is ShowBox, which
// the framework's handler (CMessageBoxUtility::InstallHandler) calls on the GUI thread.
#include "platform/WinTypes.h"
#include <QList>
#include <QString>

class CPPMSGBOXPARAMS;
class QMessageBox;

class CPPMessageBox {
public:
    CPPMessageBox();
    ~CPPMessageBox();

    int MessageBoxIndirect(const CPPMSGBOXPARAMS& params);

    // Draws the box and waits for the answer (GUI thread only).
    static int ShowBox(const CPPMSGBOXPARAMS& params);
    // Builds the box without showing it (for ShowBox, and for tests that look at it); `ids`
    // receives the button ids in the order of the box's buttons.
    static QMessageBox* CreateBox(const CPPMSGBOXPARAMS& params, QList<int>* ids = nullptr);

    // The text as the box shows it: a text with markup stays HTML; a plain text is escaped.
    // Line feeds become <br> and tabs a run of blanks.
    static QString ToHtml(const QString& text);
    // The ids of the buttons of a type, in order.
    static QList<int> ButtonIds(UINT type);
    // The id answered when the box is closed without a button.
    static int CloseAnswer(UINT type);
};
