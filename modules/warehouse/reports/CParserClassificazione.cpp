/*
 * Keeps three combos and their key beans in step, from category to family to group. A choice made
 * in a combo or through its "..." list ends in OnCategoria or OnFamiglia, which store the key and,
 * if the matching setting is on, refilter and reload the next level. Carica must run once the
 * widgets exist, since it also binds the beans to the combos. The getters read the combos again at
 * each call.
 */
#include "warehouse/reports/CParserClassificazione.h"

#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/reports/ParserLayout.h"

#include <QPushButton>

CParserClassificazione::CParserClassificazione(QWidget* parent, CDatabase* database)
    : CParserClassificazione(parent, database, QString(), true) {}

// The combos and buttons are children of the dialog, and so is this object, so Qt deletes them
// with it. The buttons are made without a row because the dialog places them itself.
CParserClassificazione::CParserClassificazione(QWidget* parent, CDatabase* database, const QString& testoTutti,
                                               bool cascata)
    : QObject(parent), m_comboCategoria(new CExtComboBox(parent)), m_comboFamiglia(new CExtComboBox(parent)),
      m_comboGruppo(new CExtComboBox(parent)),
      m_buttonCategoria(ParserLayout::PulsanteCampo(QStringLiteral("..."), parent, nullptr)),
      m_buttonFamiglia(ParserLayout::PulsanteCampo(QStringLiteral("..."), parent, nullptr)),
      m_buttonGruppo(ParserLayout::PulsanteCampo(QStringLiteral("..."), parent, nullptr)), m_pParent(parent),
      m_beanCategoria(database), m_beanFamiglia(database), m_beanGruppo(database) {
    // Both flags stay false when there is no configuration or when `cascata` is false, and the
    // handlers then only store the chosen key.
    if (const CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig(); config && cascata) {
        m_bAssociaCategoria = config->GetParamAsInt(QStringLiteral("default/famiglia/associacategoria")) != 0;
        m_bAssociaFamiglia = config->GetParamAsInt(QStringLiteral("default/gruppo/associafamiglia")) != 0;
    }
    const QString tutti = testoTutti.isEmpty() ? QStringLiteral(" *** Tutti *** ") : testoTutti;
    m_beanCategoria.AggiungiElementoNull(
        true, testoTutti.isEmpty() ? QStringLiteral(" *** Tutte le categorie *** ") : testoTutti,
        CBeanComboStringData::DEFAULT_NULL_DATA);
    m_beanFamiglia.AggiungiElementoNull(true, tutti, CBeanComboStringData::DEFAULT_NULL_DATA);
    m_beanGruppo.AggiungiElementoNull(true, tutti, CBeanComboStringData::DEFAULT_NULL_DATA);
    // activated is raised by the user's choice, not by a selection made in code, so reloading a
    // combo inside a handler does not start the handlers again.
    connect(m_comboCategoria, qOverload<int>(&QComboBox::activated), this, [this] { OnCategoria(); });
    connect(m_comboFamiglia, qOverload<int>(&QComboBox::activated), this, [this] { OnFamiglia(); });
    connect(m_comboGruppo, qOverload<int>(&QComboBox::activated), this, [this] { m_beanGruppo.Memorizza(); });
    connect(m_buttonCategoria, &QPushButton::clicked, this, [this] { OnScegliCategoria(); });
    connect(m_buttonFamiglia, &QPushButton::clicked, this, [this] { OnScegliFamiglia(); });
    connect(m_buttonGruppo, &QPushButton::clicked, this, [this] { OnScegliGruppo(); });
}

CParserClassificazione::~CParserClassificazione() = default;

void CParserClassificazione::SetDatabase(CDatabase* database) {
    m_beanCategoria.SetDatabase(database);
    m_beanFamiglia.SetDatabase(database);
    m_beanGruppo.SetDatabase(database);
}

void CParserClassificazione::Carica() {
    // The beans are bound to their controls on the first call only; later calls just reload the
    // rows and select the stored keys again.
    if (!m_bSubclassed) {
        m_bSubclassed = true;
        CDataExchange::Run(m_pParent, false, [this](CDataExchange* pDX) {
            DDX_BeanComboControl(pDX, m_comboCategoria, m_beanCategoria);
            DDX_BeanComboControl(pDX, m_comboFamiglia, m_beanFamiglia);
            DDX_BeanComboControl(pDX, m_comboGruppo, m_beanGruppo);
        });
    }
    for (CBeanComboStringData* bean : {static_cast<CBeanComboStringData*>(&m_beanCategoria),
                                       static_cast<CBeanComboStringData*>(&m_beanFamiglia),
                                       static_cast<CBeanComboStringData*>(&m_beanGruppo)}) {
        bean->Carica();
        bean->Seleziona();
    }
}

QString CParserClassificazione::GetCategoria() {
    // The combo's current choice is copied into the bean first, so the key is right even if no
    // handler ran since the last change.
    m_beanCategoria.Memorizza();
    return m_beanCategoria.IsNullID() ? QString() : m_beanCategoria.GetID();
}

QString CParserClassificazione::GetFamiglia() {
    m_beanFamiglia.Memorizza();
    return m_beanFamiglia.IsNullID() ? QString() : m_beanFamiglia.GetID();
}

QString CParserClassificazione::GetGruppo() {
    m_beanGruppo.Memorizza();
    return m_beanGruppo.IsNullID() ? QString() : m_beanGruppo.GetID();
}

void CParserClassificazione::AbilitaCategoria(bool enable) {
    m_comboCategoria->setEnabled(enable);
    m_buttonCategoria->setEnabled(enable);
}

void CParserClassificazione::AbilitaFamiglia(bool enable) {
    m_comboFamiglia->setEnabled(enable);
    m_buttonFamiglia->setEnabled(enable);
}

void CParserClassificazione::AbilitaGruppo(bool enable) {
    m_comboGruppo->setEnabled(enable);
    m_buttonGruppo->setEnabled(enable);
}

// With the cascade on, the order matters: the filter goes in before Carica, which reads by it, and
// the key goes back to the "all" element before Seleziona, because the old family may not belong
// to the new category. With both settings on, choosing a category leaves the family on all, and so
// the group too.
void CParserClassificazione::OnCategoria() {
    m_beanCategoria.Memorizza();
    if (!m_bAssociaCategoria)
        return;
    m_beanFamiglia.SetCategoria(m_beanCategoria.IsNullID() ? QString() : m_beanCategoria.GetID());
    m_beanFamiglia.SetID(CBeanComboStringData::DEFAULT_NULL_DATA);
    m_beanFamiglia.Carica();
    m_beanFamiglia.Seleziona();
    // Called by hand because a selection made in code raises no activated signal; without it the
    // groups would stay filtered by the old family.
    OnFamiglia();
}

void CParserClassificazione::OnFamiglia() {
    m_beanFamiglia.Memorizza();
    if (!m_bAssociaFamiglia)
        return;
    m_beanGruppo.SetFamiglia(m_beanFamiglia.IsNullID() ? QString() : m_beanFamiglia.GetID());
    m_beanGruppo.SetID(CBeanComboStringData::DEFAULT_NULL_DATA);
    m_beanGruppo.Carica();
    m_beanGruppo.Seleziona();
}

void CParserClassificazione::OnScegliCategoria() {
    CDlgListaCategorie lista(m_pParent, m_beanCategoria.GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK)
        return;
    m_beanCategoria.CaricaESeleziona(IDOK, lista.GetId());
    // Choosing in the list must have the same effect as choosing in the combo, so the same handler
    // runs; a cancelled list returns before anything is touched.
    OnCategoria();
}

void CParserClassificazione::OnScegliFamiglia() {
    CDlgListaFamiglia lista(m_pParent, m_beanFamiglia.GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK)
        return;
    m_beanFamiglia.CaricaESeleziona(IDOK, lista.GetId());
    OnFamiglia();
}

void CParserClassificazione::OnScegliGruppo() {
    CDlgListaGruppo lista(m_pParent, m_beanGruppo.GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK)
        return;
    // No handler follows, since no other field depends on the group.
    m_beanGruppo.CaricaESeleziona(IDOK, lista.GetId());
}
