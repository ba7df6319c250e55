#pragma once
// The card's "Listini vendita" page: one row per price list with the article's price before
// and after VAT, margin and mark-up. A row is changed in CDlgArticoloListino or emptied; the
// prices of automatic lists are computed again from the article's cost and sale price, and a
// list whose price the user changes by hand becomes manual. The page writes the article's
// rows of LISTINO_ARTICOLO when the card saves the article, all or none.
#include "framework/dialogs/CDorvoChildDialog.h"

class CDomainArticolo;
class CDorvoListCtrl;
class QPushButton;

class CChildListini : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildListini)
public:
    enum EColumn {
        eColCodice = 0,
        eColDescrizione,
        eColPrezzo,
        eColPrezzoIvato,
        eColMargine,
        eColRicarico,
        eColLivelloDistinta
    };
    // The data words of a row: the "seen" mark (column 0), the list's type (column 1, not 0:
    // automatic), the "changed" mark (column 4).
    static constexpr int kColVisto = eColCodice;
    static constexpr int kColTipo = eColDescrizione;
    static constexpr int kColModificato = eColMargine;

    CChildListini(QWidget* parent, CDatabase* database);
    ~CChildListini() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    // The article inserted or modified: the automatic prices computed again, then the
    // article's rows rewritten in the card's transaction (or one of its own). A database
    // error is shown and gives false, the rows as they were.
    bool OnEventNew() override { return Salva(); }
    bool OnEventUpdate() override { return Salva(); }

    void OnChlistinoModifica();
    void OnChlistinoElimina();
    void OnBnClickedChlistiniGestioneListini();
    // The button: a database error ends the recalculation silently.
    void OnBnClickedChlistiniRicalcolaListini();

    bool AggiungiPrezziListini();
    bool CheckListinoModificabile(int row);

    CDorvoListCtrl* m_List;
    QPushButton* m_btnModifica;
    QPushButton* m_btnElimina;
    QPushButton* m_btnGestioneListini;
    QPushButton* m_btnRicalcolaListini;

signals:
    // The article has no VAT rate yet: the host brings its official-price page forward and
    // opens the rate's choice there.
    void richiestaSceltaIva();

private:
    void SetListColumns();
    bool Salva();
    // Prices of the automatic lists from the article's cost and sale price; database errors
    // pass to the caller.
    void RicalcolaListini();
    // The list's row fields: description, type (with its colour) and bill-of-materials level.
    void ImpostaRiga(int row, const QString& descrizione, long tipo, long livello);
    void ImpostaPrezzi(int row, const QString& prezzo, const QString& ivato);
    void SelezionaSolo(int row);
    int RigaDelListino(const QString& id) const;

    CDomainArticolo* m_pArticolo = nullptr;
    int m_nPrecisionePrezzi = 2;
    int m_nListiniMultipli = 0;
};
