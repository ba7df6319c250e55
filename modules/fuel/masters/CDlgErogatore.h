#pragma once
// The form of a dispenser (EROGATORE): company and depot, code, description, the tank of the
// same company and depot it draws from, the reading at the start of the year and the current
// reading.
#include "dblib/Decimal.h"
#include "fuel/masters/CFuelSiteFormDialog.h"

class CDecimalNumEdit;
class CErogatoreSet;
class QPushButton;

class CDlgErogatore : public CFuelSiteFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgErogatore)
public:
    enum {
        IDD = 4689,
        IDC_EROG_CODICE = 4883,
        IDC_EROG_DESCRIZIONE = 4884,
        IDC_EROG_DEPOSITO = 4885,
        IDC_EROG_SOCIETA = 4886,
        IDC_EROG_CISTERNA = 4887,
        IDC_EROG_CISTERNA_LISTA = 4888,
        IDC_EROG_LETTURA_INIZIALE = 4889,
        IDC_EROG_LETTURA_CORRENTE = 4890,
    };

    explicit CDlgErogatore(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgErogatore() override;

    const QString& GetIDCisterna() const { return m_strIdCisterna; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool ControllaCampi();

    void OnSelchangeSocieta() override;
    void OnSelchangeDeposito();
    // The tank list of the form's company and depot, one tank chosen.
    void OnErogCisternaLista();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowError(const CDBException& e) override;

private:
    void FromDialogToRecordset(CErogatoreSet& rs);
    void CaricaCisterne();
    void SelezionaCisterna();

    QComboBox* m_comboCisterna;
    QPushButton* m_btnCisterna;
    CDecimalNumEdit* m_editLetturaIniziale;
    CDecimalNumEdit* m_editLetturaCorrente;

    // Company and depot of the dispenser as it was loaded: a modify finds it by them.
    long m_lIdSocietaCaricata = -1;
    long m_lIdDepositoCaricato = -1;
    QString m_strIdCisterna;
    Decimal m_letturaIniziale;
    Decimal m_letturaCorrente;
};
