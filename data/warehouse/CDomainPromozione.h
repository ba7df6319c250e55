#pragma once
// A promotion of one company (table PROMOZIONE, read from PROMOZIONE_COMPLETA): a fixed
// price, a cascade of four percentage discounts, an M-for-N offer or a fixed discount per
// unit, valid from its first day to its last (no last day: without end). It knows whether it
// runs today and how large its discount is on one unit of an article, with or without VAT.
//
// Only the values of its own type are kept: reading leaves the others at 0 and writing
// stores them NULL. The articles a promotion covers (ARTICOLO_PROMOZIONE) are kept by the
// promotion editor.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "data/warehouse/DomainDate.h"
#include <QString>

class CDomainArticolo;
class CPromozioneCompletaSet;
class CPromozioneSet;

class CDomainPromozione : public CDomainClass {
public:
    enum ETipoPromozione {
        TIPO_NESSUNO = -1,
        TIPO_PREZZO_FISSO = 0,
        TIPO_SCONTO_PERCENTUALE = 1,
        TIPO_M_X_N = 2,
        TIPO_SCONTO_EURO = 3,
    };

    explicit CDomainPromozione(CDatabase* database = nullptr);
    CDomainPromozione(const CDomainPromozione& other);
    CDomainPromozione& operator=(const CDomainPromozione& other);
    ~CDomainPromozione() override;

    // The row of ID and ID_SOCIETA; false when there is none or on a database error (shown).
    bool DB_Load() override;
    bool FromRecordset(CPromozioneCompletaSet& rs);
    void ToRecordset(CPromozioneSet& rs) const;

    // The free units of one M-for-N block (M - N), unrounded.
    Decimal Get_QtaScontoMerce() const;
    // Whether today lies between the first and the last day (no last day: without end).
    bool IsInCorso() const;
    // The discount on one unit of an article priced `prezzoIvato` with VAT at `aliquota`
    // percent; without VAT unless `ivato`. Rounded to the price precision; negative when a
    // fixed price is above the article's.
    Decimal CalcolaImportoSconto(const Decimal& prezzoIvato, const Decimal& aliquota, bool ivato) const;
    Decimal CalcolaImportoSconto(const CDomainArticolo& articolo, bool ivato) const;
    // The article of that code loaded first (on the promotion's connection).
    Decimal CalcolaImportoSconto(const QString& idArticolo, bool ivato) const;

    // The type's name into `testo` ("Prezzo fisso", "Sconto %", "M x N", "Sconto €"); an
    // unknown type leaves it unchanged.
    void Get_TIPO_PROMOZIONE(QString& testo) const;
    ETipoPromozione Get_TIPO_PROMOZIONE() const { return m_TIPO_PROMOZIONE; }
    void Set_TIPO_PROMOZIONE(ETipoPromozione tipo) { m_TIPO_PROMOZIONE = tipo; }
    ETipoPromozione& Ref_TIPO_PROMOZIONE() { return m_TIPO_PROMOZIONE; }

    CORVA_DOMAIN_VALUE_RW(long, ID)
    CORVA_DOMAIN_DATE(DATA_INIZIO)
    CORVA_DOMAIN_DATE(DATA_FINE)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE)
    CORVA_DOMAIN_REF_GET(Decimal, PREZZO_PROMOZIONE)
    void Set_PREZZO_PROMOZIONE(const Decimal& value);
    CORVA_DOMAIN_VALUE_RW(int, F_TIPO_PREZZO_PROMOZIONE)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_1_PROMOZIONE)
    void Set_SCONTO_1_PROMOZIONE(const Decimal& value);
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_2_PROMOZIONE)
    void Set_SCONTO_2_PROMOZIONE(const Decimal& value);
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_3_PROMOZIONE)
    void Set_SCONTO_3_PROMOZIONE(const Decimal& value);
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_4_PROMOZIONE)
    void Set_SCONTO_4_PROMOZIONE(const Decimal& value);
    CORVA_DOMAIN_REF_GET(Decimal, MXN_PARTE_M)
    void Set_MXN_PARTE_M(const Decimal& value);
    // The quantity taken of an M-for-N offer under its other name.
    const Decimal& Get_QUANTITA_PROMOZIONE() const { return m_MXN_PARTE_M; }
    void Set_QUANTITA_PROMOZIONE(const Decimal& value) { Set_MXN_PARTE_M(value); }
    Decimal& Ref_QUANTITA_PROMOZIONE() { return m_MXN_PARTE_M; }
    CORVA_DOMAIN_REF_GET(Decimal, MXN_PARTE_N)
    void Set_MXN_PARTE_N(const Decimal& value);
    CORVA_DOMAIN_VALUE_RW(long, ID_SOCIETA)
    CORVA_DOMAIN_REF_RW(QString, NOME_SOCIETA)
    CORVA_DOMAIN_REF_RW(QString, RAGIONESOCIALE_SOCIETA)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_EURO)
    void Set_SCONTO_EURO(const Decimal& value);
    CORVA_DOMAIN_VALUE_RW(int, F_TIPO_SCONTO_EURO)
    CORVA_DOMAIN_VALUE_RW(int, F_SUBTOTALE)

protected:
    // Add takes a new key (GET_ID_PROMOZIONE), edit rewrites the row, delete removes it; a
    // database error is shown and gives false (a failed add keeps the key it had).
    bool DB_Update(EDB_Operation operation) override;

private:
    void Arrotonda();

    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneSconti = 0;
    int m_nPrecisioneQuantita = 0;
    long m_ID = -1;
    ETipoPromozione m_TIPO_PROMOZIONE = TIPO_NESSUNO;
    COleDateTime m_DATA_INIZIO;
    COleDateTime m_DATA_FINE;
    QString m_DESCRIZIONE = QStringLiteral("SCONTO PROMOZIONE");
    Decimal m_PREZZO_PROMOZIONE = Decimal(0);
    int m_F_TIPO_PREZZO_PROMOZIONE = 0;
    Decimal m_SCONTO_1_PROMOZIONE = Decimal(0);
    Decimal m_SCONTO_2_PROMOZIONE = Decimal(0);
    Decimal m_SCONTO_3_PROMOZIONE = Decimal(0);
    Decimal m_SCONTO_4_PROMOZIONE = Decimal(0);
    Decimal m_MXN_PARTE_M = Decimal(1);
    Decimal m_MXN_PARTE_N = Decimal(0);
    long m_ID_SOCIETA = -1;
    QString m_NOME_SOCIETA;
    QString m_RAGIONESOCIALE_SOCIETA;
    Decimal m_SCONTO_EURO = Decimal(0);
    int m_F_TIPO_SCONTO_EURO = 0;
    int m_F_SUBTOTALE = 0;
};
