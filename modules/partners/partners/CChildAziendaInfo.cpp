/*
 * Loads, checks and saves a partner's general data in a pane that follows the shared edit cycle.
 * The load reads a set that also has the sector and subsector names, while the save writes the
 * partner's own row, where the subsector is kept by id. Most values pass between members and
 * controls in DoDataExchange; the subsector id and the combined relation value have no control of
 * their own, so the click handlers keep them current. After a successful save the pane returns to
 * viewing and then emits a signal for its host.
 */
#include "partners/partners/CChildAziendaInfo.h"
#include "partners/partners/PartnerChecks.h"

#include "core/CAziendaCompletaSet.h"
#include "core/CAziendaSet.h"
#include "framework/dialogs/FormFields.h"
#include "partners/tables/CDlgSettoreSottosettore.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildAziendaInfo, CChildAziendaCardPane)

namespace {

// A length of 0 is passed for the read-only fields, which show a value and take no typing.
QLineEdit* Edit(QWidget* parent, int id, int maxLength, bool readOnly = false) {
    return FormFields::NewEditWithId(parent, id, maxLength, false, readOnly);
}

QCheckBox* Check(QWidget* parent, int id, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    CDialogItem::SetID(box, id);
    return box;
}

// A label above its field.
QVBoxLayout* Labelled(QWidget* parent, const QString& label, QLayout* field) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(label, parent));
    column->addLayout(field);
    return column;
}

// Puts the single widget in a row without margins, so that the layout overload above serves both
// cases.
QVBoxLayout* Labelled(QWidget* parent, const QString& label, QWidget* field) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    return Labelled(parent, label, row);
}

// The id text as a number; false for anything else.
bool IdNumber(const QString& text, long& id) {
    // Surrounding blanks are accepted: " 42 " gives 42, while "A1" or an empty text gives false. A
    // failed toLong returns 0, so on false id holds 0 and not the value it had before.
    bool ok = false;
    id = text.trimmed().toLong(&ok);
    return ok;
}

} // namespace

CChildAziendaInfo::CChildAziendaInfo(QWidget* parent, CDatabase* database)
    : CChildAziendaCardPane(5515, parent, database) {
    m_editRagioneSociale = Edit(this, 6349, 100);
    m_editCodice = Edit(this, 6355, 0, true);
    m_editPartitaIva = Edit(this, 6359, 11);
    m_editCodiceFiscale = Edit(this, 6353, 16);
    m_ckControllaPartitaIva = Check(this, 5818, QStringLiteral("Controlla P.IVA"));
    m_ckControllaCodiceFiscale = Check(this, 5817, QStringLiteral("Controlla Cod. Fiscale"));
    m_editSettore = Edit(this, 6351, 0, true);
    m_editSottosettore = Edit(this, 6352, 0, true);
    m_btnSottosettoreSel = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnSottosettoreSel, 6283);
    m_btnSottosettoreCanc = new QPushButton(QStringLiteral("X"), this);
    m_btnSottosettoreCanc->setMaximumWidth(32);
    CDialogItem::SetID(m_btnSottosettoreCanc, 5798);
    m_editAttivita = Edit(this, 6354, 200);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Labelled(this, QStringLiteral("Ragione sociale"), m_editRagioneSociale));
    // Code a fifth of the width, the VAT block two fifths, the fiscal-code block the rest; each
    // check box under its field, so that the card's half width shows their captions whole.
    auto* codes = new QHBoxLayout;
    codes->addLayout(Labelled(this, QStringLiteral("Codice"), m_editCodice), 1);
    auto* vat = new QVBoxLayout;
    vat->addWidget(m_editPartitaIva);
    vat->addWidget(m_ckControllaPartitaIva);
    codes->addLayout(Labelled(this, QStringLiteral("Partita IVA"), vat), 2);
    auto* fiscal = new QVBoxLayout;
    fiscal->addWidget(m_editCodiceFiscale);
    fiscal->addWidget(m_ckControllaCodiceFiscale);
    codes->addLayout(Labelled(this, QStringLiteral("Codice Fiscale"), fiscal), 2);
    layout->addLayout(codes);
    // Sector and subsector a half each.
    auto* sectors = new QHBoxLayout;
    sectors->addLayout(Labelled(this, QStringLiteral("Settore"), m_editSettore), 1);
    auto* subsector = new QHBoxLayout;
    subsector->addWidget(m_editSottosettore, 1);
    subsector->addWidget(m_btnSottosettoreSel);
    subsector->addWidget(m_btnSottosettoreCanc);
    sectors->addLayout(Labelled(this, QStringLiteral("Sottosettore"), subsector), 1);
    layout->addLayout(sectors);
    auto* relation = new QGroupBox(QStringLiteral("Tipo Rapporto"), this);
    auto* relationRow = new QHBoxLayout(relation);
    // The two boxes are children of the group box, not of the pane, so that they appear inside its
    // frame.
    m_ckCliente = Check(relation, 6290, QStringLiteral("Cliente"));
    m_ckFornitore = Check(relation, 5801, QStringLiteral("Fornitore"));
    relationRow->addWidget(m_ckCliente);
    relationRow->addWidget(m_ckFornitore);
    relationRow->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(relation);
    bottom->addLayout(Labelled(this, QStringLiteral("Attività specifica"), m_editAttivita), 1);
    layout->addLayout(bottom);
    // Creates the buttons that the next line places; the order cannot be swapped.
    CreateEditButtons(5797, 5789);
    layout->addLayout(NewEditButtonsRow());
    layout->addStretch();

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSottosettoreSel, &QPushButton::clicked, this,
            guard([this] { OnBnClickedAzinfoSottosettoreSel(); }));
    connect(m_btnSottosettoreCanc, &QPushButton::clicked, this,
            guard([this] { OnBnClickedAzinfoSottosettoreCanc(); }));
    // The clicked signal comes from the user and not from setChecked, so filling the boxes during
    // a load does not recompute the relation.
    connect(m_ckCliente, &QCheckBox::clicked, this, [this] { OnBnClickedAzinfoCkCliente(); });
    connect(m_ckFornitore, &QCheckBox::clicked, this, [this] { OnBnClickedAzinfoCkFornitore(); });
}

CChildAziendaInfo::~CChildAziendaInfo() = default;

// The subsector id and the combined relation are absent here: reading the controls does not change
// them. The id text does go both ways, through the read-only code field, so that field must keep
// showing the id for a later save to find the row.
void CChildAziendaInfo::DoDataExchange(CDataExchange* pDX) {
    CChildAziendaCardPane::DoDataExchange(pDX);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editCodice, m_strId);
    DDX_Text(pDX, m_editPartitaIva, m_strPartitaIva);
    DDX_Text(pDX, m_editCodiceFiscale, m_strCodiceFiscale);
    DDX_Check(pDX, m_ckControllaPartitaIva, m_nControllaPartitaIva);
    DDX_Check(pDX, m_ckControllaCodiceFiscale, m_nControllaCodiceFiscale);
    DDX_Text(pDX, m_editSettore, m_strSettore);
    DDX_Text(pDX, m_editSottosettore, m_strSottosettore);
    DDX_Check(pDX, m_ckCliente, m_nCliente);
    DDX_Check(pDX, m_ckFornitore, m_nFornitore);
    DDX_Text(pDX, m_editAttivita, m_strAttivita);
}

// Leaves m_strId alone because OnEventLoad still needs it to find the row. Both check switches go
// back to on, as in a new pane.
void CChildAziendaInfo::ClearFields() {
    m_strRagioneSociale.clear();
    m_strSettore.clear();
    m_strSottosettore.clear();
    // Stands for no subsector, since the save stores NULL for a value that is not positive.
    m_lIdSottosettore = -1;
    m_strAttivita.clear();
    m_strPartitaIva.clear();
    m_strCodiceFiscale.clear();
    m_nClienteFornitore = 0;
    m_nCliente = m_nFornitore = 0;
    m_nControllaPartitaIva = m_nControllaCodiceFiscale = 1;
}

bool CChildAziendaInfo::OnEventLoad() {
    // Without an id the load leaves the fields as they are; with an id that is not a number they
    // are cleared first and stay empty.
    if (m_strId.isEmpty())
        return true;
    ClearFields();
    long id = 0;
    if (!IdNumber(m_strId, id))
        return true;
    try {
        // This set supplies the sector and subsector names for display; the save goes through
        // CAziendaSet instead.
        CAziendaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (!rs.IsEOF()) {
            // Rewrites the id from the row, so a text such as " 42 " becomes "42" in the code
            // field.
            m_strId = QString::number(rs.m_ID);
            m_strRagioneSociale = rs.m_RAGIONESOCIALE;
            m_strSettore = rs.m_SETTORE_NOME;
            m_strSottosettore = rs.m_SOTTOSETTORE_NOME;
            // A NULL column is turned into -1 explicitly, because the member of a null field
            // cannot be relied on as an id.
            m_lIdSottosettore = rs.IsFieldNull(&rs.m_SOTTOSETTORE_ID) ? -1 : rs.m_SOTTOSETTORE_ID;
            m_strAttivita = rs.m_ATTIVITASPECIFICA;
            m_strPartitaIva = rs.m_PARTITAIVA;
            m_strCodiceFiscale = rs.m_CODICEFISCALE;
            m_nClienteFornitore = int(rs.m_F_TIPO_RAPPORTO);
            // The relation is split into its two boxes: 1 gives 1 % 2 = 1 and 1 / 2 = 0, customer
            // only; 2 gives 0 and 1, supplier only; 3 gives 1 and 1, both; 0 gives neither.
            m_nCliente = m_nClienteFornitore % 2 != 0 ? 1 : 0;
            m_nFornitore = m_nClienteFornitore / 2 != 0 ? 1 : 0;
            m_nControllaPartitaIva = rs.m_F_CONTROLLA_PARTITA_IVA ? 1 : 0;
            m_nControllaCodiceFiscale = rs.m_F_CONTROLLA_CODICE_FISCALE ? 1 : 0;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CChildAziendaInfo::OnEventUpdate() {
    long id = 0;
    // An id that is no number cannot match a row, so the user gets the same message as for a
    // partner no longer in the database, and no transaction is begun.
    if (!IdNumber(m_strId, id)) {
        AfxMessageBox(SoggettoNonPresente(), MB_ICONINFORMATION);
        return false;
    }
    return AggiornaAzienda(
        id,
        [this](CAziendaSet& rs) {
            // Sector and subsector names are not written: the row holds the subsector's id, and
            // the names come back from it at the next load.
            rs.m_RAGIONESOCIALE = m_strRagioneSociale;
            rs.m_ATTIVITASPECIFICA = m_strAttivita;
            rs.m_PARTITAIVA = m_strPartitaIva;
            rs.m_CODICEFISCALE = m_strCodiceFiscale;
            // Taken from the combined value, not from m_nCliente and m_nFornitore, so it relies on
            // AggiornaRapporto having run at each click.
            rs.m_F_TIPO_RAPPORTO = m_nClienteFornitore;
            rs.m_F_CONTROLLA_PARTITA_IVA = m_nControllaPartitaIva ? 1 : 0;
            rs.m_F_CONTROLLA_CODICE_FISCALE = m_nControllaCodiceFiscale ? 1 : 0;
            // The subsector picked, by its id; none: NULL.
            if (m_lIdSottosettore > 0)
                rs.m_IDSOTTOSETTORE = m_lIdSottosettore;
            else
                rs.SetFieldNull(&rs.m_IDSOTTOSETTORE);
        },
        EErrore::Spiegato);
}

void CChildAziendaInfo::AggiornaRapporto() {
    // The inverse of the split in OnEventLoad: customer counts 1 and supplier 2, so both ticked
    // give 3. It asks the boxes directly because m_nCliente and m_nFornitore change only when the
    // controls are next read.
    m_nClienteFornitore = (m_ckCliente->isChecked() ? 1 : 0) + (m_ckFornitore->isChecked() ? 2 : 0);
}

void CChildAziendaInfo::OnBnClickedAzinfoCkCliente() {
    AggiornaRapporto();
}

void CChildAziendaInfo::OnBnClickedAzinfoCkFornitore() {
    AggiornaRapporto();
}

void CChildAziendaInfo::OnBnClickedAzinfoSottosettoreSel() {
    CDlgSettoreSottosettore dlg(this, GetDatabase());
    // Leaving the dialog without OK keeps the current choice.
    if (dlg.DoModal() != IDOK)
        return;
    // Members and edits are set together: "Salva" reads the edits back into the members, so a name
    // set in the member alone would be overwritten by the old text. The id has no control and is
    // set just here. Nothing reaches the database until the save, and "Annulla" restores the
    // stored choice by loading again.
    m_strSettore = dlg.GetNomeSettore();
    m_strSottosettore = dlg.GetNomeSottosettore();
    m_lIdSottosettore = dlg.GetIdSottosettore();
    m_editSettore->setText(m_strSettore);
    m_editSottosettore->setText(m_strSottosettore);
}

void CChildAziendaInfo::OnBnClickedAzinfoSottosettoreCanc() {
    m_strSettore.clear();
    m_strSottosettore.clear();
    // Makes the next save write NULL; clearing the two names alone would leave the old subsector
    // in the row.
    m_lIdSottosettore = -1;
    m_editSettore->clear();
    m_editSottosettore->clear();
}

// Works on the members, so the controls must have been read first, as OnBnClickedModifica does.
// The values, the two switches and the edits they came from are gathered for the shared partner
// check, whose result decides whether the save goes on.
bool CChildAziendaInfo::CheckFields() {
    PartnerChecks::CCampi campi;
    long id = -1;
    IdNumber(m_strId, id);
    campi.idAzienda = id;
    campi.ragioneSociale = m_strRagioneSociale;
    campi.partitaIva = m_strPartitaIva;
    campi.codiceFiscale = m_strCodiceFiscale;
    campi.controllaPartitaIva = m_nControllaPartitaIva != 0;
    campi.controllaCodiceFiscale = m_nControllaCodiceFiscale != 0;
    campi.editRagioneSociale = m_editRagioneSociale;
    campi.editPartitaIva = m_editPartitaIva;
    campi.editCodiceFiscale = m_editCodiceFiscale;
    return PartnerChecks::Controlla(this, GetDatabase(), campi);
}

void CChildAziendaInfo::OnEditingChanged(bool editing) {
    // Code, sector and subsector stay read-only while editing: the subsector is picked.
    if (editing) {
        // EnableEditing has just made the whole pane writable, so these three are locked again on
        // each switch to editing. Typing in them would have no lasting effect: the id identifies
        // the row, and the two names are not saved.
        for (QLineEdit* edit : {m_editCodice, m_editSettore, m_editSottosettore})
            DISABLE_EDITCTRL(edit);
    }
    // Sector and subsector take the choice colour because their value comes from a dialog, the
    // typed fields below the optional colour. In view mode both helpers give the plain background.
    PaintOptionalChoice(m_editSettore);
    PaintOptionalChoice(m_editSottosettore);
    for (QLineEdit* edit : {m_editCodiceFiscale, m_editAttivita, m_editPartitaIva})
        PaintOptionalEdit(edit);
}

void CChildAziendaInfo::OnSaved() {
    // Runs after the commit and after the return to viewing, so a receiver that reads the row
    // again finds the new data.
    emit AggiornaScheda(1);
}

void* CChildAziendaInfo::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("clienteFornitore"))
        return &m_nClienteFornitore;
    return CChildAziendaCardPane::GetVirtualProperty(name);
}
