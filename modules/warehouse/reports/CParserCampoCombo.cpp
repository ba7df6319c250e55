/*
 * Keeps a combo and its bean in step while the company changes. SetSocieta ties the two on first
 * use, filters, loads and reselects; until then the chosen ID lives in the bean alone. User
 * actions emit changed, while SetSocieta and SetId emit nothing themselves.
 */
#include "warehouse/reports/CParserCampoCombo.h"

#include "controls/CExtComboBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/ParserLayout.h"

#include <QHBoxLayout>
#include <QPushButton>

CParserCampoCombo::CParserCampoCombo(QWidget* parent, std::unique_ptr<CBeanComboLongData> bean,
                                     const QString& testoTutti, bool scegli, bool pulisci)
    : QWidget(parent), m_bean(std::move(bean)), m_combo(new CExtComboBox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo, 1);
    m_combo->setMinimumWidth(220);
    // The "all" element and the stored ID share the value -1, so the field starts on "all".
    m_bean->AggiungiElementoNull(true, testoTutti, -1);
    m_bean->SetID(-1);
    if (scegli) {
        m_buttonScegli = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, layout);
        connect(m_buttonScegli, &QPushButton::clicked, this, [this] { OnScegli(); });
    }
    if (pulisci) {
        m_buttonPulisci = ParserLayout::PulsanteCampo(QStringLiteral("X"), this, layout);
        connect(m_buttonPulisci, &QPushButton::clicked, this, [this] {
            m_bean->Cancella();
            emit changed();
        });
    }
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this] {
        m_bean->Memorizza();
        emit changed();
    });
}

CParserCampoCombo::~CParserCampoCombo() = default;

void CParserCampoCombo::SetDatabase(CDatabase* database) {
    m_bean->SetDatabase(database);
}

void CParserCampoCombo::SetSocieta(long idSocieta) {
    if (!m_bSubclassed) {
        m_bSubclassed = true;
        CDataExchange::Run(this, false,
                           [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_combo, *m_bean); });
    }
    m_lIdSocieta = idSocieta;
    FiltraSocieta(idSocieta);
    m_bean->Carica();
    m_bean->Seleziona();
    // The stored row may not belong to the new company: if ID 12 is not among the loaded rows, the
    // index is below 0 and the choice is cleared.
    if (m_combo->currentIndex() < 0)
        m_bean->Cancella();
}

long CParserCampoCombo::GetId() {
    // Before the first SetSocieta the combo is not tied to the bean, so the stored ID is returned
    // as it is.
    if (m_bSubclassed)
        m_bean->Memorizza();
    return m_bean->GetID();
}

// Called before SetSocieta, this just stores the ID, and the first load then selects it.
void CParserCampoCombo::SetId(long id) {
    m_bean->SetID(id);
    if (m_bSubclassed) {
        m_bean->Seleziona();
        if (m_combo->currentIndex() < 0)
            m_bean->Cancella();
    }
}

void CParserCampoCombo::Abilita(bool enable) {
    m_combo->setEnabled(enable);
    if (m_buttonScegli)
        m_buttonScegli->setEnabled(enable);
    if (m_buttonPulisci)
        m_buttonPulisci->setEnabled(enable);
}

void CParserCampoCombo::OnScegli() {
    if (const std::optional<long> id = ScegliInLista(m_lIdSocieta)) {
        // The list may have altered the rows, so the combo is reloaded rather than just moved to
        // the ID.
        m_bean->CaricaESeleziona(IDOK, *id);
        emit changed();
    }
}
