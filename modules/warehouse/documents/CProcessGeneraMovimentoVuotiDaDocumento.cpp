/*
 * Gives container movement processes their common frame: a check of the reference document, a
 * transaction around steps supplied by the caller, and the container count of a line. The check
 * precedes the begin, so a missing document leaves the database untouched.
 */
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumento.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include <exception>

CProcessGeneraMovimentoVuotiDaDocumento::CProcessGeneraMovimentoVuotiDaDocumento(QWidget* owner,
                                                                                 CDatabase* database)
    : CProcessClass(owner, database) {}

CProcessGeneraMovimentoVuotiDaDocumento::~CProcessGeneraMovimentoVuotiDaDocumento() = default;

bool CProcessGeneraMovimentoVuotiDaDocumento::ControllaRiferimento() {
    if (m_pDocumento)
        return true;
    AfxMessageBox(QStringLiteral("Documento di riferimento non impostato per il processo"), MB_ICONWARNING);
    return false;
}

long CProcessGeneraMovimentoVuotiDaDocumento::QuantitaVuoti(const QString& numeroVuoti,
                                                            const Decimal& quantita) {
    long numero = 0;
    const QString text = numeroVuoti.trimmed();
    if (!text.isEmpty()) {
        try {
            // Parsed with the invariant locale, so the user's regional settings do not change the
            // count. A count of "2.7" with quantity 3.5 gives 2 times 4, which is 8.
            numero = static_cast<long>(Decimal(text, LOCALE_INVARIANT).Fixed());
        } catch (const std::exception&) {
            numero = 0;
        }
    }
    return numero * static_cast<long>(quantita);
}

bool CProcessGeneraMovimentoVuotiDaDocumento::RiferimentoInTransazione(const std::function<bool()>& passi) {
    if (!ControllaRiferimento())
        return false;
    try {
        BeginControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    // The steps' answer alone decides between commit and rollback.
    const bool ok = passi();
    try {
        if (ok)
            CommitControlledTrans();
        else
            RollbackControlledTrans();
    } catch (const CDBException& e) {
        // A failed commit turns the result to false even when the steps succeeded.
        ReportError(e);
        return false;
    }
    return ok;
}
