#include "framework/dialogs/CDorvoFormDialog.h"

#include "framework/dialogs/CDorvoButtons.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxThreadFilter.h"
#include <QAbstractButton>

IMPLEMENT_DYNCREATE(CDorvoFormDialog, CDialog)

CDorvoFormDialog::CDorvoFormDialog(CDatabase* database) : CDorvoWindow<CDialog>(database) {
    Init(database);
}

CDorvoFormDialog::CDorvoFormDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoWindow<CDialog>(nIDTemplate, parent, database) {
    Init(database);
}

CDorvoFormDialog::CDorvoFormDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoWindow<CDialog>(templateName, parent, database) {
    Init(database);
}

CDorvoFormDialog::~CDorvoFormDialog() = default;

void CDorvoFormDialog::Init(CDatabase* database) {
    SetDatabase(database);
    m_nOperation = eOperationNone;
    m_bInitDialogResult = TRUE;
}

void CDorvoFormDialog::DoDataExchange(CDataExchange*) {}

BOOL CDorvoFormDialog::OnInitDialog() {
    InitFrameworkWindow();
    CDialog::OnInitDialog();
    OnEventInitButtons();
    OnEventPreLoad();
    // A title set since the last opening is the new base; the one this dialog showed is not.
    if (m_strShownTitle.isNull() || windowTitle() != m_strShownTitle)
        m_strBaseTitle = windowTitle();
    const QString title = m_strBaseTitle;
    QString prefix;
    bool loaded = true;
    switch (GetOperation()) {
    case eOperationInsert:
    case eOperationNew:
        loaded = Load();
        prefix = QStringLiteral("Inserisci ");
        break;
    case eOperationModify:
        loaded = Load();
        prefix = QStringLiteral("Modifica ");
        break;
    case eOperationView:
        loaded = Load();
        SetReadOnly(true);
        prefix = QStringLiteral("Visualizza ");
        break;
    default:
        break;
    }
    if (!loaded) {
        // A form that could not read its record never opens: its empty fields, confirmed,
        // would overwrite what is stored.
        m_loaded.Clear();
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_strShownTitle = !prefix.isEmpty() && !title.isEmpty() ? prefix + title : title;
    setWindowTitle(m_strShownTitle);
    UpdateData(FALSE);
    OnEventPostLoad();
    m_loaded.Clear();
    const int operation = GetOperation();
    if (operation == eOperationInsert || operation == eOperationNew || operation == eOperationModify)
        m_loaded.Record(this);
    return m_bInitDialogResult;
}

bool CDorvoFormDialog::Load() {
    // The messages of the load are noted (and shown as usual): a load that failed and said why
    // has said enough; one that failed silently gets the general message.
    bool told = false;
    MessageBoxFilter previous;
    previous = CMessageBoxThreadFilter::Set([&told, &previous](const MessageBoxRequest& r, int& answer) {
        told = true;
        return previous && previous(r, answer);
    });
    bool loaded = false;
    try {
        loaded = OnEventLoad();
    } catch (...) {
        CMessageBoxThreadFilter::Set(previous);
        throw;
    }
    CMessageBoxThreadFilter::Set(previous);
    if (!loaded && !told) {
        // Modifying or showing, a load finds nothing to say only when the row is not there:
        // another workstation deleted it after the list showed it.
        if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            AfxMessageBox(GoneRecordMessage(), MB_ICONEXCLAMATION);
            NotifyRecordGone();
        } else {
            AfxMessageBox(QStringLiteral("Impossibile leggere i dati: la finestra viene chiusa."),
                          MB_ICONEXCLAMATION);
        }
    }
    return loaded;
}

QString CDorvoFormDialog::GoneRecordMessage() {
    return QStringLiteral("ATTENZIONE!\n\nL'elemento non esiste più: è stato eliminato da un altro utente.");
}

void CDorvoFormDialog::NotifyRecordGone() {
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* list = qobject_cast<CDorvoListDialogCore*>(parent)) {
            list->FormRecordGone();
            return;
        }
    }
}

void CDorvoFormDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (!OnEventCheckFields())
        return;
    bool result = false;
    switch (GetOperation()) {
    case eOperationInsert:
    case eOperationNew:
        result = OnEventNew();
        break;
    case eOperationModify:
        result = OnEventUpdate();
        break;
    case eOperationView:
        result = true;
        break;
    default:
        break;
    }
    OnEventOK();
    if (result)
        EndDialog(IDOK);
}

bool CDorvoFormDialog::HasUnsavedChanges() const {
    return m_loaded.HasChanged();
}

void CDorvoFormDialog::OnCancel() {
    // What the user entered is not thrown away on one key: asked once, No keeps the form.
    if (HasUnsavedChanges() && !CUnsavedChanges::ConfirmDiscard(this))
        return;
    if (OnEventCancel())
        EndDialog(IDCANCEL);
}

void CDorvoFormDialog::OnEventInitButtons() {
    m_btnOK = CDorvoButtons::SetupOK(this, QStringLiteral("OK"));
    m_btnCancel = CDorvoButtons::SetupCancel(this);
}
