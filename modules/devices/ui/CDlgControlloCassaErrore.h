#pragma once
// "Errore di comunicazione": a failed fiscal-printer operation, with the driver's error file
// (the last error) and log file. The control panel and the counter screens show it.
#include "framework/dialogs/CDorvoDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CDlgControlloCassaErrore : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgControlloCassaErrore)
public:
    static constexpr UINT IDD = 1518;
    static constexpr int IDC_OPERAZIONE = 1639;
    static constexpr int IDC_ERRORE = 1619;
    static constexpr int IDC_DETTAGLI = 1638;
    static constexpr int IDC_ICONA = 1641;
    static constexpr UINT IDI_ERRORE = 11348;

    CDlgControlloCassaErrore(QWidget* parent, CDatabase* database);
    ~CDlgControlloCassaErrore() override;

    void SetStrOperazione(const QString& text) { m_strOperazione = text; }
    void SetErrFileName(const QString& name) { m_strErrFileName = name; }
    void SetLogFileName(const QString& name) { m_strLogFileName = name; }
    // Texts shown before those of the files (a driver's exception).
    void SetTestoErrore(const QString& text) { m_strErrore = text; }
    void SetTestoDettagli(const QString& text) { m_strDettagli = text; }

    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }

    const QString& GetErrore() const { return m_strErrore; }
    const QString& GetDettagli() const { return m_strDettagli; }

private:
    static void ReadFile(const QString& name, QString& text);

    QString m_strErrFileName;
    QString m_strLogFileName;
    QString m_strErrore;
    QString m_strDettagli;
    QString m_strOperazione;
    QLineEdit* m_editOperazione;
    QPlainTextEdit* m_editErrore;
    QPlainTextEdit* m_editDettagli;
    QLabel* m_icon;
};
