#pragma once
// A site movement as a whole: header, causal and lines, loaded and stored together. The
// causal is only read (Set_CAUSALE_ID loads it); storing writes the header, then the lines
// under the header's key, all or nothing: in a transaction of the document's own when it is
// the transaction controller or the connection has none, else inside the caller's behind a
// savepoint that a failure rolls back. Database errors reach the caller as CDBException,
// after the rollback.
#include "data/advertising/CDomainCausaleMovimentoImpianto.h"
#include "data/advertising/CDomainDettaglioMovimentoImpianto.h"
#include "data/advertising/CDomainMovimentoImpianto.h"
#include "dblib/CDomainClass.h"

class CMovimentoImpiantoCompletoSet;
class CMovimentoImpiantoSet;

class CDomainDocumentoMovimentoImpianto : public CDomainClass {
public:
    explicit CDomainDocumentoMovimentoImpianto(CDatabase* database = nullptr);
    ~CDomainDocumentoMovimentoImpianto() override;

    // The header, then its causal, then its lines (appended after the lines held); false at
    // the first that cannot load, the parts before it filled.
    bool DB_Load() override;

    // The header's values.
    long Get_ID() const { return m_testata.Get_ID(); }
    void Set_ID(long id) { m_testata.Set_ID(id); }
    long Get_NUMERO() const { return m_testata.Get_NUMERO(); }
    void Set_NUMERO(long numero) { m_testata.Set_NUMERO(numero); }
    const COleDateTime& Get_DATA() const { return m_testata.Get_DATA(); }
    void Set_DATA(const COleDateTime& data) { m_testata.Set_DATA(data); }
    COleDateTime& Ref_DATA() { return m_testata.Ref_DATA(); }
    long Get_SOGGETTO_PRENOTANTE_ID() const { return m_testata.Get_SOGGETTO_PRENOTANTE_ID(); }
    void Set_SOGGETTO_PRENOTANTE_ID(long id) { m_testata.Set_SOGGETTO_PRENOTANTE_ID(id); }
    const QString& Get_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE() const {
        return m_testata.Get_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE();
    }
    void Set_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE(const QString& text) {
        m_testata.Set_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE(text);
    }
    QString& Ref_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE() {
        return m_testata.Ref_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE();
    }
    long Get_SOGGETTO_FATTURA_ID() const { return m_testata.Get_SOGGETTO_FATTURA_ID(); }
    void Set_SOGGETTO_FATTURA_ID(long id) { m_testata.Set_SOGGETTO_FATTURA_ID(id); }
    const QString& Get_SOGGETTO_FATTURA_RAGIONE_SOCIALE() const {
        return m_testata.Get_SOGGETTO_FATTURA_RAGIONE_SOCIALE();
    }
    void Set_SOGGETTO_FATTURA_RAGIONE_SOCIALE(const QString& text) {
        m_testata.Set_SOGGETTO_FATTURA_RAGIONE_SOCIALE(text);
    }
    QString& Ref_SOGGETTO_FATTURA_RAGIONE_SOCIALE() {
        return m_testata.Ref_SOGGETTO_FATTURA_RAGIONE_SOCIALE();
    }
    const QString& Get_SOGGETTO_COMMERCIALE() const { return m_testata.Get_SOGGETTO_COMMERCIALE(); }
    void Set_SOGGETTO_COMMERCIALE(const QString& text) { m_testata.Set_SOGGETTO_COMMERCIALE(text); }
    QString& Ref_SOGGETTO_COMMERCIALE() { return m_testata.Ref_SOGGETTO_COMMERCIALE(); }
    long Get_STATO_MOVIMENTO_ID() const { return m_testata.Get_STATO_MOVIMENTO_ID(); }
    void Set_STATO_MOVIMENTO_ID(long id) { m_testata.Set_STATO_MOVIMENTO_ID(id); }
    const QString& Get_STATO_MOVIMENTO_DESCRIZIONE() const {
        return m_testata.Get_STATO_MOVIMENTO_DESCRIZIONE();
    }
    void Set_STATO_MOVIMENTO_DESCRIZIONE(const QString& text) {
        m_testata.Set_STATO_MOVIMENTO_DESCRIZIONE(text);
    }
    long Get_SOCIETA_ID() const { return m_testata.Get_SOCIETA_ID(); }
    long Get_DOCUMENTO_ID() const { return m_testata.Get_DOCUMENTO_ID(); }
    void Set_DOCUMENTO_ID(long id) { m_testata.Set_DOCUMENTO_ID(id); }
    void Set_SOCIETA_ID(long id) { m_testata.Set_SOCIETA_ID(id); }

    // The causal's values.
    long Get_CAUSALE_ID() const { return m_causale.Get_ID(); }
    QString Get_CAUSALE_DESCRIZIONE() const { return m_causale.Get_DESCRIZIONE(); }
    QString Get_CAUSALE_MODELLO() const { return m_causale.Get_MODELLO(); }
    long Get_CAUSALE_F_QUANTITA_EVASA() const { return m_causale.Get_F_QUANTITA_EVASA(); }
    long Get_CAUSALE_F_QUANTITA_DA_EVADERE() const { return m_causale.Get_F_QUANTITA_DA_EVADERE(); }
    long Get_CAUSALE_F_PREZZO() const { return m_causale.Get_F_PREZZO(); }
    long Get_CAUSALE_F_STATO() const { return m_causale.Get_F_STATO(); }
    // The causal of the header, loaded: a causal without row keeps the values it had, but
    // takes the ID.
    void Set_CAUSALE_ID(long id);

    // The header's.
    void FromRecordset(CMovimentoImpiantoCompletoSet& rs) { m_testata.FromRecordset(rs); }
    void ToRecordset(CMovimentoImpiantoSet& rs) const { m_testata.ToRecordset(rs); }
    void CalcolaNumero() { m_testata.CalcolaNumero(); }

    // The lines'.
    int DettaglioAdd(const CDomainVoceMovimentoImpianto& voce) { return m_dettaglio.Add(voce); }
    int DettaglioGetSize() const { return m_dettaglio.GetSize(); }
    CDomainVoceMovimentoImpianto& DettaglioGetAt(int index) { return m_dettaglio.GetAt(index); }
    const CDomainVoceMovimentoImpianto& DettaglioGetAt(int index) const { return m_dettaglio.GetAt(index); }
    void DettaglioRemoveAll() { m_dettaglio.RemoveAll(); }

protected:
    // The header with the operation, then (when it answered true) the lines under its key;
    // on delete the header goes first, its lines with it.
    bool DB_Update(EDB_Operation operation) override;

private:
    bool Store(EDB_Operation operation);

    CDomainMovimentoImpianto m_testata;
    CDomainCausaleMovimentoImpianto m_causale;
    CDomainDettaglioMovimentoImpianto m_dettaglio;
};
