#pragma once
// "Modifica rapida articoli": the editable article list in which prices, discounts and
// descriptions are changed in the cells. Each accepted cell loads the article afresh, applies
// the value through the article's own price arithmetic, rewrites the row's price cells and
// stores the article at once. The list stays empty until a search.
#include "framework/lists/CDorvoListEditableDialog.h"
#include "warehouse/articles/CFormulePrezzi.h"
#include <QHash>
#include <QList>
#include <memory>
#include <utility>

class CDomainArticolo;
class CFormulaContext;
class Decimal;
class QComboBox;
class QMenu;
class CArticoloCompletoSet;
class CBeanComboCategoria;
class QGridLayout;
class CBeanComboStringData;
class CBeanComboFamiglia;
class CBeanComboGruppo;
class CBeanComboIva;
class CBeanComboReparto;
class CBeanComboTipoArticolo;
class CDecimalNumEdit;
class CExtComboBox;
class QLineEdit;
class QPushButton;

class CDlgListaArticoli2 : public CDorvoListEditableDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaArticoli2)
public:
    enum EListFields {
        eCodice = 0,
        eDescrizione = 1,
        ePezziConfezione = 2,
        eUm = 3,
        eCostoListino = 4,
        eSconto1 = 5,
        eSconto2 = 6,
        eSconto3 = 7,
        eSconto4 = 8,
        eCostoNetto = 9,
        eRicarico = 10,
        ePrezzoVendita = 11,
        eIva = 12,
        ePrezzoIvato = 13,
        eScontoVend1 = 14,
        eScontoVend2 = 15,
        eScontoVend3 = 16,
        eScontoVend4 = 17,
        eMargine = 18,
        eReparto = 19,
        eCategoria = 20,
        eFamiglia = 21,
        eGruppo = 22,
        eCodiceEan = 23,
        eFormulaCostoNetto = 24,
        eFormulaPrezzoVendita = 25,
        eCodiceOld = 26
    };
    static const QString STR_TUTTI;
    // A stored price formula (FORMULA of type 1).
    using CFormula = CFormulePrezzi::CFormula;
    // The commands of the formula menu (below 31: a column's variable added to the text).
    enum EComandoFormula {
        eApplicaSelezionati = 31,
        eApplicaTutti = 32,
        eControllaFormula = 33,
        eRichiamaFormula = 34,
        eSalvaFormula = 35,
        eAssociaPrezzoVendita = 36,
        eAssociaCostoNetto = 37,
        eEseguiPrezzoVendita = 38,
        eEseguiCostoNetto = 39
    };
    // Red 230, green 0, blue 0: the code cell of an article that is not published.
    static constexpr unsigned NOT_PUBBLICA_COLOR = 0x0000E6;

    explicit CDlgListaArticoli2(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaArticoli2() override;

    // Presets the article-type filter (-1: none) before the window is shown.
    void SetTipoArticolo(long type) { m_tipoArticolo = type; }

    void OnEventInsertColumns() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnEventPreLoad() override;
    void OnEventPostLoad() override;
    void OnEventLoad() override {}
    // "Nuovo articolo" / "Duplica articolo" menu under the insert button.
    void OnEventNew() override;
    // Runs a command of that menu: 1 a new article, 4 a copy of the selected one (0 nothing).
    void ComandoNuovo(int command);
    void OnEventSelect() override;
    const QString& GetCodiceSelezionato() const { return m_codiceSelezionato; }
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventRefresh() override { AvviaRicerca(); }
    virtual void AvviaRicerca();
    void GestisciElementoLista(int row, const CDomainArticolo& article, bool insert);
    // Fills the stock panel with the article's stock of the user's company in the current year.
    void ShowDisponibilitaArticolo(const QString& articleId);
    // "Cancella": empties the list and the three search texts.
    void Cancella();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl& List() { return m_List; }

    // The formula box: "* Formula *" opens the menu; ComandoFormula runs one of its commands.
    void OnBnClickedLa2FormulaMenu();
    void CostruisciMenuFormula(QMenu& menu) const;
    void ComandoFormula(int command);
    // Evaluates the formula into the target column of the selected rows, or of every row.
    void ApplicaFormula(bool all);
    bool ControllaFormula(bool silent);
    void SalvaFormula();
    void RichiamaFormula();
    // Associates a stored formula with the net cost (24) or sale price (25) of the selected rows.
    void AssociaFormula(EListFields field);
    // Runs every associated net-cost (24) or sale-price (25) formula over the articles, in one
    // transaction.
    void EseguiFormula(EListFields field);
    void CaricaArrayFormule();
    bool RicercaFormula(long id, CFormula& formula) const;
    const QString& FieldVar(int field) const;
    QComboBox* ComboFormula() const { return m_comboFormula; }
    QLineEdit* EditFormula() const { return m_editFormula; }
    // The filter combos: VAT, article type, department, category, family, group.
    enum EFiltro {
        eFiltroIva,
        eFiltroTipo,
        eFiltroReparto,
        eFiltroCategoria,
        eFiltroFamiglia,
        eFiltroGruppo
    };
    CExtComboBox* ComboFiltro(EFiltro filtro) const { return m_comboFiltro[filtro]; }
    // The rows of classification and VAT combos with their "...", "R" and "->" buttons.
    enum ERigaClasse { eRigaReparto, eRigaCategoria, eRigaFamiglia, eRigaGruppo, eRigaIva };
    // A combo's selection change (the following combos limited when the settings say so).
    void SelectionChange(ERigaClasse riga);
    // "...": the value chosen in the table's list becomes the filter.
    void OnSeleziona(ERigaClasse riga);
    // "R": the combo's items loaded again, the choice kept.
    void OnRicarica(ERigaClasse riga);
    // "->": the value chosen in the table's list given to the selected articles in one transaction.
    void OnAssegna(ERigaClasse riga);
    QLineEdit* EditCodice() const { return m_editCodice; }
    QLineEdit* EditEan() const { return m_editEan; }
    QLineEdit* EditDescrizione() const { return m_editDescrizione; }
    CDecimalNumEdit* const* EditGiacenze() const { return m_editGiacenze; }
    QLineEdit* EditDataArrivo() const { return m_editDataArrivo; }

protected:
    // The filter by EAN: the article's, one of its garments' or one of its alternative codes
    // (not its own kind), containing `ean`.
    static void CriterioEan(const QString& ean, QStringList& criteri, QVariantList& valori);
    // Runs `update` (the new value, then the row's stored code) for each of the rows in one
    // transaction (CProcessAssegnaArticoli): the rows the database changed, or false after a
    // database error (shown, everything rolled back).
    bool ScriviRighe(const QString& update, const QString& valore, const QList<int>& righe, QList<int>& cambiate);
    // The stored codes of the rows' articles.
    QStringList CodiciRighe(const QList<int>& righe) const;
    // Fits the visible columns to the rows shown first (a long list is not measured row by row).
    void AdattaColonne();
    // Hides and locks the columns the configuration does not use (also over a restored layout).
    void NascondiColonne();
    // The discount-range question; false refuses the value.
    bool ConfermaSconto(int column, const Decimal& value);
    // Renames the row's article (1 done); a refusal of the database is shown, the old code kept.
    int RinominaArticolo(int row, const QString& nuovo);
    // The checks of a typed EAN code (a valid UPC-A may become EAN-13); false refuses it.
    bool ControllaEan(QString& ean, const QString& articolo);
    // Rewrites a row from the database after the card changed the article.
    void RileggiRiga(int row, const QString& code);
    // Rewrites the price cells of the row from the article.
    void RiscriviPrezzi(int row, const CDomainArticolo& article);
    // Binds the row's columns and evaluates; false (nothing written) when it did not evaluate.
    bool ApplicaFormulaElemento(CFormulaContext& context, int row, int field);
    // The row's cells as the formula's variables.
    QList<std::pair<QString, Decimal>> ValoriRiga(int row) const;
    // Decimals of a formula result written into that column.
    int PrecisioneFormula(int field) const;

    // One entry of a reference table behind a drop-down cell: its key, the text shown and the
    // key of the entry it belongs to (a family's category, a group's family).
    struct SVoce {
        QString id;
        QString testo;
        QString padre;
    };
    enum ECache {
        eCacheIva,
        eCacheReparti,
        eCacheCategorie,
        eCacheFamiglie,
        eCacheGruppi,
        eCacheUm,
        eCacheFormule,
        eNumCache
    };
    // Reloads one reference table; a database error is shown and keeps the rows read.
    void CaricaCache(ECache cache);
    // The cache behind a drop-down column, -1 for other columns.
    static int CacheDiColonna(int column);
    // Fills a drop-down cell editor: an empty first item (data 0), then the cache's entries
    // (data: position + 1), families and groups limited to the article's category or family
    // when the settings ask.
    void RiempiTendina(int row, int column, QWidget* editor);

    // After the question, writes the code into the article column of every selected row in one
    // transaction; the rows written show `testo` and are unselected, or leave the list when the
    // filter no longer matches them.
    void AssegnaAiSelezionati(ERigaClasse riga, const QString& codice, const QString& testo,
                              const QString& domanda);
    CBeanComboStringData& BeanRiga(ERigaClasse riga) const;
    // Fills the list from the set opened with that filter and its bound values, sorted by code;
    // a database error is shown and keeps the rows read.
    void CaricaRighe(CArticoloCompletoSet& set, const QString& filtro, const QVariantList& valori);
    // The selected rows, ascending.
    QList<int> RigheSelezionate() const;
    // The grid of the filter rows (a variant adds its own rows below).
    QGridLayout* m_grigliaFiltri = nullptr;

    QList<SVoce> m_cache[eNumCache];
    QString m_codiceSelezionato;
    int m_associaReparto = 0;
    int m_associaCategoria = 0;
    int m_associaFamiglia = 0;
    QList<CFormula> m_formule;
    QHash<int, QString> m_fieldVar;
    QComboBox* m_comboFormula = nullptr;
    QLineEdit* m_editFormula = nullptr;
    QPushButton* m_btnFormula = nullptr;
    CExtComboBox* m_comboFiltro[6] = {};
    std::unique_ptr<CBeanComboIva> m_beanIva;
    std::unique_ptr<CBeanComboTipoArticolo> m_beanTipoArticolo;
    std::unique_ptr<CBeanComboReparto> m_beanReparto;
    std::unique_ptr<CBeanComboCategoria> m_beanCategoria;
    std::unique_ptr<CBeanComboFamiglia> m_beanFamiglia;
    std::unique_ptr<CBeanComboGruppo> m_beanGruppo;
    QLineEdit* m_editCodice = nullptr;
    QLineEdit* m_editEan = nullptr;
    QLineEdit* m_editDescrizione = nullptr;
    // Existence, committed quantity, quantity on order.
    CDecimalNumEdit* m_editGiacenze[3] = {};
    QLineEdit* m_editDataArrivo = nullptr;
    int m_precisioneQuantita = 0;
    long m_tipoArticolo = -1;
    int m_numeroSconti = 0;
    int m_formulaPrezzoVendita = 0;
    int m_formulaCostoNetto = 0;
    int m_precisioneSconti = 2;
    bool m_accettaTutti = false;
    bool m_fermaTutti = false;
};
