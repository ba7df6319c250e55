#pragma once
// The form of a tank (CISTERNA): company and depot, code, description, fuel (an article of
// type 4) and minimum stock; the stock at the start of the year and the current one are
// shown, read from the tank's stock of the current year.
#include "dblib/Decimal.h"
#include "fuel/masters/CFuelSiteFormDialog.h"

class CCisternaSet;
class CDecimalNumEdit;
class QPushButton;

class CDlgCisterna : public CFuelSiteFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCisterna)
public:
    enum {
        IDD = 4690,
        IDC_CIST_SOCIETA = 4891,
        IDC_CIST_DEPOSITO = 4893,
        IDC_CIST_DESCRIZIONE = 4894,
        IDC_CIST_CODICE = 4895,
        IDC_CIST_CARBURANTE = 4896,
        IDC_CIST_GIACENZA_INIZIALE = 4897,
        IDC_CIST_CARBURANTE_LISTA = 4898,
        IDC_CIST_GIACENZA_CORRENTE = 4899,
        IDC_CIST_SCORTA_MINIMA = 4900,
    };

    explicit CDlgCisterna(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCisterna() override;

    const QString& GetIDCarburante() const { return m_strIdCarburante; }
    const Decimal& GetGiacenzaInizioAnno() const { return m_giacenzaInizioAnno; }
    const Decimal& GetGiacenzaCorrente() const { return m_giacenzaCorrente; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // The checks of a save, in their order; false keeps the form open, the focus on the field.
    bool ControllaCampi();

    // The article search with the fuels' type locked; a chosen article becomes the fuel.
    void OnCistCarburanteLista();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowError(const CDBException& e) override;

private:
    void FromDialogToRecordset(CCisternaSet& rs);
    void CaricaCarburanti();
    void SelezionaCarburante();
    void LeggiGiacenza();

    QComboBox* m_comboCarburante;
    QPushButton* m_btnCarburante;
    CDecimalNumEdit* m_editScortaMinima;
    CDecimalNumEdit* m_editGiacenzaInizioAnno;
    CDecimalNumEdit* m_editGiacenzaCorrente;

    QString m_strIdCarburante;
    Decimal m_scortaMinima;
    Decimal m_giacenzaInizioAnno;
    Decimal m_giacenzaCorrente;
};
