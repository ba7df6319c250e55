#include "warehouse/reports/ParserLayout.h"

#include "framework/lists/CDorvoListWindowSupport.h"

#include <QBoxLayout>
#include <QPushButton>

namespace ParserLayout {

QPushButton* PulsanteCampo(const QString& text, QWidget* parent, QBoxLayout* row) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setMaximumWidth(32);
    if (row)
        row->addWidget(button);
    return button;
}

void OkAnnulla(QWidget* dialog, QBoxLayout* layout) {
    QHBoxLayout* buttons = CDorvoListWindowSupport::NewOkCancelRow(dialog);
    static_cast<QPushButton*>(buttons->itemAt(1)->widget())->setDefault(true);
    layout->addLayout(buttons);
}

} // namespace ParserLayout
