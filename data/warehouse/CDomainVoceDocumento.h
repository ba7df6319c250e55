#pragma once
// One line of a warehouse or sales document: an article line ("A") with its quantities,
// prices, four cascaded discounts, VAT, commission, packaging and lot, or a reference line
// ("R") whose description names another document. The line owns the arithmetic of its row
// (gross value, discount cascade, net and taxable amounts, VAT, total, commission, margin).
//
// Five precisions are read from the settings once, at construction ("precisione/quantita",
// "precisione/prezzi", "precisione/totali", "precisione/sconti", "precisione/iva"); copies
// take the source's. Every Decimal setter rounds half away from zero to its field's
// precision; QUANTITA_OMAGGIO_PAGATA always keeps 5 decimals and COEFFICIENTE_UM 4. The
// text setters read the invariant form ("12.50"); a text that is no number is 0.
//
// Amounts are exact Decimal products rounded once, at the end, to the price precision. A
// line whose unit price is 0 or below takes no discount at all. The line is never loaded or
// stored by itself: the warehouse and fashion lines move their rows with FromRecordset and
// ToRecordset.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include <QString>

#define CORVA_LINE_TEXT(Name)                                                                                      \
    const QString& Get_##Name() const { return m_##Name; }                                                         \
    void Set_##Name(const QString& value) { m_##Name = value; }
#define CORVA_LINE_LONG(Name)                                                                                      \
    long Get_##Name() const { return m_##Name; }                                                                   \
    void Set_##Name(long value) { m_##Name = value; }
#define CORVA_LINE_DECIMAL(Name, decimals)                                                                         \
    const Decimal& Get_##Name() const { return m_##Name; }                                                         \
    void Set_##Name(const Decimal& value) { m_##Name = round(value, decimals); }                                   \
    void Set_##Name(const QString& text) { Set_##Name(parse(text)); }

class CDomainDettaglioDocumento;

class CDomainVoceDocumento : public CDomainClass {
public:
    explicit CDomainVoceDocumento(CDatabase* database = nullptr);
    // The database and controller flag of the other line, then everything else by operator=.
    CDomainVoceDocumento(const CDomainVoceDocumento& other);
    ~CDomainVoceDocumento() override;

    // Copies the precisions, then every field rounded to them; the database stays.
    virtual CDomainVoceDocumento& operator=(const CDomainVoceDocumento& other);
    // A new line of the same kind, copied from this one; the caller deletes it (Delete).
    virtual CDomainVoceDocumento* Clone() const;
    // Back to a new line's values with the precisions read again (warehouse and fashion
    // lines; the base line does nothing).
    virtual void Reset();

    // True when this line is an article line ("A") and both have the same article, EAN,
    // unit, net price, free-goods flag, VAT code, four discounts, commission, packaging and
    // lot, and both typed or both imported from documents of one causal that moves goods or
    // value (OrigineUguale): an equal line already present takes the quantity.
    virtual bool operator==(const CDomainVoceDocumento& other) const;
    bool OrigineUguale(const CDomainVoceDocumento& other) const;
    bool operator!=(const CDomainVoceDocumento& other) const { return !(*this == other); }
    // This line with the other's quantities added (gross quantity and packages too).
    CDomainVoceDocumento operator+(const CDomainVoceDocumento& other) const;
    CDomainVoceDocumento& operator+=(const CDomainVoceDocumento& other);

    // SCONTA_IVA, the VAT-discount flag: 1 (a new line's) the free goods are a discount without
    // VAT, 0 they are a gift whose VAT is charged, kPrezzoIvaInclusa the line is sold at its
    // price with VAT (its free goods a discount): its amounts start from PREZZO_PZ_IVATO and
    // take the VAT out of it, so that quantity x price with VAT is the line's total and its
    // taxable amount and VAT add up to it (PREZZO_PZ, rounded, only shows the price without
    // VAT). Such a line without a price with VAT (0: a line of an older program or of an
    // imported file, which stored the flag with no price) is valued as a line of flag 1 from
    // PREZZO_PZ, never as sold at 0.
    static constexpr long kPrezzoIvaInclusa = 2;
    bool IsPrezzoIvaInclusa() const { return m_SCONTA_IVA == kPrezzoIvaInclusa; }

    int GetPrecisioneQuantita() const { return m_nPrecisioneQuantita; }
    int GetPrecisionePrezzi() const { return m_nPrecisionePrezzi; }
    int GetPrecisioneTotali() const { return m_nPrecisioneTotali; }
    int GetPrecisioneSconti() const { return m_nPrecisioneSconti; }
    int GetPrecisioneIva() const { return m_nPrecisioneIva; }

    CORVA_LINE_LONG(ID)
    const QString& Get_ID_ARTICOLO() const { return m_ID_ARTICOLO; }
    void Set_ID_ARTICOLO(const QString& value);
    CORVA_LINE_TEXT(DESCRIZIONE)
    CORVA_LINE_TEXT(UM)
    CORVA_LINE_DECIMAL(QUANTITA, m_nPrecisioneQuantita)
    CORVA_LINE_DECIMAL(QUANTITA_EVASA, m_nPrecisioneQuantita)
    CORVA_LINE_DECIMAL(QUANTITA_DA_EVADERE, m_nPrecisioneQuantita)
    CORVA_LINE_DECIMAL(QUANTITA_OMAGGIO, m_nPrecisioneQuantita)
    CORVA_LINE_DECIMAL(QUANTITA_OMAGGIO_PAGATA, kDecimaliOmaggioPagato)
    CORVA_LINE_LONG(SCONTA_IVA)
    CORVA_LINE_LONG(MOLTIPLICATORE_QTA)
    CORVA_LINE_DECIMAL(COEFFICIENTE_UM, kDecimaliCoefficienteUm)
    CORVA_LINE_DECIMAL(PREZZO_COMPLETO, m_nPrecisionePrezzi)
    CORVA_LINE_DECIMAL(PREZZO_ACQUISTO, m_nPrecisionePrezzi)
    CORVA_LINE_DECIMAL(ALIQUOTA_IVA, m_nPrecisioneIva)
    CORVA_LINE_DECIMAL(SCONTO1, m_nPrecisioneSconti)
    CORVA_LINE_DECIMAL(SCONTO2, m_nPrecisioneSconti)
    CORVA_LINE_DECIMAL(SCONTO3, m_nPrecisioneSconti)
    CORVA_LINE_DECIMAL(SCONTO4, m_nPrecisioneSconti)
    CORVA_LINE_DECIMAL(SCONTO_EXTRA, m_nPrecisioneSconti)
    CORVA_LINE_DECIMAL(PROVVIGIONE, m_nPrecisioneSconti)
    CORVA_LINE_TEXT(TIPO)
    CORVA_LINE_TEXT(PZ_X_CONF)
    CORVA_LINE_TEXT(CODICE_EAN)
    CORVA_LINE_TEXT(INFO1)
    CORVA_LINE_TEXT(INFO2)
    CORVA_LINE_TEXT(INFO3)
    CORVA_LINE_TEXT(INFO4)
    CORVA_LINE_TEXT(INFO5)
    CORVA_LINE_TEXT(INFO6)
    CORVA_LINE_TEXT(ID_SCONTO)
    CORVA_LINE_TEXT(ID_LISTINO)
    CORVA_LINE_TEXT(ID_IMBALLO)
    CORVA_LINE_LONG(NUMERO_IMBALLI)
    CORVA_LINE_DECIMAL(QUANTITA_LORDA, m_nPrecisioneQuantita)
    CORVA_LINE_DECIMAL(PESO_IMBALLO, m_nPrecisioneQuantita)
    CORVA_LINE_LONG(LOTTO_ANNO)
    CORVA_LINE_LONG(LOTTO_NUMERO)
    CORVA_LINE_LONG(NRIGA)
    CORVA_LINE_TEXT(NOTE)
    // The document the line was imported from (-1: none, or not known to this object): saving
    // the line records it, and the line then moves nothing that document, when of another
    // causal, already moved. With it, that document's causal where it moves goods or value
    // (-1: none, or a causal that moves nothing, as an order's): lines merge only where that
    // causal is the same (both typed, or both from notes, say), so that a merged line moves what
    // its parts moved.
    CORVA_LINE_LONG(ID_DOCUMENTO_ORIGINE)
    CORVA_LINE_LONG(ID_CAUSALE_ORIGINE)

    // The unit price without VAT; with `ivato` the price with VAT follows at ALIQUOTA_IVA.
    const Decimal& Get_PREZZO_PZ() const { return m_PREZZO_PZ; }
    void Set_PREZZO_PZ(const Decimal& value, bool ivato = false);
    void Set_PREZZO_PZ(const QString& text, bool ivato = false);
    // The unit price with VAT; with `netto` the price without VAT follows at ALIQUOTA_IVA. A line
    // sold at its price with VAT charges it with the decimals it was given (a fuel price of 1.899
    // while prices keep 2: what the pump charged), from the price precision up to 6 (the most a
    // stored amount carries); any other line reads it rounded to the price precision.
    const Decimal& Get_PREZZO_PZ_IVATO() const {
        return IsPrezzoIvaInclusa() ? m_PREZZO_PZ_IVATO : m_PREZZO_PZ_IVATO_PREZZI;
    }
    void Set_PREZZO_PZ_IVATO(const Decimal& value, bool netto = false);
    void Set_PREZZO_PZ_IVATO(const QString& text, bool netto = false);
    // The VAT code; with `aliquota` the rate is read from table IVA (a code without a row
    // leaves it; a database error is shown and leaves it).
    const QString& Get_ID_IVA() const { return m_ID_IVA; }
    void Set_ID_IVA(const QString& code, bool aliquota = false);

    // The amounts of the row, rounded to the price precision. X is the extra discount in
    // percent, applied after the four cascaded discounts.
    Decimal Get_TOTALE_IMPORTO() const;
    Decimal Get_TOTALE_IMPORTO_ACQUISTO() const;
    Decimal Get_TOTALE_OMAGGIO() const;
    Decimal Get_TOTALE_IMPONIBILE_NOSCONTOEXTRA() const;
    Decimal Get_TOTALE_IMPONIBILE(const Decimal& X) const;
    Decimal Get_TOTALE_SCONTO(const Decimal& X) const;
    Decimal Get_TOTALE_IMPORTO_NETTO(const Decimal& X) const;
    Decimal Get_TOTALE_PROVVIGIONE(const Decimal& X) const;
    Decimal Get_TOTALE_IVA(const Decimal& X) const;
    Decimal Get_TOTALE(const Decimal& X) const;
    // Sold at its price with VAT and valued from it (a price with VAT that is not 0): the
    // document's rate keeps the line's total and takes the VAT out once for all such lines.
    bool IsValoreDaIvato() const { return valoreDaIvato(); }
    // Such a line's quantity x price with VAT before the discounts (free goods included),
    // rounded to the price precision; 0 for any other line.
    Decimal Get_TOTALE_IMPORTO_IVATO() const;
    Decimal Get_PREZZO_FINITO_IVA_ESCLUSA() const;
    // The applied margin in percent, to "precisione/sconti" + 1 decimals (read at each call).
    Decimal Get_MARGINE_APPLICATO() const;
    // The same with the discount precision given: callers showing many lines read the setting
    // once.
    Decimal Get_MARGINE_APPLICATO(int precisioneSconti) const;

protected:
    static constexpr int kDecimaliOmaggioPagato = 5;
    static constexpr int kDecimaliCoefficienteUm = 4;

    // Building blocks, unrounded.
    Decimal Get_QT_X_PR() const;
    Decimal Get_QTO_X_PR() const;
    Decimal Get_QT_M_QTO_X_PR() const;
    Decimal Get_QT_M_QTO_X_PR_POSITIVO() const;
    Decimal Get_QTOPAG_X_PR() const;
    Decimal Get_QT_X_PRACQ() const;
    Decimal Get_QTO_X_PRACQ() const;
    Decimal Get_QT_M_QTO_X_PRACQ() const;
    Decimal Get_QTOPAG_X_PRACQ() const;
    Decimal Get_FATTORE_SCONTO_1() const;
    Decimal Get_FATTORE_SCONTO_2() const;
    Decimal Get_FATTORE_SCONTO_3() const;
    Decimal Get_FATTORE_SCONTO() const;
    Decimal Get_FATTORE_SCONTO_TOTALE(const Decimal& X) const;
    bool Get_FLAG_IVA() const { return m_ALIQUOTA_IVA > Decimal(0); }
    bool Get_FLAG_OMAGGIO() const { return m_SCONTA_IVA < 1; }
    bool Get_FLAG_SCONTO() const { return m_SCONTA_IVA > 0; }
    // The gift factor: 1 when SCONTA_IVA is 0 (the free goods bear VAT), 0 when it is 1.
    Decimal Get_INV_SCONTA_IVA() const;

    // Reads the five precisions from the settings.
    void ReadPrecisions();
    // Adds the other line's quantities; the gross quantity and packages only when asked.
    void AddQuantities(const CDomainVoceDocumento& other, bool grossAndPackages);

    static Decimal round(const Decimal& value, int decimals);
    static Decimal parse(const QString& text);

    // Tells the collection that owns the line (if any) that what the line is looked up by
    // (its article; a garment's scale, size and colour) may have changed.
    void ChiaveCambiata();

private:
    friend class CDomainDettaglioDocumento;
    // The collection that owns the line, set when the collection takes it; never copied.
    CDomainDettaglioDocumento* m_pDettaglio = nullptr;

    // The most decimals a price with VAT keeps.
    static constexpr int kDecimaliPrezzoIvatoMassimi = 6;
    // Sold at its price with VAT and holding one (not 0): the amounts start from it.
    bool valoreDaIvato() const { return IsPrezzoIvaInclusa() && !m_PREZZO_PZ_IVATO.IsZero(); }
    // Whether the price the line is sold at is above 0 (no discount applies otherwise).
    bool prezzoPositivo() const;
    // A line sold at its price with VAT: M x (Q - QO) x PREZZO_PZ_IVATO after the discounts,
    // unrounded.
    Decimal lordo(const Decimal& X) const;
    // N(X): the net amount after the discounts (none when the price is 0 or below), unrounded;
    // for a line sold at its price with VAT, lordo(X) without the VAT, in one division.
    Decimal netto(const Decimal& X) const;
    // The value of the free goods whose VAT is charged, unrounded.
    Decimal omaggioIvato() const;
    Decimal roundPrice(const Decimal& value) const { return round(value, m_nPrecisionePrezzi); }

    int m_nPrecisioneQuantita = 0;
    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneTotali = 0;
    int m_nPrecisioneSconti = 0;
    int m_nPrecisioneIva = 0;

    long m_ID = -1;
    QString m_ID_ARTICOLO;
    QString m_DESCRIZIONE;
    QString m_UM;
    Decimal m_QUANTITA = Decimal(0);
    Decimal m_QUANTITA_EVASA = Decimal(0);
    Decimal m_QUANTITA_DA_EVADERE = Decimal(0);
    Decimal m_QUANTITA_OMAGGIO = Decimal(0);
    Decimal m_QUANTITA_OMAGGIO_PAGATA = Decimal(0);
    long m_SCONTA_IVA = 1;
    long m_MOLTIPLICATORE_QTA = 1;
    Decimal m_COEFFICIENTE_UM = Decimal(1);
    Decimal m_PREZZO_COMPLETO;
    Decimal m_PREZZO_PZ = Decimal(0);
    // as given, within the price precision and kDecimaliPrezzoIvatoMassimi decimals; and rounded
    // to the price precision
    Decimal m_PREZZO_PZ_IVATO;
    Decimal m_PREZZO_PZ_IVATO_PREZZI;
    Decimal m_PREZZO_ACQUISTO = Decimal(0);
    Decimal m_ALIQUOTA_IVA = Decimal(0);
    QString m_ID_IVA;
    Decimal m_SCONTO1 = Decimal(0);
    Decimal m_SCONTO2 = Decimal(0);
    Decimal m_SCONTO3 = Decimal(0);
    Decimal m_SCONTO4 = Decimal(0);
    Decimal m_SCONTO_EXTRA = Decimal(0);
    Decimal m_PROVVIGIONE = Decimal(0);
    QString m_TIPO = QStringLiteral("A");
    QString m_PZ_X_CONF = QStringLiteral("1");
    QString m_CODICE_EAN;
    QString m_INFO1;
    QString m_INFO2;
    QString m_INFO3;
    QString m_INFO4;
    QString m_INFO5;
    QString m_INFO6;
    QString m_ID_SCONTO;
    QString m_ID_LISTINO;
    QString m_ID_IMBALLO;
    long m_NUMERO_IMBALLI = 0;
    Decimal m_QUANTITA_LORDA = Decimal(0);
    Decimal m_PESO_IMBALLO = Decimal(0);
    long m_LOTTO_ANNO = -1;
    long m_LOTTO_NUMERO = -1;
    long m_NRIGA = 0;
    QString m_NOTE;
    long m_ID_DOCUMENTO_ORIGINE = -1;
    long m_ID_CAUSALE_ORIGINE = -1;
};
