/*
 * Checks, computes and mass-applies article price formulas through a formula context whose status
 * tells the outcome: 1 for a computed result, -1 while variables lack a value, -2 for an error.
 * Esegui ties the other steps together: for each article it looks up the formula by key in the
 * list it is handed, loads the article's figures into the shared context, evaluates, and stores
 * the result in a single transaction. The context outlives each article, so parameters the caller
 * put there beforehand stay available to every evaluation.
 */
#include "warehouse/articles/CFormulePrezzi.h"

#include "dblib/CFormulaContext.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/CArticoloRigheSet.h"

#include <QMap>

bool CFormulePrezzi::SintassiCorretta(const QString& formula, QString& errore) {
    CFormulaContext context;
    context.SetFormula(formula);
    context.Eval();
    // The first evaluation serves to find out which variables the formula uses; a formula without
    // variables skips this block and is judged on that result alone.
    if (context.GetStatus() == -1) {
        QMap<QString, Decimal> variabili;
        context.GetUndefinedVariable(variabili);
        // The reference is needed: the 1 must land in the map that is then handed back to the
        // context.
        for (Decimal& v : variabili)
            v = Decimal(1);
        context.AddVariable(variabili);
        context.Eval();
    }
    // Only -2 rejects the formula. With CN and PV both set to 1, a formula such as CN/(PV-1)
    // divides by zero, yet that concerns the values and not the writing, so Calcola demands status
    // 1 instead.
    if (context.GetStatus() != -2)
        return true;
    errore = context.GetErrorMessage();
    return false;
}

bool CFormulePrezzi::Calcola(CFormulaContext& context, const QList<std::pair<QString, Decimal>>& variabili,
                             Decimal& risultato) {
    for (const auto& [nome, valore] : variabili)
        context.AddVariable(nome, valore);
    risultato = context.Eval();
    return context.GetStatus() == 1;
}

QList<CFormulePrezzi::CFormula> CFormulePrezzi::FormuleAssociate(CDatabase* database, bool vendita) {
    QList<CFormula> usate;
    // The IN subquery yields each formula once, however many articles share it: three articles on
    // formula 7 give one row.
    CSqlStatement q(database, vendita ? QStringLiteral("SELECT ID, DESCRIZIONE, FORMULA FROM FORMULA WHERE ID IN (SELECT "
                                         "ID_FORMULA_PREZZO_VENDITA FROM ARTICOLO WHERE "
                                         "ID_FORMULA_PREZZO_VENDITA IS NOT NULL) ORDER BY ID")
                        : QStringLiteral("SELECT ID, DESCRIZIONE, FORMULA FROM FORMULA WHERE ID IN (SELECT "
                                         "ID_FORMULA_COSTO_NETTO FROM ARTICOLO WHERE "
                                         "ID_FORMULA_COSTO_NETTO IS NOT NULL) ORDER BY ID"));
    q.Open();
    while (q.Next())
        usate.append({q.Value(0).toString().toLong(), q.Value(1).toString(), q.Value(2).toString()});
    return usate;
}

bool CFormulePrezzi::Cerca(const QList<CFormula>& formule, long id, CFormula& formula) {
    for (const CFormula& f : formule)
        if (f.m_id == id) {
            // Without a match the output keeps its former content, so callers must test the return
            // value before using it.
            formula = f;
            return true;
        }
    return false;
}

void CFormulePrezzi::VariabiliArticolo(const CDomainArticolo& a, CFormulaContext& context) {
    // Cost and price are read once because they serve twice, as CN and PV and as the inputs of the
    // margin M.
    const Decimal costo = a.Get_PREZZO_ACQ_PZ_EURO();
    const Decimal prezzo = a.Get_PREZZO_PZ_EURO();
    const std::pair<const char*, Decimal> valori[] = {
        {"CL", a.Get_PREZZO_ACQ_LISTINO_EURO()},
        {"SC1", a.Get_SCONTO_1()},
        {"SC2", a.Get_SCONTO_2()},
        {"SC3", a.Get_SCONTO_3()},
        {"SC4", a.Get_SCONTO_4()},
        {"CN", costo},
        {"R", a.Get_RICARICO()},
        {"PV", prezzo},
        {"PI", a.Get_PREZZO_PZ_EURO_IVATO()},
        {"SCV1", a.Get_SCONTO_VEND1()},
        {"SCV2", a.Get_SCONTO_VEND2()},
        {"SCV3", a.Get_SCONTO_VEND3()},
        {"SCV4", a.Get_SCONTO_VEND4()},
        {"M", a.CalcolaMargine(costo, prezzo)},
    };
    for (const auto& [nome, valore] : valori)
        context.AddVariable(QString::fromLatin1(nome), valore);
}

bool CFormulePrezzi::Esegui(CDatabase* db, bool vendita, CFormulaContext& context,
                            const QList<CFormula>& formule, QString& errore) {
    try {
        db->BeginTrans();
        CArticoloRigheSet set(db, true);
        set.m_strFilter = vendita ? QStringLiteral("FOR_PREZZO_VENDITA_ID IS NOT NULL")
                                  : QStringLiteral("FOR_COSTO_NETTO_ID IS NOT NULL");
        set.m_strSort = QStringLiteral("ID");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // An empty selection starts as failed, so the loop is skipped and the method returns false
        // with errore untouched.
        bool fallita = set.IsEOF();
        CDomainArticolo a(db);
        CScritturaPrezziArticolo scrittura(db);
        CFormula formula;
        for (; !fallita && !set.IsEOF(); set.MoveNext()) {
            a.FromRecordset(set);
            const long id = vendita ? a.Get_FOR_PREZZO_VENDITA_ID() : a.Get_FOR_COSTO_NETTO_ID();
            if (!Cerca(formule, id, formula)) {
                errore = QStringLiteral("ATTENZIONE!\n\nImpossibile trovare la formula con codice %1\n"
                                        "associata all'articolo %2.\nImpossibile continuare con "
                                        "l'applicazione delle formule.\n")
                             .arg(id)
                             .arg(a.Get_ID());
                fallita = true;
                break;
            }
            // Formula and variables are both renewed for each article before Eval, since
            // neighbouring articles may use different formulas and the context still holds the
            // previous article's figures.
            context.SetFormula(formula.m_formula);
            VariabiliArticolo(a, context);
            const Decimal result = context.Eval();
            if (context.GetStatus() != 1) {
                // Both texts go into one arg call, so a description that itself contains %2 is not
                // taken for a placeholder.
                errore = QStringLiteral("ATTENZIONE!\n\nErrore nell'applicazione della formula %1\n"
                                        "all'articolo %2.\nImpossibile continuare con l'applicazione "
                                        "delle formule.")
                             .arg(formula.m_descrizione, a.Get_ID());
                fallita = true;
                break;
            }
            if (vendita)
                a.Set_PREZZO_PZ_EURO(result, true);
            else
                a.Set_PREZZO_ACQ_PZ_EURO(result, true, true);
            // A refused store ends the loop without filling errore; prices already written for
            // earlier articles are undone by the rollback below.
            if (!a.DB_EditPrezzi(scrittura))
                fallita = true;
        }
        set.Close();
        if (fallita) {
            db->Rollback();
            return false;
        }
        db->CommitTrans();
        return true;
    } catch (const CDBException&) {
        // The exception may come from BeginTrans itself, when there is no transaction to roll
        // back.
        if (db->IsInTransaction())
            db->Rollback();
        throw;
    }
}
