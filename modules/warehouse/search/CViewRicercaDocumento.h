#pragma once
// The main program's document search ("Gestione documenti", form 18): the documents of one
// own company and module, narrowed by causal, deposit, order state, document and movement
// periods, year, series, number, partner, agent, association and text of the lines, listed
// with their amounts (signed by the causal) and a floating totals pane with the sums of all
// and of the selected rows. New, modify, show, delete and print go through the document
// processes; the list's context menu adds the export and the revaluation print.
//
// Each row keeps its four amounts (in the shared totals helper) and its causal's permissions
// from the search, so a focus or selection change reads nothing from the database; the totals
// move by the amounts of the rows that change state and reach the pane once per batch of changes.
#include "framework/search/CDorvoSearchTotalsView.h"
#include <QHash>
#include <QStringList>
#include <memory>

class CBeanComboCausaleMagazzino;
class CBeanComboModuloMagazzino;
class CBeanComboSedeSocieta;
class CBeanComboStatoOrdine;
class CChildComboSelectCollaboratore;
class CChildTotaleDocumenti;
class CExtComboBox;
class CRicercaDocumentoSet;
class QCheckBox;
class QDateEdit;

class CViewRicercaDocumento : public CDorvoSearchTotalsView {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewRicercaDocumento)
public:
    // The columns of the search's statement; the others come as NULL.
    static QStringList ColonneLette();

    enum {
        IDD = 18,
        IDC_SOCIETA = 219,
        IDC_DEPOSITO = 216,
        IDC_MODULO = 192,
        IDC_CAUSALE = 202,
        IDC_DOC_DAL = 205,
        IDC_DOC_AL = 206,
        IDC_MOV_DAL = 209,
        IDC_MOV_AL = 210,
        IDC_STATO = 357,
        IDC_ASSOCIAZIONE = 159,
        IDC_ANNO = 208,
        IDC_SERIE = 212,
        IDC_NUMERO = 213,
        IDC_RIGHE = 334,
        IDC_ID_SOGGETTO = 215,
        IDC_SOGGETTO = 204,
        IDC_SELEZIONA_SOGGETTO = 211,
        IDC_DESELEZIONA_SOGGETTO = 220,
        IDC_AGENTE = 361,
        IDC_TOTALI = 329,
    };
    // The list's columns.
    enum {
        eColSocieta, eColNumero, eColCausale, eColDataDoc, eColDataMov, eColStato, eColTotale, eColNetto,
        eColIva, eColProvvigione, eColColli, eColCliente, eColFornitore, eColSpedizione, eColDeposito,
        eColSedeSocieta, eColPagamento, eColonne
    };
    // The context menu's own commands.
    enum {
        ID_ESPORTA = 8,
        ID_VARIAZIONE_COSTI = 9,
        ID_VARIAZIONE_PREZZI = 10,
        ID_RIVALUTAZIONE = 11,
        ID_STAMPA_RIVALUTAZIONE = 12,
        ID_DOCUMENTI_CLIENTE = 13,
        ID_DOCUMENTI_FORNITORE = 14,
        ID_DOCUMENTI_GENERICI = 15,
        // "Trasforma in...": this plus the causal's id.
        ID_TRASFORMA_BASE = 100,
    };

    CViewRicercaDocumento();
    ~CViewRicercaDocumento() override;

    void OnInitialUpdate() override;
    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    void OnPrepareContextMenu(QMenu* menu) override;
    void OnCommandContextMenu(int command) override;
    // The focused row's causal sets the row commands.
    void OnFocusCambiato(int row);
    void OnSelezioneCambiata(const class QItemSelection& selected, const class QItemSelection& deselected);

    // The partner chosen in the partners' selection fills the subject filter.
    void OnSelezionaSoggetto() override;
    void OnSelchangeSocieta();
    void OnSelchangeModulo();
    void OnActivateView(bool active);
    // A new document of the causal made from the document (its lines taken, a reference to
    // it added), completed and saved by the user in the insert process.
    void Trasforma(long idDocumento, long idCausale);

    CChildTotaleDocumenti* GetTotali() const;
    CChildComboSelectCollaboratore* GetAgente() const { return m_pAgente; }
    // The totals kept for all rows and for the selected ones (Totali()), amounts in this
    // order: total, net, VAT, commission.
    enum { eTotale, eNetto, eIva, eProvvigione, eImporti };
    long GetModulo() const;
    // The filter handed to the transfer by the last "Esporta documento".
    const QString& GetParametroEsportazione() const { return m_strParametroEsportazione; }
    // The filter of the search; false (and the message shown) when a typed value is refused.
    bool CostruisciFiltro(CSearchFilter& filter);

    CExtComboBox* m_comboDeposito;
    CExtComboBox* m_comboModulo;
    CExtComboBox* m_comboCausale;
    CExtComboBox* m_comboStato;
    QComboBox* m_comboAssociazione;
    QDateEdit* m_date[4];
    QCheckBox* m_checkDate[4];
    QLineEdit* m_editAnno;
    QLineEdit* m_editSerie;
    QLineEdit* m_editNumero;
    QLineEdit* m_editRighe;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // What the row's causal allows.
    struct SRiga {
        bool modifica = false;
        bool visualizza = false;
        bool elimina = false;
    };
    void ScriviRiga(int row, const CRicercaDocumentoSet& rs, bool inserisci);
    bool AggiornaRiga(int row, long idDocumento, bool inserisci) override;
    // No rows kept: every total zero.
    void AzzeraSomme();

    QString m_strParametroEsportazione;
    QString m_strAnno, m_strSerie, m_strNumero, m_strRighe;
    int m_nAssociazione = 0;
    bool m_bProvvigione = true;
    std::unique_ptr<CBeanComboSedeSocieta> m_beanDeposito;
    std::unique_ptr<CBeanComboModuloMagazzino> m_beanModulo;
    std::unique_ptr<CBeanComboCausaleMagazzino> m_beanCausale;
    std::unique_ptr<CBeanComboStatoOrdine> m_beanStato;
    CChildComboSelectCollaboratore* m_pAgente = nullptr;
    QHash<long, SRiga> m_righe;
    bool m_bFormInizializzato = false;
    long m_lIdFocalizzato = 0;
};
