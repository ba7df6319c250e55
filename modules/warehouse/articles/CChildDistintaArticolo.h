#pragma once
// The card's bill-of-materials page: the component articles with level, unit and quantity,
// their costs and the total, written to DISTINTA_ARTICOLO in the card's store step. An
// article never becomes a component of itself, directly or through a component's own bill.
#include "controls/CDorvoListOwner.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDecimalCurrencyEdit;
class CDorvoListEditableCtrl;
class QPushButton;

class CChildDistintaArticolo : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDistintaArticolo)
public:
    enum { IDD = 7990 };
    enum EColonna {
        eColCodice = 0,
        eColDescrizione,
        eColLivello,
        eColUm,
        eColQuantita,
        eColCostoUnitario,
        eColCosto
    };

    CChildDistintaArticolo(QWidget* parent, CDatabase* database);
    ~CChildDistintaArticolo() override;

    void SetCodiceArticolo(const QString& code) { m_strCodiceArticolo = code; }
    const QString& GetCodiceArticolo() const { return m_strCodiceArticolo; }
    const Decimal& GetCosto() const { return m_costo; }
    // The event type "Riporta in listino" posts to the page's parent (WM_USER + 6).
    static int EventoRiportaInListino();

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    bool CheckFields();
    void CalcolaCosto();
    // Writes every row; database errors pass to the caller.
    void MemorizzaDistinta();
    // Adds the article as a component (what the article search's choice runs); false when it
    // was refused with a message.
    bool AggiungiComponente(const QString& code);
    // Whether `component` is the page's article or holds it in its bill at any depth.
    bool FormaCiclo(const QString& component);

    void OnChdistintaartAssocia();
    void OnChdistintaartDissocia();
    void OnBnClickedChdistintaartRiportainlistino();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl* m_List;
    CDecimalCurrencyEdit* m_editCosto;
    QPushButton* m_btnRiporta;

private:
    // The unit cost of the article in the unit: its purchase price per piece, times the
    // coefficient of an alternative unit. False when the article or the unit is unknown.
    bool CostoUnitario(const QString& code, const QString& um, Decimal* cost);
    void SelezionaRiga(int row);
    void MostraCiclo(const QString& component);

    QString m_strCodiceArticolo;
    Decimal m_costo;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneQuantita = 3;
};
