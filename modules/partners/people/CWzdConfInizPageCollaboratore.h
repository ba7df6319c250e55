#pragma once
// The collaborator page of the initial configuration: optional code, title, sex, names and
// home address (province, postal zone with its CAP, street).
#include "framework/wizards/CDorvoWizardPage.h"

class CExtComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CWzdConfInizPageCollaboratore : public CDorvoWizardPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 5528;
    enum {
        IDC_CODICE = 1301,
        IDC_TITOLO = 1302,
        IDC_SESSO_M = 1303,
        IDC_SESSO_F = 1304,
        IDC_COGNOME = 1305,
        IDC_NOME = 1306,
        IDC_SIGLA_PROVINCIA = 1307,
        IDC_NOME_PROVINCIA = 1308,
        IDC_LISTA_PROVINCIA = 1309,
        IDC_ZONA_POSTALE = 1310,
        IDC_CAP = 1311,
        IDC_LISTA_ZONA_POSTALE = 1312,
        IDC_INDIRIZZO = 1313,
    };

    explicit CWzdConfInizPageCollaboratore(CDatabase* database = nullptr);

    BOOL OnCreatePage() override;
    LRESULT OnWizardNext() override;

    void OnWcfginizListaProvinciaCollaboratore();
    void OnWcfginizListaZonaPostaleCollaboratore();
    void OnKillfocusWcfginizSiglaProvinciaCollaboratore();

    QString m_strCodice;
    long m_lIdTitolo = -1;
    int m_nSesso = 0; // 0 M, 1 F, -1 none
    QString m_strCognome;
    QString m_strNome;
    QString m_strSiglaProvincia;
    QString m_strNomeProvincia;
    // The postal zone picked in the list: its key and texts.
    long m_lIdZonaPostale = -1;
    QString m_strZonaPostale;
    QString m_strCap;
    QString m_strIndirizzo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Opens the postal-zone list on the abbreviation; on OK takes its choice.
    void ScegliZonaPostale();

    QLineEdit* m_editCodice;
    CExtComboBox* m_comboTitolo;
    QRadioButton* m_radioM;
    QRadioButton* m_radioF;
    QLineEdit* m_editCognome;
    QLineEdit* m_editNome;
    QLineEdit* m_editSigla;
    QLineEdit* m_editNomeProvincia;
    QPushButton* m_btnProvincia;
    QLineEdit* m_editZona;
    QLineEdit* m_editCap;
    QPushButton* m_btnZona;
    QLineEdit* m_editIndirizzo;
};
