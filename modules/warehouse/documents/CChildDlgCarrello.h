#pragma once
// The document line cart: the pane that shows and edits the lines of one sales or purchase
// document, one row per line, with the command buttons around the list and the six totals.
// The base owns the pane, the commands and keys, the listener arrays, the exchange between
// the rows and the document, the row operations, merging and promotions; a variant gives the
// columns (a table of titles and of how a line writes each cell), the kind of line and the
// line editor.
//
// Every row's record owns a copy of its line: cells are written from the line (numbers as
// invariant text) and reading a row back copies the line, so no cell text is ever parsed.
// Equal lines are merged through an index by the variant's key, kept with the rows. The
// amounts shown and the totals are the line's and the document lines' own.
//
// After each command the document's lines equal the rows: the commands change only the lines
// they touched; after the rows were moved or sorted the next rewrite is whole, and
// FromDialogToDomain called by an owner always is.
#include "controls/ListViewTypes.h"
#include "dblib/Decimal.h"
#include "framework/application/CDorvoActionPerformedListener.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CDecimalCurrencyEdit;
class CDomainAzienda;
class CDomainDettaglioDocumento;
class CDomainDocumento;
class CDomainVoceDocumento;
class CDorvoListEditableCtrl;
class CProcessGeneraVoceDocumentoDaArticolo;
class CProcessRicercaArticolo;
class IDlgVoceDocumento;
class QPushButton;

class CChildDlgCarrello : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrello)
public:
    enum { IDD = 8059 };
    static constexpr UINT IDR_ACCELERATORI = 8176;
    static constexpr int IDC_LISTA = 8597;
    static constexpr int IDC_AGGIUNGI = 8593;
    static constexpr int IDC_MODIFICA = 8598;
    static constexpr int IDC_MOSTRA = 8603;
    static constexpr int IDC_ELIMINA = 8606;
    static constexpr int IDC_CARRELLO = 8605;
    static constexpr int IDC_ALTRO = 8687;
    static constexpr int IDC_MUOVI_PRIMO = 8599;
    static constexpr int IDC_MUOVI_SOPRA = 8600;
    static constexpr int IDC_MUOVI_SOTTO = 8601;
    static constexpr int IDC_MUOVI_ULTIMO = 8602;
    static constexpr int IDC_VALUTAZIONE = 8620;
    // The background of the first cell of a row added with a promotion.
    static constexpr COLORREF COLORE_PROMOZIONE = RGB(193, 253, 157);

    // One column of the variant: how it is inserted and how a line writes its cell.
    struct SColonna {
        QString titolo;
        int larghezza = 80;
        int formato = 0; // LVCFMT_*
        int tipo = 0;    // CDorvoListColumnInfo::EType
        bool visibile = true;
        bool rimovibile = true;
        std::function<QString(const CDomainVoceDocumento&)> testo;
    };

    ~CChildDlgCarrello() override;

    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    void SetAzienda(const CDomainAzienda* azienda) { m_pAzienda = azienda; }
    const CDomainAzienda* GetAzienda() const { return m_pAzienda; }
    void SetIdModulo(int id) { m_nIdModulo = id; }
    int GetIdModulo() const { return m_nIdModulo; }
    void SetShowButtons(bool show) { m_bShowButtons = show; }
    void SetModalitaCarrello(bool carrello) { m_bModalitaCarrello = carrello; }
    void SetSaveListState(bool save) { m_bSaveListState = save; }
    const CDomainDocumento* GetDocumento() const { return m_pDocumento; }

    // --- The virtual operations ---------------------------------------------------------
    // The rows from the document's lines (never merged), then the totals.
    virtual void FromDomainToDialog();
    // The document's lines from the rows, renumbered, then the totals.
    virtual void FromDialogToDomain();
    using CDorvoChildDialog::Create;
    virtual BOOL Create(QWidget* parent) = 0;
    // The first row of an article line of that code; -1 when none.
    virtual int TrovaRigaArticolo(const QString& codice);
    // A new empty line of the variant's kind; the caller frees it (Delete).
    virtual CDomainVoceDocumento* GetNuovaVoceDocumento() = 0;
    // The variant's columns (Colonne) inserted.
    virtual void InserisciColonne();
    // An amount line ("B", quantity 1) at the end, never merged: its row.
    virtual int AggiungiRigaImporto(const QString& descrizione, const Decimal& prezzo,
                                    const Decimal& prezzoIvato, const QString& idIva);
    // A copy of the line in a new row at `riga` (negative: at the end), or, when equal lines
    // are merged and `senzaRaggruppamento` is false, added into an equal row: the row; -1 for
    // no line.
    virtual int AggiungiRiga(int riga, const CDomainVoceDocumento* voce, bool senzaRaggruppamento);
    // The line editor for a new line: the last row added or -1.
    virtual int AggiungiRiga() = 0;
    virtual void MostraRiga(int riga) = 0;
    // The row's line replaced by a copy of `voce`, its cells rewritten: the row, -1 when the
    // row or the line is missing.
    virtual int ModificaRiga(int riga, const CDomainVoceDocumento* voce);
    // The line editor on a row: the row or -1.
    virtual int ModificaRiga(int riga) = 0;
    // Deletes every selected row: the last row deleted, `riga` when none was selected.
    virtual int EliminaRigheSelezionate(int riga);
    // The row's line copied into `voce`, numbered by the row, with the document's extra discount.
    virtual void CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce);
    virtual void AggiornaColonne() = 0;
    // Applies today's promotion of the first line's article to the article lines of `righe`:
    // true when lines changed or a discount line was appended.
    virtual bool ApplicaPromozioni(CDomainDettaglioDocumento& righe);
    virtual CProcessRicercaArticolo* NewProcessRicercaArticolo() { return nullptr; }
    virtual CProcessGeneraVoceDocumentoDaArticolo* NewProcessGeneraVoceDocumentoDaArticolo() {
        return nullptr;
    }
    // Whether a new line merges into a row's line.
    virtual bool IsRigheUguali(const CDomainVoceDocumento* a, const CDomainVoceDocumento* b);

    // --- Public operations ----------------------------------------------------------------
    void AggiungiArticolo(const QString& codice);
    // The row of the new (or merged) line, -1 when nothing was added.
    int AggiungiRigaArticolo(const QString& codice, const Decimal& quantita);
    // The row, -1 when there is no such row.
    int ModificaRigaArticolo(int riga, const Decimal& quantita);
    int ModificaRigaArticolo(const QString& codice, const Decimal& quantita);
    // Deletes exactly the row of the article code.
    void EliminaRigaArticolo(const QString& codice);
    void DeleteDettaglio();
    bool IsDettaglioEmpty() const;
    void AggiornaTotaliDialog();
    // True when the document's causal lets lines be added for the partner set (the user is
    // told otherwise).
    bool CheckClienteFornitore();
    // The line kept with a row (null outside the rows).
    const CDomainVoceDocumento* GetVoceRiga(int riga) const;

    // The commands.
    void OnCarrelloAggiungi();
    void OnCarrelloModifica();
    void OnCarrelloMostra();
    void OnCarrelloElimina();
    void OnCarrelloCarrello();
    // The other operations: a popup menu at "Altro [F8]".
    void OnCarrelloAltro();
    // The withholding dialog's line, negated, at the end: its row, or -1.
    int AggiungiTrattenuta();
    // The partner's outstanding order lines chosen in the picker, added as lines to fulfil.
    void AggiungiResiduoOrdini();
    // The lines chosen in a picker (the catalogue, or the partner's outstanding orders as lines
    // to fulfil) added to the document.
    void AggiungiRigheScelte(bool residuoOrdini);
    // A row just added (none: -1): the document updated, the row selected, the listeners told.
    void AnnunciaRigaAggiunta(int riga);
    // The first selected row; none: -1, after telling the user `avviso`.
    int RigaSelezionata(const QString& avviso);
    // The articles read by a handheld terminal (ARTICOLI_TERMINALE_PORTATILE, in reading
    // order), each at the top of the list and never merged; rows whose code finds no article
    // or whose quantity is no number are skipped. A database error adds nothing.
    void AggiungiArticoliTerminalePortatile();
    // The import dialog of transfer `numero`; after OK, on the user's word, the terminal's
    // articles loaded.
    void ImportaTerminalePortatile(long numero);
    // The commands of the other-operations menu; the transfers' rows take
    // eAltroEsportazione + their position.
    enum EComandoAltro {
        eAltroTrattenuta = 1,
        eAltroTerminale = 2,
        eAltroResiduoOrdini = 3,
        eAltroChiudi = 4,
        eAltroEsportazione = 100
    };
    // The margin of the document shown: one paragraph without the extra discount, a second
    // with it when the document has one.
    void OnCarrelloValutazione();
    // One paragraph of the valuation, with that extra discount.
    QString TestoValutazione(const Decimal& scontoExtra) const;
    void OnMuoviPrimo();
    void OnMuoviSopra();
    void OnMuoviSotto();
    void OnMuoviUltimo();
    void OnListaDoppioClick();

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }
    BOOL OnCommand(UINT nID) override;

    const Decimal& GetImporto() const { return m_Importo; }
    const Decimal& GetSconto() const { return m_Sconto; }
    const Decimal& GetOmaggio() const { return m_Omaggio; }
    const Decimal& GetImponibile() const { return m_Imponibile; }
    const Decimal& GetIva() const { return m_Iva; }
    const Decimal& GetTotale() const { return m_Totale; }

    CDorvoActionPerformedListenerArray m_arrListenerAggiunta;
    CDorvoActionPerformedListenerArray m_arrListenerModifica;
    CDorvoActionPerformedListenerArray m_arrListenerEliminazione;

    CDorvoListEditableCtrl* m_List;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnModifica;
    QPushButton* m_btnMostra;
    QPushButton* m_btnElimina;
    QPushButton* m_btnCarrello;
    QPushButton* m_btnAltro;
    QPushButton* m_btnMuoviPrimo;
    QPushButton* m_btnMuoviSopra;
    QPushButton* m_btnMuoviSotto;
    QPushButton* m_btnMuoviUltimo;
    QPushButton* m_btnValutazione;
    CDecimalCurrencyEdit* m_editImporto;
    CDecimalCurrencyEdit* m_editSconto;
    CDecimalCurrencyEdit* m_editOmaggio;
    CDecimalCurrencyEdit* m_editImponibile;
    CDecimalCurrencyEdit* m_editIva;
    CDecimalCurrencyEdit* m_editTotale;

    // A read-only total of a cart's foot, right-aligned, out of the tab order.
    static CDecimalCurrencyEdit* CampoTotale(QWidget* parent, int id);

    class CListaCarrello;
    class CRigaCarrello;

protected:
    CChildDlgCarrello(QWidget* parent, CDatabase* database, CDomainDocumento* documento);

    // The variant's columns, in index order.
    virtual const std::vector<SColonna>& Colonne() const = 0;
    // The key a line is merged under (its article, a garment's article, scale, size and
    // colour); empty: never merged.
    virtual QString ChiaveIndice(const CDomainVoceDocumento& voce) const;
    // The row's cells written from its line.
    void ScriviCelle(int riga);
    // After the cells of a row were written: the variant's data words and colours.
    virtual void ScriviDatiRiga(int /*riga*/, const CDomainVoceDocumento& /*voce*/) {}
    // In-place editing of a cell (the lists of the carts that allow it): whether it may start,
    // and whether the text typed is taken (false: the cart refused it or wrote it itself).
    virtual bool InizioModificaCella(int /*riga*/, int /*colonna*/) { return false; }
    virtual bool FineModificaCella(int /*riga*/, int /*colonna*/, const QString* /*testo*/) { return false; }
    // A line was added into a row's equal line (`unita`, not written yet).
    virtual void RigaUnita(CDomainVoceDocumento& /*unita*/, const CDomainVoceDocumento& /*aggiunta*/) {}
    // The document brought in line with the rows after a command.
    void AggiornaDocumento();
    // Sold by the pack: the pieces per pack of the line read from row `riga` multiply its
    // quantity.
    void ApplicaConfezione(int riga, CDomainVoceDocumento* voce) const;
    // The line editor of kind `editor` set up with the cart's module, causal, company and
    // partner; null (the user told) when no editor is registered.
    std::unique_ptr<IDlgVoceDocumento> ApriEditor(CDlgVoceDocumentoRegistry::EEditor editor,
                                                  EDorvoWindowOperation operation);
    // The rows no longer follow the document's order (moved, sorted).
    void OrdineCambiato() { m_bAllineato = false; }
    void DoDataExchange(CDataExchange* pDX) override;

    CDomainDocumento* m_pDocumento;
    const CDomainAzienda* m_pAzienda = nullptr;
    long m_lIdSocieta = -1;
    int m_nIdModulo = 5;
    bool m_bModalitaCarrello = false;
    bool m_bShowMoveButtons = true;
    bool m_bShowButtons = true;
    bool m_bSaveListState = true;
    QString m_strCodice;

    bool m_bOmaggiAvanzati = false;
    bool m_bRaggruppaVoci = false;
    bool m_bConfezione = false;
    int m_nPrecisioneTotali = 2;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneSconti = 2;

    Decimal m_Importo;
    Decimal m_Sconto;
    Decimal m_Omaggio;
    Decimal m_Imponibile;
    Decimal m_Iva;
    Decimal m_Totale;

private:
    friend class CRigaCarrello;
    friend class CListaCarrello;
    CRigaCarrello* Riga(int riga) const;
    int IndiceRiga(const CRigaCarrello* record) const;
    void Indicizza(CRigaCarrello* record);
    void Deindicizza(CRigaCarrello* record);
    int TrovaRigaUguale(const CDomainVoceDocumento& voce);
    void SelezionaRiga(int riga);
    void Muovi(int destinazione);
    void SalvaStato();
    // The line rows are read back into before they are copied into the document.
    CDomainVoceDocumento* VoceDiLavoro();

    // The changes the row operations made since the document was last brought in line.
    enum ETipoCambio { eAggiunta, eModifica, eEliminazione };
    struct SCambio {
        ETipoCambio tipo;
        int riga;
    };
    std::vector<SCambio> m_cambi;
    bool m_bAllineato = false;
    bool m_bStatoSalvato = false;
    CDomainVoceDocumento* m_pVoceDiLavoro = nullptr;
    std::unordered_map<QString, std::vector<CRigaCarrello*>> m_indice;
};
