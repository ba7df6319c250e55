#include "warehouse/reports/CParserCampoSede.h"

#include "controls/CExtComboBox.h"
#include "partners/people/CDlgListaSedeSocieta.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/ParserLayout.h"

#include <QHBoxLayout>
#include <QPushButton>

CParserCampoSede::CParserCampoSede(QWidget* parent, CDatabase* database)
    : QWidget(parent), m_bean(database), m_combo(new CExtComboBox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_combo->setMinimumWidth(220);
    layout->addWidget(m_combo, 1);
    m_buttonScegli = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, layout);
    m_bean.AggiungiElementoNull(true, QStringLiteral(" *** Tutti *** "), -1);
    m_bean.SetID(-1);
    connect(m_buttonScegli, &QPushButton::clicked, this, [this] { OnScegli(); });
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this] { m_bean.Memorizza(); });
}

CParserCampoSede::~CParserCampoSede() = default;

void CParserCampoSede::SetDatabase(CDatabase* database) {
    m_bean.SetDatabase(database);
}

void CParserCampoSede::SetSocieta(long idSocieta) {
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

long CParserCampoSede::GetId() {
    if (m_bSubclassed)
        m_bean.Memorizza();
    return m_bean.GetID();
}

void CParserCampoSede::Abilita(bool enable) {
    m_combo->setEnabled(enable);
    m_buttonScegli->setEnabled(enable);
}

void CParserCampoSede::OnScegli() {
    CDlgListaSedeSocieta lista(window(), m_bean.GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetSocieta(m_lIdSocieta);
    lista.LockSocieta(true);
    if (lista.DoModal() == IDOK)
        m_bean.CaricaESeleziona(IDOK, lista.GetId());
}
