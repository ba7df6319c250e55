#pragma once
// The framework's message boxes: every message of the program is shown in the framework's
// HTML box (CPPMessageBox) with the defaults of CPPMSGBOXPARAMS. Each function returns the id
// of the button pressed (IDOK, IDCANCEL, IDYES, ...).
//
// InstallHandler makes the program's one message function (platform/MessageBox.h) show every
// message in this box: a message that comes through the plain message function with a type
// without icon bits gets the exclamation icon (unless its buttons are Abort/Retry/Ignore) and
// the framework's caption.
#include "platform/WinTypes.h"
#include <QString>

class CDBException;
class QWidget;

class CMessageBoxUtility {
public:
    CMessageBoxUtility() = delete;

    // owner: the window that owns the box; null: the program's main window. The help id is
    // accepted and not used.
    static int AfxMessageBox(QWidget* owner, const QString& text, UINT type = 0, UINT helpId = 0);
    static int MessageBoxA(QWidget* owner, const QString& text, UINT type = 0);
    // The text of a string resource (CStringTable).
    static int AfxMessageBox(QWidget* owner, UINT stringId, UINT type = 0, UINT helpId = 0);
    // The database error explained (GetExceptionText), with the stop icon.
    static int AfxMessageBox(QWidget* owner, const CDBException& e);

    // The error text of the exception; when it names a row of table ECCEZIONE by ID_MODULO and
    // NUMERO, an HTML explanation instead. An exception raised by a trigger or a procedure names
    // them by the first two words of its own message; any other text by its third and fourth
    // words (split at blanks, carriage returns and line feeds). The explanation shows module,
    // number, description, cause and solution. A number that
    // is not an integer, a missing connection or table, or any other database error of the
    // lookup leave the plain text. A refusal by a unique or foreign key is the Italian text that
    // names its table, field and value (CDatabase::ExplainConstraint), never the engine's.
    // Runs the lookup on the GUI thread.
    static QString GetExceptionText(const CDBException& e);

    // The program's main window (the owner of a box without one); null when there is none.
    static QWidget* MainWindow();

    // Routes the program's message function to the framework's box (see above) and explains
    // the database errors that reach the user at the toolkit's entry points
    // (CExceptionReport) with GetExceptionText. Call once at start-up, on the GUI thread.
    static void InstallHandler();
};
