/*
 * Adds button rows built by CDorvoListWindowSupport to the end of a dialog's layout.
 */
#include "framework/dialogs/ButtonRows.h"

#include "framework/lists/CDorvoListWindowSupport.h"

#include <QBoxLayout>
#include <QPushButton>

namespace ButtonRows {

void AddOkCancel(QWidget* dialog, QBoxLayout* layout) {
    QHBoxLayout* row = CDorvoListWindowSupport::NewOkCancelRow(dialog);
    // Item 1 of the row must be a QPushButton, because the cast is unchecked.
    static_cast<QPushButton*>(row->itemAt(1)->widget())->setDefault(true);
    layout->addLayout(row);
}

void AddListCommands(QWidget* dialog, QBoxLayout* layout) {
    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(dialog));
}

} // namespace ButtonRows
