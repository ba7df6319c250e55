#pragma once
// The form of one fuel movement: company, depot, causal, date and time, and one row per tank
// of the depot with its fuel and the litres moved. It works on the movement its opener owns
// (the fuel-movement processes), inserting (1), modifying (2) or showing it (3). A quantity
// that is no number is refused naming the tank; the save checks the rows, the company and
// the depot, then stores the movement with its lines all or none.
#include "controls/CDorvoListOwner.h"
#include "fuel/masters/CFuelSiteSelectors.h"
#include "framework/dialogs/CDorvoFormDialog.h"

#include <QDateTime>
#include <QList>
#include <QPair>

class CDomainMovimentoCarburante;
class CDorvoListEditableCtrl;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

class CDlgMovimentoCarburante2 : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgMovimentoCarburante2)
public:
    enum {
        IDD = 4685,
        IDC_MOVCARB_SOCIETA = 4920,
        IDC_MOVCARB_DEPOSITO = 4921,
        IDC_MOVCARB_CAUSALE = 4922,
        IDC_MOVCARB_CAUSALE_LISTA = 4923,
        IDC_MOVCARB_NUMERO = 4924,
        IDC_MOVCARB_DATA = 4925,
        IDC_MOVCARB_LISTA = 4926,
        IDC_MOVCARB_TOTALE = 4927,
    };
    enum EColonna { eColCisterna = 0, eColCarburante = 1, eColQuantita = 2 };

    CDlgMovimentoCarburante2(QWidget* parent, CDatabase* database, CDomainMovimentoCarburante& movimento);
    ~CDlgMovimentoCarburante2() override;

    void SetIdSocieta(long id);
    void SetId(long id);
    void SetIdCausale(long id);
    void SetMovimentoCarburante(const CDomainMovimentoCarburante& movimento);
    long GetId() const;
    const CDomainMovimentoCarburante& GetMovimentoCarburante() const { return m_movimento; }

    void DeleteCarrello();
    bool IsCarrelloEmpty() const;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override { return true; }
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnSelchangeSocieta();
    void OnSelchangeDeposito();
    void OnSelchangeCausale();
    void OnCausaleLista();

    CDorvoListEditableCtrl* GetList() const { return m_List; }
    QString GetTotaleLitri() const;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void CaricaCausali();
    void SelezionaCausale();
    void RicaricaCisterne();
    void RiempiLista();
    void AggiornaTotale();
    bool Registra(bool nuovo);

    CDomainMovimentoCarburante& m_movimento;
    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    QComboBox* m_comboCausale;
    QPushButton* m_btnCausale;
    QLineEdit* m_numeroCtrl;
    QDateTimeEdit* m_dataCtrl;
    CDorvoListEditableCtrl* m_List;
    QLineEdit* m_totaleCtrl;
    CFuelSiteSelectors m_selectors;

    QDateTime m_data;
    QString m_strNumero;
    // Tank and fuel code of each row, in list order.
    QList<QPair<QString, QString>> m_codici;
    int m_nPrecisioneQuantita;
    bool m_bAggiornando = false;
};
