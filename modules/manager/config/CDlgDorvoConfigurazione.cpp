#include "manager/config/CDlgDorvoConfigurazione.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgDorvoConfigurazione, CDorvoDialog)

namespace {

CRegistryAdministrator* registry() {
    return CApplicationAdministrator::GetInstance()->GetRegistry();
}

} // namespace

CDlgDorvoConfigurazione::CDlgDorvoConfigurazione(QWidget* parent) : CDorvoDialog(10187, parent) {
    // A program that did not set the registry up gets the default configuration.
    if (registry()->GetApplicationRoot().isEmpty())
        registry()->Initialize(QString());
    setWindowTitle(QStringLiteral("Configurazione"));
    // Keyboard commands on, rows may be added and deleted, cells edited, the cursor keys do
    // not move between cells, edit mode off; the edited cell's column becomes current.
    m_List = new CDorvoListEditableCtrl(true, true, true, true, false, false, true, this);
    m_List->SetOwner(this);
    CDialogItem::SetID(m_List, 10340);
    m_List->SetEditable(true);
    m_List->SetEdit(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
    resize(580, 420);
}

CDlgDorvoConfigurazione::~CDlgDorvoConfigurazione() = default;

bool CDlgDorvoConfigurazione::OnEventLoad() {
    setWindowTitle(QStringLiteral("Configurazione: ") + registry()->GetConfigurationName());
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Chiave"), 125, LVCFMT_LEFT, T::eText, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Valore"), 400, LVCFMT_LEFT, T::eText, T::eEditText);
    QStringList names;
    registry()->GetConfigParamNames(names, QString());
    for (const QString& name : names) {
        // The whole value: a value cut to a buffer here would be written back cut on OK.
        QString value;
        registry()->GetApplicationStringValue(name, value, QString());
        const int row = m_List->InsertItem(m_List->GetItemCount(), name);
        m_List->SetItemText(row, 1, value);
    }
    m_List->SortColumn(0, 1, TRUE);
    return true;
}

int CDlgDorvoConfigurazione::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) {
    return 1;
}

bool CDlgDorvoConfigurazione::OnEventOK() {
    if (AfxMessageBox(
            QStringLiteral("ATTENZIONE!\nEventuali modifiche apportate alla configurazione potrebbero\n"
                           "compromettere il corretto funzionamento del software.\n\nSicuri di voler "
                           "continuare?"),
            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const QString key = m_List->GetItemText(row, 0);
        // A row added and left without a key names nothing to write.
        if (key.trimmed().isEmpty())
            continue;
        registry()->SetApplicationStringValue(key, m_List->GetItemText(row, 1), QString());
    }
    return true;
}
