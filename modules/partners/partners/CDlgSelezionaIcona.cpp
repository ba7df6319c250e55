/*
 * Shows a list of icons and keeps the position and handle of the one chosen. The image list ids
 * must be set before the first load, which fills the list; OK then reads the selection, and a
 * double click takes the same path.
 */
#include "partners/partners/CDlgSelezionaIcona.h"
#include "controls/CIconsListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSelezionaIcona, CDorvoDialog)

CDlgSelezionaIcona::CDlgSelezionaIcona(QWidget* parent, CDatabase* database)
    : CDorvoDialog(QStringLiteral("Seleziona icona"), parent, database), m_list(new CIconsListCtrl(this)) {
    setWindowTitle(QStringLiteral("Seleziona icona"));
    m_list->setMinimumSize(360, 240);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { OnOK(); });
}

CDlgSelezionaIcona::~CDlgSelezionaIcona() = default;

bool CDlgSelezionaIcona::OnEventLoad() {
    // Fills the list once, even if the load event runs again; image list ids changed later have no
    // effect.
    if (!m_bListReady) {
        m_bListReady = true;
        // The value -1 means no id was given, and the list keeps its own setting.
        if (m_idLargeImageList != static_cast<UINT>(-1))
            m_list->SetIdLargeImageList(m_idLargeImageList);
        if (m_idSmallImageList != static_cast<UINT>(-1))
            m_list->SetIdSmallImageList(m_idSmallImageList);
        m_list->Init();
    }
    return true;
}

bool CDlgSelezionaIcona::OnEventOK() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // Refusing here keeps the dialog open and leaves the earlier index and icon untouched.
    if (selected.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("Selezionare prima un elemento dalla lista o chiudere la finestra con Annulla"),
            MB_ICONEXCLAMATION);
        return false;
    }
    // The index is the zero-based row in the list, and the icon is fetched by that same number.
    m_lIndex = m_list->row(selected.first());
    m_hIcon = m_list->GetExtractedIcon(static_cast<int>(m_lIndex), 0);
    return true;
}
