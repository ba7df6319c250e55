#pragma once
// The record form of one order ticket: company, premises, state, waiter, covers, start and end
// time, the tables it occupies, its orders (added, modified, shown and removed through the order
// processes; a new order goes to the kitchen at once), the merged pre-bill of everything ordered,
// the bills issued for it, and the cover, service and ticket totals. The ticket row, its tables
// and the removal of removed orders are written only on OK, together: a failure writes nothing.
#include "controls/CDorvoListOwner.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/COleDateTime.h"
#include "data/restaurant/CDomainComanda.h"
#include "restaurant/tickets/CImpostazioniComanda.h"
#include <QSet>
#include <memory>

class CBeanComboCollaboratore;
class CBeanComboSedeSocieta;
class CBeanComboSocieta;
class CComandaOrdineCompletoSet;
class CCOMANDA_CONTO_COMPLETO;
class CDateTimeCtrlVuoto;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class CDorvoListCtrl;
class CDorvoListEditableCtrl;
class CExtComboBox;
class CListaTavoliComanda;
class QDateTimeEdit;
class QPushButton;

class CDlgComanda : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgComanda)
public:
    enum { IDD = 12023 };
    enum EColonnaOrdini { eColNumero = 0, eColData = 1, eColTotale = 2, eColCameriere = 3 };
    static const QString kNonPiuPresente;
    static const QString kSelezionareElemento;
    static const QString kDomandaEliminaOrdinazione;

    explicit CDlgComanda(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgComanda() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetTavolo(long sala, long tavolo) {
        m_lSalaInizio = sala;
        m_lTavoloInizio = tavolo;
    }
    // A new ticket starts on the company (its branches offered); the user's branch is kept
    // only when it is the company's.
    void SetIdSocieta(long id);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool CheckFields();

    // The handlers of the buttons and the lists.
    void OnBnClickedComandaTavoliAdd();
    void OnBnClickedComandaTavoliDel();
    void OnBnClickedComandaOrdinazioniAdd();
    void OnBnClickedComandaOrdinazioniUpdate();
    void OnBnClickedComandaOrdinazioniView();
    void OnBnClickedComandaOrdinazioniDel();
    void OnBnClickedComandaContiView();
    void OnEnChangeComandaCoperti();
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    const CDomainComanda::STotali& Totali() const { return m_totali; }

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboLocale;
    CExtComboBox* m_comboStatoComanda;
    CExtComboBox* m_comboCameriere;
    CDecimalNumEdit* m_editCoperti;
    QDateTimeEdit* m_dateInizio;
    CDateTimeCtrlVuoto* m_dateFine;
    CDorvoListEditableCtrl* m_listTavoli;
    CDorvoListCtrl* m_listOrdinazioni;
    // The orders the user took off the list since it was loaded: deleted when the ticket is saved.
    QSet<long> m_ordiniTolti;
    CDorvoListCtrl* m_listPreConto;
    CDorvoListCtrl* m_listConti;
    QPushButton* m_btnTavoliAdd;
    QPushButton* m_btnTavoliDel;
    QPushButton* m_btnOrdinazioniAdd;
    QPushButton* m_btnOrdinazioniView;
    QPushButton* m_btnOrdinazioniUpdate;
    QPushButton* m_btnOrdinazioniDel;
    QPushButton* m_btnContiAdd;
    QPushButton* m_btnContiView;
    QPushButton* m_btnContiUpdate;
    QPushButton* m_btnContiDel;
    CDecimalCurrencyEdit* m_editTotaleOrdinazioni;
    CDecimalCurrencyEdit* m_editCoperto;
    CDecimalCurrencyEdit* m_editTotaleCoperti;
    CDecimalPercentageEdit* m_editServizio;
    CDecimalCurrencyEdit* m_editTotaleServizio;
    CDecimalCurrencyEdit* m_editTotaleComanda;
    CDecimalCurrencyEdit* m_editTotaleConti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Sends a new order to the kitchen: through the command-server program when the
    // configuration says so, else by the local kitchen print; the result does not matter.
    virtual void InviaInCucina(long idDocumento);

    void CaricaOrdinazioni();
    void CaricaPreConto();
    void CaricaConti();
    void GestisciElementoListaOrdini(int row, CComandaOrdineCompletoSet& rs, bool inserisci);
    bool GestisciElementoListaOrdini(int row, long idDocumento, bool inserisci);
    void GestisciElementoListaConti(int row, CCOMANDA_CONTO_COMPLETO& rs, bool inserisci);
    void AggiornaTotali();

private:
    bool Salva(bool nuova);
    int OrdineSelezionato();

    long m_lId = -1;
    long m_lSalaInizio = -1;
    long m_lTavoloInizio = -1;
    long m_lStatoComanda = 1;
    long m_lRicevuta = 0;
    COleDateTime m_dataInizio;
    COleDateTime m_dataFine;
    Decimal m_coperti = Decimal(0);
    Decimal m_prezzoCoperto = Decimal(0);
    Decimal m_percentualeServizio = Decimal(0);
    CDomainComanda::STotali m_totali;
    Decimal m_totaleConti = Decimal(0);
    CImpostazioniComanda m_impostazioni;
    std::unique_ptr<CBeanComboCollaboratore> m_beanCameriere;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboSedeSocieta> m_beanLocale;
    std::unique_ptr<CListaTavoliComanda> m_tavoli;
};
