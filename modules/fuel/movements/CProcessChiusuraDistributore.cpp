/*
 * Runs a table of stored-procedure calls inside one controlled transaction. Run opens the
 * transaction, builds the table from the company, the year and the options held in the members,
 * then walks it from top to bottom, skipping the rows whose option is 0. A call that throws is
 * shown to the user with its step's text, the transaction is rolled back and Run returns false; a
 * pass without errors reaches the commit.
 */
#include "fuel/movements/CProcessChiusuraDistributore.h"

#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

CProcessChiusuraDistributore::CProcessChiusuraDistributore(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

CProcessChiusuraDistributore::~CProcessChiusuraDistributore() = default;

bool CProcessChiusuraDistributore::Run() {
    try {
        BeginControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    CDatabase* database = GetDatabase();
    const qlonglong societa = m_lIdSocieta;
    const int anno = m_nAnnoChiusura;
    // Pads the year to four digits for the messages: 2024 stays 2024, 987 becomes 0987.
    const auto annoTesto = [](int value) { return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); };
    struct SPasso {
        int attivo;
        const char* sql;
        QVariantList argomenti;
        QString errore; // %1: the engine's text
    };
    // The row order is the execution order. The argument order differs by procedure: the two
    // CHIUSURA_ANNUALE calls take the year first, the others the company first. The last row works
    // on the year after: closing 2024 regenerates 2025.
    const SPasso passi[] = {
        {m_nRigeneraGiacenzeAnnoDaChiudere, "{call GENERA_GIACENZE_DISTRIBUTORE( ?, ? )}", {societa, anno},
         QStringLiteral("Errore durante la rigenerazione delle giacenze per l'anno %1:\n").arg(annoTesto(anno))},
        {m_nRiapriAnnoGiaChiuso, "{call RIAPERTURA_ANNO_CARBURANTE( ?, ? )}", {societa, anno},
         QStringLiteral("Errore durante la riapertura dell'anno %1:\n").arg(annoTesto(anno))},
        {m_nRiportaGiacenzeCisterne, "{call CHIUSURA_ANNUALE_CISTERNA( ?, ? )}", {anno, societa},
         QStringLiteral("Errore durante il riporto delle giacenze delle cisterne:\n")},
        {m_nAggiornaLetturaErogatori, "{call CHIUSURA_ANNUALE_EROGATORE( ?, ? )}", {anno, societa},
         QStringLiteral("Errore durante l'aggiornamento delle letture degli erogatori:\n")},
        {m_nRigeneraGiacenzeAnnoDaAprire, "{call GENERA_GIACENZE_DISTRIBUTORE( ?, ? )}", {societa, anno + 1},
         QStringLiteral("Errore durante la rigenerazione delle giacenze per l'anno %1:\n").arg(annoTesto(anno + 1))},
    };
    for (const SPasso& passo : passi) {
        if (!passo.attivo)
            continue;
        try {
            database->ExecuteSQL(QString::fromLatin1(passo.sql), passo.argomenti);
        } catch (const CDBException& e) {
            // The engine's text follows the step's own, trimmed so that the full stop closes it
            // directly.
            AfxMessageBox(passo.errore + e.m_strError.trimmed() + QLatin1Char('.'), MB_ICONSTOP);
            try {
                RollbackControlledTrans();
            } catch (const CDBException&) {
                // The connection is gone: the server rolls the transaction back itself.
            }
            return false;
        }
    }
    try {
        CommitControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    return true;
}
