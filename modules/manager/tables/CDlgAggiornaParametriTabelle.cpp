/*
 * Shows one tab for each table that has matching customisation keys in the configuration.
 * OnEventLoad first collects the table names from the sorted keys and then builds a child page per
 * name. The pages are recorded in m_pages, which RemovePages uses to delete them when the dialog
 * is destroyed.
 */
#include "manager/tables/CDlgAggiornaParametriTabelle.h"

#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "manager/tables/CDlgChildAggiornaParametri.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CConfigurazioneSet.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgAggiornaParametriTabelle, CDorvoDialog)

CDlgAggiornaParametriTabelle::CDlgAggiornaParametriTabelle(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_tabCtrl(new CDorvoTabCtrl(this)) {
    setWindowTitle(QStringLiteral("Personalizzazione campi tabelle"));
    CDialogItem::SetID(m_tabCtrl, 10332);
    m_tabCtrl->setMinimumSize(460, 280);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabCtrl, 1);
    ButtonRows::AddOkCancel(this, layout);
    resize(560, 400);
}

CDlgAggiornaParametriTabelle::~CDlgAggiornaParametriTabelle() {
    RemovePages();
}

bool CDlgAggiornaParametriTabelle::OnEventPreLoad() {
    // The tab control takes every pixel the dialog gains (its layout's stretch).
    return true;
}

bool CDlgAggiornaParametriTabelle::OnEventLoad() {
    // A repeated load keeps the existing pages, which would otherwise be added a second time.
    if (!m_pages.isEmpty())
        return true;
    QStringList tables;
    try {
        CConfigurazioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CHIAVE LIKE 'tabella/%/info%'");
        // The sort brings the keys of one table together, which the comparison with the previous
        // name alone relies on to drop duplicates.
        rs.m_strSort = QStringLiteral("CHIAVE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        QString previous;
        bool first = true;
        while (!rs.IsEOF()) {
            const QString table = CConfigAdministrator::SlashSplit(rs.m_CHIAVE, 1);
            // The first flag lets the first row through even if its name is empty and so equals
            // the initial previous.
            if (first || table != previous)
                tables << table;
            previous = table;
            first = false;
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDBException& e) {
        // After the message the method goes on, and the names gathered before the failure still
        // get their tabs.
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION, 0);
    }
    for (const QString& table : tables) {
        // The page receives the table name as stored; the upper-case form is just the tab's
        // caption.
        auto* page = new CDlgChildAggiornaParametri(this, GetDatabase(), table);
        page->Create(CDlgChildAggiornaParametri::IDD, this);
        m_tabCtrl->AddPage(table.toUpper(), page);
        m_pages << page;
    }
    if (!m_pages.isEmpty())
        m_tabCtrl->ActivatePage(0);
    return true;
}

void CDlgAggiornaParametriTabelle::RemovePages() {
    // Runs from the last tab down, because removing one shifts the indexes of those after it.
    for (int i = m_tabCtrl->GetItemCount() - 1; i >= 0; --i)
        m_tabCtrl->RemovePage(i);
    // The pages are deleted after their tabs are gone, and the list is cleared so that no deleted
    // page stays in it and a second call does nothing.
    qDeleteAll(m_pages);
    m_pages.clear();
}
