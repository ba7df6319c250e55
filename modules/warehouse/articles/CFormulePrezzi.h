#pragma once
// The price formulas of the articles, with no window: a formula's writing checked, a row's
// result computed from its variables, the stored formulas the articles are associated with,
// an article's values as a formula's variables, and every associated formula run over the
// articles in one transaction (all the prices stored, or none).
#include <QList>
#include <QString>
#include <utility>

class CDatabase;
class CDomainArticolo;
class CFormulaContext;
class Decimal;

class CFormulePrezzi {
public:
    // A stored price formula (FORMULA of type 1).
    struct CFormula {
        long m_id = -1;
        QString m_descrizione;
        QString m_formula;
    };

    // Whether the formula is written correctly (false: the engine's error text). The engine
    // looks at the expression only once every variable has a value, so each one is given 1 for
    // the check.
    static bool SintassiCorretta(const QString& formula, QString& errore);
    // The formula of `context` with each of `variabili` given its value; false when it cannot
    // be computed (a division by zero).
    static bool Calcola(CFormulaContext& context, const QList<std::pair<QString, Decimal>>& variabili,
                        Decimal& risultato);
    // The stored formulas associated with some article's sale price (`vendita`) or net cost,
    // by key. Database errors come out as CDBException.
    static QList<CFormula> FormuleAssociate(CDatabase* database, bool vendita);
    // The formula with that key among `formule`; false when there is none.
    static bool Cerca(const QList<CFormula>& formule, long id, CFormula& formula);
    // The article's values as a formula's variables: CL, SC1-SC4, CN, R, PV, PI, SCV1-SCV4, M.
    static void VariabiliArticolo(const CDomainArticolo& articolo, CFormulaContext& context);
    // Each article with a formula on its sale price (`vendita`) or net cost gets the result of
    // its formula (found among `formule`, evaluated in `context` with the parameters it holds)
    // through its own price arithmetic, in one transaction. False, nothing written, when no
    // article has one, an article's formula is missing or cannot be computed (`errore` says
    // which) or an article's store failed; a database error rolls back and comes out as
    // CDBException.
    static bool Esegui(CDatabase* database, bool vendita, CFormulaContext& context,
                       const QList<CFormula>& formule, QString& errore);
};
