#pragma once
// The lines of a returnable-containers document: the containers (crates, bottles, pallets) it
// moves, each with quantity, price, taxable amount and VAT rate, and the taxable amount, VAT
// and total of them all. The lines live only in the list: the host loads them from a stored
// document and has them written, inside its own transaction, when it stores the document. A
// line is added or changed through the container line dialog.
//
// The list's cells hold invariant numbers (point, no grouping): the quantity, the price and
// the taxable amount with five decimals (the price as the table stores it), the rate with two.
// All amounts are Decimal.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDecimalCurrencyEdit;
class CDorvoListCtrl;
class QPushButton;

class CChildDlgCarrelloVuoti : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgCarrelloVuoti)
public:
    enum { IDD = 8060 };
    enum EColonna { eCodice = 0, eDescrizione, eQuantita, ePrezzo, eImponibile, eIva };
    static constexpr UINT IDR_ACCELERATORI = 7980;
    static constexpr int IDC_AGGIUNGI = 9117;
    static constexpr int IDC_MODIFICA = 8625;
    static constexpr int IDC_RIMUOVI = 8626;

    explicit CChildDlgCarrelloVuoti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildDlgCarrelloVuoti() override;

    // 1: the containers take their sale price; 0: their purchase price.
    void SetScarico(long scarico) { m_lScarico = scarico; }
    long GetScarico() const { return m_lScarico; }
    // The containers document whose lines are loaded and saved.
    void SetIdDocumento(long id) { m_lIdDocumento = id; }
    long GetIdDocumento() const { return m_lIdDocumento; }

    bool OnEventPreLoad() override;
    // The host drives loading and saving.
    bool OnEventLoad() override { return true; }
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // Appends the stored lines of the document (the list is not emptied first) and refreshes
    // the totals. Database errors pass to the host.
    void CaricaVociDaDocumentoVuoto(long idDocumentoVuoto);
    void CaricaVociDocumentoVuoto() { CaricaVociDaDocumentoVuoto(m_lIdDocumento); }
    // Writes the list's lines for the cart's document: in modify the old lines are deleted
    // first. Run inside the host's transaction; database errors pass to the host.
    void AggiornaVociDocumentoVuoto();
    // The three totals from the list, shown.
    void AggiornaTotali();
    void CalcolaTotali();
    // True when the line must not be added: the container is there at the same price (the
    // user is told), or at another price and the user does not want a second row.
    bool IsVuotoInCarello(const QStringList& riga);

    void OnChcarrelloAggiungi();
    void OnChcarrelloModifica();
    void OnChcarrelloRimuovi();

    const Decimal& GetTotaleImponibile() const { return m_TotaleImponibile; }
    const Decimal& GetTotaleIva() const { return m_TotaleIva; }
    const Decimal& GetTotale() const { return m_Totale; }

    // The cells' forms of the numbers.
    static QString TestoQuantita(long quantita);
    static QString TestoImporto(const Decimal& value);
    static QString TestoAliquota(const Decimal& value);

    CDorvoListCtrl* m_List;
    CDecimalCurrencyEdit* m_editTotale;
    CDecimalCurrencyEdit* m_editIva;
    CDecimalCurrencyEdit* m_editImponibile;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnModifica;
    QPushButton* m_btnRimuovi;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void InserisciColonne();
    // The selected row; -1, once the user was told to select one, when there is none.
    int RigaSelezionata();

    Decimal m_TotaleImponibile;
    Decimal m_TotaleIva;
    Decimal m_Totale;
    long m_lScarico = 1;
    long m_lIdDocumento = 0;
    int m_nPrecisioneTotali = 0;
};
