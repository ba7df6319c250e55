/*
 * Shows the delivery report of one street and stores its two notes. The campaign, zone and street
 * ids must be set before loading, because they form the key of both the read and the write.
 * OnEventLoad fills the string members from the database, DoDataExchange moves text between
 * members and fields, and OnEventUpdate writes back the two notes only. Zone, locality and street
 * are shown read-only, to tell the user which street is open.
 */
#include "advertising/campaigns/CDlgViaDistribuzione.h"

#include "data/advertising/CDomainCampagna.h"
#include "advertising/campaigns/CampagneUi.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgViaDistribuzione, CDorvoFormDialog)

using CampagneUi::ConId;

CDlgViaDistribuzione::CDlgViaDistribuzione(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("rapporto via/distribuzione"));
    m_editZona = MovimentiUi::SolaLettura(this, IDC_VD_ZONA);
    m_editLocalita = MovimentiUi::SolaLettura(this, IDC_VD_LOCALITA);
    m_editVia = MovimentiUi::SolaLettura(this, IDC_VD_VIA);
    m_editNote1 = ConId(new QLineEdit(this), IDC_VD_NOTE1);
    // The field itself enforces the limit, so text of 1,001 characters is cut to 1,000 before it
    // can reach the column.
    m_editNote1->setMaxLength(kMaxNote);
    m_editNote2 = ConId(new QLineEdit(this), IDC_VD_NOTE2);
    m_editNote2->setMaxLength(kMaxNote);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const std::pair<const char*, QLineEdit*> righe[] = {
        {"Zona", m_editZona},  {"Località", m_editLocalita},
        {"Via", m_editVia},    {"Civici non aperti", m_editNote1},
        {"Note", m_editNote2},
    };
    int r = 0;
    // r advances only in the second addWidget, so a label and its field share a row: "Via" is the
    // third entry and lands in row 2.
    for (const auto& [testo, edit] : righe) {
        grid->addWidget(new QLabel(QString::fromUtf8(testo), this), r, 0);
        grid->addWidget(edit, r++, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    setMinimumWidth(520);
}

CDlgViaDistribuzione::~CDlgViaDistribuzione() = default;

// OnEventUpdate takes the notes from the members, not from the fields, so this exchange must have
// saved the fields before it runs.
void CDlgViaDistribuzione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editZona, m_strZona);
    DDX_Text(pDX, m_editLocalita, m_strLocalita);
    DDX_Text(pDX, m_editVia, m_strVia);
    DDX_Text(pDX, m_editNote1, m_strNote1);
    DDX_Text(pDX, m_editNote2, m_strNote2);
}

bool CDlgViaDistribuzione::OnEventLoad() {
    CWaitCursor wait;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ZONA_DESCRIZIONE, VIA_DESCRIZIONE, ZONAPOS_DESCRIZIONE, NOTE1, "
                           "NOTE2 FROM DISTRIBUZIONE_COMPLETA "
                           "WHERE CAMP_ID = ? AND ZONA_ID = ? AND VIA_ID = ?"));
        q.Open({qlonglong(m_lIdCampagna), qlonglong(m_lIdZona), qlonglong(m_lIdVia)});
        // A street without a record returns false silently; a database error also returns false,
        // but after its message.
        if (!q.Next())
            return false;
        m_strZona = q.Value(0).toString();
        // The indexes follow the SELECT list: the street is column 1 and the locality column 2.
        m_strVia = q.Value(1).toString();
        m_strLocalita = q.Value(2).toString();
        m_strNote1 = q.Value(3).toString();
        m_strNote2 = q.Value(4).toString();
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

bool CDlgViaDistribuzione::OnEventUpdate() {
    CWaitCursor wait;
    try {
        // One statement: the street's row goes, or is written whole.
        CDomainCampagna campagna(GetDatabase());
        campagna.Set_ID(m_lIdCampagna);
        campagna.ScriviNoteVia(m_lIdZona, m_lIdVia, m_strNote1, m_strNote2);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
