#pragma once
// The search of the container movements ("Gestione movimenti vuoti", form 35): year (the
// current one at first; empty: every year), number, causal, deposit of the chosen company
// (the deposits follow the company), period of the movement, customer and supplier; every
// typed value bound; newest year and highest number first. New, modify and show open the
// movement's process and dialog; delete is the movement list's. "Stampa" offers the list and
// the selected movement (17/157, greyed without a selection). The movement's ID travels in the
// "Società" cell.
#include "framework/search/CDorvoSearchListFormView.h"

class CDateEdit;
class CRicercaDocumentoVuotiSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

class CRicercaVuotiView : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaVuotiView)
public:
    enum {
        IDD = 35,
        IDC_ANNO = 236,
        IDC_NUMERO = 237,
        IDC_DEPOSITO = 238,
        IDC_DAL = 239,
        IDC_AL = 240,
        IDC_CAUSALE = 241,
        IDC_CLIENTE = 242,
        IDC_NOME_CLIENTE = 243,
        IDC_SELEZIONA_CLIENTE = 244,
        IDC_CANCELLA_CLIENTE = 245,
        IDC_FORNITORE = 246,
        IDC_NOME_FORNITORE = 247,
        IDC_SELEZIONA_FORNITORE = 248,
        IDC_CANCELLA_FORNITORE = 249,
        IDC_SOCIETA = 313,
        ID_STAMPA_LISTA = 31,
        ID_STAMPA_MOVIMENTO = 32,
    };
    enum {
        eColSocieta,
        eColNumero,
        eColCausale,
        eColData,
        eColCliente,
        eColFornitore,
        eColDeposito,
        eColSede
    };

    CRicercaVuotiView();
    ~CRicercaVuotiView() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    // The print menu's command (31 the list, 32 the selected movement, 0 nothing).
    void OnStampa(int command);
    // The print menu: "Stampa il movimento" greyed without a selected row.
    QMenu* NuovoMenuStampa(QWidget* parent);

    void OnSelchangeSocieta();
    void SceltaAzienda(int relation, QLineEdit* code);
    void NomeAzienda(QLineEdit* code, QLineEdit* name);

    CDorvoListCtrl& GetList() { return m_List; }

    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    QComboBox* m_comboCausale;
    QLineEdit* m_editAnno;
    QLineEdit* m_editNumero;
    QLineEdit* m_editCliente;
    QLineEdit* m_editNomeCliente;
    QLineEdit* m_editFornitore;
    QLineEdit* m_editNomeFornitore;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;

private:
    void CaricaDepositi();
    void CaricaCausali();
    void ScriviRiga(const CRicercaDocumentoVuotiSet& rs, int row, bool inserisci);
    bool AggiornaRiga(int row, long id, bool inserisci);
    long IdRiga(int row) const;
    void PeriodoIniziale();
};
