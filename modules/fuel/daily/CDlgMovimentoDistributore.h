#pragma once
// The daily station movement: for one own company, depot, station-movement causal and day the
// money movements of the station (MOVIMENTO_DISTRIBUTORE), one row each. The causal decides
// which of client, card, voucher and notes the rows carry and which are mandatory, and whether
// an amount may be counted in coins and notes. Rows are added, edited and struck out in the
// list and written by the save, all or none; the coin breakdown of a row is written with it
// (MOVDIST_PEZZO_MONETA) and must add up to its amount. Rows a sales document made are shown
// read-only: their document makes them again. Every change that replaces the list asks first
// when rows wait to be saved.
#include "controls/CDorvoListOwner.h"
#include "data/core/CDomainArrayPezzoMoneta.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "data/fuel/CDomainCausaleMovimentoDistributore.h"
#include "data/fuel/CDomainMovimentoDistributore.h"
#include "fuel/masters/CFuelSiteSelectors.h"

#include <QDate>
#include <QSet>
#include <QTime>
#include <map>

class CDBException;
class CDecimalCurrencyEdit;
class CDorvoListCtrlEditData;
class CDorvoListEditableCtrl;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class CDlgMovimentoDistributore : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgMovimentoDistributore)
public:
    enum {
        IDD = 4693,
        IDR_ACCELERATORI = 4695,
        IDC_MD_LISTA = 4930,
        IDC_MD_SOCIETA = 4931,
        IDC_MD_SOCIETA_LISTA = 4932,
        IDC_MD_DEPOSITO = 4933,
        IDC_MD_DEPOSITO_LISTA = 4934,
        IDC_MD_DATA = 4935,
        IDC_MD_FILTRO = 4936,
        IDC_MD_FILTRO_LISTA = 4937,
        IDC_MD_PEZZI_MONETA = 4938,
        IDC_MD_MODALITA = 4939,
        IDC_MD_AGGIUNGI = 4940,
        IDC_MD_ELIMINA = 4941,
        IDC_MD_AGGIORNA = 4942,
        IDC_MD_STAMPA = 4943,
        IDC_MD_SALVA = 4944,
        IDC_MD_NUMERO = 4945,
        IDC_MD_TOTALE = 4946,
    };
    enum EColonna {
        eColOra = 0,
        eColCodiceCliente = 1,
        eColCliente = 2,
        eColCarta = 3,
        eColBuono = 4,
        eColImporto = 5,
        eColNote = 6,
    };
    enum EStato { eInvariato = 0, eNuovo = 1, eModificato = 2, eEliminato = 3 };

    CDlgMovimentoDistributore(QWidget* parent, CDatabase* database);
    ~CDlgMovimentoDistributore() override;

    void SetTipoMovimento(long id);
    long GetTipoMovimento() const { return m_lIdCausale; }
    const CDomainCausaleMovimentoDistributore& GetCausale() const { return m_causale; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;
    bool OnEventCancel() override;
    BOOL OnCommand(UINT nID) override;
    void OnEventInsertColumns();

    bool CheckFields();
    bool CheckDataSaved();
    bool QueryForDataSaving();
    void AggiornaTotali();
    int GetRowStatus(int row) const;
    void SetRowStatus(int row, int status);
    bool LoadDomArray(long id, CDomainArrayPezzoMoneta& array);
    void RimuoviElementiLista();

    void OnAggiungi();
    void OnElimina();
    void OnPezziMoneta();
    void OnAggiorna();
    // The causal chosen in the menu: the question, then the causal's columns and rows.
    void CambiaCausale(long id);
    // The causal menu: "Gestione <...>" per causal that is not automatic, the current one
    // checked and greyed, then "Chiudi menù".
    QMenu* CreaMenuCausali(QWidget* parent);
    void OnSelchangeSocieta();
    void OnSelchangeDeposito();
    void OnSocietaLista();
    void OnDepositoLista();
    void OnDatachange();
    void OnFiltroLista();

    // The client picker of the client cell.
    static int EditClienteRagioneSocialeProc(CDorvoListCtrlEditData& data);

    CDorvoListEditableCtrl* GetList() const { return m_List; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    long GetIdDeposito() const { return m_lIdDeposito; }
    const QDate& GetData() const { return m_data; }
    // The cell whose editing the dialog started last (new row, failed check).
    QPair<int, int> GetCellaInModifica() const { return m_cellaInModifica; }
    // Whether starting to edit a cell opens its editor (tests drive the cells themselves).
    void SetEditorInCella(bool open) { m_bEditorInCella = open; }
    const CDomainArrayPezzoMoneta* GetPezziMoneta(int row) const;
    QString GetTotaleTesto() const;
    QString GetNumeroTesto() const;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    void OnListItemChanged(CDorvoListCtrl* list, const NMLISTVIEW& info) override;
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;

private:
    struct SRiga {
        QTime ora;
        bool monete = false; // the breakdown was read or counted
        bool importoCambiato = false;
        CDomainArrayPezzoMoneta pezzi;
    };
    SRiga& Riga(int row);
    const SRiga* RigaSe(int row) const;
    bool RigaDaDocumento(int row) const;
    void ModificaCella(int row, int column);
    void CaricaSocieta();
    void CaricaDepositi();
    void CaricaFiltro();
    void ImpostaTitolo();
    // Company or depot chosen anew (combo or list): the question, the store, the reload.
    bool CambiaSocieta(long id);
    bool CambiaDeposito(long id);
    // The row's movement as its cells and data words hold it (customer, voucher and card as
    // the causal asks), with the coin count when it was read or counted.
    CDomainMovimentoDistributore Movimento(int row) const;
    bool Salva();
    void ShowError(const CDBException& e);
    Decimal Importo(int row) const;

    CDomainCausaleMovimentoDistributore m_causale;
    long m_lIdCausale = -1;
    long m_lIdSocieta;
    long m_lIdDeposito;
    QDate m_data;
    long m_lIdElementoFiltro = -1;
    int m_nPrecisioneQuantita;
    int m_nPrecisionePrezzi;
    int m_nPrecisioneTotali;

    QComboBox* m_comboSocieta;
    QPushButton* m_btnSocieta;
    QComboBox* m_comboDeposito;
    QPushButton* m_btnDeposito;
    QDateEdit* m_dataCtrl;
    QLabel* m_labelFiltro;
    QComboBox* m_comboFiltro;
    QPushButton* m_btnFiltro;
    QPushButton* m_btnPezziMoneta;
    QPushButton* m_btnModalita;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    QPushButton* m_btnAggiorna;
    QPushButton* m_btnStampa;
    QPushButton* m_btnSalva;
    QLineEdit* m_editNumero;
    CDecimalCurrencyEdit* m_editTotale;
    CDorvoListEditableCtrl* m_List;
    CFuelSiteSelectors m_selectors;

    // The rows' own data, by the key in the amount cell's data word.
    std::map<DWORD, SRiga> m_righe;
    DWORD m_nProssimaRiga = 1;
    // Movements made by a sales document (read-only here).
    QSet<long> m_daDocumento;
    QPair<int, int> m_cellaInModifica{-1, -1};
    bool m_bEditorInCella = true;
    bool m_bAggiornando = false;
};
