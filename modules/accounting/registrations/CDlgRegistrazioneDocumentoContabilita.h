#pragma once
// The question asked after a warehouse document was inserted: register it in double entry
// automatically, by hand (IDC_REGISTRA_MANUALMENTE) or not at all (IDCANCEL). It shows who the
// document concerns, which document it is and its totals.
#include "framework/dialogs/CDorvoDialog.h"

class CDomainDocumento;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgRegistrazioneDocumentoContabilita : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRegistrazioneDocumentoContabilita)
public:
    enum { IDD = 2475, IDC_REGISTRA_MANUALMENTE = 1001 };

    CDlgRegistrazioneDocumentoContabilita(QWidget* parent, CDatabase* database,
                                          const CDomainDocumento* documento);
    ~CDlgRegistrazioneDocumentoContabilita() override;

    void OnEventInitButtons() override;
    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }
    void OnBnClickedRegistraManualmente();

    QLineEdit* m_editSoggetto;
    QLineEdit* m_editDocumento;
    QPlainTextEdit* m_editTotali;
    QPushButton* m_btnAutomatico;
    QPushButton* m_btnManuale;
    QPushButton* m_btnNonRegistrare;

private:
    const CDomainDocumento* m_pDocumento;
};
