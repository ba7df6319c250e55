/*
 * Builds the small controls that the parameter dialogs share, leaving their placing to the caller
 * unless a layout is passed in.
 */
#include "warehouse/reports/ParserLayout.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "framework/lists/CDorvoListWindowSupport.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ParserLayout {

QPushButton* PulsanteCampo(const QString& text, QWidget* parent, QBoxLayout* row) {
    auto* button = new QPushButton(text, parent);
    // Push buttons in a dialog are auto-default, so Enter on a focused "..." would press it
    // instead of OK.
    button->setAutoDefault(false);
    button->setMaximumWidth(32);
    if (row)
        row->addWidget(button);
    return button;
}

QLineEdit* Anno(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaximumWidth(80);
    return edit;
}

CDateTimeCtrlVuoto* Giorno(QWidget* parent) {
    auto* picker = new CDateTimeCtrlVuoto(parent);
    picker->SetDayDisplay();
    return picker;
}

void OkAnnulla(QWidget* dialog, QBoxLayout* layout) {
    QHBoxLayout* buttons = CDorvoListWindowSupport::NewOkCancelRow(dialog);
    // Relies on NewOkCancelRow putting OK at index 1.
    static_cast<QPushButton*>(buttons->itemAt(1)->widget())->setDefault(true);
    layout->addLayout(buttons);
}

} // namespace ParserLayout
