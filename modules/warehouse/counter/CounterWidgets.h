#pragma once
// Widgets shared by the counter screen's panes.
#include "platform/widgets/CDialogItem.h"

#include <QLineEdit>
#include <QPushButton>

namespace counter_widgets {

// A field the pane fills and the user only reads: out of the Tab order, never focused.
inline QLineEdit* CampoSolaLettura(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    CDialogItem::SetID(e, id);
    return e;
}

// A button used with the mouse only: it never takes the focus from the fields.
inline QPushButton* PulsanteSenzaFuoco(QWidget* parent, const QString& text, int id) {
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus);
    CDialogItem::SetID(b, id);
    return b;
}

} // namespace counter_widgets
