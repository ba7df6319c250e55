#pragma once
// A restaurant document: an order of a table, or the pre-bill (preconto) of an order ticket
// that gathers the lines of all the ticket's orders and adds the cover charge and the
// service. Its lines are a CDomainDettaglioDocumentoComanda (variations folded into their
// article line); it is stored as a warehouse document.
#include "data/core/CDomainField.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include <QList>
#include <utility>

class CDomainDocumentoComanda : public CDomainDocumentoMagazzino {
public:
    explicit CDomainDocumentoComanda(CDatabase* database = nullptr);
    CDomainDocumentoComanda(const CDomainDocumentoComanda& other);
    CDomainDocumentoComanda& operator=(const CDomainDocumentoComanda& other);
    ~CDomainDocumentoComanda() override;

    // The pre-bill of the ticket: causal 42 (the pre-bill causal), every order document of
    // the ticket linked and its lines imported as ImportaOrdiniComanda gives them, the totals
    // computed, then as asked the service and the cover charge, and the totals computed again;
    // the lines numbered 1..n in that order. A database error is shown and gives false; the
    // lines gathered so far stay.
    bool CaricaPreConto(long idComanda, bool servizio, bool coperti);

    // What was ordered on a ticket less what left it, the one merge every reader of a ticket's
    // orders uses (pre-bill, the table's bill at the counter, the move and the reversal): the
    // lines of the orders `ordini` (document keys, in the order given; a key given twice counts
    // once, one without its document not at all) added to this document's lines. Each order's
    // lines come in the order of their keys (a priced variation folded into its article) and
    // are imported under the order's own causal: a causal that values negatively (a reversal,
    // the items moved to another table) takes its lines off. Equal lines are merged and a line
    // left at quantity 0 is dropped. With `associa` each order is also linked to this document.
    // Database errors go through as CDBException.
    void ImportaOrdini(const QList<long>& ordini, bool associa);
    // The same for the orders linked to the ticket, in key order.
    void ImportaOrdiniComanda(long idComanda, bool associa);
    // The lines numbered 1..n in the order they stand.
    void NumeraRighe();
    // A line of NUMERO_COPERTI covers at the ticket's PREZZO_COPERTO with VAT, when both are
    // above 0.
    void AggiungiCoperti(long idComanda);
    // A line of the ticket's PERCENTUALE_SERVIZIO of the document's TOTALE as it stands, when
    // it is above 0.
    void AggiungiServizio(long idComanda);

    // The lines in the order they were written (by key), variations folded again.
    bool Load_DETTAGLIO() override;

    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_COPERTO)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_SERVIZIO)

    // The fixed key of the pre-bill causal.
    static constexpr long kCausalePreConto = 42;

private:
    // The lines of the orders (key, causal) imported as ImportaOrdini says.
    void Importa(const QList<std::pair<long, long>>& ordini, bool associa);
    // A charge line ("B", the VAT code of "default/documento/iva") added to the lines.
    void AggiungiAddebito(const QString& descrizione, const Decimal& quantita, const Decimal& prezzoIvato);

    QString m_DESCRIZIONE_COPERTO;
    QString m_DESCRIZIONE_SERVIZIO;
};
