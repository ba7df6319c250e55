#pragma once
// A database error shown with its own text, unexplained.
#include <QString>

class CDBException;
class QWidget;

namespace DbErrorBox {

// The error's own text in a box with the warning icon, owned by the window (a tree's load
// error gives the caption "ERRORE").
void ShowText(QWidget* owner, const CDBException& e, const QString& caption = QString());

} // namespace DbErrorBox
