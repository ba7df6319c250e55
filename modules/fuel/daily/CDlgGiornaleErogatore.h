#pragma once
// The dispenser journal: for one depot of one own company at one date and time, a reading of
// every dispenser of the depot with the fuel, tank, price with VAT and VAT that apply. Saving
// writes the journal and its lines and has the database derive the fuel movement and the
// warehouse document (INS_MOVCARB_DA_GIOERO, DEL_MOVCARB_DA_GIOERO, INSMOD_DOC_MAG_DA_GIOERO),
// all in one transaction.
// Cells keep their numbers whole (invariant texts at the value's own decimals). A current
// reading of 0 means the dispenser was not read: it makes no movement or document line. A
// reading or price that is no number, or negative, is refused naming the dispenser; a current
// reading below the previous one is refused at the save. A new journal takes, per dispenser,
// the price planned for its day and depot, else the fuel's price with VAT; a change of date
// applies the new day's plans to the prices not typed by hand.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/fuel/CDomainGiornaleErogatori.h"
#include "fuel/masters/CFuelSiteSelectors.h"

#include <QDateTime>
#include <QStringList>

class CDBException;
class CDorvoListEditableCtrl;
class QComboBox;
class QDateTimeEdit;

class CDlgGiornaleErogatore : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgGiornaleErogatore)
public:
    enum {
        IDD = 4683,
        IDC_GIOERO_LISTA = 4816,
        IDC_GIOERO_DATA = 4817,
        IDC_GIOERO_SOCIETA = 4910,
        IDC_GIOERO_DEPOSITO = 4911,
    };
    enum EColonna {
        eColErogatore = 0,
        eColDescrizione = 1,
        eColLetturaPrecedente = 2,
        eColLetturaCorrente = 3,
        eColCarburante = 4,
        eColPrezzo = 5,
        eColIva = 6,
        eColAliquota = 7,
        eColCisterna = 8,
    };

    CDlgGiornaleErogatore(QWidget* parent, CDatabase* database);
    ~CDlgGiornaleErogatore() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    void SetIdDeposito(long id) { m_lIdDeposito = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    long GetIdDeposito() const { return m_lIdDeposito; }
    const QDateTime& GetDataOra() const { return m_dataOra; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // Readings or prices typed and not saved are not dropped without the question.
    bool OnEventCancel() override;

    // The dispensers of the depot with the day's planned prices (insert).
    void CaricaErogatori();
    void OnSelchangeSocieta();
    void OnSelchangeDeposito();
    void OnDatetimechange();
    // The checks of a save, in their order; false keeps the form open.
    bool ControllaCampi();

    CDorvoListEditableCtrl* GetList() const { return m_List; }

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Readings or prices typed since the list was built.
    bool HaDatiDigitati() const;
    // The question before typed work is dropped: true goes on (saved under the company and
    // depot it was typed for, or dropped by No).
    bool ConfermaCambio();
    // The planned prices of the day for the rows whose price was not typed by hand; a row
    // without a plan takes its fuel's price.
    void ApplicaPrezziPianificati();
    // The readings as the list shows them.
    QList<CDomainGiornaleErogatori::SLettura> Letture() const;
    // Company, depot, date and time as the window shows them.
    void LeggiMaschera();
    // The journal of the members' company, depot, date and time with the list's rows.
    bool Registra(bool nuovo);
    void ShowError(const CDBException& e);

    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    QDateTimeEdit* m_dataOraCtrl;
    CDorvoListEditableCtrl* m_List;
    CFuelSiteSelectors m_selectors;

    long m_lId = -1;
    long m_lIdSocieta;
    long m_lIdDeposito;
    QDateTime m_dataOra;
    // the decimals of a fuel price (FuelDaily::DecimaliPrezzoCarburante)
    int m_nDecimaliPrezzo;
    int m_nPrecisioneIva;
    // Set while the form itself changes its controls (no handler runs).
    bool m_bAggiornando = false;
    bool m_bDigitato = false;
    // The fuels' prices with VAT of the rows as built, for the rows a day's plan leaves.
    QStringList m_prezziArticolo;
};
