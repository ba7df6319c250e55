/*
 * Lets the user pick a collaborator and a day for one zone of a campaign, and hands the choice
 * back through members. The load fills the combo, selects the entry matching the given id and
 * looks up the descriptions of the campaign and the zone, which DoDataExchange moves to the
 * read-only fields. While the dialog is open the combo holds the current choice. LeggiSelezione
 * copies it to the id and the name, so it has to run before those are read and before the combo is
 * refilled.
 */
#include "advertising/campaigns/CDlgCampagnaCollaboratoreZona.h"

#include "advertising/campaigns/CampagneUi.h"
#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCampagnaCollaboratoreZona, CDorvoFormDialog)

using CampagneUi::ConId;
using CampagneUi::Piccolo;

CDlgCampagnaCollaboratoreZona::CDlgCampagnaCollaboratoreZona(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("campagna/zona/collaboratore"));
    m_editCampagna = MovimentiUi::SolaLettura(this, IDC_CCZ_CAMPAGNA);
    m_editZona = MovimentiUi::SolaLettura(this, IDC_CCZ_ZONA);
    m_comboCollaboratore = ConId(new CExtComboBox(this), IDC_CCZ_COLLABORATORE);
    m_btnSelez = Piccolo(this, IDC_CCZ_SELEZ, QStringLiteral("..."));
    m_btnDeselez = Piccolo(this, IDC_CCZ_DESELEZ, QStringLiteral("X"));
    m_btnRicarica = Piccolo(this, IDC_CCZ_RICARICA, QStringLiteral("R"));
    m_pickerData = ConId(new CDateTimeCtrlVuoto(this), IDC_CCZ_DATA);
    m_pickerData->SetFormat(QStringLiteral("dd/MM/yyyy"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Campagna"), this), 0, 0);
    grid->addWidget(m_editCampagna, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Zona"), this), 1, 0);
    grid->addWidget(m_editZona, 1, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Collaboratore"), this), 2, 0);
    grid->addWidget(m_comboCollaboratore, 2, 1);
    grid->addWidget(m_btnSelez, 2, 2);
    grid->addWidget(m_btnDeselez, 2, 3);
    grid->addWidget(m_btnRicarica, 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("Data"), this), 3, 0);
    grid->addWidget(m_pickerData, 3, 1, 1, 4, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    setMinimumWidth(480);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSelez, &QPushButton::clicked, this, guard([this] { OnSelezCollaboratore(); }));
    connect(m_btnDeselez, &QPushButton::clicked, this, guard([this] { OnDeselezCollaboratore(); }));
    connect(m_btnRicarica, &QPushButton::clicked, this, guard([this] { OnRicarica(); }));
}

CDlgCampagnaCollaboratoreZona::~CDlgCampagnaCollaboratoreZona() = default;

void CDlgCampagnaCollaboratoreZona::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCampagna, m_strCampagna);
    DDX_Text(pDX, m_editZona, m_strZona);
    DDX_DateTimeCtrl(pDX, m_pickerData, m_data);
}

// A database error is shown and ends here, so the callers go on and select in whatever the combo
// then holds.
void CDlgCampagnaCollaboratoreZona::CaricaLista() {
    try {
        CampagneUi::CaricaCollaboratori(GetDatabase(), m_comboCollaboratore,
                                        QStringLiteral("*** Nessun collaboratore ***"));
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

// Turns the combo's current entry into the id and the name. Both are reset first: no selection
// gives -1 and an empty name, and an entry whose data is not positive leaves the name empty, so
// its text is not returned as a person's name.
void CDlgCampagnaCollaboratoreZona::LeggiSelezione() {
    m_lIdCollaboratore = -1;
    m_strCollaboratore.clear();
    const int item = m_comboCollaboratore->GetCurSel();
    if (item < 0)
        return;
    // The data passes through a signed 32-bit integer because long can be 64 bits wide: a stored
    // 0xFFFFFFFF comes back as -1 and not as 4294967295.
    m_lIdCollaboratore = long(static_cast<qint32>(m_comboCollaboratore->GetItemData(item)));
    if (m_lIdCollaboratore > 0)
        m_comboCollaboratore->GetLBText(item, m_strCollaboratore);
}

bool CDlgCampagnaCollaboratoreZona::OnEventLoad() {
    // The combo has to be filled before an entry can be selected by its data.
    CaricaLista();
    CampagneUi::SelezionaDato(m_comboCollaboratore, m_lIdCollaboratore < 0 ? -1 : m_lIdCollaboratore);
    // Both lookups share one try: if the campaign's fails, the zone's is not attempted. The load
    // still returns true, with the descriptions read so far.
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT DESCRIZIONE FROM CAMPAGNA WHERE ID = ?"));
        q.Open({qlonglong(m_lIdCampagna)});
        if (q.Next())
            m_strCampagna = q.Value(0).toString();
        CSqlStatement zona(GetDatabase(), QStringLiteral("SELECT DESCRIZIONE FROM ZONA WHERE ID = ?"));
        zona.Open({qlonglong(m_lIdZona)});
        if (zona.Next())
            m_strZona = zona.Value(0).toString();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    return true;
}

// Cancel leaves the id and the combo as they were. After OK the combo is filled again before
// selecting, so a collaborator absent from its earlier content can be found.
void CDlgCampagnaCollaboratoreZona::OnSelezCollaboratore() {
    CDlgListaCollaboratori dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    if (dlg.DoModal() != IDOK)
        return;
    m_lIdCollaboratore = dlg.GetId();
    CaricaLista();
    CampagneUi::SelezionaDato(m_comboCollaboratore, m_lIdCollaboratore);
}

void CDlgCampagnaCollaboratoreZona::OnDeselezCollaboratore() {
    m_lIdCollaboratore = -1;
    // Relies on entry 0 being the "Nessun collaboratore" one.
    m_comboCollaboratore->SetCurSel(0);
}

// A choice made in the combo does not update m_lIdCollaboratore by itself, so it is read first;
// refilling the combo before that would lose it.
void CDlgCampagnaCollaboratoreZona::OnRicarica() {
    LeggiSelezione();
    CaricaLista();
    CampagneUi::SelezionaDato(m_comboCollaboratore, m_lIdCollaboratore);
}

// Brings the members returned by the getters up to date with the combo. No collaborator is a valid
// answer, so nothing is refused.
bool CDlgCampagnaCollaboratoreZona::OnEventNew() {
    LeggiSelezione();
    return true;
}

bool CDlgCampagnaCollaboratoreZona::OnEventUpdate() {
    return OnEventNew();
}
