#pragma once
// The planned dispenser prices: for one own company, depot and fuel a grid of 30 days from a
// start date by the dispensers that deliver the fuel, each cell the price planned for that
// dispenser and day (PREZZO_CARBURANTE_EROGATORE). A cell typed with another number than it
// showed is changed until the next save or reload; the save writes only changed cells, and a
// cell emptied or set to 0 removes its plan (a new journal then takes the fuel's price).
// Every change of company, depot, fuel or start date, a reload and the close first ask before
// changed cells are dropped. Each row keeps its day.
#include "controls/CDorvoListOwner.h"
#include "fuel/masters/CFuelSiteSelectors.h"
#include "framework/dialogs/CDorvoDialog.h"

#include <QDate>
#include <QStringList>
#include <vector>

class CDBException;
class CDecimalCurrencyEdit;
class CDorvoListEditableCtrl;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;

class CDlgPianificazionePrezziErogatore : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgPianificazionePrezziErogatore)
public:
    enum {
        IDD = 4699,
        IDR_ACCELERATORI = 4701,
        IDC_PPE_SOCIETA = 4845,
        IDC_PPE_DEPOSITO = 4847,
        IDC_PPE_CARBURANTE = 4849,
        IDC_PPE_CARBURANTE_LISTA = 4851,
        IDC_PPE_DATA = 4852,
        IDC_PPE_LISTA = 4853,
        IDC_PPE_AGGIORNA = 4857,
        IDC_PPE_STAMPA = 4858,
        IDC_PPE_SALVA = 4859,
        IDC_PPE_VALORE = 4860,
        IDC_PPE_IMPOSTA = 4861,
    };
    enum { eColData = 0, eColGiorno = 1, eColPrimoErogatore = 2 };
    static constexpr int kGiorni = 30;

    CDlgPianificazionePrezziErogatore(QWidget* parent, CDatabase* database);
    ~CDlgPianificazionePrezziErogatore() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;
    bool OnEventCancel() override;
    BOOL OnCommand(UINT nID) override;

    // The save of the changed cells; false (nothing written) on a failed check or error.
    bool OnEventUpdate();
    bool CheckFields();
    // True when no cell is changed; else the first row with a changed cell is selected.
    bool CheckDataSaved();
    // True goes on: nothing changed, saved after Sì, or dropped after No.
    bool QueryForDataSaving();
    int GetRigaData(const QDate& day) const;
    int GetColonnaErogatore(const QString& dispenser) const;
    void SetCellStatus(int row, int column, bool changed);
    bool GetCellStatus(int row, int column) const;
    // The multi-set value into every price cell (column -1) or into one dispenser's column.
    void ImpostaValore(int column);
    // The multi-set menu: "Imposta tutto", then one entry per dispenser column.
    QMenu* CreaMenuImpostazione(QWidget* parent);

    void OnSelchangeSocieta();
    void OnSelchangeDeposito();
    void OnSelchangeCarburante();
    void OnCarburanteLista();
    void OnDatachange();
    void OnAggiorna();

    CDorvoListEditableCtrl* GetList() const { return m_List; }
    const QString& GetIdCarburante() const { return m_strIdCarburante; }
    const QDate& GetDataInizio() const { return m_dataInizio; }

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

private:
    void CaricaCarburanti();
    void SelezionaCarburante();
    void ShowError(const CDBException& e);

    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    QComboBox* m_comboCarburante;
    QPushButton* m_btnCarburante;
    QDateEdit* m_dataCtrl;
    CDecimalCurrencyEdit* m_editValore;
    QPushButton* m_btnImposta;
    QPushButton* m_btnAggiorna;
    QPushButton* m_btnStampa;
    QPushButton* m_btnSalva;
    CDorvoListEditableCtrl* m_List;
    CFuelSiteSelectors m_selectors;

    long m_lIdSocieta;
    long m_lIdDeposito;
    QString m_strIdCarburante;
    QDate m_dataInizio;
    // the decimals of a fuel price (FuelDaily::DecimaliPrezzoCarburante)
    int m_nDecimaliPrezzo;
    // The day of each row and the dispenser of each price column (from column 2).
    std::vector<QDate> m_giorni;
    QStringList m_erogatori;
    bool m_bAggiornando = false;
};
