#pragma once
// The site page of the initial configuration: the site's type and address (province, postal
// zone with its CAP, street).
#include "framework/wizards/CDorvoWizardPage.h"

class CExtComboBox;
class QLineEdit;
class QPushButton;

class CWzdConfInizPageSedeSocieta : public CDorvoWizardPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 5527;
    enum {
        IDC_TIPO_SEDE = 1201,
        IDC_SIGLA_PROVINCIA = 1202,
        IDC_NOME_PROVINCIA = 1203,
        IDC_LISTA_PROVINCIA = 1204,
        IDC_ZONA_POSTALE = 1205,
        IDC_CAP = 1206,
        IDC_LISTA_ZONA_POSTALE = 1207,
        IDC_VIA = 1208,
    };

    explicit CWzdConfInizPageSedeSocieta(CDatabase* database = nullptr);

    BOOL OnCreatePage() override;
    LRESULT OnWizardNext() override;

    void OnWcfginizListaProvinciaSedeSocieta();
    void OnWcfginizListaZonaPostaleSedeSocieta();
    void OnKillfocusWcfginizSiglaProvinciaSedeSocieta();

    // The chosen site type: its id (-1 for none) and name.
    long m_lIdTipoSede = -1;
    QString m_strTipoSede;
    QString m_strSiglaProvincia;
    QString m_strNomeProvincia;
    QString m_strZonaPostale;
    QString m_strCap;
    QString m_strVia;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CExtComboBox* m_comboTipoSede;
    QLineEdit* m_editSigla;
    QLineEdit* m_editNomeProvincia;
    QPushButton* m_btnProvincia;
    QLineEdit* m_editZona;
    QLineEdit* m_editCap;
    QPushButton* m_btnZona;
    QLineEdit* m_editVia;
    // The click on the province button that moved the focus there (the abbreviation's check ran
    // in its place).
};
