#pragma once
// The station movements charged to one customer (MOVIMENTO_DISTRIBUTORE): of the user's company,
// one depot and one movement type (a station causal that carries a customer), between two days
// (the whole of the last one). The partner card holds it as its "Crediti cliente" tab (built by
// name, given "idAzienda"); it only shows: its insert, modify, show and delete buttons are off.
#include "fuel/masters/CFuelSiteSelectors.h"
#include "framework/dialogs/CDorvoChildDialog.h"

#include <QDateTime>

class CDorvoListEditableCtrl;
class QComboBox;
class QDateEdit;
class QPushButton;

class CChildCreditiCliente : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildCreditiCliente)
public:
    enum {
        IDD = 4698,
        IDC_CREDITI_LISTA = 4940,
        IDC_CREDITI_SOCIETA = 4941,
        IDC_CREDITI_DEPOSITO = 4942,
        IDC_CREDITI_TIPO = 4943,
        IDC_CREDITI_DAL = 4944,
        IDC_CREDITI_AL = 4945,
        IDC_CREDITI_INSERISCI = 4946,
        IDC_CREDITI_MODIFICA = 4947,
        IDC_CREDITI_MOSTRA = 4948,
        IDC_CREDITI_ELIMINA = 4949,
        IDC_CREDITI_AGGIORNA = 4950,
        IDC_CREDITI_STAMPA = 4951,
    };
    enum EColonna { eColDataOra = 0, eColDescrizione = 1, eColImporto = 2 };

    explicit CChildCreditiCliente(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildCreditiCliente() override;

    void SetIdAzienda(long id) { m_lIdCliente = id; }
    long GetIdAzienda() const { return m_lIdCliente; }
    void SetVirtualProperty(const QString& name, void* value) override;
    void* GetVirtualProperty(const QString& name) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    void OnSelchangeSocieta();
    void OnSelchangeDeposito();
    void OnSelchangeTipo();
    void OnDateChanged();

    CDorvoListEditableCtrl* GetList() const { return m_List; }
    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    QComboBox* m_comboTipo;
    QDateEdit* m_dal;
    QDateEdit* m_al;
    QPushButton* m_btnInserisci;
    QPushButton* m_btnModifica;
    QPushButton* m_btnMostra;
    QPushButton* m_btnElimina;
    QPushButton* m_btnAggiorna;
    QPushButton* m_btnStampa;

private:
    void CaricaTipi();

    CDorvoListEditableCtrl* m_List;
    CFuelSiteSelectors m_selectors;
    long m_lIdCliente = -1;
    long m_lIdSocieta;
    long m_lIdDeposito;
    long m_lTipo = -1;
    int m_nPrecisioneTotali = 2;
    bool m_bAggiornando = false;
};
