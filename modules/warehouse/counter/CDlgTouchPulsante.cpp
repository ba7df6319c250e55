/*
 * Builds the form that ties an article to a touch button and stores it as an SPulsante.
 * OnEventPreLoad sets a starting colour, OnEventLoad fills the members from the record or proposes
 * a position, and OnEventPostLoad brings the icon and the colour button in line with them.
 * DoDataExchange carries the texts, the position and the own-colour flag between members and
 * controls, while the icon id stays in m_lIcona and the colour is read from m_btnColore on saving.
 * The section must be set before an insert, the record id before a modify.
 */
#include "warehouse/counter/CDlgTouchPulsante.h"

#include "controls/CColorSelect.h"
#include "framework/dialogs/ButtonRows.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/ScegliArticoli.h"
#include "warehouse/counter/IconeTouch.h"
#include "warehouse/counter/SezioniTouch.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTouchPulsante, CDorvoFormDialog)

CDlgTouchPulsante::CDlgTouchPulsante(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Configura pulsante"));
    auto* layout = new QVBoxLayout(this);
    auto* gruppo = new QGroupBox(QStringLiteral("Articolo"), this);
    auto* articolo = new QFormLayout(gruppo);
    auto* riga = new QHBoxLayout;
    m_editArticolo = new QLineEdit(gruppo);
    // The code comes from the article search and not from typing, so the field only displays it.
    m_editArticolo->setReadOnly(true);
    CDialogItem::SetID(m_editArticolo, IDC_CODICE);
    m_btnArticolo = new QPushButton(QStringLiteral("..."), gruppo);
    CDialogItem::SetID(m_btnArticolo, IDC_SCEGLI_ARTICOLO);
    riga->addWidget(m_editArticolo, 1);
    riga->addWidget(m_btnArticolo);
    articolo->addRow(QStringLiteral("Codice"), riga);
    m_editDescrizioneArticolo = new QLineEdit(gruppo);
    m_editDescrizioneArticolo->setReadOnly(true);
    CDialogItem::SetID(m_editDescrizioneArticolo, IDC_DESCRIZIONE_ARTICOLO);
    articolo->addRow(QStringLiteral("Descrizione"), m_editDescrizioneArticolo);
    layout->addWidget(gruppo);
    auto* form = new QFormLayout;
    m_editDescrizione = new QLineEdit(this);
    // QLineEdit applies this limit to setText as well, so a caption proposed by OnScegliArticolo
    // is also cut at 255 characters.
    m_editDescrizione->setMaxLength(255);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    m_spinPosizione = touch_icone::NuovaPosizione(this, IDC_POSIZIONE);
    form->addRow(QStringLiteral("Posizione"), m_spinPosizione);
    m_btnIcona = touch_icone::NuovoPulsanteIcona(this, IDC_ICONA);
    form->addRow(QStringLiteral("Icona"), m_btnIcona);
    // Hands both widgets back through m_checkColore and m_btnColore, which later steps use without
    // a null check.
    touch_icone::AggiungiColoreProprio(this, form, IDC_COLORE_PROPRIO, IDC_COLORE, m_checkColore, m_btnColore);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnArticolo, &QPushButton::clicked, this, [this] { OnScegliArticolo(); });
    connect(m_btnIcona, &QPushButton::clicked, this, [this] { OnScegliIcona(); });
}

CDlgTouchPulsante::~CDlgTouchPulsante() = default;

// The read-only article fields take part too: OnScegliArticolo writes to the controls, and
// m_strArticolo learns of the choice when the exchange runs back into the members.
void CDlgTouchPulsante::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editArticolo, m_strArticolo);
    DDX_Text(pDX, m_editDescrizioneArticolo, m_strDescrizioneArticolo);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_spinPosizione, m_nPosizione);
    DDX_Check(pDX, m_checkColore, m_bColoreProprio);
}

bool CDlgTouchPulsante::OnEventPreLoad() {
    m_btnColore->SetColor(touch_icone::ColoreFacciaPulsante());
    return true;
}

bool CDlgTouchPulsante::OnEventLoad() {
    try {
        if (GetOperation() == eOperationModify) {
            pulsanti_touch::SPulsante p;
            // Deleted meanwhile from another workstation: the form never opens.
            if (!pulsanti_touch::Leggi(GetDatabase(), m_lId, &p, &m_strDescrizioneArticolo))
                return false;
            // The section comes from the record here, so an update writes the button back to the
            // section it was read from, whatever SetSezione received.
            m_lSezione = p.sezione;
            m_strArticolo = p.articolo;
            m_strDescrizione = p.descrizione;
            m_nPosizione = int(p.numero);
            m_lIcona = p.icona;
            touch_icone::MostraColoreProprio(p.colore, m_btnColore, m_bColoreProprio);
        } else {
            // The proposed position depends on the section, so SetSezione must have been called
            // before the form loads.
            m_nPosizione = int(pulsanti_touch::ProssimoNumero(GetDatabase(), m_lSezione));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgTouchPulsante::OnEventPostLoad() {
    MostraIcona();
    // Reads the check box and not m_bColoreProprio, so the loaded flag must have reached the
    // control by now.
    m_btnColore->setEnabled(m_checkColore->isChecked());
    return true;
}

void CDlgTouchPulsante::MostraIcona() {
    touch_icone::MostraIconaTouch(m_btnIcona, m_lIcona);
}

void CDlgTouchPulsante::OnScegliIcona() {
    touch_icone::ScegliEMostraIcona(this, GetDatabase(), m_btnIcona, m_lIcona);
}

void CDlgTouchPulsante::OnScegliArticolo() {
    QString codice, descrizione;
    if (!ScegliArticolo(this, GetDatabase(), &codice, &descrizione))
        return;
    m_editArticolo->setText(codice);
    m_editDescrizioneArticolo->setText(descrizione);
    // Choosing an article replaces the caption, even one the user has already written; a cancelled
    // search returns earlier and leaves the three fields alone.
    m_editDescrizione->setText(pulsanti_touch::Didascalia(descrizione));
}

bool CDlgTouchPulsante::ControllaArticolo() {
    // A code made of blanks counts as missing. The test looks at the member, so the controls must
    // have been exchanged before it runs.
    if (!m_strArticolo.trimmed().isEmpty())
        return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare l'articolo da associare al pulsante"), MB_ICONEXCLAMATION);
    m_btnArticolo->setFocus();
    return false;
}

bool CDlgTouchPulsante::OnEventCheckFields() {
    return ControllaArticolo();
}

namespace touch_pulsante_dlg {

// Insert and update share this, so both store the same fields. The record id is not among them:
// Modifica receives it separately. The colour passes through ColoreDaSalvare together with the
// own-colour flag.
pulsanti_touch::SPulsante Pulsante(long sezione, const QString& articolo, const QString& descrizione, int posizione,
                                   long icona, bool coloreProprio, COLORREF colore) {
    pulsanti_touch::SPulsante p;
    p.sezione = sezione;
    p.articolo = articolo;
    p.descrizione = descrizione;
    p.numero = posizione;
    p.icona = icona;
    p.colore = touch_icone::ColoreDaSalvare(coloreProprio, colore);
    return p;
}

} // namespace touch_pulsante_dlg

bool CDlgTouchPulsante::OnEventNew() {
    const long id = pulsanti_touch::Inserisci(
        this, GetDatabase(),
        touch_pulsante_dlg::Pulsante(m_lSezione, m_strArticolo, m_strDescrizione, m_nPosizione, m_lIcona,
                                     m_bColoreProprio, m_btnColore->GetColor()));
    // A negative id means that nothing was inserted: m_lId keeps its value. Otherwise the caller
    // finds the new id through GetId.
    if (id < 0)
        return false;
    m_lId = id;
    return true;
}

bool CDlgTouchPulsante::OnEventUpdate() {
    return pulsanti_touch::Modifica(this, GetDatabase(), m_lId,
                                    touch_pulsante_dlg::Pulsante(m_lSezione, m_strArticolo, m_strDescrizione,
                                                                 m_nPosizione, m_lIcona, m_bColoreProprio,
                                                                 m_btnColore->GetColor()));
}
