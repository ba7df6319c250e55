#pragma once
// A sales, purchase or warehouse document: the header (numbering, dates, the causal that
// decides what the document does, company and site, supplier or customer with their texts,
// transport, payment, three expenses with their VAT, the stored totals), its lines and the
// documents it is linked to.
//
// The header is written to DOCUMENTO and read from TESTATA_DOCUMENTO; a save writes, in a
// fixed order, the header, the links (DOC_REFERENZIA_DOCS), the VAT summary (IVA_DOCUMENTO)
// and the lines (marked and swept through the line view of the family). A save is whole or
// nothing: inside the caller's transaction it stands behind a savepoint, outside one it runs
// in its own; a failed save shows one message, answers false, leaves the database as it was
// and the object as it was (its key -1 again after a failed add, its lines' keys restored),
// ready to be saved again. New lines learn the key of their row. A new document numbered
// with the number it proposed takes the next free one when another workstation took it
// meanwhile (see GeneraNumeroDocumento); in a transaction of its own such a save starts
// again in a new one when the numbering changed after it began.
//
// The totals are not computed when lines change: the windows and processes call
// Ricalcola_TOTALI before saving.
#include "data/core/CDomainField.h"
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainListaDocumentiAssociati.h"
#include <memory>

class CDocumentoSet;
class CDomainDettaglioDocumento;
class CDomainListaIvaDocumento;
class CalcoloIvaDocumento;
class CDomainVoceDocumento;
class CTestataDocumentoSet;

class CDomainDocumento : public CDomainDocumentoBase {
public:
    explicit CDomainDocumento(CDatabase* database = nullptr);
    CDomainDocumento(const CDomainDocumento& other);
    // Every field, the causal, the links and a copy of the lines.
    CDomainDocumento& operator=(const CDomainDocumento& other);
    ~CDomainDocumento() override;

    virtual CDomainDocumento* Clone() const = 0;

    // The header, the links and the lines of ID; false when the header row is missing.
    bool DB_Load() override;

    // Folds the stock changes the saves committed into the stock totals, in a transaction of
    // its own on a connection that is in none; false when it could not run (a transaction
    // open, a database error). A fold that finds another one running leaves the changes to the next. The stock views count the changes not yet
    // folded, so a fold changes no figure: it keeps the reads short. The program runs it from
    // time to time, never inside a save.
    static bool ConsolidaGiacenze(CDatabase* db);

    // The header steps and the other steps of load and save, in the order DB_Load and
    // DB_Update run them.
    virtual bool Load_DOCUMENTO();
    virtual bool Load_DOCUMENTI_ASSOCIATI();
    virtual bool Load_DETTAGLIO();
    virtual bool DB_DeleteDocumento();

    // The header from a row of TESTATA_DOCUMENTO (the causal already loaded) and into a row
    // of DOCUMENTO (every column but ID, by the causal's flags).
    void FromRecordset(const CTestataDocumentoSet& rs);
    void ToRecordset(CDocumentoSet& rs) const;

    // The number the next document of the causal, company, series and year takes; 0 when
    // none is kept for them (a database error is shown and gives 0). The document remembers
    // the number it proposed: a new document still carrying it that another workstation
    // numbered meanwhile takes, inside its save, the next free number of the series and the
    // user is told which; a number typed over the proposal is refused when taken.
    long GeneraNumeroDocumento();
    // For a caller that answers a taken number itself (the document dialog): its saves never
    // move a proposed number on and never show the numbering's refusal; NumeroRifiutato tells
    // after a failed save that the number was taken.
    void SetRifiutoNumeroAlChiamante(bool on) { m_rifiutoAlChiamante = on; }
    bool NumeroRifiutato() const { return m_numeroRifiutato; }
    // The customer's (supplier's) name, VAT number, tax code and the two address lines of
    // its main site, from the partner's rows.
    void Load_Cliente();
    void Load_Fornitore();

    // Links (the flags: import the other's lines, merge equal lines, add a reference line).
    virtual int AssociaDocumento(const CDomainDocumento& altro, bool importa, bool unisci, bool riferimento);
    virtual int AssociaDocumento(const CDomainDocumentoAssociato& documento, bool importa, bool unisci,
                                 bool riferimento);
    virtual int AssociaDocumento(long idDocumento, bool importa, bool unisci, bool riferimento);
    // The link removed (its imported lines stay): its former index, -1 when there was none.
    int DisassociaDocumento(long idDocumento);

    // The VAT of the expenses, rounded to "precisione/prezzi".
    Decimal Get_IVA_SPESE_TRASPORTO() const;
    Decimal Get_IVA_SPESE_INCASSO() const;
    Decimal Get_IVA_SPESE_VARIE() const;
    void Ricalcola_TOTALE_IMPORTO_ACQUISTO();
    void Ricalcola_TOTALE_IMPORTO();
    void Ricalcola_TOTALE_SCONTO();
    void Ricalcola_TOTALE_OMAGGIO();
    void Ricalcola_TOTALE_IMPORTO_NETTO();
    void Ricalcola_TOTALE_NETTO_DOCUMENTO();
    void Ricalcola_TOTALE_SCONTO_EXTRA();
    void Ricalcola_TOTALE_IMPONIBILE();
    void Ricalcola_TOTALE_IVA();
    void Ricalcola_TOTALE();
    void Ricalcola_TOTALE_PROVVIGIONE();
    void Ricalcola_TOTALI();
    // "FATTURA n. A/00012 del 05/03/2007".
    QString GetDescrizione() const;

    // ---- fields ----
    long Get_FORN_ID() const { return m_FORN_ID; }
    // Below 1 the supplier's texts are emptied too.
    void Set_FORN_ID(long value);
    long Get_CLI_FAT_ID() const { return m_CLI_FAT_ID; }
    // Below 1 the customer's texts and the shipping lines are emptied too.
    void Set_CLI_FAT_ID(long value);
    bool IsValid_FORN_ID() const { return m_FORN_ID > 0; }
    bool IsValid_CLI_FAT_ID() const { return m_CLI_FAT_ID > 0; }
    bool IsValid_ID_SOCIETA() const { return m_ID_SOCIETA > 0; }
    bool IsValid_ID_SEDE_SOCIETA() const { return m_ID_SEDE_SOCIETA > 0; }
    bool IsValid_ID_DEPOSITO() const { return m_ID_DEPOSITO > 0; }
    bool IsValid_ID_STATO_ORDINE() const { return m_ID_STATO_ORDINE > 0; }
    bool IsValid_CLI_FAT_PARTITA_IVA() const { return !m_CLI_FAT_PARTITA_IVA.isEmpty(); }
    bool IsValid_CLI_FAT_CODICE_FISCALE() const { return !m_CLI_FAT_CODICE_FISCALE.isEmpty(); }
    bool IsValid_DATA_ORA_INIZIO_TRASPORTO() const;
    void Invalid_DATA_ORA_INIZIO_TRASPORTO();

    CORVA_DOMAIN_REF_RW(QString, FORN_RAGIONE_SOCIALE)
    CORVA_DOMAIN_REF_RW(QString, FORN_PARTITA_IVA)
    CORVA_DOMAIN_REF_RW(QString, FORN_CODICE_FISCALE)
    CORVA_DOMAIN_REF_RW(QString, FORN_INDIRIZZO1)
    CORVA_DOMAIN_REF_RW(QString, FORN_INDIRIZZO2)
    CORVA_DOMAIN_REF_RW(QString, CLI_FAT_RAGIONE_SOCIALE)
    CORVA_DOMAIN_REF_RW(QString, CLI_FAT_PARTITA_IVA)
    CORVA_DOMAIN_REF_RW(QString, CLI_FAT_CODICE_FISCALE)
    CORVA_DOMAIN_REF_RW(QString, CLI_FAT_INDIRIZZO1)
    CORVA_DOMAIN_REF_RW(QString, CLI_FAT_INDIRIZZO2)
    CORVA_DOMAIN_REF_RW(QString, CLI_SPE_INDIRIZZO1)
    CORVA_DOMAIN_REF_RW(QString, CLI_SPE_INDIRIZZO2)
    CORVA_DOMAIN_VALUE_RW(long, ID_SOCIETA)
    CORVA_DOMAIN_VALUE_RW(long, ID_SEDE_SOCIETA)
    CORVA_DOMAIN_VALUE_RW(long, ID_AGENTE_SEDE_SOCIETA)
    CORVA_DOMAIN_REF_RW(QString, NOTA)
    CORVA_DOMAIN_REF_RW(QString, NOTA2)
    CORVA_DOMAIN_VALUE_RW(long, ID_DEPOSITO)
    CORVA_DOMAIN_REF_GET(Decimal, SCONTO_EXTRA)
    void Set_SCONTO_EXTRA(const Decimal& value) { m_SCONTO_EXTRA = value; }
    void Set_SCONTO_EXTRA(const QString& text);
    CORVA_DOMAIN_REF_GET(TIMESTAMP_STRUCT, DATA_ORA_INIZIO_TRASPORTO)
    void Set_DATA_ORA_INIZIO_TRASPORTO(const TIMESTAMP_STRUCT& value) { m_DATA_ORA_INIZIO_TRASPORTO = value; }
    void Set_DATA_ORA_INIZIO_TRASPORTO(const COleDateTime& value);
    void Get_DATA_ORA_INIZIO_TRASPORTO(COleDateTime& value) const;
    CORVA_DOMAIN_REF_GET(TIMESTAMP_STRUCT, DATA_ORA_FINE_TRASPORTO)
    void Set_DATA_ORA_FINE_TRASPORTO(const TIMESTAMP_STRUCT& value) { m_DATA_ORA_FINE_TRASPORTO = value; }
    void Set_DATA_ORA_FINE_TRASPORTO(const COleDateTime& value);
    void Get_DATA_ORA_FINE_TRASPORTO(COleDateTime& value) const;
    CORVA_DOMAIN_VALUE_RW(long, ID_CAUSALE_TRASPORTO)
    CORVA_DOMAIN_VALUE_RW(long, ID_TRASPORTO)
    CORVA_DOMAIN_VALUE_RW(long, ID_PORTO)
    CORVA_DOMAIN_VALUE_RW(long, ID_VETTORE)
    CORVA_DOMAIN_VALUE_RW(long, ID_ASPETTO_BENI)
    CORVA_DOMAIN_REF_RW(Decimal, NUMERO_COLLI)
    CORVA_DOMAIN_REF_RW(Decimal, PESO_KG)
    CORVA_DOMAIN_REF_RW(QString, TIPO_DOCUMENTO)
    CORVA_DOMAIN_VALUE_RW(long, IMBALLI)
    CORVA_DOMAIN_VALUE_RW(long, ID_FORMULA_PAGAMENTO)
    CORVA_DOMAIN_VALUE_RW(long, ID_BANCA)
    CORVA_DOMAIN_VALUE_RW(long, ID_BANCA_AGENZIA)
    CORVA_DOMAIN_REF_RW(QString, CIN)
    CORVA_DOMAIN_REF_RW(QString, CONTO_CORRENTE)
    CORVA_DOMAIN_REF_RW(QString, IBAN)
    CORVA_DOMAIN_VALUE_RW(long, ID_STATO_ORDINE)
    CORVA_DOMAIN_REF_RW(QString, INFO1)
    CORVA_DOMAIN_REF_RW(QString, INFO2)
    CORVA_DOMAIN_REF_RW(QString, INFO3)
    CORVA_DOMAIN_REF_RW(QString, INFO4)
    CORVA_DOMAIN_REF_RW(QString, INFO5)
    CORVA_DOMAIN_REF_RW(QString, INFO6)
    CORVA_DOMAIN_REF_RW(QString, POSTAZIONE)
    CORVA_DOMAIN_REF_RW(QString, TARGA_AUTOMEZZO)
    CORVA_DOMAIN_VALUE_RW(long, F_MODIFICATO)
    CORVA_DOMAIN_VALUE_RW(long, ID_OPERATORE)
    CORVA_DOMAIN_VALUE_RW(long, ID_SEDE_AZIENDA_INTESTAZIONE)
    CORVA_DOMAIN_VALUE_RW(long, ID_SEDE_AZIENDA_SPEDIZIONE)
    CORVA_DOMAIN_VALUE_RW(long, F_RIVALUTAZIONE)
    CORVA_DOMAIN_REF_RW(Decimal, COSTO_TRASPORTO_M3)
    CORVA_DOMAIN_REF_RW(Decimal, CAMBIO)
    CORVA_DOMAIN_REF_RW(Decimal, SPESE_INCASSO)
    CORVA_DOMAIN_REF_RW(Decimal, SPESE_TRASPORTO)
    CORVA_DOMAIN_REF_RW(Decimal, SPESE_VARIE)
    CORVA_DOMAIN_REF_RW(QString, ID_IVA_SPESE_INCASSO)
    CORVA_DOMAIN_REF_RW(QString, ID_IVA_SPESE_TRASPORTO)
    CORVA_DOMAIN_REF_RW(QString, ID_IVA_SPESE_VARIE)
    CORVA_DOMAIN_REF_RW(Decimal, ALIQUOTA_IVA_SPESE_INCASSO)
    CORVA_DOMAIN_REF_RW(Decimal, ALIQUOTA_IVA_SPESE_TRASPORTO)
    CORVA_DOMAIN_REF_RW(Decimal, ALIQUOTA_IVA_SPESE_VARIE)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_IMPORTO_ACQUISTO)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_IMPONIBILE)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_IMPORTO)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_SCONTO_EXTRA)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_SCONTO)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_OMAGGIO)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_IMPORTO_NETTO)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_NETTO_DOCUMENTO)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_IVA)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE)
    CORVA_DOMAIN_REF_RW(Decimal, TOTALE_PROVVIGIONE)

    // The causal: SetCausale (and Fwd_CAUSALE_Load) set its key and load it.
    const CDomainCausaleMagazzino& Get_CAUSALE() const { return m_CAUSALE; }
    void Set_CAUSALE(const CDomainCausaleMagazzino& causale) { m_CAUSALE = causale; }
    bool SetCausale(long id);
    bool Fwd_CAUSALE_Load(long id) { return SetCausale(id); }

    // The lines.
    const CDomainDettaglioDocumento* Get_DETTAGLIO() const { return m_DETTAGLIO; }
    CDomainDettaglioDocumento* Ref_DETTAGLIO() { return m_DETTAGLIO; }
    // The own lines emptied, then a copy of every line of `other` (none when null).
    void Set_DETTAGLIO(const CDomainDettaglioDocumento* other);
    // The line appended (a clone, not merged): its index.
    int Fwd_DETTAGLIO_Add(const CDomainVoceDocumento* line);

    // The links.
    const CDomainListaDocumentiAssociati& Get_LISTA_DOCUMENTI_ASSOCIATI() const {
        return m_LISTA_DOCUMENTI_ASSOCIATI;
    }
    CDomainListaDocumentiAssociati& Ref_LISTA_DOCUMENTI_ASSOCIATI() { return m_LISTA_DOCUMENTI_ASSOCIATI; }
    CDomainDocumentoAssociato Fwd_LISTA_DOCUMENTI_ASSOCIATI_GetAt(int index) const {
        return m_LISTA_DOCUMENTI_ASSOCIATI.GetAt(index);
    }

    // The settings a new document starts from.
    static const QString kChiaveDataInizioTrasporto;
    static const QString kChiaveCausaleTrasporto;
    static const QString kChiaveCuraTrasporto;
    static const QString kChiavePorto;
    static const QString kChiaveAspettoBeni;
    static const QString kChiaveFormulaPagamento;
    static const QString kChiaveIvaSpese;

    // The header steps and the other save steps, in the order DB_Update runs them.
    virtual bool Update_DOCUMENTO(EDB_Operation operation);
    virtual bool Update_DOCUMENTI_ASSOCIATI(EDB_Operation operation);
    virtual bool Update_IVA_DOCUMENTO(EDB_Operation operation);
    virtual bool Update_DETTAGLIO(EDB_Operation operation);

protected:
    // Add (1), edit (2), delete (3), whole or nothing (see above).
    bool DB_Update(EDB_Operation operation) override;
    // The steps in their order, stopping at the first that fails.
    bool RunSteps(EDB_Operation operation);
    // No article line names an article deleted since (a line built while its article was on
    // file), but for the codes the stored document's lines name already (an old document
    // whose article went keeps being saved); otherwise the refusal names the article and
    // nothing is written. A code never on file, typed on a line, is allowed.
    bool ControllaArticoli(EDB_Operation operation);
    // The supplier's or customer's texts from the partner's rows into the fields of `fornitore`.
    void Load_Azienda(long id, bool fornitore);
    // The links of the warehouse, fashion and restaurant documents: the link, then (as asked)
    // the other document's lines and a reference line.
    int AssociaImportando(const CDomainDocumento& altro, bool importa, bool unisci, bool riferimento);
    int AssociaImportando(const CDomainDocumentoAssociato& documento, bool importa, bool unisci,
                          bool riferimento);
    int AssociaImportando(long idDocumento, bool importa, bool unisci, bool riferimento);
    int AssociaConDettaglio(int index, const CDomainDettaglioDocumento* altroDettaglio,
                            const CDomainCausaleMagazzino* altraCausale, long idAltro, bool importa,
                            bool unisci, bool riferimento);
    // The lines marked and swept through a line view (OperSet over `vista`), each written as
    // a `Voce` with the document's header and causal columns; new rows take keys handed to
    // their lines. Defined in DocumentoRighe.h.
    template <class OperSet, class Voce> bool SalvaRighe(EDB_Operation operation, const QString& vista);
    // The lines of the document read from a line view (LoadSet) in the given order, one
    // `Voce` a row.
    template <class LoadSet, class Voce>
    bool CaricaRighe(const QString& ordine = QStringLiteral("NRIGA, ID"));
    // The document removed by its procedure ("EXECUTE PROCEDURE <name>(ID)").
    bool EliminaConProcedura(const QString& procedura);
    // What a family does to a line just before it is written (the line at `index`).
    virtual void PreparaRiga(int index);
    // The line at the index, for a change of its row key or garment number only.
    CDomainVoceDocumento* RigaDaScrivere(int index);
    // Keys for `count` new line rows, taken at once from the line generator: the first.
    long NuoveChiaviRighe(int count);
    // The VAT summary of the lines and the expenses (its rates read); database errors pass.
    CDomainListaIvaDocumento RiepilogoIva() const;
    // The error a step met, shown once and turned into false.
    static bool StepFallito(const QString& text);
    // The next number of the document's progressive as the saving transaction sees it (0:
    // none); database errors pass.
    long LeggiNumeroProgressivo();
    // The document's progressive locked by the saving transaction (nothing when it has none);
    // database errors pass.
    void BloccaProgressivo();
    // The header row of a new document whose number was proposed (see GeneraNumeroDocumento).
    bool AggiungiTestataNumeroProposto();
    // The header row written (added or edited); database errors pass.
    bool Update_DOCUMENTO_Riga(EDB_Operation operation);

    int m_nPrecisionePrezzi = 0;

    long m_FORN_ID = -1;
    QString m_FORN_RAGIONE_SOCIALE;
    QString m_FORN_PARTITA_IVA;
    QString m_FORN_CODICE_FISCALE;
    QString m_FORN_INDIRIZZO1;
    QString m_FORN_INDIRIZZO2;
    long m_CLI_FAT_ID = -1;
    QString m_CLI_FAT_RAGIONE_SOCIALE;
    QString m_CLI_FAT_PARTITA_IVA;
    QString m_CLI_FAT_CODICE_FISCALE;
    QString m_CLI_FAT_INDIRIZZO1;
    QString m_CLI_FAT_INDIRIZZO2;
    QString m_CLI_SPE_INDIRIZZO1;
    QString m_CLI_SPE_INDIRIZZO2;
    long m_ID_SOCIETA = -1;
    long m_ID_SEDE_SOCIETA = -1;
    long m_ID_AGENTE_SEDE_SOCIETA = -1;
    QString m_NOTA;
    QString m_NOTA2;
    long m_ID_DEPOSITO = -1;
    Decimal m_SCONTO_EXTRA = Decimal(0);
    TIMESTAMP_STRUCT m_DATA_ORA_INIZIO_TRASPORTO;
    TIMESTAMP_STRUCT m_DATA_ORA_FINE_TRASPORTO;
    long m_ID_CAUSALE_TRASPORTO = -1;
    long m_ID_TRASPORTO = -1;
    long m_ID_PORTO = -1;
    long m_ID_VETTORE = -1;
    long m_ID_ASPETTO_BENI = -1;
    Decimal m_NUMERO_COLLI = Decimal(0);
    Decimal m_PESO_KG = Decimal(0);
    QString m_TIPO_DOCUMENTO;
    long m_IMBALLI = 0;
    long m_ID_FORMULA_PAGAMENTO = -1;
    long m_ID_BANCA = -1;
    long m_ID_BANCA_AGENZIA = -1;
    QString m_CIN;
    QString m_CONTO_CORRENTE;
    QString m_IBAN;
    long m_ID_STATO_ORDINE = -1;
    QString m_INFO1;
    QString m_INFO2;
    QString m_INFO3;
    QString m_INFO4;
    QString m_INFO5;
    QString m_INFO6;
    QString m_POSTAZIONE;
    QString m_TARGA_AUTOMEZZO;
    long m_F_MODIFICATO = 0;
    long m_ID_OPERATORE = -1;
    long m_ID_SEDE_AZIENDA_INTESTAZIONE = -1;
    long m_ID_SEDE_AZIENDA_SPEDIZIONE = -1;
    long m_F_RIVALUTAZIONE = 0;
    Decimal m_COSTO_TRASPORTO_M3 = Decimal(0);
    Decimal m_CAMBIO = Decimal(0);
    Decimal m_SPESE_INCASSO = Decimal(0);
    Decimal m_SPESE_TRASPORTO = Decimal(0);
    Decimal m_SPESE_VARIE = Decimal(0);
    QString m_ID_IVA_SPESE_INCASSO;
    QString m_ID_IVA_SPESE_TRASPORTO;
    QString m_ID_IVA_SPESE_VARIE;
    Decimal m_ALIQUOTA_IVA_SPESE_INCASSO = Decimal(0);
    Decimal m_ALIQUOTA_IVA_SPESE_TRASPORTO = Decimal(0);
    Decimal m_ALIQUOTA_IVA_SPESE_VARIE = Decimal(0);
    Decimal m_TOTALE_IMPORTO_ACQUISTO = Decimal(0);
    Decimal m_TOTALE_IMPONIBILE = Decimal(0);
    Decimal m_TOTALE_IMPORTO = Decimal(0);
    Decimal m_TOTALE_SCONTO_EXTRA = Decimal(0);
    Decimal m_TOTALE_SCONTO = Decimal(0);
    Decimal m_TOTALE_OMAGGIO = Decimal(0);
    Decimal m_TOTALE_IMPORTO_NETTO = Decimal(0);
    Decimal m_TOTALE_NETTO_DOCUMENTO = Decimal(0);
    Decimal m_TOTALE_IVA = Decimal(0);
    Decimal m_TOTALE = Decimal(0);
    Decimal m_TOTALE_PROVVIGIONE = Decimal(0);
    CDomainCausaleMagazzino m_CAUSALE;
    CDomainDettaglioDocumento* m_DETTAGLIO = nullptr;
    CDomainListaDocumentiAssociati m_LISTA_DOCUMENTI_ASSOCIATI;
    // The number GeneraNumeroDocumento last proposed (0: none).
    long m_numeroProposto = 0;

private:
    // While DB_Update runs: the number was proposed (the header may take the next free one);
    // the save runs in a transaction of its own and may start again in a new one; the header
    // met another workstation's change of the numbering that only a new transaction can see.
    bool m_salvaNumeroProposto = false;
    bool m_salvaRipetibile = false;
    bool m_salvaConflitto = false;
    bool m_rifiutoAlChiamante = false;
    bool m_numeroRifiutato = false;

    // What the amounts of a stored document were worked from and the totals it was stored
    // with, taken when it is loaded or saved: while the lines, the extra discount and the
    // expenses are as they were, the totals and the VAT rows stay those stored (an issued
    // document opened and saved again changes no amount, whatever rule worked it out).
    struct ImportiCaricati;
    std::shared_ptr<const ImportiCaricati> m_caricati;
    void FotografaImporti();
    // The loaded amounts while nothing they come from changed; null otherwise.
    const ImportiCaricati* ImportiInvariati() const;
    // The lines, the extra discount and the expenses by VAT rate.
    CalcoloIvaDocumento CalcoloIva() const;
    // The expenses' taxable amounts added to their rates.
    void AggiungiSpese(CalcoloIvaDocumento& calcolo) const;
};
