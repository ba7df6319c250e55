#pragma once
// The lines of a restaurant order or pre-bill: warehouse lines where a variation ("B") that
// follows an article line ("A") is folded into it (its prices added, a variation of price 0
// dropped), while the cover and service lines ("B" lines described as the settings
// "default/ristorazione/coperto/descrizione" and ".../servizio/descrizione" say) stay lines
// of their own. Imports under a causal that values negatively take the lines with negated
// quantities; lines left with quantity 0 are dropped. A line without a type that carries an
// article (as orders were stored before their article lines were typed) is an article line and
// is taken typed "A".
#include "data/core/CDomainField.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"

class CDomainDettaglioDocumentoComanda : public CDomainDettaglioDocumentoMagazzino {
public:
    explicit CDomainDettaglioDocumentoComanda(CDatabase* database = nullptr);
    CDomainDettaglioDocumentoComanda(const CDomainDettaglioDocumentoComanda& other) = default;
    CDomainDettaglioDocumentoComanda& operator=(const CDomainDettaglioDocumentoComanda& other) = default;
    ~CDomainDettaglioDocumentoComanda() override;

    CDomainDettaglioDocumentoComanda* Clone() const override;

    using CDomainDettaglioDocumentoMagazzino::Add;
    int Add(const CDomainVoceDocumento* line, bool merge) override;
    using CDomainDettaglioDocumentoMagazzino::AggiungiDettaglio;
    bool AggiungiDettaglio(const CDomainCausaleMagazzino& causale, const CDomainDettaglioDocumento* other,
                           bool merge) override;

    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_COPERTO)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_SERVIZIO)

    static const QString kChiaveDescrizioneCoperto;
    static const QString kChiaveDescrizioneServizio;

private:
    QString m_DESCRIZIONE_COPERTO;
    QString m_DESCRIZIONE_SERVIZIO;
};
