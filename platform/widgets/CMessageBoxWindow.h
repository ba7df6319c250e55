#pragma once
// The window that shows a message of the one message function (platform/MessageBox.h): a
// rich-text QMessageBox whose buttons, captions, order, default button and Escape answer
// follow the one table of CMessageBoxService. The framework's box is built on it.
#include "platform/MessageBox.h"
#include <QList>
#include <QMap>
#include <QString>

class QMessageBox;
class QObject;

class CMessageBoxWindow {
public:
    CMessageBoxWindow() = delete;

    // Builds the box without showing it: caption, the icon of the type's icon bits, the text
    // as ToHtml gives it, the buttons of the request (CMessageBoxService::Buttons) with their captions
    // (a caption of `captions` in place of the table's), the default button of the type, and
    // Escape answering the type's close answer (none: Escape and closing do nothing).
    static QMessageBox* Create(const MessageBoxRequest& request, const QMap<UINT, QString>& captions = {});
    // Runs a box made by Create modal: the id of the button pressed, else the close answer
    // (the first button's id when the type has none).
    static int Exec(QMessageBox* box, const MessageBoxRequest& request);
    // Create and Exec (GUI thread only): the handler of a program that shows its messages in
    // plain boxes.
    static int Show(const MessageBoxRequest& request);
    // Makes Show the handler of the one message function.
    static void Install();

    // The id a button of a box made by Create answers; 0 for another button.
    static int ButtonId(const QObject* button);
    // The text as the box shows it: a text with markup stays HTML; a plain text is escaped.
    // Line feeds become <br> and tabs a run of blanks.
    static QString ToHtml(const QString& text);
};
