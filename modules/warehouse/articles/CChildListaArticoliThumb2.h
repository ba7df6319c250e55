#pragma once
// The paged thumbnail pane of the catalogue: the articles of the catalogue's filters page by
// page (1, 4, 9 or 16 pictures), read one page at a time (a count, then one page query), each
// with its price, pieces per pack, availability, goods on order and the quantity to put in
// the cart, with zoom and add buttons.
#include "controls/CDorvoThumbListCtrl2.h"
#include "warehouse/articles/IChildListaArticoli.h"

class CChildListaArticoliThumb2 : public IChildListaArticoli {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildListaArticoliThumb2)
public:
    enum { IDD = 8038, IDC_LISTA = 8664 };
    enum {
        ID_PRIMA = 9124,
        ID_PRECEDENTE = 9125,
        ID_PAGINA = 9126,
        ID_SUCCESSIVA = 9127,
        ID_ULTIMA = 9128,
        ID_ORDINA = 9129,
        ID_IMMAGINI_1 = 9130,
        ID_IMMAGINI_4 = 9131,
        ID_IMMAGINI_9 = 9132,
        ID_IMMAGINI_16 = 9133,
    };
    enum EColonna {
        COL_DESCRIZIONE,
        COL_CODICE,
        COL_PREZZO,
        COL_PEZZI,
        COL_DISPONIBILITA,
        COL_IN_ARRIVO,
        COL_QTA
    };

    class CMyDorvoThumbListCtrl2 : public CDorvoThumbListCtrl2 {
    public:
        explicit CMyDorvoThumbListCtrl2(CChildListaArticoliThumb2* pane);
        void OnButton1Pressed(int item) override;
        void OnButton2Pressed(int item) override;

    private:
        CChildListaArticoliThumb2* m_pPane;
    };

    CChildListaArticoliThumb2(QWidget* parent, CDatabase* database, int idModulo);
    ~CChildListaArticoliThumb2() override;

    BOOL Create(QWidget* parent) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventClear() override;
    bool OnEventInitRibbonBar() override;
    void AggiornaStatusBarText() override;
    bool PreTranslateMessage(QKeyEvent* event) override;

    void OnRibbonCommand(int id) override;
    void OnRibbonUpdate(int id, bool& enabled, bool& checked) override;
    void OnRibbonTextGet(int id, QString& text) override;
    bool OnRibbonTextVerify(int id, const QString& oldText, const QString& newText) override;
    void OnRibbonTextSet(int id, const QString& text) override;
    bool OnRibbonListFill(int id, QListWidget& list) override;
    void OnRibbonListChoice(int id, QListWidget& list) override;

    // Going to page p: false (nothing done) outside 1 .. page count.
    bool VaiAPagina(int pagina);
    void SetImmaginiPerPagina(int numero);
    // The zoom of item i (i < 0: nothing), when its picture file exists.
    void Zoom(int item);
    // The add button of item i: the quantity shown into the cart.
    void AggiungiAlCarrello(int item);
    // Enter and double click: the selected article added through the cart's add.
    void AggiungiSelezionato();

    CMyDorvoThumbListCtrl2* GetList() const { return m_List; }
    int GetPaginaCorrente() const { return m_nPaginaCorrente; }
    int GetNumeroPagine() const { return m_nNumeroPagine; }
    int GetNumeroArticoli() const { return m_nNumeroArticoli; }
    int GetImmaginiPerPagina() const { return m_nImmaginiPerPagina; }
    int GetOrdinamento() const { return m_nSortedColumn; }
    void SetOrdinamento(int key) { m_nSortedColumn = key; }
    // The ORDER BY of the page query for the sort key, its columns prefixed with `alias`.
    QString ColonnaOrdinamento(const QString& alias = {}) const;
    // The selected item, -1 none.
    int GetSelezionato() const;

protected:
    void CaricaPagina();
    void CaricaQuantita();
    void SalvaStato();
    void closeEvent(QCloseEvent* event) override;

    CMyDorvoThumbListCtrl2* m_List;
    bool m_bShowGruppoImmagini = true;
    bool m_bShowGruppoNavigazione = true;
    int m_nSortedColumn = -1;
    int m_nImmaginiPerPagina = 1;
    int m_nPaginaCorrente = 1;
    int m_nNumeroPagine = 0;
    int m_nNumeroArticoli = 0;
    QString m_strPagina;
    QString m_strWhere;
    QVariantList m_valoriWhere;
    bool m_bStatoSalvato = false;
};
