/*
 * Writes one value into many articles by running the same prepared update once per article code
 * inside a transaction. SetClasse or SetScrittura and SetArticoli must be called before Run, which
 * then records the positions of the rows really changed.
 */
#include "warehouse/articles/CProcessAssegnaArticoli.h"

#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"


CProcessAssegnaArticoli::CProcessAssegnaArticoli(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database) {}

void CProcessAssegnaArticoli::SetClasse(EClasse classe, const QString& codice) {
    // Indexed by EClasse, so both orders must match: eFamiglia is 2 and picks ID_FAMIGLIA. The
    // name is spliced in because a column cannot be bound.
    static const char* const colonne[] = {"ID_REPARTO", "ID_CATEGORIA", "ID_FAMIGLIA", "ID_GRUPPO", "ID_IVA"};
    SetScrittura(QStringLiteral("UPDATE ARTICOLO SET %1 = ?, F_MODIFICATO = 1 WHERE ID = ?")
                     .arg(QLatin1String(colonne[classe])),
                 codice);
}

void CProcessAssegnaArticoli::SetScrittura(const QString& update, const QVariant& valore) {
    m_strUpdate = update;
    m_valore = valore;
}

bool CProcessAssegnaArticoli::Run() {
    m_cambiati.clear();
    if (!m_strDomanda.isEmpty() &&
        CMessageBoxUtility::AfxMessageBox(GetWnd(), m_strDomanda,
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    CDatabase* db = GetDatabase();
    try {
        db->BeginTrans();
        CSqlStatement q(db, m_strUpdate);
        // With three articles of which the second no longer exists, m_cambiati ends as 0 and 2.
        for (int i = 0; i < m_articoli.size(); ++i)
            if (q.Run({m_valore, m_articoli.at(i)}) > 0)
                m_cambiati << i;
        db->CommitTrans();
        return true;
    } catch (const CDBException& e) {
        if (db->IsInTransaction())
            db->Rollback();
        // The rollback undid these rows, so their positions must not be reported.
        m_cambiati.clear();
        CMessageBoxUtility::AfxMessageBox(GetWnd(), e);
        return false;
    }
}
