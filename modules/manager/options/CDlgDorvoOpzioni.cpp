#include "manager/options/CDlgDorvoOpzioni.h"

#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "manager/options/CChildDorvoOpzioniRistorazione.h"
#include "manager/options/CDlgDorvoOpzioniArticolo.h"
#include "manager/options/CDlgDorvoOpzioniBanco.h"
#include "manager/options/CDlgDorvoOpzioniBanco2.h"
#include "manager/options/CDlgDorvoOpzioniCarburante.h"
#include "manager/options/CDlgDorvoOpzioniDorvoManager.h"
#include "manager/options/CDlgDorvoOpzioniMagazzino.h"
#include "manager/options/CDlgDorvoOpzioniMagazzino2.h"
#include "manager/options/CDlgDorvoOpzioniModuli.h"
#include "manager/options/CDlgDorvoOpzioniPrecisione.h"
#include "manager/options/CDlgDorvoOpzioniScadenzario.h"
#include "manager/options/CDlgDorvoOpzioniTrasporto.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgDorvoOpzioni, CDorvoDialog)

CDlgDorvoOpzioni::CDlgDorvoOpzioni(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_tabCtrl(new CDorvoTabCtrl(this)) {
    setWindowTitle(QStringLiteral("Opzioni"));
    CDialogItem::SetID(m_tabCtrl, 10429);
    m_tabCtrl->setMinimumSize(700, 440);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabCtrl, 1);
    ButtonRows::AddOkCancel(this, layout);
    // Room for the largest page where the screen has it; the pages scroll where it has not.
    resize(1000, 720);
}

CDlgDorvoOpzioni::~CDlgDorvoOpzioni() = default;

QList<COptionsPage*> CDlgDorvoOpzioni::Pages() const {
    return {m_pDorvoManager, m_pPrecisione, m_pArticolo, m_pMagazzino,    m_pMagazzino2, m_pTrasporto,
            m_pScadenzario,  m_pBanco,      m_pBanco2,   m_pRistorazione, m_pCarburante, m_pModuli};
}

BOOL CDlgDorvoOpzioni::OnInitDialog() {
    const BOOL result = CDorvoDialog::OnInitDialog();
    m_loaded.Clear();
    m_loaded.Record(this);
    return result;
}

bool CDlgDorvoOpzioni::OnEventCancel() {
    return !m_loaded.HasChanged() || CUnsavedChanges::ConfirmDiscard(this);
}

bool CDlgDorvoOpzioni::OnEventLoad() {
    if (m_pDorvoManager)
        return true;
    CDatabase* database = GetDatabase();
    m_pDorvoManager = new CDlgDorvoOpzioniDorvoManager(this, database);
    m_pPrecisione = new CDlgDorvoOpzioniPrecisione(this, database);
    m_pArticolo = new CDlgDorvoOpzioniArticolo(this, database);
    m_pMagazzino = new CDlgDorvoOpzioniMagazzino(this, database);
    m_pMagazzino2 = new CDlgDorvoOpzioniMagazzino2(this, database);
    m_pTrasporto = new CDlgDorvoOpzioniTrasporto(this, database);
    m_pScadenzario = new CDlgDorvoOpzioniScadenzario(this, database);
    m_pBanco = new CDlgDorvoOpzioniBanco(this, database);
    m_pBanco2 = new CDlgDorvoOpzioniBanco2(this, database);
    m_pRistorazione = new CChildDorvoOpzioniRistorazione(this, database);
    m_pCarburante = new CDlgDorvoOpzioniCarburante(this, database);
    m_pModuli = new CDlgDorvoOpzioniModuli(this, database);

    // The pages read in one transaction of their own: one snapshot of the options and their
    // lists, and no transaction started and ended for every list. It ends however the reading
    // ends.
    struct CReadTransaction {
        CDatabase* database;
        bool own = false;
        ~CReadTransaction() {
            if (!own || !database->IsInTransaction())
                return;
            try {
                database->CommitTrans();
            } catch (const CDBException&) {
                // Nothing was written: the snapshot is given up.
                try {
                    database->Rollback();
                } catch (const CDBException&) {
                }
            }
        }
    } reading{database};
    if (database && database->IsOpen() && !database->IsInTransaction()) {
        try {
            database->BeginTrans();
            reading.own = true;
        } catch (const CDBException&) {
            // Each list then reads on its own.
        }
    }
    // Every page's keys in one query.
    QStringList keys;
    for (COptionsPage* page : Pages())
        keys << page->Keys();
    bool failed = false;
    try {
        m_stored = CConfigReader::GetParams(database, keys);
    } catch (const CDBException& e) {
        failed = true;
        AfxMessageBox(e);
    }
    const char* titles[] = {"Amministrazione", "Generale",     "Articolo",     "Magazzino",
                            "Magazzino2",    "Trasporto",    "Scadenzario",  "Banco/Cassa",
                            "Banco/Cassa 2", "Ristorazione", "Distributore", "Moduli"};
    const QList<COptionsPage*> pages = Pages();
    for (int i = 0; i < pages.size(); ++i) {
        COptionsPage* page = pages[i];
        page->SetOperation(eOperationModify);
        // The restaurant page reads the configuration map and the modules their own table.
        page->SetStored(&m_stored, failed && !page->Keys().isEmpty());
        page->Create(page->GetTemplateID(), this);
        m_tabCtrl->AddPage(QString::fromUtf8(titles[i]), page);
    }
    m_tabCtrl->ActivatePage(0);
    return true;
}

bool CDlgDorvoOpzioni::OnEventOK() {
    // The order of storing: the restaurant after the fuel station, the modules last.
    const QList<COptionsPage*> order = {m_pDorvoManager, m_pPrecisione, m_pArticolo,     m_pMagazzino,
                                        m_pMagazzino2,   m_pTrasporto,  m_pScadenzario,  m_pBanco,
                                        m_pBanco2,       m_pCarburante, m_pRistorazione, m_pModuli};
    QMap<QString, QString> pairs;
    bool modules = false;
    for (COptionsPage* page : order) {
        // A page that could not read its values leaves its keys as they are.
        if (page->ReadFailed())
            continue;
        if (!page->Store()) {
            m_tabCtrl->ActivatePage(page);
            return false;
        }
        for (const COptionsPage::Pair& pair : page->Pairs())
            pairs.insert(pair.first, pair.second);
        modules = modules || page == m_pModuli;
    }

    CDatabase* database = GetDatabase();
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    bool written = false;
    try {
        written = CAllOrNothingWrite::Run(database, [&] {
            if (!config->UpdateParams(pairs, database))
                return false;
            if (modules)
                m_pModuli->WriteModules(database);
            return true;
        });
    } catch (const CDBException& e) {
        written = false;
        AfxMessageBox(e);
    }
    // The map follows the table: the new values after a commit, the old ones after a rollback
    // (the update set the map before the transaction's end).
    config->Initialize(database);
    return written;
}
