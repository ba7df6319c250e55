#pragma once
// The base of every counter-sale screen. It owns the entry fields, the list of the sale's
// lines (newest first), the totals, the state ("NULLO", "PRONTO", "CHIUSO"), the function keys
// and the commands menu, the customer and workstation panes, the customer display and the
// promotions running in the sale. What a sale's documents and lines are, how an article is
// loaded from the typed code, the list's columns and the totals come from the concrete screen
// through the virtual hooks.
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "data/warehouse/CDomainInfoPromozione.h"
#include "controls/ListColumnFit.h"
#include <QFont>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class CChildClienteDesk;
class CChildPostazioneDesk;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class CDlgChiusuraVendita;
class CDlgPannelloBanco;
class CDomainPagamentoBancoDocumento;
class CDomainPrelievoBanco;
class IStampanteFiscale;
class CDomainDettaglioDocumento;
class CDomainCausaleMagazzino;
class CDomainArticolo;
class CDomainPromozione;
class CDomainDocumento;
class CDomainVoceDocumento;
class CProcessGeneraVoceDocumentoDaArticolo;
class CDorvoListEditableCtrl;
class CProcessRicercaPromozione;
class ICustomerDisplay;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
namespace settings_read_once {
struct Read;
}

class CChildDesk : public CDorvoChildDialog {
    Q_OBJECT
public:
    // The columns of a screen whose rows' quantity, price with VAT and discount are edited in place.
    struct ColonneModificabili {
        int quantita, prezzoIvato, prezzo, sconto, iva, totale, tipo, descrizione;
    };
    // The columns every counter screen's list has, for moving a row to a line and back.
    struct ColonneRiga {
        int ean, articolo, descrizione, um, quantita, pzConf, prezzoIvato, prezzo, prezzoAcquisto, sconto, idIva, iva,
            totale, tipo, info3, info4, info5;
    };
    enum EStatus { eStatusNullo = 0, eStatusPronto = 1, eStatusChiuso = 2 };

    enum { IDD = 8064 };
    static constexpr UINT IDR_ACCELERATORI = 8181;
    static constexpr int IDC_CODICE = 8882;
    static constexpr int IDC_DESCRIZIONE = 8886;
    static constexpr int IDC_QUANTITA = 8901;
    static constexpr int IDC_PREZZO = 8900;
    static constexpr int IDC_SCONTO = 8904;
    static constexpr int IDC_LISTA = 8896;
    static constexpr int IDC_STATO = 8909;
    static constexpr int IDC_PEZZI = 8898;
    static constexpr int IDC_TOTALE = 8912;
    static constexpr int IDC_SCONTO_CASSA = 8905;
    static constexpr int IDC_TOTALE_PAGARE = 8913;
    static constexpr int IDC_PAGATO = 8490;
    static constexpr int IDC_RESTO = 8902;
    static constexpr int IDC_VENDITA_SU = 8487;
    static constexpr int IDC_CLIENTE = 8389;
    static constexpr int IDC_POSTAZIONE = 9640;
    static constexpr int IDC_LOGO = 8822;
    // Commands (buttons, keys and menu).
    static constexpr UINT ID_CANCELLA_RIGA = 9859;        // F2
    static constexpr UINT ID_SELEZIONA_ARTICOLO = 8906;   // F3
    static constexpr UINT ID_CHIUDI = 8797;               // F4
    static constexpr UINT ID_ANNULLA = 8793;              // F5
    static constexpr UINT ID_COMANDI = 9243;              // F6
    static constexpr UINT ID_EMETTI_FATTURA = 8887;       // F7
    static constexpr UINT ID_GESTIONE_SCONTRINI = 8888;   // F8
    static constexpr UINT ID_INTERROGA_GIACENZE = 8915;   // F9
    static constexpr UINT ID_RAPPORTO_GIORNALIERO = 8798; // F10
    static constexpr UINT ID_CHIUSURA_GIORNALIERA = 8485; // F11
    static constexpr UINT ID_SCREEN_KEYBOARD = 8907;      // F12
    static constexpr UINT ID_ANNULLA_SCONTRINO = 40001;
    static constexpr UINT ID_NUOVO_PRELIEVO = 40002;
    static constexpr UINT ID_GESTIONE_PRELIEVI = 40003;
    static constexpr UINT ID_RAPPORTO_PRIMO = 40004;
    static constexpr UINT ID_RAPPORTO_ULTIMO = 40008;
    static constexpr UINT ID_SOSPENDI_SCONTRINO = 40009;
    static constexpr UINT ID_RIPRENDI_SCONTRINO = 40010;
    static constexpr UINT ID_RAPPORTO_ECR = 40011;
    static constexpr UINT ID_SCONTRINI_DA_VERIFICARE = 40012;
    static constexpr UINT ID_CHIUDI_MENU = 1;
    // Row backgrounds: an article in a promotion, a promotion's discount row.
    static constexpr DWORD kColorePromozione = 0x9DFDC1; // RGB(193,253,157)
    static constexpr DWORD kColoreSconto = 0xF0F0F0;     // RGB(240,240,240)

    // What a promotion keeps, per article or per subtotal promotion, while the sale runs.
    static Decimal& QuantitaSoglia(CDomainInfoPromozione& i) { return i.m_IMPORTO_1; }
    static Decimal& QuantitaResidua(CDomainInfoPromozione& i) { return i.m_IMPORTO_2; }
    static Decimal& ScontoNetto(CDomainInfoPromozione& i) { return i.m_IMPORTO_3; }
    static Decimal& ScontoIvato(CDomainInfoPromozione& i) { return i.m_IMPORTO_4; }
    // Article id -> its promotion's bookkeeping (in the article's order).
    class CMapInfoPromozioneArticolo : public std::map<QString, CDomainInfoPromozione> {};

    CChildDesk(QWidget* parent, CDatabase* database);
    CChildDesk(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CChildDesk() override;
    BOOL OnInitDialog() override;

    // Moves the focus to the code field after the current event.
    void SetFocusToCodice();
    void SetDatabase(CDatabase* database);

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return true; }
    BOOL OnCommand(UINT nID) override;

    EStatus GetStato() const { return m_eStato; }
    int GetIdModulo() const { return m_nIdModulo; }
    void SetIdModulo(int idModulo) { m_nIdModulo = idModulo; }
    long GetUltimoDocumentoChiuso() const { return m_lUltimoDocumento; }
    CChildClienteDesk& GetChildCliente() { return *m_pChildCliente; }
    CChildPostazioneDesk& GetChildPostazione() { return *m_pChildPostazione; }
    // On a screen whose panes are in tool windows (PannelliInFinestre): "POSTAZIONE" and "CLIENTE"
    // show their window under the button while checked. Null elsewhere.
    static constexpr int IDC_MOSTRA_POSTAZIONE = 8874;
    static constexpr int IDC_MOSTRA_CLIENTE = 8423;
    void OnBnClickedDeskPostazioneMostra();
    void OnBnClickedDeskClienteMostra();
    QPushButton* GetBtnMostraCliente() const { return m_btnMostraCliente; }
    QPushButton* GetBtnMostraPostazione() const { return m_btnMostraPostazione; }
    CDlgPannelloBanco* GetToolCliente() const { return m_dlgCliente.get(); }
    CDlgPannelloBanco* GetToolPostazione() const { return m_dlgPostazione.get(); }
    CDorvoListEditableCtrl& GetLista() { return *m_List; }
    ICustomerDisplay* GetCustomerDisplay() const { return m_pCustomerDisplay; }
    const std::map<long, CDomainInfoPromozione>& GetPromozioniSubtotale() const {
        return m_mapPromozioniSubtotale;
    }
    const std::map<long, CMapInfoPromozioneArticolo>& GetPromozioniArticolo() const {
        return m_mapPromozioniArticolo;
    }
    const QFont& GetFontBold() const { return m_fontBold; }
    const QFont& GetFontLarge() const { return m_fontLarge; }
    const QFont& GetFontNormal() const { return m_fontNormal; }

    // The commands menu as F6 shows it (owned by the caller); its actions carry the ids.
    QMenu* CreaMenuComandi(QWidget* parent);
    // Runs a command of the menu or of a key.
    void ComandiProc(UINT id);
    // The printout rows of a withdrawal: heading, one row per piece with value, number and total
    // each aligned in its column, a rule as long as the longest piece row and the amount.
    static QStringList RighePrelievo(const CDomainPrelievoBanco& prelievo, const QString& operatore);
    // The typed code against the stored one: a stored password hash is verified, a code kept in
    // clear is compared in constant time. An empty stored code matches only an empty one.
    static bool CodiceAmministratoreCorretto(const QString& digitato, const QString& memorizzato);

    // Hooks, in their order.
    virtual void ConfiguraResizableLayout();
    virtual void OnDeskPostVendita() {}
    virtual void AggiungiArticoloCorrente();
    virtual CDomainDocumento* AllocaDocumento() = 0;
    virtual void RilasciaDocumento(CDomainDocumento*& documento) = 0;
    virtual CDomainVoceDocumento* AllocaVoceDocumento() = 0;
    virtual void RilasciaVoceDocumento(CDomainVoceDocumento* voce) = 0;
    virtual void FromListaToDomain(int row, CDomainVoceDocumento& voce) = 0;
    virtual void FromListaToDomain(CDomainDettaglioDocumento& dettaglio) = 0;
    virtual void FromDomainToLista(int row, const CDomainVoceDocumento& voce) = 0;
    virtual void FromDomainToLista(const CDomainDettaglioDocumento& dettaglio) = 0;
    virtual CDomainVoceDocumento& GetDomainVoceDocumento() = 0;
    virtual void SetPromozioneRiga(long row, long promozione) = 0;
    virtual void SetRigaScontoPromozione(long row) = 0;
    virtual bool IsRigaScontoPromozione(long row) = 0;
    // The promotion a row is in (an article's row or a promotion's discount row); 0 for none.
    virtual long GetPromozioneRiga(long row) { return 0; }
    virtual void CreateChildCliente();
    virtual void CreateChildPostazione();
    // The workstation and customer panes in two floating tool windows, shown by "POSTAZIONE" and
    // "CLIENTE" in the column of buttons at the screen's right: the screens whose keys or columns
    // leave the panes no room beside the sale's list at 1,024 x 768. The others show them there.
    virtual bool PannelliInFinestre() const { return false; }
    // A created pane in a new tool window of that title.
    std::unique_ptr<CDlgPannelloBanco> OspitaInFinestra(QWidget* pannello, const QString& titolo);
    // "POSTAZIONE" and "CLIENTE" at the end of the column of buttons, the logo under them, the
    // panes' places hidden.
    void PreparaColonnaPannelli();
    // A button of that column: large, never taking the focus, a switch when `interruttore`.
    QPushButton* PulsanteColonna(const char* testo, int id, bool interruttore);
    virtual void ClearControls() = 0;
    virtual bool CancellaRiga(int row) = 0;
    virtual void InterrogaGiacenze(int row) = 0;
    virtual void InserisciColonne() = 0;
    virtual bool LoadArticolo() = 0;
    virtual void AggiornaTotali() = 0;
    virtual QString GetCodiceEAN(const QString& articolo) = 0;
    virtual void CreateFonts();
    // A shown column's width: at least its title's in the list's font (the entry fields' widths
    // are not laid out yet when the columns go in).
    int LarghezzaColonna(const QString& titolo, int larghezza) const;
    // A column of the sale's list: alignment LVCFMT_*, data type CDorvoListColumnInfo::EType;
    // `modificabile`: its cells are edited in place.
    struct SColonnaDesk {
        const char* titolo; // UTF-8
        int formato;
        int larghezza;
        int tipo;
        bool modificabile;
        bool visibile;
    };
    // The list's columns at 0, 1, ... in the table's order, a shown one at least as wide as its
    // title (LarghezzaColonna); the one at descrizione takes the width the others leave
    // (AdattaColonne).
    void InserisciTabellaColonne(std::span<const SColonnaDesk> colonne, int descrizione);
    // Sizes the shown columns to the list's width, once it has it (the list's area resized, the
    // entry band laid out): the description takes what the other columns leave; when they leave
    // it too little they give up what they have beyond their title, down to that. Every column
    // stays at least as wide as its title.
    void AdattaColonne();
    // Characters of an article's name the description shows whole at the list's narrowest.
    static constexpr int kCaratteriDescrizione = 18;
    // A column's title with the header's room; the room of an article's name in the list.
    int LarghezzaTitolo(int colonna) const;
    int LarghezzaNomeArticolo() const;
    // The narrowest the list may be laid out: every shown column at its title, the description
    // with room for a common article's name, and the vertical scroll bar.
    int LarghezzaMinimaLista() const;
    // The list's minimum width from its shown columns, then the columns sized (a column shown
    // or hidden after the table).
    void AdattaLarghezzaLista();
    // What the list's column fitting needs of the screen: the table's widths, the description
    // and the room of an article's name (with `nomiVenduti`, the longest name in the list too), in
    // the list's font.
    list_column_fit::Columns ColonneDaAdattare(bool nomiVenduti) const;
    virtual void Prepare(bool clientePredefinito);
    virtual bool SalvaDocumento(CDomainDocumento* documento);

    // Closes the sale (see CChildDeskChiusura.cpp).
    virtual void OnDeskChiudi();
    // An invoice or a credit note from the closed sale, through the document insert process:
    // associated with the sale, of the user's company, to the customer of the pane, with the
    // sale's cash discount.
    virtual void OnDeskEmettiFattura();
    // The causal of the invoice (a sale) or of the credit note (a return) made from a sale of
    // the causal: the configured one first ("default/banco/causale_fattura",
    // "default/banco/causale_notacredito"), else the first by key whose description matches;
    // -1 when the causal is neither or none is found.
    static long CausaleFattura(CDatabase* database, const CDomainCausaleMagazzino& causaleVendita);
    // The documents of the day (F8): the document list of the screen's module, workstation and
    // date.
    virtual void OnDeskGestioneScontrini();
    // The daily report (print model 216) asked of the shell.
    virtual void OnDeskChiusuragiornaliera();
    // The register's fiscal daily closure, asked first.
    virtual void OnBnClickedDeskChiusuraGiornaliera();
    // Starts the on-screen keyboard program of the program's folder, not awaited.
    virtual void AvviaScreenKeyboard();
    // Cancels the register's open receipt, asked first.
    virtual void AnnullaScontrinoFiscale();
    // A new till withdrawal, after the administrator check when enabled; then its printout on
    // the register. A failed printout leaves the withdrawal saved.
    virtual void AggiungiPrelievoCassa();
    // The till withdrawals list, after the administrator check when it is enabled.
    virtual void GestionePrelieviCassa();
    // The counter reports 40004-40008 asked of the shell by their print model.
    virtual void RichiestaRapporto(UINT id);
    // Posts the shell's counter-report request (13/54) for the print model and this screen's module.
    void RichiediStampaRapporto(long numeroModello);
    // Saves the open sale as a suspended receipt (causal 45) and starts a new sale; a resumed
    // receipt saved again leaves its former copy in the same transaction.
    virtual void SospendiScontrino();
    // Chooses a suspended receipt and shows its lines as the sale on the screen, asking first
    // when an open sale has lines. The suspended receipt stays stored until the resumed sale
    // is closed or suspended again: then it goes in that transaction.
    virtual void RiprendiScontrino();
    // The suspended receipt the sale on the screen was resumed from; -1 when none.
    long GetIdScontrinoSospeso() const { return m_lIdScontrinoSospeso; }
    virtual void StampaReportECR();
    // The fiscal command of a feature on the workstation's register: nothing without a register
    // or the feature; then the administrator check when enabled, the question when given, and
    // the call; the focus returns to the code field.
    void ComandoFiscale(int feature, const QString& domanda, const std::function<bool(IStampanteFiscale&)>& call,
                        const QString& testoErrore);
    // Asks for the administrator code and compares it with the configured one: "Codice errato!"
    // and false on a mismatch, false on Cancel.
    virtual bool VerificaCodiceAmministratore();


    // ---- Closing a sale ----
    // What became of a sale's printout: done (or nothing to print), certainly not done, or
    // not known (the fiscal printer's answer was lost: the receipt may be printed).
    enum EEsitoStampa { eStampaEseguita = 0, eStampaNonEseguita, eStampaIgnota };
    bool CheckChiusura();
    // The number the sale takes, inside the transaction that saves it.
    void NumeraDocumento(CDomainDocumento* documento);
    // The last closed sale (-1: none).
    void SetUltimoDocumentoChiuso(long id) { m_lUltimoDocumento = id; }
    // The subtotal promotions of the sale forgotten, as after a closing.
    void SvuotaPromozioniSubtotale() { m_mapPromozioniSubtotale.clear(); }
    // The payment type chosen in the popup menu, -1 for none.
    long GetTipoPagamentoChiusura();
    bool SalvaIntestazioneDocumento(CDomainDocumento* documento);
    bool EliminaDocumento(CDomainDocumento* documento);
    bool SalvaPagamento(CDomainDocumento* documento, CDomainPagamentoBancoDocumento& pagamenti);
    EEsitoStampa StampaDocumento(CDomainDocumento* documento, int tipoStampa);
    // The fiscal receipt of a saved sale. `contatoreDaVerificare` (a receipt to verify: the
    // register's receipt counter before its first try) makes the register be asked first: a
    // counter past it means that receipt was printed (the sale takes its number, nothing is
    // printed), the same counter means it was not (printed now), no answer prints nothing.
    EEsitoStampa EmettiScontrino(long idDocumento, const Decimal& importo, long contatoreDaVerificare = -1);
    // "Emetti scontrino" for a sale to verify: true when its receipt is now known printed.
    bool VerificaEdEmettiScontrino(long idDocumento, const Decimal& importo);
    bool EmettiRicevutaFiscale(long idDocumento);
    bool VerificaPossibilitaEmissioneScontrino();
    bool EmettiBuono(CDomainDocumento* documento);
    bool SalvaDocumentoDistinta(CDomainDocumento* documento);
    bool RegistraPagamentiInGiornaleCassa(const CDomainDocumento* documento,
                                          const CDomainPagamentoBancoDocumento& pagamenti);
    bool SalvaScadenzario(CDomainDocumento* documento, long tipoPagamento);
    // Shows the closing dialog modally (a seam for the tests, which answer it).
    virtual int MostraChiusuraVendita(CDlgChiusuraVendita& dialogo);
    // The closing dialog set for a sale of `totale`: the receipts it may print as the
    // workstation allows, the causal's print type.
    void PreparaChiusuraVendita(CDlgChiusuraVendita& dialogo, const Decimal& totale);
    // What the closing dialog answered: its amounts into the edits, its payments appended to
    // `pagamenti`; the print type chosen.
    int PrendiChiusuraVendita(CDlgChiusuraVendita& dialogo, CDomainPagamentoBancoDocumento& pagamenti);

    // The sales of this workstation whose receipt was not verified.
    int ContaScontriniDaVerificare();
    void ScontriniDaVerificare();
    // Tells how many receipts wait for verification (on a screen not yet shown: once it shows).
    void AvvisaScontriniDaVerificare();

    // The processes a closed sale hands its voucher and its cash-journal entries to. The
    // windows that bring them register them; without them the sale closes and the user is
    // told only when the work was asked for (a voucher rule names the sale's causal; the
    // cash-journal key is on).
    struct SProcessiVendita {
        std::function<bool(QWidget* parent, CDatabase* database, IStampanteFiscale* driver,
                           CDomainDocumento& documento, int porta)>
            emettiBuono;
        std::function<bool(QWidget* parent, CDatabase* database, long idEffetto, const QString& descrizione,
                           long idOperatore)>
            voceGiornaleCassa;
    };
    static void RegisterProcessiVendita(SProcessiVendita processi);
    static const SProcessiVendita& GetProcessiVendita();

    // The commands of this part.
    void OnDeskCancellaRiga();
    virtual void OnDeskSelezionaArticolo();
    // F5: the sale dropped (a screen may ask first).
    virtual void OnDeskAnnulla();
    void OnBnClickedDeskComandi();
    void OnBnClickedDeskInterrogaGiacenze();
    void OnBnClickedDeskVenditaSu();

    // Sale lines and promotions.
    bool IsVenditaSu() const;
    void SetStato(EStatus stato);
    void AggiungiArticolo();
    bool LoadGruppo();
    long CalcolaPromozione(const QString& articolo, Decimal quantita);
    void AzzeraPromozioni();
    void DisplayArticoloCustomerDisplay();
    void DisplayTotaleVenditaCustomerDisplay();
    void DisplayChiusuraVenditaCustomerDisplay();
    template <class F> void MostraSuCustomerDisplay(F&& mostra);
    void DisplayArticoloStampanteFiscale();

    // The entry fields and totals.
    QLineEdit* GetEditCodice() const { return m_editCodice; }
    QLineEdit* GetEditDescrizione() const { return m_editDescrizione; }
    CDecimalNumEdit* GetEditQuantita() const { return m_editQuantita; }
    CDecimalCurrencyEdit* GetEditPrezzo() const { return m_editPrezzo; }
    CDecimalPercentageEdit* GetEditSconto() const { return m_editSconto; }
    CDecimalNumEdit* GetEditPezzi() const { return m_editPezzi; }
    CDecimalCurrencyEdit* GetEditTotale() const { return m_editTotale; }
    CDecimalPercentageEdit* GetEditScontoCassa() const { return m_editScontoCassa; }
    CDecimalCurrencyEdit* GetEditTotalePagare() const { return m_editTotalePagare; }
    CDecimalCurrencyEdit* GetEditPagato() const { return m_editPagato; }
    CDecimalCurrencyEdit* GetEditResto() const { return m_editResto; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // While one lives, the settings come from what the screen's opening has read so far: the
    // keys the counter screens read on opening are read once, in one statement, the first
    // time; a key read meanwhile is kept for the next. The screen forgets them once it is
    // open, so that the reads of a sale see the settings as they are then.
    class CImpostazioniApertura {
    public:
        explicit CImpostazioniApertura(CChildDesk& desk);
        ~CImpostazioniApertura();
        CImpostazioniApertura(const CImpostazioniApertura&) = delete;
        CImpostazioniApertura& operator=(const CImpostazioniApertura&) = delete;

    private:
        CChildDesk& m_desk;
        CConfigReader::CReadOnce m_scope;
    };

    // The price of a sale on group typed and confirmed with Enter: the line is sold at it.
    void ConfermaPrezzoGruppo();
    // The line of an article as every counter sells it: proposed by `genera` for the customer
    // (discounts and partner), the workstation's causal and the company, sold at its price with
    // VAT. Null when the process built none.
    const CDomainVoceDocumento* GeneraVoceArticolo(CProcessGeneraVoceDocumentoDaArticolo& genera,
                                                   const CDomainArticolo& articolo);
    // The description search (Enter in the description field).
    void RicercaDescrizione();
    void ScegliArticoloDaLista(const QString& descrizione);
    // The quantity or the discount from the code field ("*" and "/"); false when refused.
    bool ImpostaDaCodice(bool quantita);
    void ColoraCodice(bool focus);
    // The deletion of a list row and the stock query of its article, for the screens whose
    // columns differ: `colTipo` holds the row's kind (A article, B promotion discount),
    // `colDescrizione` the row's promotion in its data word.
    bool CancellaRigaLista(int row, int colTipo, int colDescrizione);
    void InterrogaGiacenzeLista(int row, int colTipo, int colArticolo, int colDescrizione);
    // A list cell's number; zero when the cell holds none.
    Decimal DecimaleCella(int row, int column) const;
    // The common columns of a row into a line (which discounts VAT) and of a line into a row (made
    // when missing); the price with VAT at `decimaliIvato` decimals, the net price at `decimaliNetto`.
    // A line sold at its price with VAT (a suspended receipt, a document read back) stays one: its
    // row keeps the mark in the data of its price with VAT.
    void RigaInVoce(int row, const ColonneRiga& c, CDomainVoceDocumento& voce) const;
    static constexpr DWORD kMarcaPrezzoIvaInclusa = 2;
    void VoceInRiga(int row, const ColonneRiga& c, const CDomainVoceDocumento& voce, int decimaliIvato,
                    int decimaliNetto);
    // The totals, the pieces and the change due, once the screen has summed its rows.
    void MostraTotali(const Decimal& totale, const Decimal& pezzi);
    // Whether a line goes in although the stock `esistenza` does not cover `richiesta`; true
    // without asking when it does. `domanda` is the question put to the user.
    bool ConfermaEsistenza(const Decimal& esistenza, const Decimal& richiesta, const QString& domanda);
    // Whether the in-place edit of `column` in `row` may start (0) or not (1). A promotion's rows
    // (its articles' and its discount's) are the promotion's: none of their cells is edited.
    int InizioModificaCella(int row, int column, const ColonneModificabili& c);
    // Tells the cashier that a promotion's row takes no edit.
    void AvvisoRigaPromozione(int row, const ColonneModificabili& c);
    // The end of an in-place edit: the typed value checked (the quantity by `quantitaAmmessa`,
    // given the new and the old quantity; the price by `prezzoAmmesso`), the net price and the
    // row's total worked out again, rounded as the line rounds it. 1 when the value was taken; a
    // promotion's row takes none.
    int FineModificaCella(int row, int column, const QString& text, const ColonneModificabili& c,
                          const std::function<bool(const Decimal&, const Decimal&)>& quantitaAmmessa,
                          const std::function<bool(const Decimal&)>& prezzoAmmesso);

    CDorvoListEditableCtrl* m_List = nullptr;
    // The widths the columns ask for (the table's), and the column that takes the rest.
    std::vector<int> m_larghezzeColonne;
    int m_colonnaDescrizione = -1;
    QLineEdit* m_editCodice = nullptr;
    QLineEdit* m_editDescrizione = nullptr;
    CDecimalNumEdit* m_editQuantita = nullptr;
    CDecimalCurrencyEdit* m_editPrezzo = nullptr;
    CDecimalPercentageEdit* m_editSconto = nullptr;
    QLineEdit* m_editStato = nullptr;
    CDecimalNumEdit* m_editPezzi = nullptr;
    CDecimalCurrencyEdit* m_editTotale = nullptr;
    CDecimalPercentageEdit* m_editScontoCassa = nullptr;
    CDecimalCurrencyEdit* m_editTotalePagare = nullptr;
    CDecimalCurrencyEdit* m_editPagato = nullptr;
    CDecimalCurrencyEdit* m_editResto = nullptr;
    QCheckBox* m_btnVenditaSu = nullptr;
    QPushButton* m_btnComandi = nullptr;
    QLabel* m_logo = nullptr;
    // The column of buttons at the screen's right; empty where the panes stand beside the list.
    QVBoxLayout* m_colonnaPulsanti = nullptr;
    // The column of the panes and the logo beside the list.
    QVBoxLayout* m_pannelli = nullptr;
    std::unique_ptr<CDlgPannelloBanco> m_dlgCliente;
    std::unique_ptr<CDlgPannelloBanco> m_dlgPostazione;
    QPushButton* m_btnMostraCliente = nullptr;
    QPushButton* m_btnMostraPostazione = nullptr;

    // Configuration read once.
    int m_nAbilitaCodiceAmministratore = 0;
    QString m_strCodiceAmministratore;
    int m_nPrecisionePrezziBanco = 0;
    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneQuantita = 0;
    int m_nMenuTipoPagamento = 0;
    int m_nScontrinoNonFiscale = 0;
    int m_nServerStampa = 0;
    int m_nScontrinoGenerico = 0;
    int m_nSelezionaAgente = 0;
    bool m_bAvvisoScontriniRinviato = false;
    bool m_bQuantitaModificabile = false;
    bool m_bPrezzoModificabile = false;
    bool m_bScontoModificabile = false;
    bool m_bEanBilanciaPrezzo = false;
    bool m_bEanBilanciaQuantita = false;
    QString m_strPrefissoBilanciaPrezzo;
    QString m_strPrefissoBilanciaQuantita;
    bool m_bGrazieArrivederci = false;
    bool m_bVerificaDisponibilita = false;

private:
    void Init();
    void CreaControlli();
    // What the opening has read so far (null once the screen is open).
    std::unique_ptr<settings_read_once::Read> m_impostazioniApertura;
    void SvuotaLista();
    // Saves the sale on the screen as a suspended receipt, inside the caller's transaction.
    bool SalvaScontrinoSospeso(long& idSospeso);
    // Deletes the suspended receipt the sale was resumed from, inside the caller's
    // transaction; one already gone is no error. False when the deletion was refused.
    bool EliminaScontrinoSospeso();

    EStatus m_eStato = eStatusNullo;
    int m_nIdModulo = -1;
    long m_lUltimoDocumento = -1;
    long m_lIdScontrinoSospeso = -1;
    std::unique_ptr<CChildClienteDesk> m_pChildCliente;
    std::unique_ptr<CChildPostazioneDesk> m_pChildPostazione;
    ICustomerDisplay* m_pCustomerDisplay = nullptr;
    // A display that failed is reported once; the sale goes on without it.
    bool m_bDisplayGuasto = false;
    std::map<long, CDomainInfoPromozione> m_mapPromozioniSubtotale;
    std::map<long, CMapInfoPromozioneArticolo> m_mapPromozioniArticolo;
    std::unique_ptr<CProcessRicercaPromozione> m_pRicercaPromozione;
    // Whether the last CalcolaPromozione inserted a discount row above the article's.
    bool m_bRigaScontoInserita = false;
    // A return of an article in promotion `promo`: the promotion's discount rows of that article
    // (of every article for a subtotal promotion) are withdrawn and the discount is worked out
    // again on the pieces the sale keeps, a return giving back the latest pieces of its article.
    // `info` is left as those pieces leave it; the discount still due goes into the totals.
    void RicalcolaPromozioneDopoReso(const CDomainPromozione& promo, const QString& articolo,
                                     CDomainInfoPromozione& info, Decimal& totaleNetto, Decimal& totaleIvato);
    // The printer model last asked whether it prints receipts, and its answer.
    QString m_strChiaveScontrino;
    bool m_bScontrinoPossibile = false;
    // The register's receipt counter read before the last receipt (-1: not read).
    long m_lContatoreScontrino = -1;
    // A receipt began on the register: the counters kept by the workstation's receipts to
    // verify are settled (the one right before it printed, or none of them is a basis now).
    void AggiornaScontriniDaVerificare(long idDocumento, long contatorePrima);
    QFont m_fontBold;
    QFont m_fontLarge;
    QFont m_fontNormal;
    QString m_strIdIvaDefault;
};
