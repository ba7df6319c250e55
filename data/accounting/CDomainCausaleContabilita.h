#pragma once
// An accounting causal (table CAUSALE_CONTABILITA): a kind of registration in a chart, with
// the ledger accounts it proposes. Saving writes the causal and rewrites its accounts in one
// transaction (the caller's when one is open, else its own); deleting a causal removes its
// accounts with it.
#include "data/accounting/CDomainDettaglioCausaleContabilita.h"
#include "data/accounting/ContDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CCausaleContabilitaCompletaSet;
class CCausaleContabilitaSet;

class CDomainCausaleContabilita : public CDomainClass {
public:
    explicit CDomainCausaleContabilita(CDatabase* database = nullptr);
    // Every field and clones of the accounts.
    CDomainCausaleContabilita(const CDomainCausaleContabilita& other) = default;
    CDomainCausaleContabilita& operator=(const CDomainCausaleContabilita& other) = default;
    ~CDomainCausaleContabilita() override;

    // Reads the causal of ID, then its accounts. False, and the object as it was, when there is
    // no such causal. Database errors pass to the caller.
    bool DB_Load() override;
    // Replaces the accounts by the causal's, by account key. True.
    virtual bool Load_DETTAGLIO();
    // An edit deletes the causal's accounts first; an add or an edit then inserts each
    // account in list order. A delete writes nothing (its accounts go with it).
    virtual bool Update_DETTAGLIO(EDB_Operation operation);

    void FromRecordset(const CCausaleContabilitaCompletaSet& rs);
    void ToRecordset(CCausaleContabilitaSet& rs) const;

    const CDomainDettaglioCausaleContabilita& GetDettaglio() const { return m_dettaglio; }
    CDomainDettaglioCausaleContabilita& RefDettaglio() { return m_dettaglio; }
    // Clones of the given accounts in place of the causal's.
    void SetDettaglio(const CDomainDettaglioCausaleContabilita& dettaglio);

    CONT_DOMAIN_VALUE(long, ID)
    CONT_DOMAIN_REF(QString, CODICE)
    CONT_DOMAIN_REF(QString, DESCRIZIONE)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ID)
    CONT_DOMAIN_REF(QString, PIANO_DEI_CONTI_DESCRIZIONE)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ANNO)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ID_SOCIETA)

protected:
    // The row and its accounts; database errors are rolled back and pass to the caller. False,
    // with a message, when the causal to change is gone.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    QString m_CODICE;
    QString m_DESCRIZIONE;
    long m_PIANO_DEI_CONTI_ID = -1;
    QString m_PIANO_DEI_CONTI_DESCRIZIONE;
    long m_PIANO_DEI_CONTI_ANNO = -1;
    long m_PIANO_DEI_CONTI_ID_SOCIETA = -1;
    CDomainDettaglioCausaleContabilita m_dettaglio;
};
