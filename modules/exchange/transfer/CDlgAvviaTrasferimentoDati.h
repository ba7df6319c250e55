#pragma once
// "Avvia trasferimento dati": the window through which the user runs a data transfer. It
// lists the active transfers, keeps a source and a destination folder per transfer in the
// user's values "ImpExp<n>InDir" and "ImpExp<n>OutDir", builds the transfer's procedure,
// asks its parameter dialog, runs it on a worker thread and shows its lines and progress.
// While a transfer runs only INTERROMPI is enabled and the window does not close; when the
// window's loop ends anyway (the program is ending) the transfer is stopped and waited for.
#include "exchange/core/IExchangeReceiver.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <QMap>

class CDorvoImport;
class CExchangeChannel;
class CExchangeErrorHandler;
class CExchangeLogHandler;
class CExchangeProgressHandler;
class CExchangePromptHandler;
class CExchangeWorker;
class CTransferLogModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;

class CDlgAvviaTrasferimentoDati : public CDorvoDialog, public IExchangeReceiver {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgAvviaTrasferimentoDati)
    // Set by the document search view, by name.
    Q_PROPERTY(int ID READ idProperty WRITE setIdProperty)
    Q_PROPERTY(bool LockSceltaTrasferimento READ lockProperty WRITE SetLockSceltaTrasferimento)
    Q_PROPERTY(bool ExecuteParser READ executeParserProperty WRITE SetExecuteParser)
    Q_PROPERTY(QString parametro READ parametroProperty WRITE setParametroProperty)
public:
    static constexpr UINT IDD = 2790;

    explicit CDlgAvviaTrasferimentoDati(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgAvviaTrasferimentoDati() override;

    void SetID(long numero) { m_lNumero = numero; }
    long GetID() const { return m_lNumero; }
    void SetLockSceltaTrasferimento(bool lock) { m_bLockScelta = lock; }
    void SetExecuteParser(bool execute) { m_bExecuteParser = execute; }
    void AddParam(const QString& name, const QString& value) { m_mapParams.insert(name, value); }
    const QMap<QString, QString>& GetParams() const { return m_mapParams; }
    bool IsRunning() const { return m_pProcedure != nullptr; }

    bool OnEventLoad() override;
    bool OnEventOK() override;
    bool OnEventCancel() override;
    int exec() override;

    void OnExchangeLog(const QString& text, int level) override;
    void OnExchangeError(const QString& text, int level) override;
    void OnExchangeProgress(const CExchangeProgress& progress) override;
    void OnExchangeEnd(bool result) override;

    void OnAvvia();
    void OnInterrompi();
    void OnChiudi();
    void OnConfigura();
    void OnSalvaRapporto();
    void OnSfogliaSorgente();
    void OnSfogliaDestinazione();
    void OnCancellaSorgente();
    void OnCancellaDestinazione();
    void OnSelchangeTrasferimento();
    // The name proposed for the saved log of a transfer with this description.
    static QString LogFileName(const QString& description);

    QComboBox* m_cmbTrasferimento;
    QLineEdit* m_editSorgente;
    QLineEdit* m_editDestinazione;
    QPushButton* m_btnSfogliaSorgente;
    QPushButton* m_btnCancellaSorgente;
    QPushButton* m_btnSfogliaDestinazione;
    QPushButton* m_btnCancellaDestinazione;
    QPushButton* m_btnInterrompi;
    QPushButton* m_btnChiudi;
    QPushButton* m_btnAvvia;
    QPushButton* m_btnConfigura;
    QPushButton* m_btnSalvaRapporto;
    QLabel* m_lblTotale;
    QLabel* m_lblParziale;
    QProgressBar* m_progTotale;
    QProgressBar* m_progParziale;
    QListView* m_listLog;
    CTransferLogModel* m_log;

    QString m_strDestFolder;
    QString m_strSrcFolder;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int idProperty() const { return int(m_lNumero); }
    void setIdProperty(int numero) { SetID(numero); }
    bool lockProperty() const { return m_bLockScelta; }
    bool executeParserProperty() const { return m_bExecuteParser; }
    QString parametroProperty() const { return m_mapParams.value(QStringLiteral("parametro")); }
    void setParametroProperty(const QString& value) { AddParam(QStringLiteral("parametro"), value); }

    void LoadFolders();
    void StoreFolders();
    void SetRunning(bool running);
    void FlushLog();
    void Release();
    // Stops a running transfer and lets the events run until its end has been handled.
    void StopAndWait();
    QString ChooseFolder(const QString& title, const QString& initial);

    QMap<QString, QString> m_mapParams;
    CDorvoImport* m_pProcedure = nullptr;
    long m_lNumero = -1;
    bool m_bLockScelta = false;
    bool m_bExecuteParser = true;
    CExchangeChannel* m_pChannel = nullptr;
    CExchangeWorker* m_pWorker = nullptr;
    CExchangeLogHandler* m_pLogHandler = nullptr;
    CExchangeErrorHandler* m_pErrorHandler = nullptr;
    CExchangeProgressHandler* m_pProgressHandler = nullptr;
    CExchangePromptHandler* m_pPromptHandler = nullptr;
    bool m_bFlushQueued = false;
};
