/*
 * Loads a schedule, asks for confirmation and deletes its row, provided that no payment is linked
 * to its instalments. The payment count comes before the write is started, so a refusal changes
 * nothing. A failed load, any answer but yes, linked payments and a caught database error give the
 * caller false.
 */
#include "warehouse/payments/schedules/CProcessEliminaScadenzario.h"

#include "dblib/CAllOrNothingWrite.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"


CProcessEliminaScadenzario::CProcessEliminaScadenzario(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenzario(database) {}

bool CProcessEliminaScadenzario::Run() {
    if (!m_scadenzario.DB_Load())
        return false;
    const long id = m_scadenzario.Get_ID();
    // No is the default button, so pressing Enter straight away keeps the schedule.
    if (AfxMessageBox(QStringLiteral("Eliminare lo scadenzario \"%1\" del \"%2\"?")
                          .arg(m_scadenzario.Get_DESCRIZIONE(),
                               ScadenzarioUi::TestoData(m_scadenzario.Get_DATA_MOVIMENTO())),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    CDatabase* db = GetDatabase();
    try {
        // The instalments, links and payment links go with the schedule (cascade): a payment
        // that settled an instalment would silently lose it, so such a schedule stays.
        const int pagamenti =
            CSqlStatement::Scalar(db,
                                  QStringLiteral("SELECT COUNT(DISTINCT E.ID_EFFETTO) FROM EFFETTO_SCADENZA E JOIN SCADENZA S ON "
                                                 "S.ID = E.ID_SCADENZA WHERE S.ID_SCADENZARIO = ?"),
                                  {qlonglong(id)})
                .toInt();
        // DISTINCT counts a payment once however many instalments it settles: payment 7 on
        // instalments 1 and 2 plus payment 8 on instalment 2 gives 2, not 3.
        if (pagamenti > 0) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nLe scadenze dello scadenzario \"%1\" sono saldate da %2 "
                               "pagamenti: eliminare prima i pagamenti.")
                    .arg(m_scadenzario.Get_DESCRIZIONE())
                    .arg(pagamenti),
                MB_ICONEXCLAMATION);
            return false;
        }
        return CAllOrNothingWrite::Run(db, [&] {
            // Only the parent row is named; its dependent rows follow through the cascade.
            db->ExecuteSQL(QStringLiteral("DELETE FROM SCADENZARIO WHERE ID = ?"), {qlonglong(id)});
            return true;
        });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(GetWnd(), e);
        return false;
    }
}
