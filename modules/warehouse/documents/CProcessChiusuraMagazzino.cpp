/*
 * Runs the warehouse year-end close as a list of optional stored procedure calls inside one
 * controlled transaction. The active modules preset part of the flags and choose between the plain
 * and the fashion procedures; setters can change the flags before Run. Run then goes through the
 * list in order, and the first database error shows that step's own message, rolls back and ends
 * the run. The company, the site and the closing year start at -1 and have to be set before Run.
 */
#include "warehouse/documents/CProcessChiusuraMagazzino.h"
#include "framework/application/CApplicationAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include <QDate>
#include <functional>

CProcessChiusuraMagazzino::CProcessChiusuraMagazzino(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {
    ImpostaModuli(CApplicationAdministrator::GetInstance()->GetActiveModules());
}

CProcessChiusuraMagazzino::~CProcessChiusuraMagazzino() = default;

// Overwrites the carry-over and numbering flags along with their enable flags, so a choice made
// through the setters is lost if this is called afterwards.
void CProcessChiusuraMagazzino::ImpostaModuli(const QList<int>& moduli) {
    const auto any = [&moduli](std::initializer_list<int> codes) {
        for (int code : codes)
            if (moduli.contains(code))
                return true;
        return false;
    };
    const bool giacenze = any({4, 19, 24, 27, 29, 31});
    // Modules that carry stock also reset the numbering. Module 5 alone gives the reset without
    // the carry-over, while module 19 gives both and the fashion variants.
    const bool progressivi = giacenze || any({5, 6, 30});
    m_bRiportaGiacenze = m_bEnableRiportaGiacenze = giacenze;
    m_bReimpostaProgressivi = m_bEnableReimpostaProgressivi = progressivi;
    m_bModa = moduli.contains(19);
}

bool CProcessChiusuraMagazzino::Run() {
    try {
        BeginControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    CDatabase* database = GetDatabase();
    const qlonglong societa = m_lIdSocieta, sede = m_lIdSedeSocieta;
    const int anno = m_nAnnoChiusura;
    const QString genera =
        m_bModa ? QStringLiteral("GENERA_GIACENZE_MODA") : QStringLiteral("GENERA_GIACENZE");
    const QString chiusura =
        m_bModa ? QStringLiteral("CHIUSURA_ANNUALE_MODA") : QStringLiteral("CHIUSURA_ANNUALE");
    // The opening date is 1 January after the closing year: closing 2023 gives 1 January 2024.
    const QDate apertura(anno + 1, 1, 1);
    struct SPasso {
        bool attivo;
        std::function<void()> esegui;
        QString errore; // %1: the engine's text
    };
    // The array order is the execution order. The lambdas capture locals by reference, which holds
    // because they run before this method returns.
    const SPasso passi[] = {
        {m_bRigeneraGiacenzeAnnoDaChiudere,
         [&] {
             database->ExecuteSQL(QStringLiteral("{call %1(?, ?)}").arg(genera), {societa, anno});
         },
         QStringLiteral("Errore durante la rigenerazione delle giacenze per l'anno %1:\n%2.")
             .arg(anno, 4, 10, QLatin1Char('0'))},
        {m_bRiapriAnnoGiaChiuso,
         [&] {
             database->ExecuteSQL(QStringLiteral("{call RIAPERTURA_ANNO(?, ?, ?)}"), {societa, sede, anno});
         },
         QStringLiteral("Errore durante la riapertura dell'anno %1:\n%2.")
             .arg(anno, 4, 10, QLatin1Char('0'))},
        {m_bRiportaGiacenze,
         [&] {
             // The procedure name is put into the text because a name cannot be a bound parameter;
             // the values stay bound.
             database->ExecuteSQL(QStringLiteral("{call %1(?, 1, ?, ?, ?)}").arg(chiusura),
                                  {apertura, anno, societa, sede});
         },
         QStringLiteral("Errore durante il riporto delle giacenze di magazzino:\n%2.")},
        {m_bReimpostaProgressivi,
         [&] {
             database->ExecuteSQL(QStringLiteral("{call REIMPOSTA_PROGRESSIVI_NUOVOANNO(?, ?)}"),
                                  {anno, societa});
         },
         QStringLiteral("Errore durante la reimpostazione dei progressivi:\n%2.")},
        {m_bRigeneraGiacenzeAnnoDaAprire,
         [&] {
             // Same procedure as the first step, but for the year being opened, so it comes after
             // the carry-over and the numbering reset.
             database->ExecuteSQL(QStringLiteral("{call %1(?, ?)}").arg(genera), {societa, anno + 1});
         },
         QStringLiteral("Errore durante la rigenerazione delle giacenze per l'anno %1:\n%2.")
             .arg(anno + 1, 4, 10, QLatin1Char('0'))},
    };
    for (const SPasso& passo : passi) {
        if (!passo.attivo)
            continue;
        try {
            passo.esegui();
        } catch (const CDBException& e) {
            QString text = passo.errore;
            // The year, where a text has one, was already filled in as %1 when the list was built,
            // so only the engine's text is left to insert.
            text.replace(QStringLiteral("%2"), e.m_strError.trimmed());
            AfxMessageBox(text, MB_ICONSTOP);
            try {
                RollbackControlledTrans();
            } catch (const CDBException&) {
                // The connection is gone: the server rolls the transaction back itself.
            }
            // Later steps are not tried, since they build on the earlier ones.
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
