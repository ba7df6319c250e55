/*
 * Builds a non-modal tool window filled by one group box, over which Ospita lays the pane it is
 * given.
 */
#include "warehouse/counter/CDlgPannelloBanco.h"

#include "platform/widgets/CDialogItem.h"

#include <QGroupBox>
#include <QVBoxLayout>

CDlgPannelloBanco::CDlgPannelloBanco(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("Titolo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* segnaposto = new QGroupBox(this);
    // Ospita refers to the group box by this ID alone, so it must be set before a pane is hosted.
    CDialogItem::SetID(segnaposto, IDC_SEGNAPOSTO);
    layout->addWidget(segnaposto, 1);
}

CDlgPannelloBanco::~CDlgPannelloBanco() = default;

void CDlgPannelloBanco::Ospita(QWidget* pannello) {
    AddChildDialogWithPlaceHolder(pannello, UINT(IDC_SEGNAPOSTO), false);
}
