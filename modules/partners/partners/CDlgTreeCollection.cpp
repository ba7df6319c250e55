/*
 * Hosts five tree pages in one tab control. OnEventLoad makes them in order through CreaPagina,
 * adds each as a tab and records it in m_pagine, from which the destructor deletes them.
 * Cancelling or closing only hides the window, so the pages and their state survive until it is
 * destroyed.
 */
#include "partners/partners/CDlgTreeCollection.h"

#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CDlgTreeAziende.h"
#include "partners/people/CDlgTreeContattiSocieta.h"
#include "partners/people/CDlgTreePersone.h"
#include "partners/tables/CDlgTreeGeografia.h"
#include "partners/tables/CDlgTreeGeografiaSettore.h"
#include "platform/CDBException.h"

#include <QCloseEvent>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgTreeCollection, CDorvoDialog)

namespace {
// The index is the page number of CreaPagina, so titles and cases must keep the same order.
const char* const kTitoli[] = {"Soggetti", "Geografia", "Geografia/Settore", "Persone", "Contatti"};

template <class TPage>
CDorvoChildDialog* Crea(QWidget* owner, CDatabase* database, UINT templateId, int dblClick) {
    auto* page = new TPage(owner, database);
    // The flag is copied into the page before Create; a later SetSelectOnDblClick on this window
    // does not reach pages already made.
    page->SetSelectOnDblClick(dblClick);
    page->Create(templateId, owner);
    return page;
}
} // namespace

CDlgTreeCollection::CDlgTreeCollection(QWidget* parent, CDatabase* database)
    : CDorvoDialog(5500, parent, database) {
    setWindowTitle(QStringLiteral("Alberi"));
    m_pTab = new CDorvoTabCtrl(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTab);
}

CDlgTreeCollection::~CDlgTreeCollection() {
    // The tabs go first, so that the tab control does not hold pages that are already deleted.
    m_pTab->DeleteAllItems();
    for (CDorvoChildDialog* page : m_pagine)
        delete page;
}

CDorvoChildDialog* CDlgTreeCollection::CreaPagina(int pagina) {
    CDatabase* db = GetDatabase();
    switch (pagina) {
    case 0:
        return Crea<CDlgTreeAziende>(this, db, 5494, m_nSelectOnDblClick);
    case 1:
        return Crea<CDlgTreeGeografia>(this, db, 5495, m_nSelectOnDblClick);
    case 2:
        return Crea<CDlgTreeGeografiaSettore>(this, db, 5502, m_nSelectOnDblClick);
    case 3:
        return Crea<CDlgTreePersone>(this, db, 5496, m_nSelectOnDblClick);
    default:
        return Crea<CDlgTreeContattiSocieta>(this, db, 5493, m_nSelectOnDblClick);
    }
}

void CDlgTreeCollection::SetVirtualProperty(const QString& name, void* value) {
    // The value must point to a bool. A null one is left to the base class, like any other name.
    if (name == QLatin1String("SelectOnDblClick") && value)
        SetSelectOnDblClick(*static_cast<bool*>(value) ? 1 : 0);
    else
        CDorvoDialog::SetVirtualProperty(name, value);
}

bool CDlgTreeCollection::OnEventLoad() {
    // A repeated load keeps the existing pages and adds no second set of tabs.
    if (!m_pagine.isEmpty())
        return true;
    for (int i = 0; i < 5; ++i) {
        try {
            CDorvoChildDialog* page = CreaPagina(i);
            m_pagine << page;
            m_pTab->AddPage(QString::fromUtf8(kTitoli[i]), page);
        } catch (const CDBException& e) {
            // The pages after a failed one are not added.
            AfxMessageBox(e);
            break;
        }
    }
    return true;
}

void CDlgTreeCollection::OnCancel() {
    hide();
}

void CDlgTreeCollection::closeEvent(QCloseEvent* event) {
    // Ignoring the event stops Qt from going on with the close.
    event->ignore();
    hide();
}
