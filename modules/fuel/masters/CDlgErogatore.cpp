/*
 * Edits one dispenser record on top of the shared company, depot, code and description form,
 * adding the tank it draws from and two meter readings. Loading fills the members from the record,
 * settles company and depot, then lists that depot's tanks and selects the stored one. The chosen
 * tank lives in m_strIdCisterna, which has to be cleared whenever company or depot changes,
 * because the tank list covers one depot only. Saving runs ControllaCampi first and then hands
 * FromDialogToRecordset to the base's insert or modify helper.
 */
#include "fuel/masters/CDlgErogatore.h"

#include "controls/CDecimalNumEdit.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "fuel/CCisternaSet.h"
#include "fuel/CErogatoreSet.h"
#include "fuel/masters/CDlgListaCisterna.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgErogatore, CFuelSiteFormDialog)

CDlgErogatore::CDlgErogatore(QWidget* parent, CDatabase* database)
    : CFuelSiteFormDialog(IDD, QStringLiteral("erogatore"),
                          {IDC_EROG_SOCIETA, IDC_EROG_DEPOSITO, IDC_EROG_CODICE, IDC_EROG_DESCRIZIONE},
                          parent, database),
      m_comboCisterna(new QComboBox(this)), m_btnCisterna(FormFields::NewPickButton(this)),
      m_editLetturaIniziale(new CDecimalNumEdit(this)), m_editLetturaCorrente(new CDecimalNumEdit(this)) {
    // Gives the base the tank combo to colour as mandatory together with company and depot in
    // OnEventPostLoad.
    m_mandatorySelection = m_comboCisterna;
    CDialogItem::SetID(m_comboCisterna, IDC_EROG_CISTERNA);
    CDialogItem::SetID(m_btnCisterna, IDC_EROG_CISTERNA_LISTA);
    CDialogItem::SetID(m_editLetturaIniziale, IDC_EROG_LETTURA_INIZIALE);
    CDialogItem::SetID(m_editLetturaCorrente, IDC_EROG_LETTURA_CORRENTE);
    auto* cisterna = new QHBoxLayout;
    cisterna->addWidget(m_comboCisterna, 1);
    cisterna->addWidget(m_btnCisterna);
    Form()->addRow(QStringLiteral("Attinge dalla cisterna"), cisterna);
    Form()->addRow(QStringLiteral("Lettura inizio anno"), m_editLetturaIniziale);
    Form()->addRow(QStringLiteral("Lettura corrente"), m_editLetturaCorrente);
    // The base connects only the company combo, so the depot is connected here. The activated
    // signal comes from a user's choice and not from setCurrentIndex, so selecting a depot while
    // loading doesn't clear the tank just read.
    connect(m_comboDeposito, &QComboBox::activated, this, [this] { OnSelchangeDeposito(); });
    connect(m_btnCisterna, &QPushButton::clicked, this, [this] { OnErogCisternaLista(); });
}

CDlgErogatore::~CDlgErogatore() = default;

void CDlgErogatore::ShowError(const CDBException& e) {
    DbErrorBox::ShowText(this, e);
}

// Works in both directions: a save takes the tank id from the combo's item data, or an empty
// string when nothing is selected, while a refresh selects the item matching m_strIdCisterna. The
// base goes first and moves company, depot, code and description.
void CDlgErogatore::DoDataExchange(CDataExchange* pDX) {
    CFuelSiteFormDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        m_strIdCisterna =
            m_comboCisterna->currentIndex() < 0 ? QString() : m_comboCisterna->currentData().toString();
    else
        SelezionaCisterna();
    DDX_DecimalNumEditControl(pDX, m_editLetturaIniziale, m_letturaIniziale);
    DDX_DecimalNumEditControl(pDX, m_editLetturaCorrente, m_letturaCorrente);
}

// Refills the combo with the tanks of the current m_lIdSocieta and m_lIdDeposito, so both must be
// up to date before the call. It leaves nothing selected; callers that have a tank to show call
// SelezionaCisterna afterwards.
void CDlgErogatore::CaricaCisterne() {
    m_comboCisterna->clear();
    try {
        CCisternaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_SOCIETA = ? AND ID_DEPOSITO = ?");
        rs.setFilterParams({qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito)});
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The text is for reading and the item data carries the bare id: a tank C1 described as
        // Gasolio shows as "C1 - Gasolio" and is found again by "C1".
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboCisterna->addItem(rs.m_ID + QStringLiteral(" - ") + rs.m_DESCRIZIONE, rs.m_ID);
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
    }
    // Qt selects the first item added to an empty combo. Without this reset a tank nobody chose
    // would be shown and then picked up by the next save exchange.
    m_comboCisterna->setCurrentIndex(-1);
}

// An id that isn't in the list gives -1 from findData, so the combo shows no selection, as it does
// for an empty id.
void CDlgErogatore::SelezionaCisterna() {
    m_comboCisterna->setCurrentIndex(m_strIdCisterna.isEmpty() ? -1
                                                               : m_comboCisterna->findData(m_strIdCisterna));
}

// Both readings use the quantity precision that the base constructor read from the configuration.
bool CDlgErogatore::OnEventPreLoad() {
    CFuelSiteFormDialog::OnEventPreLoad();
    m_editLetturaIniziale->Init(m_letturaIniziale, m_nPrecisioneQuantita, false);
    m_editLetturaCorrente->Init(m_letturaCorrente, m_nPrecisioneQuantita, false);
    return true;
}

bool CDlgErogatore::OnEventLoad() {
    // A new dispenser has no record to read, so it skips this block and keeps the company and
    // depot set by the base constructor or by the opener.
    if (GetOperation() != eOperationInsert && GetOperation() != eOperationNew) {
        try {
            CErogatoreSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("( ID_SOCIETA = ? ) AND ( ID_DEPOSITO = ? ) AND ( ID = ? )");
            rs.setFilterParams({qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito), m_strId});
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF()) {
                m_lIdSocieta = rs.m_ID_SOCIETA;
                m_lIdDeposito = rs.m_ID_DEPOSITO;
                m_strDescrizione = rs.m_DESCRIZIONE;
                m_strIdCisterna = rs.m_ID_CISTERNA;
                // The set holds the readings as text. They become Decimal here and go back through
                // ToStoredString in FromDialogToRecordset.
                m_letturaIniziale = Decimal(rs.m_LETTURA_INIZIALE.trimmed(), 127);
                m_letturaCorrente = Decimal(rs.m_LETTURA_CORRENTE.trimmed(), 127);
            } else {
                // Deleted meanwhile from another workstation: the form never opens.
                return false;
            }
            rs.Close();
        } catch (const CDBException& e) {
            ShowError(e);
        }
        // Kept before SelezionaSocietaDeposito, which may replace m_lIdDeposito with the first
        // depot of the list. OnEventUpdate needs the key the record was read with.
        m_lIdSocietaCaricata = m_lIdSocieta;
        m_lIdDepositoCaricato = m_lIdDeposito;
    }
    // The order matters: this call settles m_lIdDeposito, CaricaCisterne filters by it, and
    // SelezionaCisterna can only find a tank already in the combo.
    SelezionaSocietaDeposito();
    CaricaCisterne();
    SelezionaCisterna();
    return true;
}

// The base has already refilled the depots and picked one when the tank is dropped, so the reload
// lists the tanks of the new company and depot.
void CDlgErogatore::OnSelchangeSocieta() {
    CFuelSiteFormDialog::OnSelchangeSocieta();
    m_strIdCisterna.clear();
    CaricaCisterne();
    SelezionaCisterna();
}

void CDlgErogatore::OnSelchangeDeposito() {
    m_lIdDeposito = m_selectors.Depot();
    m_strIdCisterna.clear();
    CaricaCisterne();
}

// The list opens on the form's company and depot with the depot locked, so the tank chosen belongs
// to the same site as the dispenser.
void CDlgErogatore::OnErogCisternaLista() {
    CDlgListaCisterna lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetIdSocieta(m_lIdSocieta);
    lista.SetIdDeposito(m_lIdDeposito);
    lista.LockDeposito(true);
    // When no tank comes back, the combo's present choice is kept. It is read from the widget
    // because picking in the combo doesn't update m_strIdCisterna until the next data exchange.
    if (lista.DoModal() == IDOK && !lista.GetID().isEmpty())
        m_strIdCisterna = lista.GetID();
    else
        m_strIdCisterna =
            m_comboCisterna->currentIndex() < 0 ? QString() : m_comboCisterna->currentData().toString();
    // Tanks can be added, changed or deleted from the list dialog, so the combo is read again even
    // after a cancel. A tank deleted there is no longer found and the combo stays without a
    // selection.
    CaricaCisterne();
    SelezionaCisterna();
}

// Tests the members and not the widgets, so the data exchange must have run before. Negative ids
// count as not chosen, and a code or description of blanks alone counts as empty.
bool CDlgErogatore::ControllaCampi() {
    return Controlla({
        {m_lIdSocieta < 0, "Selezionare la società cui l'erogatore appartiene", m_comboSocieta},
        {m_lIdDeposito < 0, "Selezionare il deposito in cui l'erogatore è posto", m_comboDeposito},
        {m_strId.trimmed().isEmpty(), "Inserire il codice dell'erogatore", m_editCodice},
        {m_strDescrizione.trimmed().isEmpty(), "Inserire la descrizione dell'erogatore", m_editDescrizione},
        {m_strIdCisterna.isEmpty(), "Selezionare la cisterna", m_comboCisterna},
    });
}

// Shared by insert and modify. It writes the company and depot now selected, which in a modify can
// differ from those the record was loaded with.
void CDlgErogatore::FromDialogToRecordset(CErogatoreSet& rs) {
    rs.m_ID_SOCIETA = m_lIdSocieta;
    rs.m_ID_DEPOSITO = m_lIdDeposito;
    rs.m_ID = m_strId;
    rs.m_DESCRIZIONE = m_strDescrizione;
    rs.m_ID_CISTERNA = m_strIdCisterna;
    rs.m_LETTURA_INIZIALE = m_letturaIniziale.ToStoredString();
    rs.m_LETTURA_CORRENTE = m_letturaCorrente.ToStoredString();
}

bool CDlgErogatore::OnEventNew() {
    return ControllaCampi() &&
           InserisciRecord<CErogatoreSet>([this](CErogatoreSet& rs) { FromDialogToRecordset(rs); });
}

// A failed check stops the save before the database is touched. For a dispenser loaded from depot
// 3 and moved to depot 5, the filter looks for 3 and FromDialogToRecordset writes 5.
bool CDlgErogatore::OnEventUpdate() {
    // Found where it was loaded from; the company and depot chosen now are written.
    return ControllaCampi() &&
           ModificaRecord<CErogatoreSet>(
               QStringLiteral("( ID_SOCIETA = ? ) AND ( ID_DEPOSITO = ? ) AND ( ID = ? )"),
               {qlonglong(m_lIdSocietaCaricata), qlonglong(m_lIdDepositoCaricato), m_strId},
               [this](CErogatoreSet& rs) { FromDialogToRecordset(rs); });
}
