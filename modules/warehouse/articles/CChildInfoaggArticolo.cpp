/*
 * Builds a page of notes, five numeric and five text fields, and moves their contents directly
 * between the controls and the article. Labels and the checks on the text fields come from the
 * "articolo" parameters, read once in the constructor. CheckFields looks at the article and not at
 * the controls, so UpdateData(TRUE) has to run first for it to see what the user typed.
 */
#include "warehouse/articles/CChildInfoaggArticolo.h"

#include "framework/application/CApplicationAdministrator.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

IMPLEMENT_DYNAMIC(CChildInfoaggArticolo, CDorvoChildDialog)

CChildInfoaggArticolo::CChildInfoaggArticolo(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(8074, parent, database) {
    // Parameter names count from 1 and the arrays from 0, so infostr1 goes to index 0 and infostr5
    // to index 4. Without a configuration object the parameters stay as constructed.
    if (CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig()) {
        for (int i = 0; i < 5; ++i) {
            m_paramStr[i] = config->GetAdditionalParam(QStringLiteral("articolo"),
                                                       QStringLiteral("infostr%1").arg(i + 1));
            m_paramNum[i] = config->GetAdditionalParam(QStringLiteral("articolo"),
                                                       QStringLiteral("infonum%1").arg(i + 1));
        }
    }
    // These arrays run parallel to the field arrays: entry i belongs to field i + 1. The ids are
    // not consecutive, so they cannot be computed from the index.
    const int numLabels[5] = {8540, 8541, 8542, 8543, 8544};
    const int numEdits[5] = {8377, 8378, 8385, 8390, 8393};
    const int strLabels[5] = {8545, 8546, 8547, 8548, 8549};
    const int strEdits[5] = {8398, 8400, 8402, 8405, 8647};
    auto* layout = new QGridLayout(this);
    auto* noteLabel = new QLabel(QStringLiteral("Note"), this);
    CDialogItem::SetID(noteLabel, 8552);
    m_editNote = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editNote, 8524);
    m_checkRiportaNote = new QCheckBox(
        QStringLiteral("Riporta le note dell'articolo nelle note delle voci dei documenti"), this);
    CDialogItem::SetID(m_checkRiportaNote, 8464);
    layout->addWidget(noteLabel, 0, 0, 1, 5);
    layout->addWidget(m_editNote, 1, 0, 1, 10);
    layout->addWidget(m_checkRiportaNote, 2, 0, 1, 10, Qt::AlignRight);
    for (int i = 0; i < 5; ++i) {
        m_labelNum[i] = new QLabel(m_paramNum[i].m_strLabel, this);
        CDialogItem::SetID(m_labelNum[i], numLabels[i]);
        m_editNum[i] = new QLineEdit(this);
        CDialogItem::SetID(m_editNum[i], numEdits[i]);
        // Accepts digits or nothing at all, so no sign and no decimal separator can be typed. The
        // validator belongs to its field and is deleted with it.
        m_editNum[i]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editNum[i]));
        // The grid has ten columns: five numeric fields take two each and a pair of text fields
        // takes five each.
        layout->addWidget(m_labelNum[i], 3, i * 2, 1, 2);
        layout->addWidget(m_editNum[i], 4, i * 2, 1, 2);
        m_labelStr[i] = new QLabel(m_paramStr[i].m_strLabel, this);
        CDialogItem::SetID(m_labelStr[i], strLabels[i]);
        m_editStr[i] = new QLineEdit(this);
        CDialogItem::SetID(m_editStr[i], strEdits[i]);
        // infostr1 and 2, 3 and 4 side by side; 5 alone on the left.
        const int row = 5 + (i / 2) * 2;
        // The integer division above gives each pair its own label row and field row: i = 3 lands
        // at row 7, column 5, and i = 4 at row 9, column 0.
        const int col = (i % 2) * 5;
        layout->addWidget(m_labelStr[i], row, col, 1, 5);
        layout->addWidget(m_editStr[i], row + 1, col, 1, 5);
        PartnerFormUi::PaintOptional(m_editNum[i]);
        PartnerFormUi::PaintOptional(m_editStr[i]);
    }
    PartnerFormUi::PaintOptional(m_editNote);
    // The notes editor sits in row 1 and takes the spare height.
    layout->setRowStretch(1, 1);
}

CChildInfoaggArticolo::~CChildInfoaggArticolo() = default;

// Without an article only the base exchange runs, so the controls keep their contents.
void CChildInfoaggArticolo::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    if (!m_pArticolo)
        return;
    CDomainArticolo& a = *m_pArticolo;
    pDX->PrepareEditCtrl(m_editNote);
    if (pDX->m_bSaveAndValidate) {
        // Notes are cut to their first 1000 characters on the way to the article: of 1200 typed,
        // the last 200 are not stored.
        a.Ref_NOTE() = m_editNote->toPlainText().left(1000);
    } else {
        m_editNote->setPlainText(a.Get_NOTE());
    }
    DDX_Check(pDX, m_checkRiportaNote, a.Ref_F_RIPORTA_NOTE());
    // Written out one by one because the article has a separate accessor for each field; index i
    // must stay paired with number i + 1, as in the labels.
    DDX_Text(pDX, m_editNum[0], a.Ref_INFO_NUM1());
    DDX_Text(pDX, m_editNum[1], a.Ref_INFO_NUM2());
    DDX_Text(pDX, m_editNum[2], a.Ref_INFO_NUM3());
    DDX_Text(pDX, m_editNum[3], a.Ref_INFO_NUM4());
    DDX_Text(pDX, m_editNum[4], a.Ref_INFO_NUM5());
    DDX_Text(pDX, m_editStr[0], a.Ref_INFO_STR1());
    DDX_Text(pDX, m_editStr[1], a.Ref_INFO_STR2());
    DDX_Text(pDX, m_editStr[2], a.Ref_INFO_STR3());
    DDX_Text(pDX, m_editStr[3], a.Ref_INFO_STR4());
    DDX_Text(pDX, m_editStr[4], a.Ref_INFO_STR5());
}

// Copies each text into its parameter and lets that parameter judge it. The first one refused is
// named to the user and ends the loop, so later ones are not reported until it is corrected. A
// missing article also gives false, but with no message.
bool CChildInfoaggArticolo::CheckFields() {
    if (!m_pArticolo)
        return false;
    const QString valori[5] = {m_pArticolo->Get_INFO_STR1(), m_pArticolo->Get_INFO_STR2(),
                               m_pArticolo->Get_INFO_STR3(), m_pArticolo->Get_INFO_STR4(),
                               m_pArticolo->Get_INFO_STR5()};
    for (int i = 0; i < 5; ++i) {
        m_paramStr[i].m_strValue = valori[i];
        if (!m_paramStr[i].Check()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl valore per il campo ") +
                              m_paramStr[i].m_strLabel + QStringLiteral(" non è corretto."),
                          MB_ICONEXCLAMATION);
            return false;
        }
    }
    return true;
}
