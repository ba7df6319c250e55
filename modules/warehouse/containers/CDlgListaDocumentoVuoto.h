#pragma once
// The container movements of a year and company, filtered by causal, depot, period, customer,
// supplier and number, newest first: the starting point to create, change, view, delete and
// print them. Every filter value is bound, never pasted into the statement.
#include "framework/lists/CDorvoListDialog.h"

class CRicercaDocumentoVuotiSet;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QMenu;
class QPushButton;

class CDlgListaDocumentoVuoto : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaDocumentoVuoto)
public:
    enum {
        IDD = 8108,
        IDC_LDOCVUOTI_SOCIETA = 9133,
        IDC_LDOCVUOTI_DEPOSITO = 8421,
        IDC_LDOCVUOTI_ANNO = 9363,
        IDC_LDOCVUOTI_NUMERO = 9132,
        IDC_LDOCVUOTI_CAUSALE = 9366,
        IDC_LDOCVUOTI_DAL = 9854,
        IDC_LDOCVUOTI_AL = 8668,
        IDC_LDOCVUOTI_CLIENTE_CODICE = 9127,
        IDC_LDOCVUOTI_CLIENTE_NOME = 8663,
        IDC_LDOCVUOTI_CLIENTE_LISTA = 8617,
        IDC_LDOCVUOTI_CLIENTE_CANCELLA = 9125,
        IDC_LDOCVUOTI_FORNITORE_CODICE = 9129,
        IDC_LDOCVUOTI_FORNITORE_NOME = 9131,
        IDC_LDOCVUOTI_FORNITORE_LISTA = 9130,
        IDC_LDOCVUOTI_FORNITORE_CANCELLA = 9862,
    };
    enum { ID_STAMPA_LISTA = 31, ID_STAMPA_MOVIMENTO = 32 };

    explicit CDlgListaDocumentoVuoto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaDocumentoVuoto() override;

    long GetId() const { return m_lId; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;
    void OnEventPrint() override;

    bool GestisciElementoLista(int row, long id, bool insert);
    void GestisciElementoLista(int row, CRicercaDocumentoVuotiSet& rs, bool insert);

    void OnLdocvuotiClienteCancella();
    void OnChangeLdocvuotiClienteCodice();
    void OnLdocvuotiClienteLista();
    void OnLdocvuotiFornitoreCancella();
    void OnChangeLdocvuotiFornitoreCodice();
    void OnLdocvuotiFornitoreLista();
    void OnLdocvuotiStampaLista();
    void OnLdocvuotiStampaMovimento();
    // The print menu: "Stampa la lista" (31), "Stampa il movimento" (32), "Chiudi menù" (0).
    QMenu* NuovoMenuStampa(QWidget* parent);

private:
    void CaricaSocieta();
    void CaricaDepositi();
    void CaricaCausali();
    // The first selected row; -1 after asking for a selection (with the icon) when none.
    int RigaScelta(UINT icon);
    void NomeAzienda(QLineEdit* code, QLineEdit* name);
    void SceltaAzienda(int relation, QLineEdit* code);

    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    QComboBox* m_comboCausale;
    QLineEdit* m_editAnno;
    QLineEdit* m_editNumero;
    QCheckBox* m_chkDal;
    QCheckBox* m_chkAl;
    QDateTimeEdit* m_dataDal;
    QDateTimeEdit* m_dataAl;
    QLineEdit* m_editClienteCodice;
    QLineEdit* m_editClienteNome;
    QLineEdit* m_editFornitoreCodice;
    QLineEdit* m_editFornitoreNome;
    long m_lId = -1;
};
