/*
 * Builds a card pane for configurable extra data of a partner and carries it between the database
 * row, an array of parameters and the controls. The constructor reads the parameters from the
 * configuration, OnEventLoad fills their values from the row, and DoDataExchange moves them to and
 * from the controls by id. Saving runs the other way: CheckFields pulls the controls into the
 * parameters and checks the texts, then OnEventUpdate hands Scrivi to the base class, which calls
 * it inside its transaction. Texts sit first in the shared array and flags follow them, so every
 * loop over the flags adds kInfo to its index.
 */
#include "partners/partners/CChildAziendaAdditionalInfo2.h"

#include "core/CAziendaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildAziendaAdditionalInfo2, CChildAziendaCardPane)

namespace {

// The controls of "info1" to "info6": label and edit.
constexpr int kLabelIds[] = {6139, 6140, 6128, 6126, 6132, 6130};
// Index i here, in kLabelIds and in m_params means the same text. The ids are not in ascending
// order, so a new text needs its entry at the same position in each array.
constexpr int kEditIds[] = {6141, 6142, 6129, 6127, 6133, 6131};
constexpr int kCheckIds[] = {6134, 6135, 6136, 6137, 6138};
// The length limit of the texts, given both to the edit and to the data exchange so that the two
// agree.
constexpr int kMaxInfo = 50;

} // namespace

CChildAziendaAdditionalInfo2::CChildAziendaAdditionalInfo2(QWidget* parent, CDatabase* database)
    : CChildAziendaCardPane(5516, parent, database) {
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    auto* layout = new QVBoxLayout(this);
    // Labels and fields in halves.
    auto* grid = new QGridLayout;
    // Index 0 reads "info1" and falls back to the caption "Info 1". Captions and types are read
    // here and not by the load, so a pane that already exists keeps those it was built with.
    for (int i = 0; i < kInfo; ++i) {
        m_params[i] =
            config->GetAdditionalParam(QStringLiteral("azienda"), QStringLiteral("info%1").arg(i + 1));
        // A parameter the configuration does not name keeps the field's own caption.
        if (m_params[i].m_strLabel.isEmpty())
            m_params[i].m_strLabel = QStringLiteral("Info %1").arg(i + 1);
        m_lblInfo[i] = new QLabel(this);
        // The ids have to be set because DoDataExchange passes ids, not pointers, for these
        // controls.
        CDialogItem::SetID(m_lblInfo[i], kLabelIds[i]);
        m_editInfo[i] = FormFields::NewEdit(this, kMaxInfo, false);
        CDialogItem::SetID(m_editInfo[i], kEditIds[i]);
        grid->addWidget(m_lblInfo[i], i, 0);
        grid->addWidget(m_editInfo[i], i, 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // The five flags share the width in thirds.
    auto* flags = new QGridLayout;
    for (int i = 0; i < kInfoSiNo; ++i) {
        // A reference into the shared array: flag 0 is stored at index 6, after the six texts, and
        // flag 4 at index 10.
        CConfigAdministrator::CAdditionalParam& param = m_params[kInfo + i];
        param =
            config->GetAdditionalParam(QStringLiteral("azienda"), QStringLiteral("infosino%1").arg(i + 1));
        if (param.m_strLabel.isEmpty())
            param.m_strLabel = QStringLiteral("Info Si/No %1").arg(i + 1);
        m_ckInfoSiNo[i] = new QCheckBox(this);
        CDialogItem::SetID(m_ckInfoSiNo[i], kCheckIds[i]);
        // Three to a row: flags 0 to 2 fill the first row, flag 3 goes to row 1, column 0, and
        // flag 4 to row 1, column 1.
        flags->addWidget(m_ckInfoSiNo[i], i / 3, i % 3);
    }
    for (int c = 0; c < 3; ++c)
        flags->setColumnStretch(c, 1);
    layout->addLayout(flags);
    auto* codest = new QHBoxLayout;
    m_editCodEst = FormFields::NewEdit(this, 20, false);
    CDialogItem::SetID(m_editCodEst, 6380);
    codest->addWidget(new QLabel(QStringLiteral("Cod. Esterno"), this), 1);
    codest->addWidget(m_editCodEst, 1);
    layout->addLayout(codest);
    // The buttons must exist before NewEditButtonsRow places them.
    CreateEditButtons(5782, 6284);
    layout->addLayout(NewEditButtonsRow());
    layout->addStretch();
    m_editInfo[0]->installEventFilter(this);
}

CChildAziendaAdditionalInfo2::~CChildAziendaAdditionalInfo2() = default;

// Runs in both directions, as pDX says. The base class goes first; the external code is exchanged
// by pointer, the parameters by control id.
void CChildAziendaAdditionalInfo2::DoDataExchange(CDataExchange* pDX) {
    CChildAziendaCardPane::DoDataExchange(pDX);
    for (int i = 0; i < kInfo; ++i)
        m_params[i].DDX(pDX, kLabelIds[i], kEditIds[i], kMaxInfo);
    for (int i = 0; i < kInfoSiNo; ++i)
        m_params[kInfo + i].DDX_Check(pDX, kCheckIds[i]);
    DDX_Text(pDX, m_editCodEst, m_strCodEst);
}

// Swallows Enter from both the main keys and the keypad. ShortcutOverride is handled as well as
// KeyPress because Qt sends it first: accepting it keeps the key from triggering a shortcut, and
// returning true on the key press keeps it from reaching the edit and its parents.
bool CChildAziendaAdditionalInfo2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editInfo[0] &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return CChildAziendaCardPane::eventFilter(watched, event);
}

bool CChildAziendaAdditionalInfo2::OnEventLoad() {
    // Clears only the values; captions and types came from the configuration and must survive a
    // reload. When no row is found, the pane shows empty fields instead of the previous partner's.
    for (auto& param : m_params) {
        param.m_strValue.clear();
        param.m_nValue = 0;
    }
    m_strCodEst.clear();
    try {
        CAziendaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        rs.Open();
        if (!rs.IsEOF()) {
            // Pointers in caption order let the loops pair column i with parameter i. Scrivi lists
            // the same columns in the same order, and the two must stay in step.
            const QString* info[kInfo] = {&rs.m_INFO1, &rs.m_INFO2, &rs.m_INFO3,
                                          &rs.m_INFO4, &rs.m_INFO5, &rs.m_INFO6};
            const long* siNo[kInfoSiNo] = {&rs.m_INFOSINO1, &rs.m_INFOSINO2, &rs.m_INFOSINO3, &rs.m_INFOSINO4,
                                           &rs.m_INFOSINO5};
            // A text configured as a number is shown as one.
            for (int i = 0; i < kInfo; ++i) {
                // Both forms are filled whatever the type: " 12 " keeps its text and gives the
                // number 12, while text that is no number gives 0.
                m_params[i].m_strValue = *info[i];
                m_params[i].m_nValue = info[i]->trimmed().toInt();
            }
            for (int i = 0; i < kInfoSiNo; ++i)
                m_params[kInfo + i].m_nValue = *siNo[i] ? 1 : 0;
            m_strCodEst = rs.m_CODEST;
        }
    } catch (const CDBException& e) {
        // The error is shown and the load still reports true.
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

bool CChildAziendaAdditionalInfo2::OnEventUpdate() {
    // The lambda may capture this because AggiornaAzienda calls it before returning. A database
    // error is shown with its own text.
    return AggiornaAzienda(
        m_lIdAzienda, [this](CAziendaSet& rs) { Scrivi(rs); }, EErrore::Testo);
}

// Sets only the members of the record; opening it, Edit and Update belong to the caller.
void CChildAziendaAdditionalInfo2::Scrivi(CAziendaSet& rs) const {
    QString* info[kInfo] = {&rs.m_INFO1, &rs.m_INFO2, &rs.m_INFO3, &rs.m_INFO4, &rs.m_INFO5, &rs.m_INFO6};
    long* siNo[kInfoSiNo] = {&rs.m_INFOSINO1, &rs.m_INFOSINO2, &rs.m_INFOSINO3, &rs.m_INFOSINO4, &rs.m_INFOSINO5};
    for (int i = 0; i < kInfo; ++i) {
        // The type decides which form is stored: a string parameter writes its text, the others
        // write their number as text, so 12 becomes "12".
        const auto& param = m_params[i];
        *info[i] = param.m_nType == CConfigAdministrator::CAdditionalParam::typeString ? param.m_strValue
                                                                                      : QString::number(param.m_nValue);
    }
    for (int i = 0; i < kInfoSiNo; ++i)
        *siNo[i] = m_params[kInfo + i].m_nValue ? 1 : 0;
    rs.m_CODEST = m_strCodEst;
}

// Reads the controls itself, although "Salva" has just done so, because a host may call it
// directly. The check stops at the first text refused, names it by its caption and puts the focus
// there. Flags and external code are not checked here.
bool CChildAziendaAdditionalInfo2::CheckFields() {
    if (!UpdateData(TRUE))
        return false;
    for (int i = 0; i < kInfo; ++i) {
        if (!m_params[i].Check()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl valore per il campo ") + m_params[i].m_strLabel +
                              QStringLiteral(" non è corretto."),
                          MB_ICONWARNING);
            m_editInfo[i]->setFocus();
            return false;
        }
    }
    return true;
}

// The argument is not needed: the paint helper looks at the pane's operation, which EnableEditing
// sets before calling this.
void CChildAziendaAdditionalInfo2::OnEditingChanged(bool) {
    for (QLineEdit* edit : m_editInfo)
        PaintOptionalEdit(edit);
    PaintOptionalEdit(m_editCodEst);
}
