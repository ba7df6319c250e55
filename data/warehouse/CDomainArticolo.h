#pragma once
// The article of the warehouse: one row of ARTICOLO with the descriptions of its VAT code,
// classification and department (view ARTICOLO_COMPLETO), its suppliers, alternative codes
// and alternative units. It keeps its prices consistent: the list purchase price and four
// cascaded discounts give the net cost, the net cost with the mark-up and the list
// multiplier the sale price, the sale price with the VAT rate the price with VAT; each can be
// set and the others follow. Its statics are the system's price arithmetic.
//
// Rounding is half away from zero. The article reads its precisions ("precisione/prezzi",
// "precisione/iva", "precisione/sconti") and the list multiplier once, at construction; the
// statics read the precision they need at every call, on the application's connection.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainFasciaSconto.h"
#include "data/warehouse/CDomainListaUmAlternativaArticolo.h"
#include <QList>
#include <QString>
#include <memory>

class CArticoloCompletoSet;
class CArticoloSet;
class CSqlStatement;

// The statement that stores articles' prices, prepared at its first write and reused for a
// whole run over many articles (CDomainArticolo::DB_EditPrezzi), on the database's connection
// and inside the caller's transaction.
class CScritturaPrezziArticolo {
public:
    explicit CScritturaPrezziArticolo(CDatabase* database);
    ~CScritturaPrezziArticolo();
    CScritturaPrezziArticolo(const CScritturaPrezziArticolo&) = delete;
    CScritturaPrezziArticolo& operator=(const CScritturaPrezziArticolo&) = delete;

private:
    friend class CDomainArticolo;
    CDatabase* m_database;
    std::unique_ptr<CSqlStatement> m_statement;
};

class CDomainArticolo : public CDomainClass {
public:
    // One supplier of the article, with the supplier's own code and description of it.
    struct CArticoloFornitore {
        long ID_FORNITORE = -1;
        QString RAGIONE_SOCIALE; // read from the view, never written
        QString CODICE_FORNITORE;
        QString DESCRIZIONE_FORNITORE;
    };
    // One further code of the article: TIPO 0 an article code, any other a barcode.
    struct CCodiceAlternativo {
        QString CODICE;
        long TIPO = 0;
    };
    using CArticoloFornitoreArray = QList<CArticoloFornitore>;
    using CCodiceAlternativoArray = QList<CCodiceAlternativo>;

    explicit CDomainArticolo(CDatabase* database = nullptr);
    CDomainArticolo(const CDomainArticolo& other) = default;
    CDomainArticolo& operator=(const CDomainArticolo& other) = default;
    ~CDomainArticolo() override;

    bool IsValid() const { return !m_ID.isEmpty(); }

    // Loads by ID when it is set, else by the EAN. The ID matches the article's code first,
    // then an alternative code of type 0 (the lowest article code among several); the EAN
    // matches the article's EAN first (the lowest article code among several), then an
    // alternative code of another type. False when nothing matches or both are empty (then
    // without a query). Database errors pass to the caller.
    bool DB_Load() override;
    // Loads the article that holds the alternative code: of type 0 when `internalCode`, of
    // any other type otherwise (the lowest article code among several). A barcode found that
    // way becomes the loaded article's EAN. Database errors pass to the caller.
    bool DB_Load_From_CODICE_ALTERNATIVO(const QString& code, bool internalCode);

    void FromRecordset(CArticoloCompletoSet& rs);
    void ToRecordset(CArticoloSet& rs) const;

    // Stores what the price setters change, rounded as DB_Edit stores it: the list price, the
    // four purchase discounts, the net cost, the sale price, the VAT-inclusive price, the
    // imposed price and its discount, the four sale discounts; and marks the article changed.
    // The rest of the row is left as it is. False when the article is no longer on file; a
    // database error is shown and gives false.
    bool DB_EditPrezzi(CScritturaPrezziArticolo& scrittura);

    // Suppliers, alternative codes and units: loaders append to what the lists hold; the
    // updaters rewrite the article's rows (delete, then insert the list). A database error is
    // shown and gives false; the caller's transaction keeps a failed rewrite whole.
    bool DB_Load_ArticoloFornitore();
    bool DB_Update_ArticoloFornitore();
    bool DB_Load_CodiciAlternativi();
    bool DB_Update_CodiciAlternativi();
    bool DB_Load_UmAlternative();
    bool DB_Update_UmAlternative();
    // The description and rate of the article's VAT code; false for an empty or unknown code
    // and for a database error (shown).
    bool DB_Load_IVA();
    // Replaces the article's content with the lowest-coded article of its category (family,
    // group); the lists stay. False without a classification, without such an article and
    // for a database error (shown).
    bool DB_Load_RiferimentoCategoria();
    bool DB_Load_RiferimentoFamiglia();
    bool DB_Load_RiferimentoGruppo();
    // The category's default band, replaced by the partner's own band for the category when
    // idSoggetto is above 0 and it has one; the empty band without either. Database errors
    // pass to the caller.
    CDomainFasciaSconto GetFasciaScontoXCategoria(long idSoggetto);
    // The article's picture, else the group's first and second, the family's, the
    // category's; empty when none or no such article. Database errors pass to the caller.
    static QString CalcolaFoto(CDatabase* database, const QString& idArticolo);

    const CArticoloFornitoreArray& Get_ArticoloFornitore() const { return m_fornitori; }
    void Set_ArticoloFornitore(const CArticoloFornitoreArray& fornitori);
    const CCodiceAlternativoArray& Get_CodiciAlternativi() const { return m_codiciAlternativi; }
    void Set_CodiciAlternativi(const CCodiceAlternativoArray& codici);
    CDomainListaUmAlternativaArticolo& GetUmAlternative() { return m_umAlternative; }
    const CDomainListaUmAlternativaArticolo& GetUmAlternative() const { return m_umAlternative; }
    void SetUmAlternative(const CDomainListaUmAlternativaArticolo& units);

    // Dependent prices: each setter stores its value, recomputes what its flags ask in the
    // order net cost, list price, sale price, mark-up, price with VAT, then rounds.
    void Set_PREZZO_ACQ_LISTINO_EURO(const Decimal& value, bool recomputeCost = false, bool recomputeSale = false);
    void Set_SCONTO_1(const Decimal& value, bool recompute = false);
    void Set_SCONTO_2(const Decimal& value, bool recompute = false);
    void Set_SCONTO_3(const Decimal& value, bool recompute = false);
    void Set_SCONTO_4(const Decimal& value, bool recompute = false);
    void Set_PREZZO_ACQ_PZ_EURO(const Decimal& value, bool recomputeList = false, bool recomputeSale = false);
    void Set_RICARICO(const Decimal& value, bool recompute = false);
    void Set_PREZZO_PZ_EURO(const Decimal& value, bool recompute = false);
    void Set_PREZZO_PZ_EURO_IVATO(const Decimal& value, bool recompute = false);

    // False, changing nothing, unless 0 <= margin < 100; else sets the mark-up it gives.
    bool SetMargine(const Decimal& margin, bool recompute = false);
    Decimal GetMargine() const;
    static bool IsMargineValido(const Decimal& margin);
    // The decimals of a fuel's prices (an article of type 4), where it is typed, planned or
    // read at the pump: three (a litre is sold at 1,899), more where "precisione/prezzi" has more.
    static constexpr long kTipoCarburante = 4;
    static int DecimaliPrezzoCarburante(int precisionePrezzi);
    Decimal Get_PREZZO_ACQ_LISTINO_EURO_IVATO() const;
    Decimal Get_PREZZO_ACQ_PZ_EURO_IVATO() const;

    void Set_ID(const QString& id);
    virtual const QString& Get_CODICE_EAN() const { return m_CODICE_EAN; }
    virtual QString& Ref_CODICE_EAN() { return m_CODICE_EAN; }
    virtual void Set_CODICE_EAN(const QString& code) { m_CODICE_EAN = code; }
    void Set_ALIQUOTA_IVA(const Decimal& value);
    // "." as decimal separator.
    void Set_ALIQUOTA_IVA(const QString& value);
    // Kept only while density is managed, to 5 decimals.
    void Set_DENSITA(const Decimal& value);
    // 0 resets the density to 0 first.
    void Set_GESTISCI_DENSITA(long value);
    void Set_PREZZO_IMPOSTO_IVATO(const Decimal& value);
    void Set_SCONTO_PREZZO_IMPOSTO(const Decimal& value);
    void Set_SCONTO_VEND1(const Decimal& value);
    void Set_SCONTO_VEND2(const Decimal& value);
    void Set_SCONTO_VEND3(const Decimal& value);
    void Set_SCONTO_VEND4(const Decimal& value);

    // The price arithmetic, percentages in percent; each result is rounded once, to the
    // precision read at the call. Guards give 0 where a division would have no meaning.
    static Decimal CalcolaCostoNetto(const Decimal& listino, const Decimal& s1, const Decimal& s2,
                                     const Decimal& s3, const Decimal& s4);
    static Decimal CalcolaCostoListino(const Decimal& netto, const Decimal& s1, const Decimal& s2,
                                       const Decimal& s3, const Decimal& s4);
    static Decimal CalcolaPrezzoVendita(const Decimal& moltiplicatore, const Decimal& costo, const Decimal& ricarico);
    static Decimal CalcolaPrezzoIvato(const Decimal& prezzo, const Decimal& aliquota);
    static Decimal CalcolaPrezzoDaIvato(const Decimal& prezzoIvato, const Decimal& aliquota);
    static Decimal CalcolaRicarico(const Decimal& moltiplicatore, const Decimal& costo, const Decimal& prezzo);
    static Decimal CalcolaRicarico(const Decimal& margine);
    static Decimal CalcolaMargine(const Decimal& moltiplicatore, const Decimal& costo, const Decimal& prezzo);
    static Decimal CalcolaPrezzoAcquistoDaVendita(const Decimal& moltiplicatore, const Decimal& prezzo,
                                                  const Decimal& ricarico);
    static Decimal CalcolaSconto(const Decimal& da, const Decimal& a);
    static Decimal CalcolaPrezzoScontato(const Decimal& prezzo, const Decimal& sconto);

    // The same with the article's multiplier, at the precisions of its connection.
    Decimal CalcolaPrezzoVendita(const Decimal& costo, const Decimal& ricarico) const;
    Decimal CalcolaRicarico(const Decimal& costo, const Decimal& prezzo) const;
    Decimal CalcolaMargine(const Decimal& costo, const Decimal& prezzo) const;
    Decimal CalcolaPrezzoAcquistoDaVendita(const Decimal& prezzo, const Decimal& ricarico) const;

    // A new article code from "default/articolo/ncifre" (n) characters: mode 1 the highest
    // all-digit code of n characters plus one, mode 2 the highest code of n characters in
    // 0-9 and A-Z plus one in base 36; "0…01" when there is none. A code already taken is
    // skipped; when the n characters are used up the user is told and nothing is proposed.
    // Any other mode proposes nothing.
    static QString GeneraCodiceArticolo(CDatabase* database, int mode);
    QString GeneraCodiceArticolo(int mode) const;

protected:
    // Writes the article's row (add, edit, delete); the lists are stored by their own
    // operations. Edit or delete of a missing row gives false; a database error is shown
    // and gives false.
    bool DB_Update(EDB_Operation operation) override;
    // Rounds the prices, the VAT rate, the discounts and the mark-up (to "precisione/prezzi"
    // plus one, read now).
    void ImpostaPrecisioni();
    // The mark-up of the article's own net cost and sale price.
    Decimal CalcolaRicarico() const;

private:
    // The decimals of the article's prices: "precisione/prezzi" of its connection (the
    // application's without one), now; a fuel's own rule for a fuel.
    int PrecisionePrezzi() const;
    // The decimals of the article's prices when the prices keep `precisione` decimals.
    int DecimaliPrezzi(int precisione) const;
    void Arrotonda(int precisioneRicarico);
    // Net cost from the list price, then what `recomputeSale` adds.
    void RicalcolaDaListino(bool recomputeSale);
    // Sale price from the net cost and mark-up, then the price with VAT.
    void RicalcolaVendita();
    bool DB_Load_Riferimento(const char* column, const QString& value);

public:
    CORVA_DOMAIN_REF_GET(QString, ID)
    CORVA_DOMAIN_REF_RW(QString, CODICE_INTERNO)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_RIDOTTA)
    CORVA_DOMAIN_REF_RW(QString, FILEFOTO)
    CORVA_DOMAIN_REF_RW(QString, PEZZI_X_CONFEZIONE)
    CORVA_DOMAIN_REF_RW(QString, UM)
    CORVA_DOMAIN_REF_RW(QString, ID_IVA)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_IVA)
    CORVA_DOMAIN_REF_RW(QString, ID_CATEGORIA)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_CATEGORIA)
    CORVA_DOMAIN_REF_RW(QString, ID_FAMIGLIA)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_FAMIGLIA)
    CORVA_DOMAIN_REF_RW(QString, ID_GRUPPO)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_GRUPPO)
    CORVA_DOMAIN_REF_RW(QString, ID_REPARTO)
    CORVA_DOMAIN_REF_RW(QString, DESCRIZIONE_REPARTO)
    CORVA_DOMAIN_REF_RW(QString, NOTE)
    CORVA_DOMAIN_REF_RW(QString, INFO_STR1)
    CORVA_DOMAIN_REF_RW(QString, INFO_STR2)
    CORVA_DOMAIN_REF_RW(QString, INFO_STR3)
    CORVA_DOMAIN_REF_RW(QString, INFO_STR4)
    CORVA_DOMAIN_REF_RW(QString, INFO_STR5)
    CORVA_DOMAIN_REF_RW(QString, INFO_NUM1)
    CORVA_DOMAIN_REF_RW(QString, INFO_NUM2)
    CORVA_DOMAIN_REF_RW(QString, INFO_NUM3)
    CORVA_DOMAIN_REF_RW(QString, INFO_NUM4)
    CORVA_DOMAIN_REF_RW(QString, INFO_NUM5)
    CORVA_DOMAIN_REF_RW(QString, FOR_PREZZO_VENDITA_DESCRIZIONE)
    CORVA_DOMAIN_REF_RW(QString, FOR_COSTO_NETTO_DESCRIZIONE)
    CORVA_DOMAIN_REF_RW(Decimal, SCORTA_MINIMA)
    CORVA_DOMAIN_REF_RW(Decimal, PROVVIGIONE)
    CORVA_DOMAIN_REF_RW(Decimal, PERC_COSTO_OMAGGIO)
    CORVA_DOMAIN_REF_RW(Decimal, ART_PESO_KG)
    CORVA_DOMAIN_REF_RW(Decimal, ART_LUNGHEZZA_CM)
    CORVA_DOMAIN_REF_RW(Decimal, ART_LARGHEZZA_CM)
    CORVA_DOMAIN_REF_RW(Decimal, ART_ALTEZZA_CM)
    CORVA_DOMAIN_REF_RW(Decimal, ART_VOLUME_M3)
    CORVA_DOMAIN_REF_RW(Decimal, CONF_PESO_KG)
    CORVA_DOMAIN_REF_RW(Decimal, CONF_LUNGHEZZA_CM)
    CORVA_DOMAIN_REF_RW(Decimal, CONF_LARGHEZZA_CM)
    CORVA_DOMAIN_REF_RW(Decimal, CONF_ALTEZZA_CM)
    CORVA_DOMAIN_REF_RW(Decimal, CONF_VOLUME_M3)
    CORVA_DOMAIN_REF_RW(Decimal, PERCENTUALE_DAZIO)
    CORVA_DOMAIN_REF_RW(Decimal, RAEE_EURO)
    CORVA_DOMAIN_VALUE_RW(long, CODICE_CASSA_IVA)
    CORVA_DOMAIN_VALUE_RW(long, F_PUBBLICA)
    CORVA_DOMAIN_VALUE_RW(long, FOR_PREZZO_VENDITA_ID)
    CORVA_DOMAIN_VALUE_RW(long, FOR_COSTO_NETTO_ID)
    CORVA_DOMAIN_VALUE_RW(long, ID_TIPO_ARTICOLO)
    CORVA_DOMAIN_VALUE_RW(long, F_RIPORTA_NOTE)
    CORVA_DOMAIN_VALUE_RW(long, F_GESTISCI_GIACENZE)
    CORVA_DOMAIN_VALUE_RW(long, F_STAMPA_IN_SCONTRINO)
    CORVA_DOMAIN_VALUE_RW(long, F_GESTISCI_LOTTI)
    CORVA_DOMAIN_VALUE_RW(long, F_MODIFICATO)
    CORVA_DOMAIN_REF_GET(Decimal, ALIQUOTA_IVA)
    CORVA_DOMAIN_REF_GET(Decimal, PREZZO_ACQ_LISTINO_EURO)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_1)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_2)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_3)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_4)
    CORVA_DOMAIN_REF_GET(Decimal, PREZZO_ACQ_PZ_EURO)
    CORVA_DOMAIN_REF_GET(Decimal, RICARICO)
    CORVA_DOMAIN_REF_GET(Decimal, PREZZO_PZ_EURO)
    CORVA_DOMAIN_REF_GET(Decimal, PREZZO_PZ_EURO_IVATO)
    CORVA_DOMAIN_REF_GET(Decimal, DENSITA)
    CORVA_DOMAIN_REF_GET(Decimal, PREZZO_IMPOSTO_IVATO)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_PREZZO_IMPOSTO)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_VEND1)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_VEND2)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_VEND3)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_VEND4)
    CORVA_DOMAIN_VALUE_GET(long, GESTISCI_DENSITA)
private:
    QString m_ID;
    QString m_CODICE_EAN;
    QString m_CODICE_INTERNO;
    QString m_DESCRIZIONE;
    QString m_DESCRIZIONE_RIDOTTA;
    QString m_FILEFOTO;
    QString m_PEZZI_X_CONFEZIONE = QStringLiteral("1");
    QString m_UM;
    QString m_ID_IVA;
    QString m_DESCRIZIONE_IVA;
    QString m_ID_CATEGORIA;
    QString m_DESCRIZIONE_CATEGORIA;
    QString m_ID_FAMIGLIA;
    QString m_DESCRIZIONE_FAMIGLIA;
    QString m_ID_GRUPPO;
    QString m_DESCRIZIONE_GRUPPO;
    QString m_ID_REPARTO;
    QString m_DESCRIZIONE_REPARTO;
    QString m_NOTE;
    QString m_INFO_STR1;
    QString m_INFO_STR2;
    QString m_INFO_STR3;
    QString m_INFO_STR4;
    QString m_INFO_STR5;
    QString m_INFO_NUM1;
    QString m_INFO_NUM2;
    QString m_INFO_NUM3;
    QString m_INFO_NUM4;
    QString m_INFO_NUM5;
    QString m_FOR_PREZZO_VENDITA_DESCRIZIONE;
    QString m_FOR_COSTO_NETTO_DESCRIZIONE;
    Decimal m_SCORTA_MINIMA = Decimal(0);
    Decimal m_PROVVIGIONE = Decimal(0);
    Decimal m_PERC_COSTO_OMAGGIO = Decimal(0);
    Decimal m_ART_PESO_KG = Decimal(0);
    Decimal m_ART_LUNGHEZZA_CM = Decimal(0);
    Decimal m_ART_LARGHEZZA_CM = Decimal(0);
    Decimal m_ART_ALTEZZA_CM = Decimal(0);
    Decimal m_ART_VOLUME_M3 = Decimal(0);
    Decimal m_CONF_PESO_KG = Decimal(0);
    Decimal m_CONF_LUNGHEZZA_CM = Decimal(0);
    Decimal m_CONF_LARGHEZZA_CM = Decimal(0);
    Decimal m_CONF_ALTEZZA_CM = Decimal(0);
    Decimal m_CONF_VOLUME_M3 = Decimal(0);
    Decimal m_PERCENTUALE_DAZIO = Decimal(0);
    Decimal m_RAEE_EURO = Decimal(0);
    Decimal m_ALIQUOTA_IVA = Decimal(0);
    Decimal m_PREZZO_ACQ_LISTINO_EURO = Decimal(0);
    Decimal m_SCONTO_1 = Decimal(0);
    Decimal m_SCONTO_2 = Decimal(0);
    Decimal m_SCONTO_3 = Decimal(0);
    Decimal m_SCONTO_4 = Decimal(0);
    Decimal m_PREZZO_ACQ_PZ_EURO = Decimal(0);
    Decimal m_RICARICO = Decimal(0);
    Decimal m_PREZZO_PZ_EURO = Decimal(0);
    Decimal m_PREZZO_PZ_EURO_IVATO = Decimal(0);
    Decimal m_DENSITA = Decimal(0);
    Decimal m_PREZZO_IMPOSTO_IVATO = Decimal(0);
    Decimal m_SCONTO_PREZZO_IMPOSTO = Decimal(0);
    Decimal m_SCONTO_VEND1 = Decimal(0);
    Decimal m_SCONTO_VEND2 = Decimal(0);
    Decimal m_SCONTO_VEND3 = Decimal(0);
    Decimal m_SCONTO_VEND4 = Decimal(0);
    long m_CODICE_CASSA_IVA = 0;
    long m_F_PUBBLICA = 1;
    long m_FOR_PREZZO_VENDITA_ID = -1;
    long m_FOR_COSTO_NETTO_ID = -1;
    long m_ID_TIPO_ARTICOLO = 1;
    long m_F_RIPORTA_NOTE = 0;
    long m_F_GESTISCI_GIACENZE = 1;
    long m_F_STAMPA_IN_SCONTRINO = 1;
    long m_F_GESTISCI_LOTTI = 1;
    long m_F_MODIFICATO = 1;
    long m_GESTISCI_DENSITA = 0;
    Decimal m_moltiplicatore = Decimal(1);
    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneIva = 0;
    int m_nPrecisioneSconti = 0;
    CArticoloFornitoreArray m_fornitori;
    CCodiceAlternativoArray m_codiciAlternativi;
    CDomainListaUmAlternativaArticolo m_umAlternative;
};
