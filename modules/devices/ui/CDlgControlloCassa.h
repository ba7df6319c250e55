#pragma once
// "Gestione cassa": connects to the fiscal printer of one workstation and runs its
// maintenance by hand (programming, clearing, raw command, closure, sales read-back). Every
// exchange of the driver is logged in the panel's list (the last 5,000 lines) and in the
// workstation's file "CONTROLLOCASSA.LOG" (all of them).
#include "devices/IStampanteFiscale.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <exception>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDlgControlloCassa : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgControlloCassa)
public:
    static constexpr UINT IDD = 1516;
    static constexpr int IDC_PORTA = 1621;
    static constexpr int IDC_CONNETTI = 1622;
    static constexpr int IDC_DISCONNETTI = 1623;
    static constexpr int IDC_MSG_HEAD = 1628;
    static constexpr int IDC_MSG_HALLO = 1627;
    static constexpr int IDC_INVIA_COMANDO = 1630;
    static constexpr int IDC_COMANDO = 1631;
    static constexpr int IDC_REPARTI = 1629;
    static constexpr int IDC_IVA = 1625;
    static constexpr int IDC_ARTICOLI = 1620;
    static constexpr int IDC_AZZERA_ARTICOLI = 1637;
    static constexpr int IDC_ARTICOLI_MODIFICATI = 1644;
    static constexpr int IDC_REIMPOSTA_MODIFICATI = 1647;
    static constexpr int IDC_PROMOZIONI = 1632;
    static constexpr int IDC_AZZERA_PROMOZIONI = 1636;
    static constexpr int IDC_CHIUSURA = 1633;
    static constexpr int IDC_LEGGI_VENDITE = 1634;
    static constexpr int IDC_AZZERA_VENDITE = 1635;
    static constexpr int IDC_VENDITE_REPARTI = 1617;
    static constexpr int IDC_LOG = 1646;
    static constexpr int IDC_CHIUDI = 1640;
    static constexpr int MaxLogLines = 5000;

    // The panel's log: the list, and the workstation's log file.
    class CLogger : public IStampanteFiscale::ILogger {
    public:
        CLogger(QListWidget* list, CDlgControlloCassa* owner) : m_pList(list), m_pOwner(owner) {}
        virtual ~CLogger() = default;
        void Log(const QString& text) override;
        void Clear() override;

    private:
        QListWidget* m_pList;
        CDlgControlloCassa* m_pOwner;
    };

    CDlgControlloCassa(QWidget* parent, CDatabase* database);
    ~CDlgControlloCassa() override;

    void SetType(const QString& type) { m_strType = type; }
    void SetPostazione(const QString& postazione) { m_strPostazione = postazione; }
    void SetParametri(const QString& parametri) { m_strParametri = parametri; }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    void SetPorta(long porta) { m_lPorta = porta; }
    const QString& GetType() const { return m_strType; }
    const QString& GetPostazione() const { return m_strPostazione; }
    const QString& GetParametri() const { return m_strParametri; }

    // The cash-check request: the panel for the workstation `id` (its printer, port and
    // parameters read from POSTAZIONE), shown modally; a message when there is no such row.
    static void ControllaPostazione(QWidget* parent, CDatabase* database, const QString& id);

    IStampanteFiscale* GetStampante() const { return m_pStampante; }
    QListWidget* GetLogList() const { return m_lstLog; }

    bool OnEventLoad() override;
    bool OnEventOK() override;
    bool OnEventCancel() override;

    void CaricaPorta();
    void SelezionaPorta();
    void MemorizzaPorta();
    void EnableControls(bool enable);

    void OnConnetti();
    void OnDisconnetti();
    void OnSelchangePorta();
    void OnReimpostaModificati();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void done(int result) override;

private:
    struct COperazione {
        int id;
        const char* caption;
        IStampanteFiscale::EFeature feature;
    };
    static const COperazione kOperazioni[];

    void Build();
    // The three checks every operation makes first.
    bool CheckStampante();
    // Runs a driver call after the three checks, behind the progress dialog on its worker
    // thread: not re-entered; "tutto OK" only on a true result; a stop asked by the user said
    // so; a driver exception caught and shown in the error dialog. `azione`: the window
    // opened after a success. `nome`: for a call without error dialog (`operazione` empty),
    // its name; such a call sends one command and cannot be stopped.
    void Esegui(const std::function<bool()>& call, const QString& ok, const QString& errore,
                const QString& operazione, const QString& azione, const QString& nome = {});
    // The call behind the progress dialog; what it threw in `error`, whether the driver
    // stopped at the user's request in `cancelled`. `tabelle`: connection-private tables the
    // call fills (the sales read back), whose rows replace the panel's own after a success.
    bool EseguiInAttesa(const std::function<bool()>& call, const QString& operazione, bool interrompibile,
                        std::exception_ptr& error, bool& cancelled, const QStringList& tabelle = {});
    void ShowErrore(const QString& operazione, bool conFile);
    void ApriAzione(const QString& action);
    bool EditaMessaggio(int tipo, int righe, int caratteri, QStringList& rows);
    void ReleaseStampante();
    QString LogFileName() const;
    QPushButton* Button(int id) const;

    QString m_strComando = QStringLiteral("200");
    QString m_strType;
    QString m_strPostazione;
    QString m_strParametri;
    long m_lIdSocieta = 0;
    long m_lPorta = -1;
    IStampanteFiscale* m_pStampante = nullptr;
    CLogger* m_pLogger = nullptr;
    bool m_bBusy = false;

    QComboBox* m_cmbPorta = nullptr;
    QLineEdit* m_editComando = nullptr;
    QListWidget* m_lstLog = nullptr;

    friend class CLogger;
};
