/*
 * Builds the form that edits one section of a touch layout and stores it as an SSezione. Loading
 * fills the members from the record, or proposes the next position of the configuration for a new
 * section; the exchange carries them to the controls and back, and saving packs them again through
 * touch_sezione_dlg::Sezione. The icon id and the colour stay outside the exchange: the first
 * lives in m_lIcona, the second in the colour button.
 */
#include "warehouse/counter/CDlgTouchSezione.h"

#include "controls/CColorSelect.h"
#include "framework/dialogs/ButtonRows.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/counter/IconeTouch.h"
#include "warehouse/counter/SezioniTouch.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTouchSezione, CDorvoFormDialog)


CDlgTouchSezione::CDlgTouchSezione(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("sezione"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editDescrizione = new QLineEdit(this);
    m_editDescrizione->setMaxLength(255);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    m_btnIcona = touch_icone::NuovoPulsanteIcona(this, IDC_ICONA);
    form->addRow(QStringLiteral("Icona"), m_btnIcona);
    m_spinPosizione = touch_icone::NuovaPosizione(this, IDC_POSIZIONE);
    form->addRow(QStringLiteral("Posizione"), m_spinPosizione);
    // Fills m_checkColore and m_btnColore, so it must run before OnEventPreLoad, which
    // dereferences the colour button.
    touch_icone::AggiungiColoreProprio(this, form, IDC_COLORE_PROPRIO, IDC_COLORE, m_checkColore, m_btnColore);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnIcona, &QPushButton::clicked, this, [this] { OnScegliIcona(); });
}

CDlgTouchSezione::~CDlgTouchSezione() = default;

void CDlgTouchSezione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_spinPosizione, m_nPosizione);
    DDX_Check(pDX, m_checkColore, m_bColoreProprio);
}

bool CDlgTouchSezione::OnEventPreLoad() {
    // A starting colour for the button, set before OnEventLoad so that a colour taken from the
    // record is applied after it.
    m_btnColore->SetColor(touch_icone::ColoreFacciaPulsante());
    return true;
}

bool CDlgTouchSezione::OnEventLoad() {
    try {
        if (GetOperation() == eOperationModify) {
            sezioni_touch::SSezione s;
            // Deleted meanwhile from another workstation: the form never opens.
            if (!sezioni_touch::Leggi(GetDatabase(), m_lId, &s))
                return false;
            // Kept from the record because an update writes every field of SSezione, the
            // configuration included.
            m_lConfigurazione = s.configurazione;
            m_strDescrizione = s.descrizione;
            m_lIcona = s.icona;
            m_nPosizione = int(s.numero);
            touch_icone::MostraColoreProprio(s.colore, m_btnColore, m_bColoreProprio);
        } else {
            // Positions are numbered within a configuration, so SetConfigurazione has to come
            // before the load of a new section.
            m_nPosizione = int(sezioni_touch::ProssimoNumero(GetDatabase(), m_lConfigurazione));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgTouchSezione::OnEventPostLoad() {
    MostraIcona();
    // The colour can be chosen only when the section has its own. This sets the opening state from
    // the check box, which must already show the loaded flag.
    m_btnColore->setEnabled(m_checkColore->isChecked());
    return true;
}

void CDlgTouchSezione::MostraIcona() {
    touch_icone::MostraIconaTouch(m_btnIcona, m_lIcona);
}

void CDlgTouchSezione::OnScegliIcona() {
    // m_lIcona is handed over together with the button, so the picture shown and the id saved
    // later stay in step.
    touch_icone::ScegliEMostraIcona(this, GetDatabase(), m_btnIcona, m_lIcona);
}

namespace touch_sezione_dlg {

// Common to insert and update. The own-colour flag is not stored as a field: ColoreDaSalvare turns
// the flag and the colour into the one value saved.
sezioni_touch::SSezione Sezione(long configurazione, const QString& descrizione, int posizione, long icona,
                                bool coloreProprio, COLORREF colore) {
    sezioni_touch::SSezione s;
    s.configurazione = configurazione;
    s.descrizione = descrizione;
    s.numero = posizione;
    s.icona = icona;
    s.colore = touch_icone::ColoreDaSalvare(coloreProprio, colore);
    return s;
}

} // namespace touch_sezione_dlg

bool CDlgTouchSezione::OnEventNew() {
    const long id = sezioni_touch::Inserisci(this, GetDatabase(),
                                             touch_sezione_dlg::Sezione(m_lConfigurazione, m_strDescrizione, m_nPosizione,
                                                                        m_lIcona, m_bColoreProprio, m_btnColore->GetColor()));
    // On a negative id the insert has failed and m_lId is left as it was.
    if (id < 0)
        return false;
    m_lId = id;
    return true;
}

bool CDlgTouchSezione::OnEventUpdate() {
    return sezioni_touch::Modifica(this, GetDatabase(), m_lId,
                                   touch_sezione_dlg::Sezione(m_lConfigurazione, m_strDescrizione, m_nPosizione, m_lIcona,
                                                              m_bColoreProprio, m_btnColore->GetColor()));
}
