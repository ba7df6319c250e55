/*
 * Carries the container balances into the new year with a single stored procedure call in a
 * controlled transaction. The company, the site and the year start at -1 and must be set before
 * Run.
 */
#include "warehouse/documents/CProcessChiusuraVuoti.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include <QDate>

CProcessChiusuraVuoti::CProcessChiusuraVuoti(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

CProcessChiusuraVuoti::~CProcessChiusuraVuoti() = default;

bool CProcessChiusuraVuoti::Run() {
    try {
        BeginControlledTrans();
        // With the carry-over off the transaction is still opened and committed, and Run succeeds.
        // For closing year 2023 the procedure receives 1 January 2024 and 2023.
        if (m_bRiportaGiacenze)
            GetDatabase()->ExecuteSQL(QStringLiteral("{call CHIUSURA_VUOTI_ANNUALE( ?, 1, ?, ?, ? )}"),
                                      {QDate(m_nAnnoChiusura + 1, 1, 1), m_nAnnoChiusura,
                                       static_cast<qlonglong>(m_lIdSocieta),
                                       static_cast<qlonglong>(m_lIdSedeSocieta)});
        CommitControlledTrans();
    } catch (const CDBException& e) {
        AfxMessageBox(QStringLiteral("Errore durante il riporto delle giacenze del magazzino vuoti:\n%1.")
                          .arg(e.m_strError.trimmed()),
                      MB_ICONSTOP);
        // A second failure is swallowed so that Run still answers false instead of throwing.
        try {
            RollbackControlledTrans();
        } catch (const CDBException&) {
            // The connection is gone: the server rolls the transaction back itself.
        }
        return false;
    }
    return true;
}
