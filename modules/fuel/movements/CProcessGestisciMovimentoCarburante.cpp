/*
 * Holds what the fuel-movement processes share: the movement, the permission check and the opening
 * of the form. Consentito takes just the ID from m_movimento and reads the journal and the
 * causal's flags from the database, so edits in memory do not affect its answer. Dialogo hands the
 * form m_movimento by reference, so the form works on the process's own object.
 */
#include "fuel/movements/CProcessGestisciMovimentoCarburante.h"

#include "fuel/movements/CDlgMovimentoCarburante2.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordset.h"
#include "platform/MessageBox.h"
#include "dblib/CODBCRecordset.h"

CProcessGestisciMovimentoCarburante::CProcessGestisciMovimentoCarburante(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database), m_movimento(database) {
    // The modify and view processes refuse an ID of 0 or less, so -1 stops them until the caller
    // sets one.
    m_movimento.Set_ID(-1);
}

CProcessGestisciMovimentoCarburante::CProcessGestisciMovimentoCarburante(
    const CProcessGestisciMovimentoCarburante& other) = default;

CProcessGestisciMovimentoCarburante&
CProcessGestisciMovimentoCarburante::operator=(const CProcessGestisciMovimentoCarburante& other) = default;

CProcessGestisciMovimentoCarburante::~CProcessGestisciMovimentoCarburante() = default;

bool CProcessGestisciMovimentoCarburante::Consentito(EAzione azione) {
    qlonglong giornale = -1;
    QVariant flag;
    bool trovato = false;
    try {
        CODBCRecordset rs(GetDatabase());
        rs.addFilterParam(qlonglong(m_movimento.Get_ID()));
        // The left join keeps a movement without a matching causal: its flags come back null, and
        // null permits the action.
        rs.Open("SELECT M.ID_GIORNALE_EROGATORI, C.F_MODIFICA, C.F_VISUALIZZA, C.F_ELIMINA "
                "FROM MOVIMENTO_CARBURANTE M "
                "LEFT JOIN CAUSALE_MOVIMENTO_CARBURANTE C ON C.ID = M.ID_CAUSALE_MOVIMENTO_CARBURANTE "
                "WHERE M.ID = ?",
                CRecordset::forwardOnly, CRecordset::executeDirect);
        if (!rs.IsEOF()) {
            trovato = true;
            const QVariant idGiornale = rs.Field(0).AsVariant();
            giornale = idGiornale.isNull() ? -1 : idGiornale.toLongLong();
            // The numbers follow the SELECT list: 1 is F_MODIFICA, 2 F_VISUALIZZA, 3 F_ELIMINA.
            // Changing the columns means changing them here too.
            flag = rs.Field(azione == eModifica ? 1 : azione == eVisualizza ? 2 : 3).AsVariant();
        }
        rs.Close();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    if (!trovato)
        return true;
    // Tested before the flag, so a journal movement gets this message even when its causal forbids
    // the action as well.
    if (giornale > 0 && azione != eVisualizza) {
        AfxMessageBox(QStringLiteral("Il movimento è generato dal giornale erogatori: modificarlo dal giornale."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if (!flag.isNull() && flag.toLongLong() == 0) {
        const char* testo = azione == eModifica     ? "La causale del movimento non ne consente la modifica."
                            : azione == eVisualizza ? "La causale del movimento non ne consente la visualizzazione."
                                                    : "La causale del movimento non ne consente l'eliminazione.";
        AfxMessageBox(QString::fromUtf8(testo), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CProcessGestisciMovimentoCarburante::Dialogo(int operation) {
    CDlgMovimentoCarburante2 dialog(GetWnd(), GetDatabase(), m_movimento);
    dialog.SetOperation(static_cast<EDorvoWindowOperation>(operation));
    return dialog.DoModal() == IDOK;
}
