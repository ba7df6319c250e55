#pragma once
// The instalments of every schedule of a company, filtered by subject, direction and
// fulfilment, with the total of the list and of the selected rows (passive ones negative).
// It modifies, shows and deletes an instalment through the single-instalment processes, and
// in select-many (operation 7) hands the chosen instalments back in the caller's list.
#include "framework/lists/CDorvoListDialog.h"
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainScadenza.h"
#include <QHash>
#include <memory>

class CBeanComboSocieta;
class CDecimalCurrencyEdit;
class CDomainListaScadenze;
class CExtComboBox;
class QComboBox;
class QItemSelection;
class QLineEdit;
class QPushButton;

class CDlgListaScadenze : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaScadenze)
public:
    enum {
        IDD = 8124,
        IDC_SOCIETA = 9160,
        IDC_X = 9161,
        IDC_SOGGETTO = 9162,
        IDC_SOGGETTO_SEL = 9163,
        IDC_ATTIVE = 9164,
        IDC_EVASE = 9165,
        IDC_TOTALE = 9167,
        IDC_TOTALE_SEL = 9169,
    };
    enum EFiltroAttive { eTutte = 0, ePassive = 1, eAttive = 2 };
    enum EFiltroEvase { eTutteEvase = 0, eNonEvase = 1, eEvase = 2 };

    explicit CDlgListaScadenze(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaScadenze() override;

    void SetAttive(EFiltroAttive filtro) { m_nAttive = filtro; }
    void SetEvase(EFiltroEvase filtro) { m_nEvase = filtro; }
    // A subject set before the list opens is its filter: the list opens with its rows.
    void SetIdSoggetto(long id) {
        m_lIdSoggetto = id;
        SetLoadOnInitDialog(id > 0);
    }
    long GetIdSoggetto() const { return m_lIdSoggetto; }
    void SetIdSocieta(long id);
    // The caller's list that select-many fills.
    CDomainListaScadenze* m_pRisultato = nullptr;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventMultiSelect() override;

    void OnLisscadenzeSoggettoSel();
    void OnLisscadenzeSoggettoDesel();
    void OnSelchangeLisscadenzeSocieta();
    const Decimal& GetTotaleSelezionato() const { return m_totaleSelezionato; }
    const Decimal& GetTotale() const { return m_totale; }
    CDorvoListCtrl& List() { return m_List; }

    CExtComboBox* m_comboSocieta;
    QComboBox* m_comboEvase;
    QComboBox* m_comboAttive;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnSoggetto;
    QPushButton* m_btnNoSoggetto;
    CDecimalCurrencyEdit* m_editTotaleSelezionato;
    CDecimalCurrencyEdit* m_editTotale;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void GestisciElementoLista(int row, const CDomainScadenza& scadenza, bool insert);
    void OnItemchangedLista(const QItemSelection& selezionate, const QItemSelection& deselezionate);
    void AggiornaTotaleScadenze();
    Decimal Importo(int row) const;
    QString GetRagioneSocialeSoggetto();

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    // Each row's instalment as read for the list (without its note), by the row's key.
    QHash<DWORD, CDomainScadenza> m_righe;
    // Each row's amount as the list counts it (signed by the schedule's direction, at the
    // totals precision), at its key - 1: side by side, so that a total over many rows reads
    // them in a row.
    QVector<Decimal> m_importi;
    DWORD m_nProssimaRiga = 1;
    int m_nAttive = eTutte;
    int m_nEvase = eTutteEvase;
    long m_lIdSoggetto = -1;
    Decimal m_totaleSelezionato;
    Decimal m_totale;
    int m_nPrecisione = 2;
};
