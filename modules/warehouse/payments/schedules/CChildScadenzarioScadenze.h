#pragma once
// The "Scadenze" page of the schedule dialog: the schedule's instalments, each row holding
// its own copy (payment keys included) as item data, with the commands to add, modify, show,
// delete, print and generate them, and the payment formula that generates them for the
// residual. A pending modify or delete command given before it opens runs one second later.
#include "framework/dialogs/CDorvoChildDialog.h"
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainScadenza.h"
#include <QHash>
#include <functional>
#include <memory>

class CBeanComboFormulaPagamento;
class CDecimalCurrencyEdit;
class CDomainScadenzario;
class CDorvoListCtrl;
class CExtComboBox;
class QPushButton;

class CChildScadenzarioScadenze : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildScadenzarioScadenze)
public:
    enum {
        IDD = 8173,
        IDR_ACCELERATORI = 8172,
        IDC_AGGIUNGI = 9342,
        IDC_MODIFICA = 9343,
        IDC_MOSTRA = 9344,
        IDC_ELIMINA = 9345,
        IDC_STAMPA = 9346,
        IDC_GENERA = 9347,
        IDC_TOTALE = 9598,
        IDC_LISTA = 9587,
        IDC_FORMULA = 9580,
        IDC_FORMULA_LISTA = 9582,
        IDC_APPLICA = 9575,
    };

    CChildScadenzarioScadenze(QWidget* parent, CDatabase* database, CDomainScadenzario& scadenzario);
    ~CChildScadenzarioScadenze() override;

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    BOOL OnCommand(UINT id) override;

    // The pending command: 1 modify, 2 delete the instalment with that key; else nothing.
    void SetScadenzaOperation(int operazione, long idScadenza);
    int GetScadenzaOperation() const { return m_nOperazione; }

    void FromDomainToDialog();
    void FromDialogToDomain();
    bool IsTutteEvase() const;
    void ApplicaFormulaPagamento();
    // Shows the schedule's payment formula in the combo.
    void SelezionaFormula();
    const Decimal& GetTotale() const { return m_totale; }
    // The schedule total less the instalments listed.
    Decimal Residuo() const;

    // The generation dialog of the instalments ("Genera"), registered by its window: it gets
    // the residual and the schedule and answers the instalments to append (none when the user
    // cancelled). Without it "Genera" tells that the function is not available yet.
    using Generatore = std::function<QList<CDomainScadenza>(QWidget* parent, CDatabase* database,
                                                            const CDomainScadenzario& scadenzario,
                                                            const Decimal& residuo, bool* confermato)>;
    static void RegistraGeneratore(Generatore generatore);

    void OnAggiungi();
    void OnModifica();
    void OnMostra();
    void OnElimina();
    void OnStampa();
    void OnGenera();
    void OnFormulaLista();
    void StampaLista();
    void StampaRicevute();
    // The double clicks of the list (left, right).
    void OnDoppioClic();
    void OnDoppioClicDestro();
    // The pending command, now (the one-second timer calls it).
    void EseguiComandoInSospeso();

    CDorvoListCtrl* m_list;
    CDecimalCurrencyEdit* m_editTotale;
    CExtComboBox* m_comboFormula;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnModifica;
    QPushButton* m_btnMostra;
    QPushButton* m_btnElimina;
    QPushButton* m_btnStampa;
    QPushButton* m_btnGenera;
    QPushButton* m_btnFormula;
    QPushButton* m_btnApplica;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool ControllaResiduo();
    // A row for the instalment: appended (row -1) or rewritten.
    int ScriviRiga(int row, const CDomainScadenza& scadenza);
    CDomainScadenza Riga(int row) const;
    int RigaSelezionata() const;
    void SelezionaSolo(int row);
    void AggiornaTotale();
    void MemorizzaFormula();
    bool ModificaRiga(int row, EDorvoWindowOperation operazione);
    bool InModifica() const;

    CDomainScadenzario& m_scadenzario;
    std::unique_ptr<CBeanComboFormulaPagamento> m_beanFormula;
    QHash<DWORD, CDomainScadenza> m_righe;
    DWORD m_nProssimaRiga = 1;
    long m_lIdScadenza = -1;
    int m_nOperazione = 0;
    Decimal m_totale;
    int m_nGiornoDa = 0;
    int m_nGiornoA = 6;
    bool m_bMesiDiversi = false;
    int m_nPrecisione = 2;
};
