/*
 * Ties a list to a company combo and a chart selector placed above it. A chart chosen in the
 * selector reaches OnEventLoad through the listener, a company chosen in the combo reaches it
 * through OnSelchangeSocieta. The subclass supplies OnEventLoad and reads the chart from
 * m_selPianoDeiConti.
 */
#include "accounting/charts/CListaContabilitaPerPiano.h"

#include "accounting/ledger/FiltroSocietaPiano.h"
#include "controls/CExtComboBox.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QLabel>

IMPLEMENT_DYNAMIC(CListaContabilitaPerPiano, CListaContabilita)

CListaContabilitaPerPiano::CListaContabilitaPerPiano(UINT nIDTemplate, const QString& caption, bool dalPiano,
                                                     QWidget* parent, CDatabase* database)
    : CListaContabilita(nIDTemplate, parent, database), m_selPianoDeiConti(nullptr, database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)), m_listener(this), m_bDalPiano(dalPiano) {
    setWindowTitle(caption);
    m_comboSocieta = new CExtComboBox(this);
    m_placeholderPiano = new QLabel(this);
    BuildLayout(FiltroSocietaPiano::CreaRighe(m_comboSocieta, m_placeholderPiano));
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listener);
    // The activated signal comes from a choice of the user and not from a change made by code, so
    // filling or presetting the combo does not load the list.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
}

// Defined here because the unique_ptr needs the complete CBeanComboSocieta to destroy it, and the
// header only declares that class.
CListaContabilitaPerPiano::~CListaContabilitaPerPiano() = default;

void CListaContabilitaPerPiano::SetIdSocieta(const long& id) {
    m_beanSocieta->SetID(id);
}

long CListaContabilitaPerPiano::GetIdSocieta() const {
    return m_beanSocieta->GetID();
}

void CListaContabilitaPerPiano::DoDataExchange(CDataExchange* pDX) {
    CListaContabilita::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

void CListaContabilitaPerPiano::OnEventPreLoad() {
    CListaContabilita::OnEventPreLoad();
    FiltroSocietaPiano::Prepara(this, GetDatabase(), *m_beanSocieta, m_selPianoDeiConti, m_placeholderPiano,
                                m_bDalPiano);
}

void CListaContabilitaPerPiano::OnSelchangeSocieta() {
    // The list is loaded here only when CambiaSocieta returns true.
    if (FiltroSocietaPiano::CambiaSocieta(*m_beanSocieta, m_selPianoDeiConti))
        OnEventLoad();
}
