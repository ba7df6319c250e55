#pragma once
// The lines of a document, in document order, each owned (added as a clone). Adds lines with
// or without merging an equal article line, turns an order's open quantities into lines,
// imports another document's lines through its causal, appends reference lines ("R") naming
// another document, and sums the lines into the document's totals, its VAT summary and its
// number of parcels. Reference lines are left out of every total.
//
// Merging looks an equal line up through an index by article (by garment in the fashion
// collection) kept with the lines, so that gathering many documents stays linear; the first
// equal line in document order is the one found. A line the collection owns tells it when
// its article or garment changes (its setters, assignment, a row read into it), however the
// caller reached it and for as long as it keeps it (a RefAt pointer held across look-ups
// too): the index is then rebuilt at the next look-up.
//
// The collection never reads or writes its rows: the document loads and saves its lines.
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainListaIvaDocumento.h"
#include <QString>
#include <QVector>
#include <unordered_map>
#include <vector>

class CDomainCausaleMagazzino;
class CDomainDocumentoAssociato;
class CDomainPromozione;
class CDomainVoceDocumento;
struct TIMESTAMP_STRUCT;

class CDomainDettaglioDocumento : public CDomainClass {
public:
    explicit CDomainDettaglioDocumento(CDatabase* database = nullptr);
    CDomainDettaglioDocumento(const CDomainDettaglioDocumento& other);
    // The controller flag, database and precision, and a clone of every line of `other`.
    CDomainDettaglioDocumento& operator=(const CDomainDettaglioDocumento& other);
    ~CDomainDettaglioDocumento() override;

    virtual CDomainDettaglioDocumento* Clone() const = 0;

    // Every line of `other` through Add(line, merge): the number of lines of `other`; 0 when
    // it is empty, -1 when it is null.
    virtual int Add(const CDomainDettaglioDocumento* other, bool merge);
    // A clone of the line appended (its index), or, with `merge`, an article line equal to
    // one present added into it (quantity, quantity to fulfil and fulfilled): that line's
    // index. -1 for a null line. A line merges only where the merged line charges what the two
    // did apart (total, taxable amount and VAT); else it is appended, so that a document made
    // from others charges what they charged.
    virtual int Add(const CDomainVoceDocumento* line, bool merge);
    // As Add, taking the open quantity (QUANTITA_DA_EVADERE) of an order's lines as quantity.
    virtual int AddQtaDaEvadere(const CDomainDettaglioDocumento* other, bool merge);
    virtual int AddQtaDaEvadere(const CDomainVoceDocumento* line, bool merge);
    // The first article line of the same article (garment); -1 when none or when `line` is
    // no article line with an article.
    virtual int IsArticoloInDettaglio(const CDomainVoceDocumento* line) const;
    // The first line of any type with that article code; -1 when none.
    virtual int IsArticoloInDettaglio(const QString& code) const;
    // The first article line equal to `line` (line equality); -1 when none.
    virtual int IsVoceInDettaglio(const CDomainVoceDocumento* line) const;
    // The lines of another collection, imported through the causal of their document.
    virtual bool AggiungiDettaglio(const CDomainCausaleMagazzino& causale,
                                   const CDomainDettaglioDocumento* other, bool merge);
    // The lines of a saved document, read from the database; false when it does not load.
    virtual bool AggiungiDettaglio(long idDocumento, bool merge) = 0;
    // The stored document the lines AggiungiDettaglio brings in come from: each is given it,
    // and its causal, before it is added (so that it merges only with lines of that kind of
    // origin); -1, as outside an import, leaves the lines what they are.
    void SetDocumentoOrigine(long idDocumento) { m_idDocumentoOrigine = idDocumento; }
    // Prepares a line of a document of the causal for import: false when it is to be
    // skipped (an order's line with nothing left to fulfil).
    virtual bool ImportaQuantitaRiga(const CDomainCausaleMagazzino& causale, CDomainVoceDocumento& line);
    virtual bool ApplicaPromozione(const CDomainPromozione& promozione);

    int GetSize() const { return int(m_voci.size()); }
    const CDomainVoceDocumento* GetAt(int index) const;
    CDomainVoceDocumento* RefAt(int index);
    // A clone of the line at the index; the line it replaces is deleted.
    void SetAt(int index, const CDomainVoceDocumento* line);
    // The number of positions; new ones are empty until SetAt fills them.
    void SetSize(int size);
    void RemoveAt(int index);
    void RemoveAll();

    // A reference line "RIF.<type>  <series>/<number> DEL dd/mm/yyyy" ("RIF. <type> <number>
    // DEL dd/mm/yyyy" without a series).
    bool AggiungiRiferimentoDocumento(const QString& tipo, const QString& serie, long numero,
                                      const TIMESTAMP_STRUCT& data);
    bool AggiungiRiferimentoDocumento(const CDomainDocumentoAssociato& documento);

    // Sums over the lines (reference lines left out; with `soloArticoli` article lines only),
    // rounded to "precisione/totali". scontoExtra is the document's extra discount. The gross
    // and net amounts, the taxable amount and the VAT are those of the VAT rates
    // (CalcoloIvaDocumento): each rate's VAT worked once on its taxable amount.
    Decimal Get_TOTALE_IMPORTO(bool soloArticoli) const;
    Decimal Get_TOTALE_IMPORTO_ACQUISTO(bool soloArticoli) const;
    Decimal Get_TOTALE_IMPORTO_NETTO(const Decimal& scontoExtra, bool soloArticoli) const;
    Decimal Get_TOTALE_PROVVIGIONE(const Decimal& scontoExtra) const;
    Decimal Get_TOTALE_IMPONIBILE(const Decimal& scontoExtra) const;
    Decimal Get_TOTALE_IVA(const Decimal& scontoExtra) const;
    Decimal Get_TOTALE_SCONTO_EXTRA(const Decimal& scontoExtra, bool soloArticoli) const;
    Decimal Get_TOTALE_SCONTO(const Decimal& scontoExtra, bool soloArticoli) const;
    Decimal Get_TOTALE_OMAGGIO(bool soloArticoli) const;
    Decimal Get_TOTALE(const Decimal& scontoExtra) const;
    // Unrounded.
    Decimal Get_TOTALE_QUANTITA() const;
    long Get_TOTALE_IMBALLI() const;
    // By "magazzino/documento/collicomesommaqta": 1 the total quantity, 2 the packages, else 0.
    Decimal CalcolaNumeroColli() const;
    // The VAT summary of the lines, each with its own extra discount. Codes not in table IVA
    // are among the summary's refused codes.
    CDomainListaIvaDocumento GetIvaDocumento() const;
    // The same with the document's extra discount for every line, as the document stores it.
    CDomainListaIvaDocumento GetIvaDocumento(const Decimal& scontoExtra) const;

    // Adds the lines (each with scontoExtra; article lines only when asked) to a calculation
    // by VAT rate.
    void AggiungiCalcoloIva(CalcoloIvaDocumento& calcolo, const Decimal& scontoExtra, bool soloArticoli) const;

    int GetPrecisioneTotali() const { return m_PRECISIONE_TOTALI; }

protected:
    // A new empty line of the collection's class, on its database; the caller deletes it.
    virtual CDomainVoceDocumento* NuovaVoce() const = 0;
    // `target` (of the collection's class) made a copy of `source`.
    virtual void AssegnaVoce(CDomainVoceDocumento& target, const CDomainVoceDocumento& source) const = 0;
    // Whether a line is of the collection's class.
    virtual bool IsVoceDellaClasse(const CDomainVoceDocumento& line) const = 0;
    // The key a line is indexed under (the article; the garment for fashion lines); empty
    // when the line cannot be looked up.
    virtual QString ChiaveIndice(const CDomainVoceDocumento& line) const = 0;

    int Append(CDomainVoceDocumento* owned);
    void InvalidaIndice() { m_indiceValido = false; }
    // A line being imported through the causal of its document given that document as origin
    // (SetDocumentoOrigine).
    void MarcaOrigine(CDomainVoceDocumento& line, const CDomainCausaleMagazzino& causale) const;

private:
    // The amounts of the lines by VAT rate, summed.
    CalcoloIvaDocumento::Importi ImportiIva(const Decimal& scontoExtra, bool soloArticoli) const;
    friend class CDomainVoceDocumento;
    // The line, owned from now on, told whose it is.
    CDomainVoceDocumento* Adotta(CDomainVoceDocumento* line);

    // Each line of `other` handed to `each`: the number of lines, -1 for no collection.
    template <typename Each> int AddOgni(const CDomainDettaglioDocumento* other, Each&& each);
    // The first equal line an added article line merges into exactly; -1 when none.
    int VoceDaUnire(const CDomainVoceDocumento& line) const;
    template <typename Amount> Decimal Somma(bool soloArticoli, Amount&& amount) const;
    void Check(int index) const;
    // The indexes of the lines under a key, in document order (the index rebuilt when needed).
    const std::vector<int>* Candidati(const QString& key) const;
    void Indicizza(int index) const;

    QVector<CDomainVoceDocumento*> m_voci;
    int m_PRECISIONE_TOTALI = 0;
    long m_idDocumentoOrigine = -1;
    mutable std::unordered_map<QString, std::vector<int>> m_indice;
    mutable bool m_indiceValido = true;
};
