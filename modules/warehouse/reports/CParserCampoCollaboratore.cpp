#include "warehouse/reports/CParserCampoCollaboratore.h"

#include "controls/CExtComboBox.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/ParserLayout.h"

#include <QHBoxLayout>
#include <QPushButton>

CParserCampoCollaboratore::CParserCampoCollaboratore(QWidget* parent, CDatabase* database,
                                                     const QString& testoTutti, bool pulsanti)
    : QWidget(parent), m_bean(database), m_combo(new CExtComboBox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo, 1);
    m_combo->setMinimumWidth(220);
    m_bean.AggiungiElementoNull(true, testoTutti, -1);
    m_bean.SetID(-1);
    if (pulsanti) {
        m_buttonScegli = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, layout);
        m_buttonPulisci = ParserLayout::PulsanteCampo(QStringLiteral("X"), this, layout);
        connect(m_buttonScegli, &QPushButton::clicked, this, [this] { OnScegli(); });
        connect(m_buttonPulisci, &QPushButton::clicked, this, [this] { m_bean.Cancella(); });
    }
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this] { m_bean.Memorizza(); });
}

CParserCampoCollaboratore::~CParserCampoCollaboratore() = default;

void CParserCampoCollaboratore::SetDatabase(CDatabase* database) {
    m_bean.SetDatabase(database);
}

void CParserCampoCollaboratore::SetSocieta(long idSocieta) {
    if (!m_bSubclassed) {
        m_bSubclassed = true;
        CDataExchange::Run(this, false,
                           [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_combo, m_bean); });
    }
    m_lIdSocieta = idSocieta;
    m_bean.SetSocieta(idSocieta);
    m_bean.Carica();
    m_bean.Seleziona();
    if (m_combo->currentIndex() < 0)
        m_bean.Cancella();
}

long CParserCampoCollaboratore::GetId() {
    if (m_bSubclassed)
        m_bean.Memorizza();
    return m_bean.GetID();
}

void CParserCampoCollaboratore::SetId(long id) {
    m_bean.SetID(id);
    if (m_bSubclassed) {
        m_bean.Seleziona();
        if (m_combo->currentIndex() < 0)
            m_bean.Cancella();
    }
}

void CParserCampoCollaboratore::Abilita(bool enable) {
    m_combo->setEnabled(enable);
    if (m_buttonScegli)
        m_buttonScegli->setEnabled(enable);
    if (m_buttonPulisci)
        m_buttonPulisci->setEnabled(enable);
}

void CParserCampoCollaboratore::OnScegli() {
    CDlgListaCollaboratori lista(window(), m_bean.GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetIdSocieta(m_lIdSocieta);
    if (lista.DoModal() != IDOK)
        return;
    m_bean.CaricaESeleziona(IDOK, lista.GetId());
}
