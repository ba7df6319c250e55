#pragma once
// A restaurant document: an order of a table, or the pre-bill (preconto) of an order ticket
// that gathers the lines of all the ticket's orders and adds the cover charge and the
// service. Its lines are a CDomainDettaglioDocumentoComanda (variations folded into their
// article line); it is stored as a warehouse document.
#include "core/CDomainField.h"
#include "warehouse/CDomainDocumentoMagazzino.h"

class CDomainDocumentoComanda : public CDomainDocumentoMagazzino {
public:
    explicit CDomainDocumentoComanda(CDatabase* database = nullptr);
    CDomainDocumentoComanda(const CDomainDocumentoComanda& other);
    CDomainDocumentoComanda& operator=(const CDomainDocumentoComanda& other);
    ~CDomainDocumentoComanda() override;

    // The pre-bill of the ticket: causal 42 (the pre-bill causal), every order document of
    // the ticket linked and its lines imported with equal lines merged (an order that does
    // not load is left out), the totals computed, then as asked the service and the cover
    // charge, and the totals computed again. A database error is shown and gives false; the
    // lines gathered so far stay.
    bool CaricaPreConto(long idComanda, bool servizio, bool coperti);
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
    // A charge line ("B", the VAT code of "default/documento/iva") added to the lines.
    void AggiungiAddebito(const QString& descrizione, const Decimal& quantita, const Decimal& prezzoIvato);

    QString m_DESCRIZIONE_COPERTO;
    QString m_DESCRIZIONE_SERVIZIO;
};
