/*
 * Declares a dialog that works both as a browser and as a picker. A caller sets the article and
 * the mandatory flag before opening it, and after a single choice reads the lot from GetAnno and
 * GetNumero. The filter members feed the search, whose records become rows through
 * GestisciElementoLista.
 */
#pragma once
// The lots with their supplier code, dates, article and quantities, searched by year, article,
// supplier code and state: expired lots and lots without stock stand out. It inserts, modifies
// and shows lots through the lot form, deletes the lots no document line names, shows a lot's
// movements, and lets the caller pick one lot or several.
#include "framework/lists/CDorvoListDialog.h"

class CDomainLotto;
class CExtComboBox;
class QLineEdit;
class QPushButton;

class CDlgListaLotti : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaLotti)
public:
    // The constructor passes IDD to the base class and gives the other numbers to the controls it
    // creates.
    enum {
        IDD = 8001,
        IDC_LLOTTI_ANNO = 8356,
        IDC_LLOTTI_ARTICOLO_ID = 8357,
        IDC_LLOTTI_ARTICOLO_DESCRIZIONE = 8358,
        IDC_LLOTTI_ARTICOLO_SEL = 8359,
        IDC_LLOTTI_CODICE_FORNITORE = 8821,
        IDC_LLOTTI_STATO = 8819,
        IDC_LLOTTI_AVVIA_RICERCA = 8360,
        IDC_LLOTTI_CANCELLA = 8361,
        IDC_LLOTTI_STORIA = 8841,
    };
    // These numbers follow the order of the column table in OnEventInsertColumns, and cells are
    // read back through them, so the two must change together.
    enum EColonne {
        COL_CODICE,
        COL_CODICE_FORNITORE,
        COL_DATA_CREAZIONE,
        COL_DATA_SCADENZA,
        COL_ARTICOLO_ID,
        COL_ARTICOLO_DESCRIZIONE,
        COL_GIACENZA,
        COL_CARICATA,
        COL_SCARICATA,
        COL_STATO,
    };
    // A COLORREF holds blue, green and red from the high byte down: 0xAAAAFF is red 255 with green
    // and blue 170, a light red.
    static constexpr COLORREF COLORE_ROSSO = 0xAAAAFF;
    // Red and green 255 with blue 170, a light yellow.
    static constexpr COLORREF COLORE_GIALLO = 0xAAFFFF;
    // The keys of a chosen row in select-many.
    static constexpr const char* LOTTO_CODICE = "LOTTO_CODICE";
    static constexpr const char* ARTICOLO_CODICE = "ARTICOLO_CODICE";
    static constexpr const char* ARTICOLO_DESCRIZIONE = "ARTICOLO_DESCRIZIONE";

    explicit CDlgListaLotti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaLotti() override;

    // Call it before the dialog opens: OnEventPreLoad looks up the description and fills both
    // article fields from this code.
    void SetArticoloId(const QString& id) { m_strArticoloId = id; }
    // Has an effect only when the dialog is opened to pick a lot.
    void SetMandatorySelect(bool mandatory) { m_bMandatorySelect = mandatory; }
    long GetAnno() const { return m_lAnno; }
    long GetNumero() const { return m_lNumero; }

    CDorvoListCtrl& List() { return m_List; }
    QLineEdit* EditAnno() const { return m_editAnno; }
    QLineEdit* EditCodiceFornitore() const { return m_editCodiceFornitore; }
    QLineEdit* EditArticoloId() const { return m_editArticoloId; }
    QLineEdit* EditArticoloDescrizione() const { return m_editArticoloDescrizione; }
    CExtComboBox* ComboStato() const { return m_cmbStato; }

    void OnEventInitButtons() override;
    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    bool OnEventCancel() override;
    void OnEventMultiSelect() override;
    void OnEventSelect() override;

    // When inserting, row is the position asked for; otherwise it is the existing row to
    // overwrite.
    void GestisciElementoLista(int row, const CDomainLotto& lotto, bool insert);
    void GestisciElementoLista(int row, const QString& codiceLotto, bool insert);

    void OnBnClickedLlottiArticoloSel();
    void OnBnClickedLlottiAvviaRicerca();
    void OnBnClickedLlottiCancella();
    void OnBnClickedLlottiStoria();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Both stay -1 until OnEventSelect finds a selected row.
    long m_lAnno = -1;
    long m_lNumero = -1;
    QString m_strAnno;
    QString m_strArticoloId;
    QString m_strArticoloDescrizione;
    QString m_strCodiceFornitore;
    bool m_bMandatorySelect = false;

    // These pointers have no initial value here; the constructor creates all the controls, and Qt
    // deletes them with their parent widget.
    QLineEdit* m_editAnno;
    QLineEdit* m_editArticoloId;
    QLineEdit* m_editArticoloDescrizione;
    QPushButton* m_btnArticoloSel;
    QLineEdit* m_editCodiceFornitore;
    CExtComboBox* m_cmbStato;
    QPushButton* m_btnAvviaRicerca;
    QPushButton* m_btnCancella;
    QPushButton* m_btnStoria;
};
