#pragma once
// "Configurazione trasferimento dati": the stored connection settings of one data transfer
// (ESPORTAZIONE_PARAMETRO, a row per setting that has a value): the configurations of the
// source and destination databases, the FTP and the HTTP connection. The procedures read
// them back by the names PARAMETRO_ESPORTAZIONE gives the ids. Opened in modify mode on a
// transfer (SetID); it creates no transfer. The passwords are kept encrypted.
#include "framework/dialogs/CDorvoFormDialog.h"

class QComboBox;
class QLineEdit;

class CDlgConfigruazioneTrasferimentoDati : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgConfigruazioneTrasferimentoDati)
public:
    static constexpr UINT IDD = 2791;

    explicit CDlgConfigruazioneTrasferimentoDati(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgConfigruazioneTrasferimentoDati() override;

    // The transfer's ESPORTAZIONE.NUMERO (-1: none, and OK stays disabled).
    void SetID(long numero) { m_lNumero = numero; }
    long GetID() const { return m_lNumero; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return false; }
    bool OnEventUpdate() override;

    // The settings, in the order of the controls' declaration.
    QString m_strDestConfig;
    QString m_strSrcConfig;
    QString m_strFtpPassword;
    QString m_strFtpServer;
    QString m_strFtpUsername;
    QString m_strFtpFolder;
    QString m_strHttpPassword;
    QString m_strHttpServer;
    QString m_strHttpPath;
    QString m_strHttpUsername;

    QComboBox* m_cmbSrcConfig;
    QComboBox* m_cmbDestConfig;
    QLineEdit* m_editFtpServer;
    QLineEdit* m_editFtpUsername;
    QLineEdit* m_editFtpPassword;
    QLineEdit* m_editFtpFolder;
    QLineEdit* m_editHttpServer;
    QLineEdit* m_editHttpUsername;
    QLineEdit* m_editHttpPassword;
    QLineEdit* m_editHttpPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The setting stored under ESPORTAZIONE_PARAMETRO.ID_PARAMETRO `id` (1 to 10).
    QString* field(long id);
    void OnSelchangeSrcConfig();
    void OnSelchangeDestConfig();

    long m_lNumero = -1;
};
