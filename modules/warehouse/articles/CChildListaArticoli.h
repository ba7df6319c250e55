#pragma once
// The article list pane of the catalogue: the articles of the catalogue's filters as rows
// (code, description, prices, EAN code, cost, margin), the photo of the selected article,
// the article card for new, modify and view, delete and print. A double click puts the
// article into the bound cart.
#include "controls/CDorvoListOwner.h"
#include "warehouse/articles/IChildListaArticoli.h"

class CDorvoChildFotoPreview;
class CDorvoListCtrl;
class CSqlStatement;

class CChildListaArticoli : public IChildListaArticoli, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildListaArticoli)
public:
    enum { IDD = 8075, IDC_LISTA = 8681, IDC_PLACEHOLDER_FOTO = 8442 };
    enum EColonna {
        COL_CODICE,
        COL_DESCRIZIONE,
        COL_PREZZO,
        COL_PREZZO_IVATO,
        COL_EAN,
        COL_COSTO,
        COL_MARGINE
    };

    CChildListaArticoli(QWidget* parent, CDatabase* database, int idModulo);
    ~CChildListaArticoli() override;

    BOOL Create(QWidget* parent) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool OnEventView() override;
    bool OnEventDelete() override;
    bool OnEventPrint() override;
    bool OnEventClear() override;

    CDorvoListCtrl* GetList() const { return m_List; }
    CDorvoChildFotoPreview* GetPreview() const { return m_pPreview; }
    const QString& GetCodiceCorrente() const { return m_strCodiceCorrente; }

    // The columns of both list panes: widths of the list pane or of the restaurant pane.
    static void InserisciColonne(CDorvoListCtrl& list, bool ristorante, bool prezziIvati);
    // The SELECT list the rows are written from.
    static const char* const kColonneRiga;
    // Writes the query's current row at `row` (inserting it when asked).
    static void ScriviRiga(CDorvoListCtrl& list, int row, bool insert, const CSqlStatement& q,
                           int precisionePrezzi, int precisioneSconti);
    // Puts the first selected row's article into the cart.
    static void AggiungiSelezionato(IChildListaArticoli& pane, CDorvoListCtrl& list);

    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;

protected:
    void OnSelezione();
    // Reads the article again into the row (inserting it at `row` when asked).
    void AggiornaRiga(const QString& code, int row, bool insert);
    bool ApriScheda(EDorvoWindowOperation operazione, QString& codice);
    void closeEvent(QCloseEvent* event) override;
    void SalvaStato();

    CDorvoListCtrl* m_List;
    QWidget* m_pPlaceholder;
    CDorvoChildFotoPreview* m_pPreview = nullptr;
    QString m_strCodiceCorrente;
    QString m_strFotoCorrente;
    int m_nPrecisioneSconti = 0;
    bool m_bStatoSalvato = false;
};
