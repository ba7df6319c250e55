/*
 * Turns two check boxes into two 0/1 flags for the caller. The constructor sets the boxes from the
 * flags and OnEventOK writes the boxes back, so the flags hold the user's choice only after OK.
 */
#include "warehouse/pricing/CDlgValutazioneAcquistiSalva.h"

#include "framework/dialogs/ButtonRows.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgValutazioneAcquistiSalva, CDorvoDialog)

CDlgValutazioneAcquistiSalva::CDlgValutazioneAcquistiSalva(QWidget* parent, CDatabase* database)
    : CDorvoDialog(8199, parent, database) {
    setWindowTitle(QStringLiteral("Salva rivalutazione acquisti"));
    auto* layout = new QVBoxLayout(this);
    m_chkRivalutaCmp = new QCheckBox(QStringLiteral("Rivaluta il CMP degli articoli"), this);
    m_chkAggiornaCostoNetto = new QCheckBox(QStringLiteral("Aggiorna il costo netto degli articoli"), this);
    CDialogItem::SetID(m_chkRivalutaCmp, 9711);
    CDialogItem::SetID(m_chkAggiornaCostoNetto, 9579);
    // The header's initializers have already run here, so both boxes start checked. Changing a
    // flag after construction no longer moves its box.
    m_chkRivalutaCmp->setChecked(m_nRivalutaCmp != 0);
    m_chkAggiornaCostoNetto->setChecked(m_nAggiornaCostoNetto != 0);
    layout->addWidget(m_chkRivalutaCmp);
    layout->addWidget(m_chkAggiornaCostoNetto);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgValutazioneAcquistiSalva::~CDlgValutazioneAcquistiSalva() = default;

bool CDlgValutazioneAcquistiSalva::OnEventOK() {
    m_nRivalutaCmp = m_chkRivalutaCmp->isChecked() ? 1 : 0;
    m_nAggiornaCostoNetto = m_chkAggiornaCostoNetto->isChecked() ? 1 : 0;
    return true;
}
