#include "manager/options/CDlgDorvoOpzioniModuli.h"

#include "platform/CDBException.h"
#include "platform/CDatabase.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QVBoxLayout>

CDlgDorvoOpzioniModuli::CDlgDorvoOpzioniModuli(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    m_layout = new QVBoxLayout(Body());
}

CDlgDorvoOpzioniModuli::~CDlgDorvoOpzioniModuli() = default;

bool CDlgDorvoOpzioniModuli::OnEventLoad() {
    try {
        ForEachRow(
            QStringLiteral("SELECT ID, DESCRIZIONE, F_ATTIVO FROM MODULO ORDER BY ID"), [this](QSqlQuery& q) {
                const int id = q.value(0).toInt();
                auto* box =
                    new QCheckBox(QStringLiteral("%1 - %2").arg(id).arg(q.value(1).toString()), Body());
                box->setChecked(q.value(2).toInt() != 0);
                m_layout->addWidget(box);
                m_checks.insert(id, box);
                m_stored.insert(id, box->isChecked());
            });
    } catch (const CDBException& e) {
        ReadingFailed(e);
        return false;
    }
    m_layout->addStretch(1);
    return true;
}

bool CDlgDorvoOpzioniModuli::Write() {
    m_changes.clear();
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        if (it.value()->isChecked() != m_stored.value(it.key()))
            m_changes.insert(it.key(), it.value()->isChecked());
    return true;
}

void CDlgDorvoOpzioniModuli::WriteModules(CDatabase* database) const {
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it)
        database->ExecuteSQL(QStringLiteral("UPDATE MODULO SET F_ATTIVO = ? WHERE ID = ?"),
                             {it.value() ? 1 : 0, it.key()});
}
