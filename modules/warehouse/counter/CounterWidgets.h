#pragma once
// Widgets shared by the counter screen's panes.
#include "platform/widgets/CDialogItem.h"

#include <QLineEdit>

namespace counter_widgets {

// A field the pane fills and the user only reads: out of the Tab order, never focused.
inline QLineEdit* CampoSolaLettura(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    CDialogItem::SetID(e, id);
    return e;
}

} // namespace counter_widgets
