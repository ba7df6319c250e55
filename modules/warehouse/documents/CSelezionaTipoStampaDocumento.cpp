/*
 * Lays out a dialog with a preview check box and a combo of alternative models, and turns what the
 * user leaves there into two answers. Loading fills the combo with the active models of the
 * documents category; from then on its enabled state follows the second check box, and OnEventOK
 * relies on that state to tell whether a model counts. The preview flag goes through the data
 * exchange, while the model is taken in OnEventOK, so the model is to be read after that has run.
 */
#include "warehouse/documents/CSelezionaTipoStampaDocumento.h"
#include "warehouse/documents/PulsantiOkAnnulla.h"

#include "platform/CDBException.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CInfoStampaSet.h"
#include "data/warehouse/DomainRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CSelezionaTipoStampaDocumento, CDorvoDialog)

CSelezionaTipoStampaDocumento::CSelezionaTipoStampaDocumento(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Stampa documento"));
    m_checkAnteprima = new QCheckBox(QStringLiteral("Visualizza anteprima di stampa"), this);
    CDialogItem::SetID(m_checkAnteprima, 9675);
    auto* gruppo = new QGroupBox(QStringLiteral("Modello di stampa alternativo"), this);
    m_checkAltroModello = new QCheckBox(QStringLiteral("Seleziona altro modello di stampa"), gruppo);
    CDialogItem::SetID(m_checkAltroModello, 9807);
    m_comboModelli = new QComboBox(gruppo);
    CDialogItem::SetID(m_comboModelli, 9806);
    // Matches the check box, which starts unticked: toggled fires only on a change, so nothing
    // else would bring the two in line at the start.
    m_comboModelli->setEnabled(false);
    auto* interno = new QVBoxLayout(gruppo);
    interno->addWidget(m_checkAltroModello);
    auto* etichetta = new QLabel(QStringLiteral("Modello di stampa"), gruppo);
    etichetta->setBuddy(m_comboModelli);
    interno->addWidget(etichetta);
    interno->addWidget(m_comboModelli);
    auto* pulsanti = PulsantiOkAnnulla(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_checkAnteprima);
    layout->addWidget(gruppo);
    layout->addLayout(pulsanti);
    connect(m_checkAltroModello, &QCheckBox::toggled, this, [this] { OnAltroModello(); });
}

CSelezionaTipoStampaDocumento::~CSelezionaTipoStampaDocumento() = default;

void CSelezionaTipoStampaDocumento::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Check(pDX, m_checkAnteprima, m_nAnteprima);
}

bool CSelezionaTipoStampaDocumento::OnEventLoad() {
    m_comboModelli->clear();
    try {
        // The models' names sorted as the list shows them; each keeps its template's name.
        domain_rows::ReadRows<CInfoStampaSet>(
            GetDatabase(), QStringLiteral("(CATEGORIA = ?) AND (F_ATTIVA = 1)"),
            {QStringLiteral("documenti")}, QStringLiteral("PERCORSO"), false,
            [this](const CInfoStampaSet& rs) { m_comboModelli->addItem(rs.m_PERCORSO, rs.m_REPORT); });
        // With the first model preselected, ticking the box and confirming already yields a model;
        // an empty list has nothing to select.
        m_comboModelli->setCurrentIndex(m_comboModelli->count() > 0 ? 0 : -1);
    } catch (const CDBException&) {
        // What was read so far stays, none chosen.
        m_comboModelli->setCurrentIndex(-1);
    }
    // Reached after a failed read too: the preview choice does not depend on the models.
    return true;
}

void CSelezionaTipoStampaDocumento::OnAltroModello() {
    m_comboModelli->setEnabled(m_checkAltroModello->isChecked());
}

bool CSelezionaTipoStampaDocumento::OnEventOK() {
    const int scelto = m_comboModelli->currentIndex();
    // The index alone is not enough. If the user picks the second model and then unticks the box,
    // the index is still 1 but the combo is disabled, so the result is empty.
    m_strModello =
        m_comboModelli->isEnabled() && scelto >= 0 ? m_comboModelli->itemData(scelto).toString() : QString();
    return true;
}
