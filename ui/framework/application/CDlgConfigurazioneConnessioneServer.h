#pragma once
// "Configurazione connessione al server dei dati": shown when the connection fails in client
// mode; shows the configuration's server ("dbhost") and database path ("database") and, on OK,
// writes the corrected values to the current configuration.
#include "platform/widgets/CDialog.h"
#include <QString>

class QLineEdit;

class CDlgConfigurazioneConnessioneServer : public CDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgConfigurazioneConnessioneServer)
public:
    static constexpr UINT IDD = 6615;
    static constexpr int IDC_HOST = 6748;
    static constexpr int IDC_DATABASE = 6749;

    explicit CDlgConfigurazioneConnessioneServer(QWidget* parent = nullptr);
    ~CDlgConfigurazioneConnessioneServer() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    QString m_strHost;
    QString m_strDatabase;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editHost;
    QLineEdit* m_editDatabase;
};
