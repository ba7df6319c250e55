#pragma once
// A causal of the site movements (a row of CAUSALE_MOVIMENTO_IMPIANTO): its description, its
// print model and the flags the movement windows read (fulfilled quantity, quantity to
// fulfil, price, state, bookings). Database errors reach the caller as CDBException.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CCausaleMovimentoImpiantoSet;

class CDomainCausaleMovimentoImpianto : public CDomainClass {
public:
    explicit CDomainCausaleMovimentoImpianto(CDatabase* database = nullptr);
    CDomainCausaleMovimentoImpianto(const CDomainCausaleMovimentoImpianto& other) = default;
    CDomainCausaleMovimentoImpianto& operator=(const CDomainCausaleMovimentoImpianto& other) = default;
    ~CDomainCausaleMovimentoImpianto() override;

    // Loads the causal ID; false for an ID below 1 or without row (the values stay as they were).
    bool DB_Load() override;

    void FromRecordset(CCausaleMovimentoImpiantoSet& rs);
    void ToRecordset(CCausaleMovimentoImpiantoSet& rs) const;

    CORVA_DOMAIN_VALUE(long, ID)
    QString Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& value) { m_DESCRIZIONE = value; }
    QString Get_MODELLO() const { return m_MODELLO; }
    void Set_MODELLO(const QString& value) { m_MODELLO = value; }
    CORVA_DOMAIN_VALUE(long, F_QUANTITA_EVASA)
    CORVA_DOMAIN_VALUE(long, F_QUANTITA_DA_EVADERE)
    CORVA_DOMAIN_VALUE(long, F_PREZZO)
    CORVA_DOMAIN_VALUE(long, F_STATO)
    CORVA_DOMAIN_VALUE(long, F_MOVIMENTA_PRENOTAZIONI)

protected:
    // 1 add (a new key from GET_ID_CAUSALE_MOVIMENTO_IMP), 2 edit, 3 delete; false when the
    // row to edit or delete is missing, or the new key is taken.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    QString m_DESCRIZIONE;
    QString m_MODELLO;
    long m_F_QUANTITA_EVASA = 0;
    long m_F_QUANTITA_DA_EVADERE = 0;
    long m_F_PREZZO = 0;
    long m_F_STATO = 0;
    long m_F_MOVIMENTA_PRENOTAZIONI = 0;
};
