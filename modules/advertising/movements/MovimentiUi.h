#pragma once
// What the site movements' form and list build alike: controls with their ids, read-only
// fields, the small "..." and "X" buttons, date pickers, and the customer chosen in the
// partner selection.
#include "platform/widgets/CDialogItem.h"

#include <QString>

class CDatabase;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace MovimentiUi {

template <class T> T* ConId(T* widget, int id) {
    CDialogItem::SetID(widget, id);
    return widget;
}

// A cell's or item's data word as the key or flag it holds (-1 stays -1).
inline long Dato(DWORD data) {
    return static_cast<qint32>(data);
}

// A read-only edit the focus passes by.
QLineEdit* SolaLettura(QWidget* parent, int id);
// A narrow button that Enter does not press.
QPushButton* Piccolo(QWidget* parent, int id, const QString& text);
// A date picker "dd/MM/yyyy" with its calendar.
QDateEdit* Data(QWidget* parent, int id);
// A customer chosen in the partner selection; false when none was.
bool ScegliCliente(QWidget* parent, CDatabase* database, long* id, QString* ragioneSociale);

} // namespace MovimentiUi
