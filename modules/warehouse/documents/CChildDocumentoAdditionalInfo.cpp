/*
 * Shows and exchanges six configurable short texts and a note, keeping all seven in one array of
 * parameters where positions 0 to 5 are the texts and position kInfo is the note. The constructor
 * takes labels and rules from the configuration and hides the texts that have no label. Values set
 * by the owner reach the controls through DoDataExchange and come back the same way, so
 * CheckFields and the getters see what was typed only after a saving exchange.
 */
#include "warehouse/documents/CChildDocumentoAdditionalInfo.h"

#include "framework/application/CApplicationAdministrator.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

IMPLEMENT_DYNAMIC(CChildDocumentoAdditionalInfo, CDorvoChildDialog)

namespace document_additional_info {

// Both arrays run parallel to the parameters: position i holds the control ids of infostr i+1, so
// they must keep kInfo entries in the same order.
constexpr int kLabelIds[] = {9082, 9083, 9084, 9085, 9086, 9087};
constexpr int kEditIds[] = {8919, 8920, 8921, 8922, 8923, 8924};
constexpr int kLabelNote = 8383;
constexpr int kEditNote = 8925;

} // namespace document_additional_info

namespace dai = document_additional_info;

CChildDocumentoAdditionalInfo::CChildDocumentoAdditionalInfo(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    // With no application or configuration the parameters keep their defaults.
    CConfigAdministrator* config = nullptr;
    if (CApplicationAdministrator* application = CApplicationAdministrator::GetInstance())
        config = application->GetConfig();
    // The bound is inclusive because the last position is the note; the names run infostr1 to
    // infostr6, then note.
    for (int i = 0; i <= kInfo; ++i) {
        const QString name = i < kInfo ? QStringLiteral("infostr%1").arg(i + 1) : QStringLiteral("note");
        if (config)
            m_params[i] = config->GetAdditionalParam(QStringLiteral("documento"), name);
        // The note keeps its caption when the configuration names none; an information field
        // the configuration does not name is not shown.
        if (i == kInfo && m_params[i].m_strLabel.isEmpty())
            m_params[i].m_strLabel = QStringLiteral("Note");
    }
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kInfo; ++i) {
        m_labelInfo[i] = new QLabel(m_params[i].m_strLabel, this);
        CDialogItem::SetID(m_labelInfo[i], dai::kLabelIds[i]);
        m_editInfo[i] = new QLineEdit(this);
        m_editInfo[i]->setMaxLength(kMaxInfo);
        CDialogItem::SetID(m_editInfo[i], dai::kEditIds[i]);
        m_labelInfo[i]->setBuddy(m_editInfo[i]);
        // Fills two blocks of three rows, each a label column and a field column. For i = 4 the
        // row is 1 and the label column 2, so the field goes in column 3.
        grid->addWidget(m_labelInfo[i], i % 3, (i / 3) * 2);
        grid->addWidget(m_editInfo[i], i % 3, (i / 3) * 2 + 1);
        // Hidden controls still exist, because DoDataExchange goes through all six positions; a
        // stored text without a label therefore survives the exchange.
        if (m_params[i].m_strLabel.trimmed().isEmpty()) {
            m_labelInfo[i]->hide();
            m_editInfo[i]->hide();
        }
    }
    m_labelNote = new QLabel(m_params[kInfo].m_strLabel, this);
    CDialogItem::SetID(m_labelNote, dai::kLabelNote);
    m_editNote = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editNote, dai::kEditNote);
    m_labelNote->setBuddy(m_editNote);
    grid->addWidget(m_labelNote, 3, 0, Qt::AlignTop);
    // Spans the three columns right of its label, under both blocks, and its row takes the spare
    // height.
    grid->addWidget(m_editNote, 3, 1, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

CChildDocumentoAdditionalInfo::~CChildDocumentoAdditionalInfo() = default;

bool CChildDocumentoAdditionalInfo::OnEventPreLoad() {
    // The colour for optional fields marks what can be filled in, so it is left out when the
    // document is only viewed.
    if (GetOperation() != eOperationView) {
        for (QLineEdit* edit : m_editInfo)
            PartnerFormUi::PaintOptional(edit);
        PartnerFormUi::PaintOptional(m_editNote);
    }
    return true;
}

// The six texts go through their parameter, which knows the configured type. The note is exchanged
// as plain text whatever its type, with its own limit of kMaxNote characters.
void CChildDocumentoAdditionalInfo::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    for (int i = 0; i < kInfo; ++i)
        m_params[i].DDX(pDX, dai::kLabelIds[i], dai::kEditIds[i], kMaxInfo);
    m_params[kInfo].DDX_Label(pDX, dai::kLabelNote);
    DDX_Text(pDX, m_editNote, m_params[kInfo].m_strValue);
    DDV_MaxChars(pDX, m_params[kInfo].m_strValue, kMaxNote);
}

// Position is i - 1 and is not checked: 7 would reach the note, and 0 would fall before the array.
QString CChildDocumentoAdditionalInfo::GetInfo(int i) const {
    const CConfigAdministrator::CAdditionalParam& param = m_params[i - 1];
    return param.m_nType == CConfigAdministrator::CAdditionalParam::typeString
               ? param.m_strValue
               : QString::number(param.m_nValue);
}

// Fills both forms because the type decides later which one GetInfo reads: " 12 " gives the number
// 12, while a text that is not a number gives 0.
void CChildDocumentoAdditionalInfo::SetInfo(int i, const QString& text) {
    m_params[i - 1].m_strValue = text;
    m_params[i - 1].m_nValue = text.trimmed().toInt();
}

// Stops at the first value that fails, so the user gets one message at a time.
bool CChildDocumentoAdditionalInfo::CheckFields() {
    const int order[] = {kInfo, 0, 1, 2, 3, 4, 5};
    for (int i : order) {
        if (m_params[i].Check())
            continue;
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl valore per il campo ") + m_params[i].m_strLabel +
                          QStringLiteral(" non è corretto."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
