#pragma once
// An entry of the cash journal: a sum in (F_ATTIVO 1) or out (-1) of a company's cash on a
// date, with its description, note, four free fields, kind of payment, account, collaborator
// and subject. It loads and stores its VOCE_GIORNALE_CASSA row (ANNO the year of the date); an
// entry a payment wrote keeps its payment (ID_EFFETTO is never written here) and is not
// deleted here. Keys below 1 are written NULL and read back as -1. Database errors reach the
// caller as CDBException.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QDateTime>
#include <QString>

class CDomainVoceGiornaleCassa : public CDomainClass {
public:
    explicit CDomainVoceGiornaleCassa(CDatabase* database = nullptr);
    CDomainVoceGiornaleCassa(const CDomainVoceGiornaleCassa& other) = default;
    CDomainVoceGiornaleCassa& operator=(const CDomainVoceGiornaleCassa& other) = default;
    ~CDomainVoceGiornaleCassa() override;

    // Reads entry ID; false when there is none.
    bool DB_Load() override;

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    long Get_ID_SOCIETA() const { return m_ID_SOCIETA; }
    void Set_ID_SOCIETA(long id) { m_ID_SOCIETA = id; }
    const QDateTime& Get_DATA() const { return m_DATA; }
    void Set_DATA(const QDateTime& when) { m_DATA = when; }
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& text) { m_DESCRIZIONE = text; }
    const Decimal& Get_IMPORTO() const { return m_IMPORTO; }
    void Set_IMPORTO(const Decimal& amount) { m_IMPORTO = amount; }
    // True for a sum in (F_ATTIVO 1), false for a sum out (-1).
    bool Get_ENTRATA() const { return m_entrata; }
    void Set_ENTRATA(bool entrata) { m_entrata = entrata; }
    const QString& Get_NOTA() const { return m_NOTA; }
    void Set_NOTA(const QString& text) { m_NOTA = text; }
    // INFO1 ... INFO4 as 0 ... 3.
    const QString& Get_INFO(int i) const { return m_INFO[i]; }
    void Set_INFO(int i, const QString& text) { m_INFO[i] = text; }
    long Get_ID_TIPO_PAGAMENTO() const { return m_ID_TIPO_PAGAMENTO; }
    void Set_ID_TIPO_PAGAMENTO(long id) { m_ID_TIPO_PAGAMENTO = id; }
    long Get_ID_CONTO() const { return m_ID_CONTO; }
    void Set_ID_CONTO(long id) { m_ID_CONTO = id; }
    long Get_ID_COLLABORATORE() const { return m_ID_COLLABORATORE; }
    void Set_ID_COLLABORATORE(long id) { m_ID_COLLABORATORE = id; }
    long Get_ID_SOGGETTO() const { return m_ID_SOGGETTO; }
    void Set_ID_SOGGETTO(long id) { m_ID_SOGGETTO = id; }
    // The payment that wrote the entry, -1 for none (read, never written).
    long Get_ID_EFFETTO() const { return m_ID_EFFETTO; }

protected:
    // Adds the entry (under a new key from GET_ID_VOCE_GIORNALE_CASSA, given back when the
    // store fails) or edits it (an entry gone meanwhile throws CDBException); deletes it
    // unless a payment wrote it: false then, with nothing deleted (an entry gone meanwhile
    // is deleted already: true).
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    long m_ID_SOCIETA = -1;
    QDateTime m_DATA;
    QString m_DESCRIZIONE;
    Decimal m_IMPORTO = Decimal(0L);
    bool m_entrata = true;
    QString m_NOTA;
    QString m_INFO[4];
    long m_ID_TIPO_PAGAMENTO = -1;
    long m_ID_CONTO = -1;
    long m_ID_COLLABORATORE = -1;
    long m_ID_SOGGETTO = -1;
    long m_ID_EFFETTO = -1;
};
