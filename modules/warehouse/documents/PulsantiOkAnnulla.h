#pragma once
// The row of a dialog's "OK" (the default button) and "Annulla", right-aligned.
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QHBoxLayout>
#include <QPushButton>

inline QHBoxLayout* PulsantiOkAnnulla(QWidget* dialog) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    CDialogItem::SetID(ok, IDOK);
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), dialog);
    CDialogItem::SetID(annulla, IDCANCEL);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    return pulsanti;
}
