#pragma once
// The orders of one ticket, newest first, with the lines of the selected one beside them. An
// added order is saved, sent to the kitchen and the ticket's tables set to state 2 at once;
// modified orders are saved by their dialog; removed orders (each after a question) are
// deleted with their link when the dialog closes with OK, all in one transaction.
#include "framework/dialogs/CDorvoDialog.h"
#include "data/restaurant/CDomainTavolo.h"

#include <QSet>

class CComandaOrdineCompletoSet;
class CDorvoListCtrl;
class QPushButton;

class CDlgComandaOrdinazioni : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgComandaOrdinazioni)
public:
    enum { IDD = 12022 };
    enum EColonna { eColNumero = 0, eColData = 1, eColTotale = 2, eColCameriere = 3 };
    static const QString kDomandaElimina;

    explicit CDlgComandaOrdinazioni(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgComandaOrdinazioni() override;

    void SetComanda(long comanda) { m_lIdComanda = comanda; }
    long GetComanda() const { return m_lIdComanda; }
    void SetTavolo(long sala, long tavolo) {
        m_lIdSala = sala;
        m_lNumeroTavolo = tavolo;
    }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override { return true; }
    bool OnEventOK() override;

    void OnBnClickedComandaOrdinazioniAdd();
    void OnBnClickedComandaOrdinazioniView();
    void OnBnClickedComandaOrdinazioniUpdate();
    void OnBnClickedComandaOrdinazioniDel();
    void OnLvnItemchangedComandaListaOrdinazioni();

    CDorvoListCtrl* m_listOrdinazioni;
    // The orders the user took off the list since it was loaded: deleted at OK.
    QSet<long> m_ordiniTolti;
    CDorvoListCtrl* m_listOrdine;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnMostra;
    QPushButton* m_btnModifica;
    QPushButton* m_btnElimina;

protected:
    void InserisciColonneListaOrdinazioni();
    void InserisciColonneListaOrdine();
    void CaricaOrdinazioni();
    void CaricaOrdine(long idDocumento);
    bool GestisciElementoListaOrdini(int row, long idDocumento, bool insert);
    void GestisciElementoListaOrdini(int row, CComandaOrdineCompletoSet& rs, bool insert);
    bool ImpostaStatoTavoli(CDomainTavolo::EStato stato);

private:
    // The first selected row; -1, after telling the user, when there is none.
    int Selezionato();

    long m_lIdComanda = -1;
    long m_lIdSala = -1;
    long m_lNumeroTavolo = -1;
    int m_nPrecisione = 0;
    int m_nServerStampa = 0;
    long m_lOrdineMostrato = -1;
};
