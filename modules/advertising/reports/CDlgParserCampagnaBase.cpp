/*
 * Builds a print's parameter dialog around one campaign and one list of ticked rows, leaving the
 * list's content and its texts to derived classes. Loading takes the campaign id, reads its
 * description and lets LoadLista fill the rows; choosing or clearing a campaign repeats those two
 * steps. On OK the ticked rows become bound conditions of the report. m_lIdCampagna is the source
 * for both the description and the list, so whoever changes it must reload them and then call
 * ShowFields.
 */
#include "advertising/reports/CDlgParserCampagnaBase.h"

#include "advertising/campaigns/CDlgListaCampagne.h"
#include "advertising/campaigns/CampagneUi.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// LoadLista is pure virtual, so the list can't be filled while this constructor runs; columns and
// rows wait for OnEventLoad.
CDlgParserCampagnaBase::CDlgParserCampagnaBase(const SVariante& variante, QWidget* parent,
                                               CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("parser campagna"), parent, database), m_variante(variante) {
    setWindowTitle(QStringLiteral("Selezione dati per stampa "));
    auto* layout = new QVBoxLayout(this);
    auto* campagna = new QGroupBox(QStringLiteral("Campagna"), this);
    auto* riga = new QHBoxLayout(campagna);
    m_editCampagna = new QLineEdit(campagna);
    m_editCampagna->setReadOnly(true);
    m_btnCampagna = CampagneUi::Piccolo(campagna, 0, QStringLiteral("..."));
    m_btnCampagnaDesel = CampagneUi::Piccolo(campagna, 0, QStringLiteral("X"));
    riga->addWidget(m_editCampagna, 1);
    riga->addWidget(m_btnCampagna);
    riga->addWidget(m_btnCampagnaDesel);
    layout->addWidget(campagna);
    m_list = new CDorvoListCtrl(this);
    m_list->setMinimumHeight(160);
    layout->addWidget(m_list, 1);
    m_checkTutti = new QCheckBox(m_variante.tutti, this);
    layout->addWidget(m_checkTutti);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // Qt does not support exceptions leaving a slot, so the handlers are connected through this
    // wrapper.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnCampagna, &QPushButton::clicked, this, guard([this] { OnCampagnaSel(); }));
    connect(m_btnCampagnaDesel, &QPushButton::clicked, this, guard([this] { OnCampagnaDesel(); }));
    // The clicked signal comes from the user's action and not from setChecked, so writing m_bTutti
    // into the box during a data exchange does not run OnTutti and retick the rows.
    connect(m_checkTutti, &QCheckBox::clicked, this, guard([this] { OnTutti(); }));
}

CDlgParserCampagnaBase::~CDlgParserCampagnaBase() {
    // The rows go before the window.
    m_list->DeleteAllItems();
}

void CDlgParserCampagnaBase::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCampagna, m_strCampagna);
    DDX_Check(pDX, m_checkTutti, m_bTutti);
}

bool CDlgParserCampagnaBase::OnEventLoad() {
    // The report launcher hands the campaign of the print as a property.
    const QVariant preset = property("idCampagna");
    // A valid property replaces an id set earlier through SetCampagnaID; without one that id
    // stays.
    if (preset.isValid())
        SetCampagnaID(static_cast<long>(preset.toLongLong()));
    // The column is added once, so a second load does not give the list another one. The check box
    // style is joined to the styles already set instead of replacing them.
    if (m_list->GetColumnCount() == 0) {
        CDorvoListWindowSupport::InsertColumn(*m_list, 0, m_variante.colonna, 256, LVCFMT_LEFT,
                                              CDorvoListColumnInfo::eText);
        m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    }
    const bool campagna = ParserHasEnabled(bitCampagna);
    m_btnCampagna->setEnabled(campagna);
    m_btnCampagnaDesel->setEnabled(campagna);
    if (campagna)
        LoadCampagna();
    const bool lista = ParserHasEnabled(bitLista);
    m_checkTutti->setEnabled(lista);
    m_list->setEnabled(lista);
    // Without a list to choose from the all-items box is left clear, and LoadLista does not run,
    // so the list stays empty.
    if (!lista)
        m_bTutti = false;
    else
        LoadLista();
    // The all-items box starts ticked: the list is not to be touched until it is cleared.
    m_list->setEnabled(false);
    return true;
}

void CDlgParserCampagnaBase::LoadCampagna() {
    // The text is cleared first, so an id below 1, a missing record or a database error leaves it
    // empty. CheckMandatoryFields relies on this: it tests the description, not the id.
    m_strCampagna.clear();
    if (m_lIdCampagna < 1)
        return;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT DESCRIZIONE FROM CAMPAGNA WHERE ID = ?"));
        q.Open({qlonglong(m_lIdCampagna)});
        if (q.Next())
            m_strCampagna = q.Value(0).toString();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
    }
}

void CDlgParserCampagnaBase::AggiungiRiga(const QString& testo, long id) {
    // Inserting at the current count appends, which keeps the order of the query. The key is
    // stored under column 0, the same column OnEventOK reads it back from.
    const int row = m_list->InsertItem(m_list->GetItemCount(), testo);
    m_list->SetItemData(row, 0, static_cast<DWORD>(id));
    m_list->SetCheck(row, 1);
}

void CDlgParserCampagnaBase::ShowFields() {
    UpdateData(FALSE);
}

void CDlgParserCampagnaBase::OnCampagnaDesel() {
    // With the id at -1 the description becomes empty, and LoadLista decides what a list without a
    // campaign holds; for the itineraries that is no row.
    m_lIdCampagna = -1;
    LoadCampagna();
    if (ParserHasEnabled(bitLista))
        LoadLista();
    ShowFields();
}

// Ticking the box ticks each row and locks the list; clearing it unticks each row and unlocks it,
// so the user starts the choice from nothing. With five rows, clearing the box leaves none ticked,
// and OK is refused until one is.
void CDlgParserCampagnaBase::OnTutti() {
    m_bTutti = m_checkTutti->isChecked();
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetCheck(row, m_bTutti ? 1 : 0);
    m_list->setEnabled(!m_bTutti);
}

bool CDlgParserCampagnaBase::CheckMandatoryFields() {
    if (ParserHasMandatory(bitCampagna) && m_strCampagna.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima una campagna!"), MB_ICONWARNING);
        m_btnCampagna->setFocus();
        return false;
    }
    // A list offered (or asked for) with nothing ticked would give the report an empty choice.
    if (!ParserHasMandatory(bitLista) && !ParserHasEnabled(bitLista))
        return true;
    // One ticked row is enough. An empty list falls through to the warning just like a list with
    // no ticks.
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetCheck(row))
            return true;
    AfxMessageBox(m_variante.manca, MB_ICONWARNING);
    // An empty list (no campaign) is filled by choosing a campaign.
    if (!m_list->isEnabled() && m_btnCampagna->isEnabled())
        m_btnCampagna->setFocus();
    else
        m_list->setFocus();
    return false;
}

bool CDlgParserCampagnaBase::OnEventOK() {
    if (ParserHasEnabled(bitCampagna))
        AddConditionNumber(QStringLiteral("id_campagna"), qlonglong(m_lIdCampagna),
                           QStringLiteral("( CAMP_ID = ? )"));
    if (ParserHasEnabled(bitLista)) {
        QList<qlonglong> ids;
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            if (m_list->GetCheck(row))
                ids << qlonglong(CampagneUi::Dato(m_list->GetItemData(row, 0)));
        // The separator is needed only when a condition is already there, for instance the
        // campaign's; a leading AND would break the query.
        if (!GetSQLWhere().isEmpty())
            AddToSQLWhere(QStringLiteral(" AND "));
        // Both arguments are put in by one call, so the inserted "%1" is not replaced in turn:
        // with ITINERARIO_ID the result is " ( ITINERARIO_ID IN (%1) )", and the remaining mark is
        // left for AddConditionIn to fill.
        AddConditionIn(m_variante.parametro, ids,
                       QStringLiteral(" ( %1 IN (%2) )").arg(m_variante.campo, "%1"));
    }
    return true;
}

void CDlgParserCampagnaBase::OnCampagnaSel() {
    CDlgListaCampagne dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    // Cancelling leaves the campaign, its description and the ticks as they were.
    if (dlg.DoModal() != IDOK)
        return;
    m_lIdCampagna = dlg.GetId();
    LoadCampagna();
    // The list of the new campaign, every row ticked; the all-items box stays as it is.
    if (ParserHasEnabled(bitLista))
        LoadLista();
    ShowFields();
}
