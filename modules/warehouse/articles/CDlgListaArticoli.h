#pragma once
// The article search list: articles narrowed by type, department, category, family and group
// and by parts of the code, EAN code and description, each row with prices, costs and margin.
// The articles are managed through their card; a classification is given to many selected
// articles at once. Chosen in operation 6 it hands back code, description and EAN code, in
// operation 7 the codes of the selected rows.
#include "platform/MessageBox.h"
#include "warehouse/articles/CDlgListaArticoliSemplice.h"

#include <QVariantList>

class CBeanComboCategoria;
class CDorvoChildFotoPreview;
class QColor;
class CBeanComboStringData;
class CBeanComboFamiglia;
class CBeanComboGruppo;
class CBeanComboReparto;
class QLineEdit;
class QPushButton;
class CListReadRow;

class CDlgListaArticoli : public CDlgListaArticoliSemplice {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaArticoli)
public:
    enum {
        IDD = 8095,
        IDC_LA_REPARTO = 9120,
        IDC_LA_CATEGORIA = 9088,
        IDC_LA_FAMIGLIA = 9096,
        IDC_LA_GRUPPO = 9101,
        IDC_LA_RIC_CODICE = 9112,
        IDC_LA_RIC_EAN = 9113,
        IDC_LA_RIC_DESCRIZIONE = 9114,
        IDC_LA_RIC_AVVIA = 9110,
        IDC_LA_RIC_CANCELLA = 9111,
        IDC_LA_REPARTO_ASSIGN = 9362,
        IDC_LA_CATEGORIA_ASSIGN = 9089,
        IDC_LA_FAMIGLIA_ASSIGN = 9097,
        IDC_LA_GRUPPO_ASSIGN = 9102,
        IDC_LA_REPARTO_SEL = 9123,
        IDC_LA_CATEGORIA_SEL = 9091,
        IDC_LA_FAMIGLIA_SEL = 9099,
        IDC_LA_GRUPPO_SEL = 9104,
        IDC_LA_REPARTO_RELOAD = 9359,
        IDC_LA_CATEGORIA_RELOAD = 9090,
        IDC_LA_FAMIGLIA_RELOAD = 9098,
        IDC_LA_GRUPPO_RELOAD = 9103,
    };
    enum EColonne {
        COL_CODICE,
        COL_DESCRIZIONE,
        COL_PREZZO,
        COL_PREZZO_IVATO,
        COL_EAN,
        COL_COSTO,
        COL_COSTO_IVATO,
        COL_MARGINE,
        COL_CODICE_INTERNO
    };
    enum ELivello { eReparto, eCategoria, eFamiglia, eGruppo };

    static const QString STR_TUTTI;
    static constexpr COLORREF NOT_PUBBLICA_COLOR = 0xE6;

    explicit CDlgListaArticoli(QWidget* parent = nullptr, CDatabase* database = nullptr, int idModulo = -1);
    ~CDlgListaArticoli() override;

    const QString& GetCodiceEAN() const { return m_strCodiceEAN; }
    int GetIdModulo() const { return m_nIdModulo; }

    // The controls (tests and the fashion list).
    CBeanComboReparto& Reparto() { return *m_pReparto; }
    CBeanComboCategoria& Categoria() { return *m_pCategoria; }
    CBeanComboFamiglia& Famiglia() { return *m_pFamiglia; }
    CBeanComboGruppo& Gruppo() { return *m_pGruppo; }
    QLineEdit* EditCodice() const { return m_editCodice; }
    QLineEdit* EditEAN() const { return m_editEAN; }
    QLineEdit* EditDescrizione() const { return m_editDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventPostLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventCopy() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, const QString& articleId, bool insert);
    // The focused article's family, group and stock (the user's company, this year); an
    // empty code clears them.
    void ShowDisponibilitaArticolo(const QString& articleId);
    // The stock panel's texts: family, group, existence, committed, on order, arrival date.
    QStringList TestiDisponibilita() const;

    // Whether the window shows the focused article's photo, and the folder of the photos; read
    // at construction ("default/articolo/foto", "Foto Dir"), replaced before the window opens.
    void SetGestisciFoto(int gestisci) { m_nGestisciFoto = gestisci; }
    void SetDirFoto(const QString& cartella) { m_strDirFoto = cartella; }
    CDorvoChildFotoPreview* Preview() const { return m_pPreview; }
    // The photo file shown now: inside the photo folder only, empty when none.
    const QString& GetPercorsoFoto() const { return m_strPercorsoFoto; }
    // Closing keeps whether the preview shows the photo ("ArticoloMostraFoto").
    void done(int r) override;

    void OnLaRicAvviaRicerca();
    void OnLaRicCancella();
    // "->": the classification chosen in its list, then AssegnaClassificazione.
    void OnAssegna(ELivello livello);
    // "...": the filter chosen in the classification's list; "R": the combo loaded again.
    void OnSeleziona(ELivello livello);
    void OnRicarica(ELivello livello);
    // Gives the classification to the selected articles after the question, in one
    // transaction; the rows leaving the filter go. False when nothing was changed.
    bool AssegnaClassificazione(ELivello livello, const QString& codice, const QString& descrizione);

    // The search's condition over ARTICOLO_LIST and its values.
    virtual QString Filtro(QVariantList& valori) const;

protected:
    CDlgListaArticoli(UINT templateId, QWidget* parent, CDatabase* database, int idModulo);
    // The filter rows the fashion list shares.
    void CostruisciFinestra(QLayout* filtriExtra);
    void ScriviRiga(int row, const CListReadRow& q, bool insert);
    virtual QString SqlRighe() const;
    bool ApriScheda(int operazione, QString& codice);
    // The value a list of that kind, opened to select, gives for an assignment (false: none chosen).
    template <class Lista> bool ScegliPerAssegnare(QString& codice, QString& descrizione) {
        Lista lista(this, GetDatabase());
        lista.SetOperation(eOperationSelect);
        if (lista.DoModal() != IDOK)
            return false;
        codice = lista.GetId();
        descrizione = lista.GetDescrizione();
        return true;
    }
    // Gives `codice` to the selected articles: the question `domanda` (%1 the description, %2 the
    // code) first, then `scrivi` over the selected codes in one transaction, a failure rolled back
    // and shown. False when nothing was changed; the selected rows in `righe`.
    bool AssegnaASelezionati(const QString& domanda, const QString& codice, const QString& descrizione,
                             const std::function<void(CDatabase*, const QStringList&)>& scrivi,
                             QList<int>& righe);
    // After an assignment: the rows leave a list filtered on another value than `codice`; the user told.
    void ConcludiAssegnazione(const QList<int>& righe, const QString& filtro, const QString& codice);
    void MostraRiga(int row);
    // The background of an optional filter.
    static void ColoraFiltro(QWidget* widget, const QColor& colore);

    CBeanComboReparto* m_pReparto;
    CBeanComboCategoria* m_pCategoria;
    CBeanComboFamiglia* m_pFamiglia;
    CBeanComboGruppo* m_pGruppo;
    CExtComboBox* m_cmbReparto = nullptr;
    CExtComboBox* m_cmbCategoria = nullptr;
    CExtComboBox* m_cmbFamiglia = nullptr;
    CExtComboBox* m_cmbGruppo = nullptr;
    QLineEdit* m_editCodice = nullptr;
    QLineEdit* m_editEAN = nullptr;
    QLineEdit* m_editDescrizione = nullptr;
    QLineEdit* m_editFamiglia = nullptr;
    QLineEdit* m_editGruppo = nullptr;
    QLineEdit* m_editEsistenza = nullptr;
    QLineEdit* m_editImpegnata = nullptr;
    QLineEdit* m_editInArrivo = nullptr;
    QLineEdit* m_editDataArrivo = nullptr;
    QString m_strCodiceEAN;
    long m_lIdSocieta = 0;
    int m_nPrecisioneQuantita = 0;
    int m_nIdModulo;
    int m_nPrecisioneSconti = 0;
    int m_nAssociaReparto = 0;
    int m_nAssociaCategoria = 0;
    int m_nAssociaFamiglia = 0;

private:
    CBeanComboStringData& Bean(ELivello livello);
    void SelectionChange(ELivello livello);
    void InitLista();
    void OnSelchangeReparto();
    void OnSelchangeCategoria();
    void OnSelchangeFamiglia();
    void OnItemchangedLaLista();
    void MostraFoto(const QString& articleId);
    QString m_strUltimoMostrato;
    int m_nGestisciFoto = 0;
    QString m_strDirFoto;
    QString m_strPercorsoFoto;
    CDorvoChildFotoPreview* m_pPreview = nullptr;
    QWidget* m_pFotoHost = nullptr;
};
