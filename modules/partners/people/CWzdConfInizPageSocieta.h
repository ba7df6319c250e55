/*
 * Declares a wizard page whose public members hold the entered values, while the widgets behind
 * them stay private. DoDataExchange ties the two together, so a member is current only after
 * UpdateData(TRUE).
 */
#pragma once
// The company page of the initial configuration: name, date of insertion, legal name, VAT
// number, fiscal code and logo.
#include "framework/wizards/CDorvoWizardPage.h"
#include <QDateTime>

class QDateTimeEdit;
class QLineEdit;
class QPushButton;

class CWzdConfInizPageSocieta : public CDorvoWizardPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 5526;
    enum {
        IDC_NOME = 1101,
        IDC_DATA = 1102,
        IDC_RAGIONE_SOCIALE = 1103,
        IDC_PARTITA_IVA = 1104,
        IDC_CODICE_FISCALE = 1105,
        IDC_FILE_LOGO = 1106,
        IDC_SELEZ_LOGO = 1107,
        IDC_DESELEZ_LOGO = 1108,
    };

    explicit CWzdConfInizPageSocieta(CDatabase* database = nullptr);

    LRESULT OnWizardNext() override;
    // Adds nothing to the base class's behaviour.
    BOOL OnSetActive() override { return CDorvoWizardPage::OnSetActive(); }

    void OnWcfginizSocietaSelezFilelogo();
    void OnWcfginizSocietaDeselezFilelogo();

    QString m_strNome;
    // Preset by the constructor to the current time.
    QDateTime m_dtInserimento;
    QString m_strRagioneSociale;
    // Kept as text, which preserves leading zeros.
    QString m_strPartitaIva;
    QString m_strCodiceFiscale;
    // Path of the logo file; empty when there is no logo.
    QString m_strFileLogo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Created in the constructor with the page as parent, which deletes them.
    QLineEdit* m_editNome;
    QDateTimeEdit* m_dateInserimento;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QLineEdit* m_editFileLogo;
};
