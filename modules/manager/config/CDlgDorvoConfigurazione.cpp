#include "manager/config/CDlgDorvoConfigurazione.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgDorvoConfigurazione, CDorvoDialog)

namespace {

CRegistryAdministrator* registry() {
    return CApplicationAdministrator::GetInstance()->GetRegistry();
}

const QString kPasswordKey = QStringLiteral("dbpassword");
// The value cell of the password's row carries this mark.
constexpr DWORD kPasswordCell = 1;

} // namespace

QString CDlgDorvoConfigurazione::Mask(const QString& password) {
    // Always as long: the mask tells nothing of the password's length.
    return password.isEmpty() ? QString() : QString(8, QChar(0x25CF));
}

bool CDlgDorvoConfigurazione::IsPasswordRow(int row) const {
    return row >= 0 && row < m_List->GetItemCount() && m_List->GetItemData(row, 1) == kPasswordCell;
}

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
        if (name.compare(kPasswordKey, Qt::CaseInsensitive) == 0) {
            m_strPassword = value;
            m_List->SetItemText(row, 1, Mask(value));
            m_List->SetItemData(row, 1, kPasswordCell);
        } else {
            m_List->SetItemText(row, 1, value);
        }
    }
    m_List->SortColumn(0, 1, TRUE);
    // The value takes the width the key leaves and no more: a long value shows cut in its cell
    // and whole in its editor, and the list never scrolls sideways away from the keys.
    m_List->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return true;
}

int CDlgDorvoConfigurazione::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != 1 || !IsPasswordRow(info.item.iItem) || info.item.lParam == 0)
        return 0;
    // The cell's editor would show what is typed: the password field opens instead, once the
    // list has finished with the key or click that asked for the editor.
    const int row = info.item.iItem;
    QMetaObject::invokeMethod(
        this, [this, row] { EditPassword(row); }, Qt::QueuedConnection);
    return 1;
}

void CDlgDorvoConfigurazione::EditPassword(int row) {
    if (!IsPasswordRow(row))
        return;
    QPointer<QInputDialog> prompt = new QInputDialog(this);
    prompt->setWindowTitle(QStringLiteral("Password del database"));
    prompt->setLabelText(QStringLiteral("Password di accesso al database (%1):").arg(m_List->GetItemText(row, 0)));
    prompt->setTextEchoMode(QLineEdit::Password);
    prompt->setTextValue(m_strPassword);
    const bool accepted = prompt->exec() == QDialog::Accepted;
    if (!prompt)
        return;
    if (accepted && IsPasswordRow(row)) {
        m_strPassword = prompt->textValue();
        m_List->SetItemText(row, 1, Mask(m_strPassword));
    }
    delete prompt;
}

int CDlgDorvoConfigurazione::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != 1 || !IsPasswordRow(info.item.iItem))
        return 1;
    // Kept aside; the cell keeps the mask, never the typed text.
    if (info.item.pszText) {
        m_strPassword = *info.item.pszText;
        m_List->SetItemText(info.item.iItem, 1, Mask(m_strPassword));
    }
    return 0;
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
        registry()->SetApplicationStringValue(key, IsPasswordRow(row) ? m_strPassword : m_List->GetItemText(row, 1),
                                              QString());
    }
    return true;
}
