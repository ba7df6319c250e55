#pragma once
// Prices the article lines of a loaded document again at the articles' current prices: the
// list purchase price when the document's causal uses the purchase lists, else the sale
// price; with a price list set, the article's row of that list when it has one. Only the
// lines in memory change (unit price and price with VAT); quantities, discounts and the
// other lines stay. The articles are read together, not one query per line.
#include "dblib/CProcessClass.h"
#include "dblib/Decimal.h"
#include <QString>

class CDomainArticolo;
class CDomainDocumento;

class CProcessRicalcolaPrezziDocumento : public CProcessClass {
public:
    CProcessRicalcolaPrezziDocumento(QWidget* owner, CDatabase* database, CDomainDocumento* documento);
    ~CProcessRicalcolaPrezziDocumento() override;

    // True unless a database error occurred (shown; the lines are then left as they were).
    bool Run() override;

    // The price list whose rows price the articles; none (empty) by default.
    void SetIdListino(const QString& id) { m_strIdListino = id; }
    const QString& GetIdListino() const { return m_strIdListino; }

    // The price of one article into the found price (and, from a list row, the price with
    // VAT), rounded to the price precision. Reads the list row when a list is set and the
    // row was not given. Always true; database errors pass to the caller.
    bool CalcolaPrezzo(CDomainArticolo& articolo);

    const Decimal& GetPrezzo() const { return m_prezzo; }
    const Decimal& GetPrezzoIvato() const { return m_prezzoIvato; }
    // Whether the last price came from a row of the price list.
    bool IsPrezzoDaListino() const { return m_bDaListino; }

private:
    // The price from the article's list purchase and sale prices, then from the list's texts
    // when given.
    void Prezzo(const Decimal& acquisto, const Decimal& vendita, const QString* prezzoListino,
                const QString* ivatoListino);

    CDomainDocumento* m_pDocumento;
    QString m_strIdListino;
    Decimal m_prezzo = Decimal(0);
    Decimal m_prezzoIvato = Decimal(0);
    bool m_bDaListino = false;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneSconti = 2;
};
