#pragma once
// A batch of an article (table LOTTO): a number within a year, printed and scanned as a
// 13-digit EAN-13 code (four digits of year, eight of number, the check digit). It numbers
// itself (the highest number of its year plus one), builds and reads batch codes, and loads
// and stores its row; the quantities it shows are the batch's own plus its lines' movements.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include <QString>

class CLottoSet;
class CLottoCompletoSet;

class CDomainLotto : public CDomainClass {
public:
    explicit CDomainLotto(CDatabase* database);
    CDomainLotto(const CDomainLotto& other) = default;
    CDomainLotto& operator=(const CDomainLotto& other) = default;
    ~CDomainLotto() override;

    void Delete() override;
    bool DB_Load() override;

    void FromRecordset(const CLottoCompletoSet& rs);
    void FromRecordset(const CLottoSet& rs);
    void ToRecordset(CLottoSet& rs) const;

    // The next number of the batch's year (1 for the first); -1 when it could not be read.
    void GeneraNumeroLotto();

    // "%04ld%08ld" and the check digit; empty when both year and number are below 1.
    QString Get_CODICE() const;
    // Year and number from a code (-1 each for an empty one); the check digit is recomputed.
    void Set_CODICE(const QString& code);

    // The code of a batch; empty unless year and number are both above 0.
    static QString GetCodiceLotto(long anno, long numero);
    static long GetAnnoFromCodice(const QString& code);
    static long GetNumeroFromCodice(const QString& code);
    static long GetCheckDigitFromCodice(const QString& code);

    long Get_ANNO() const { return m_ANNO; }
    long& Ref_ANNO() { return m_ANNO; }
    void Set_ANNO(long anno);
    void Set_ANNO(const QString& anno);
    long Get_NUMERO() const { return m_NUMERO; }
    void Get_NUMERO(QString& out, bool padded) const;
    long& Ref_NUMERO() { return m_NUMERO; }
    void Set_NUMERO(long numero);
    void Set_NUMERO(const QString& numero);

    CORVA_DOMAIN_REF_RW(COleDateTime, DATA_CREAZIONE)
    CORVA_DOMAIN_REF_RW(COleDateTime, DATA_SCADENZA)
    QString Get_CHECK_DIGIT() const { return m_CHECK_DIGIT; }
    QString& Ref_CHECK_DIGIT() { return m_CHECK_DIGIT; }
    CORVA_DOMAIN_REF_RW(QString, ARTICOLO_ID)
    CORVA_DOMAIN_REF_RW(QString, ARTICOLO_DESCRIZIONE)
    const Decimal& Get_QUANTITA_CARICATA() const { return m_QUANTITA_CARICATA; }
    void Set_QUANTITA_CARICATA(const Decimal& value);
    const Decimal& Get_QUANTITA_SCARICATA() const { return m_QUANTITA_SCARICATA; }
    void Set_QUANTITA_SCARICATA(const Decimal& value);
    CORVA_DOMAIN_VALUE_RW(long, F_CHIUSO)
    CORVA_DOMAIN_REF_RW(QString, CODICE_FORNITORE)

    // Loaded minus unloaded, not rounded.
    Decimal Get_GIACENZA() const { return m_QUANTITA_CARICATA - m_QUANTITA_SCARICATA; }

protected:
    bool DB_Update(EDB_Operation operation) override;
    void CalcolaCheckDigit();

private:
    template <class Set> void CopiaRiga(const Set& rs, const QString& articolo);
    // The highest number of the year plus one, read on this connection.
    long NumeroSuccessivo() const;
    // Stores a new batch; a number taken meanwhile by another workstation gives the batch
    // the next one and tries again.
    void Inserisci();
    // What the batch's own row holds: the quantities shown less its lines' movements.
    void QuantitaProprie(CLottoSet& rs) const;
    static QString TestoCodice(long anno, long numero);

    int m_nPrecisioneQuantita = 0;
    long m_ANNO = -1;
    long m_NUMERO = -1;
    COleDateTime m_DATA_CREAZIONE;
    COleDateTime m_DATA_SCADENZA;
    QString m_CHECK_DIGIT;
    QString m_ARTICOLO_ID;
    QString m_ARTICOLO_DESCRIZIONE;
    Decimal m_QUANTITA_CARICATA;
    Decimal m_QUANTITA_SCARICATA;
    long m_F_CHIUSO = 0;
    QString m_CODICE_FORNITORE;
};
