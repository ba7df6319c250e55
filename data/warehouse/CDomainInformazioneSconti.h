#pragma once
// The discount band together with the price list that apply to a partner: what the line
// editors and the counter-sale screens show and apply when they price an article for it. An
// empty list code is the official list; "-ULTIMOPREZZO-" is the last price charged.
#include "data/warehouse/CDomainFasciaSconto.h"

class CDomainAzienda;
class CListinoSet;

class CDomainInformazioneSconti : public CDomainFasciaSconto {
public:
    explicit CDomainInformazioneSconti(CDatabase* database = nullptr);
    CDomainInformazioneSconti(const CDomainInformazioneSconti& other) = default;
    CDomainInformazioneSconti& operator=(const CDomainInformazioneSconti& other) = default;
    // The band part only; the price list stays.
    CDomainInformazioneSconti& operator=(const CDomainFasciaSconto& other);
    ~CDomainInformazioneSconti() override;

    using CDomainFasciaSconto::FromRecordset;
    // The band and the partner's price list.
    void FromRecordset(CAziendaScontoCompletoSet& rs);
    // The price list only.
    void FromRecordset(CListinoSet& rs);
    // The band and price list of a loaded partner; a null partner changes nothing.
    void FromDomain(const CDomainAzienda* azienda);

    // Empties the list's description, then reads the list whose ID_LISTINO is set. False for
    // an empty code, a code without a row and a database error (shown).
    bool DB_Load_LISTINO();

    QString GetDescrizioneListino() const;
    static QString GetIDListinoUltimoPrezzo();
    static QString GetDescrizioneListinoUltimoPrezzo();
    static QString GetDescrizioneListinoUfficiale();

    CORVA_DOMAIN_REF(QString, ID_LISTINO)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_LISTINO)

private:
    QString m_ID_LISTINO;
    QString m_DESCRIZIONE_LISTINO;
};
