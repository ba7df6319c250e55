/*
 * Adapts the shared classification list to categories: the department filter goes through a bean
 * instead of the item data of the box, and rows open in CDlgCategoria. The base class calls
 * NewForm, CaricaParent and ParentCode at the right moments, so these overrides change the form
 * and the filter without touching the loading code.
 */
#include "warehouse/classification/CDlgListaCategorie.h"

#include "controls/CExtComboBox.h"
#include "framework/autowindows/DDX_Controls.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/classification/CDlgCategoria.h"
#include "warehouse/combos/CBeanComboReparto.h"

IMPLEMENT_DYNCREATE(CDlgListaCategorie, CDlgListaClassificazione)

CDlgListaCategorie::CDlgListaCategorie(QWidget* parent, CDatabase* database)
    : CDlgListaClassificazione(ClassificationUi::eCategoria, IDD, parent, database),
      m_beanReparto(std::make_unique<CBeanComboReparto>(database)) {
    setWindowTitle(QStringLiteral("categoria/categorie/una"));
    m_bCopyEnabled = true;
}

CDlgListaCategorie::~CDlgListaCategorie() {
    m_beanReparto->Scarica();
}

std::unique_ptr<CDlgClassificazione> CDlgListaCategorie::NewForm() {
    return std::make_unique<CDlgCategoria>(this, GetDatabase());
}

void CDlgListaCategorie::CaricaParent() {
    CDataExchange dx(this, false);
    DDX_BeanComboControl(&dx, m_comboParent, *m_beanReparto);
    // The empty code of this entry makes OnEventLoad leave out its filter.
    m_beanReparto->AggiungiElementoNull(true, QStringLiteral("*** Mostra tutte le categorie ***"), QString());
    m_beanReparto->Carica();
    m_beanReparto->Seleziona();
}

QString CDlgListaCategorie::ParentCode() const {
    m_beanReparto->Memorizza();
    return m_beanReparto->GetID();
}

// The form loads the selected row by its code and saves it as a new one.
void CDlgListaCategorie::OnEventCopy() {
    RunForm(eOperationNew);
}
