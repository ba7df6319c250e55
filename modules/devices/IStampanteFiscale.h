#pragma once
// The one interface through which the system drives a fiscal printer ("misuratore fiscale").
// Every driver derives from it; objects come from CStampanteFiscaleFactory, one per use:
// factory, settings, Create, Open, operations, Close, Destroy, Delete.
//
// An operation reports failure by returning false; the details are in the driver's error
// file (last error only) and log file. The four exchange files live in the workstation's
// folder (CCassaFolder), never in the current directory, and are written with CR LF line
// ends.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class CDatabase;
class Decimal;
class CDomainEmissioneBuono;
class CDomainPrelievoBanco;
class QFile;
class QObject;

class IStampanteFiscale {
public:
    // What became of the last receipt call. A receipt call that returned true printed (or had
    // nothing to print); a false tells "not printed" only when the driver knows that no receipt
    // was closed on the device (nothing reached it, the receipt was voided, the counter did not
    // move), and "unknown" otherwise: that receipt may be in the customer's hand.
    enum EEsitoScontrino { eEsitoIgnoto = 0, eEsitoStampato, eEsitoNonStampato };
    enum EFeature {
        eFeatureProgrammazione = 0,
        eFeatureSendArticoli,
        eFeatureDeleteArticoli,
        eFeatureSendReparti,
        eFeatureSendIVA,
        eFeatureSendPromozioni,
        eFeatureDeletePromozioni,
        eFeatureSendMsgHallo,
        eFeatureSendMsgHead,
        eFeatureSendCommand,
        eFeatureSendChiusura,
        eFeatureReadVendite,
        eFeatureDeleteVendite,
        eFeatureReadVenditeReparti,
        eFeaturePrintDocumento,
        eFeatureScontrino,
        eFeaturePrintDocumentoGenerico,
        eFeaturePrintDocumentoNonFiscale,
        eFeaturePrintBuonoSconto,
        eFeatureDisplayMessage,
        eFeatureFiscalCancel,
        eFeaturePrelievoCassa,
        eFeaturePrintEcrReport,
    };
    static constexpr int FeatureCount = 23;

    // Where a driver's exchanges are shown: the control panel's log list. Not owned.
    class ILogger {
    public:
        virtual void Log(const QString& text) = 0;
        virtual void Clear() = 0;

    protected:
        ~ILogger() = default;
    };

    explicit IStampanteFiscale(CDatabase* database);
    virtual ~IStampanteFiscale();
    IStampanteFiscale(const IStampanteFiscale&) = delete;
    IStampanteFiscale& operator=(const IStampanteFiscale&) = delete;

    // The device operations, true when done. One a driver does not provide returns false.
    virtual bool SendArticoli(bool soloModificati) = 0;
    virtual bool DeleteArticoli() = 0;
    virtual bool SendReparti() = 0;
    virtual bool SendIVA() = 0;
    virtual bool SendPromozioni() = 0;
    virtual bool DeletePromozioni() = 0;
    virtual bool SendCommand(const QString& command) = 0;
    virtual bool SendChiusura() = 0;
    virtual bool ReadVendite() = 0;
    virtual bool DeleteVendite() = 0;
    virtual bool ReadVenditeReparti() = 0;
    virtual bool SendMsgHallo(const QStringList& rows) = 0;
    virtual bool SendMsgHead(const QStringList& rows) = 0;
    // The fiscal receipt of a stored document, itemised or as one generic line. Afterwards
    // GetEsitoScontrino tells what became of it.
    bool PrintDocumento(long idDocumento, Decimal pagato);
    bool PrintDocumentoGenerico(long idDocumento, Decimal dovuto, Decimal lordo);
    virtual bool PrintDocumentoNonFiscale(long idDocumento, Decimal pagato) = 0;
    virtual bool PrintBuonoSconto(const Decimal& importo, const CDomainEmissioneBuono& buono) = 0;
    virtual bool FiscalOpen() = 0;
    virtual bool FiscalClose(long idDocumento, Decimal scontoSubtotale) = 0;
    virtual bool FiscalSale(const QString& descrizione, Decimal quantita, Decimal prezzo, Decimal sconto,
                            long idIva, long idReparto, const QString& messaggio) = 0;
    virtual bool FiscalCancel() = 0;
    virtual bool NoFiscalOpen() = 0;
    virtual bool NoFiscalRow(const QString& row) = 0;
    virtual bool NoFiscalClose() = 0;
    virtual bool DisplayMessage(const QString& riga1, const QString& riga2, bool beep) = 0;
    virtual bool PrelievoCassa(const CDomainPrelievoBanco& prelievo) = 0;
    virtual bool PrintEcrReport() = 0;
    // The connection object; `parent` is the window the driver may use.
    virtual bool Create(QObject* parent) = 0;
    virtual bool Destroy() = 0;
    virtual bool Close() = 0;
    virtual bool Open() = 0;
    // Destroys the object.
    void Delete();

    void SetLogger(ILogger* logger) { m_pLogger = logger; }
    void Log(const QString& text);
    void LogClear();
    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    CDatabase* GetDatabase() const { return m_pDatabase; }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    void SetPort(int port) { m_nPort = port; }
    int GetPort() const { return m_nPort; }
    void SetParametri(const QString& parametri) { m_strParametri = parametri; }
    const QString& GetParametri() const { return m_strParametri; }
    void SetPostazione(const QString& postazione) { m_strPostazione = postazione; }
    const QString& GetPostazione() const { return m_strPostazione; }
    bool IsCreate() const { return m_bCreate; }
    bool IsOpen() const { return m_bOpen; }
    bool IsValid() const { return m_bCreate && m_bOpen; }
    int QueryFeature(int feature) const;
    EEsitoScontrino GetEsitoScontrino() const { return m_eEsitoScontrino; }
    // The register's receipt counter read just before the last receipt began; -1 when the
    // driver reads no counter. A receipt whose outcome is unknown keeps it: a counter past it
    // later tells that the receipt was printed.
    long GetContatorePrimaScontrino() const { return m_lContatorePrima; }
    // Whether the driver reads the register's receipt counter (LeggiContatoreScontrini).
    virtual bool HasContatoreScontrini() const { return false; }
    // The register's receipt counter now, on the open driver; -1 when it cannot be read.
    virtual long LeggiContatoreScontrini() { return -1; }
    // The number of a receipt known printed, written into its document's note.
    static void AnnotaScontrino(CDatabase* database, long idDocumento, long numero, const QString& matricola);
    // Full paths in the workstation's folder.
    QString GetErrorFileName() const;
    QString GetLogFileName() const;
    QString GetOutputFileName() const;
    QString GetInputFileName() const;

    static QString StrSpan(const QString& s, int n);
    static QString StrNumericSpan(const QString& s, int n);

    // Stopping a long operation (programming, clearing, read-back) between two records. The
    // caller installs the check that tells whether the user asked to stop; it may be asked
    // from the thread the operation runs on. A driver asks CheckCancel before each record
    // and, once told to stop, sends no further record, still ends what it began on the device
    // (the programming bracket, a transfer: the device is never left in programming mode)
    // and returns false. WasCancelled then tells the caller that the false is the user's stop
    // and not a failure. Installing a check (or none) clears WasCancelled.
    using CancelCheck = std::function<bool()>;
    void SetCancelCheck(CancelCheck check);
    bool WasCancelled() const { return m_bCancelled; }
    static QString CancelledText() { return QStringLiteral("Operazione interrotta dall'utente"); }

protected:
    // The receipts themselves. Each driver states what it knows of a failure with
    // SetEsitoScontrino: the call starts as "unknown".
    virtual bool StampaScontrino(long idDocumento, Decimal pagato) = 0;
    virtual bool StampaScontrinoGenerico(long idDocumento, Decimal dovuto, Decimal lordo) = 0;
    void SetEsitoScontrino(EEsitoScontrino esito) { m_eEsitoScontrino = esito; }
    void SetContatorePrimaScontrino(long contatore) { m_lContatorePrima = contatore; }

    // True when the user asked to stop (and on every later call of the same operation): the
    // error file and the logger then say so.
    bool CheckCancel();
    // "SYSTEM ERROR: <errno in hex> - <its text>", empty when errno is 0.
    static QString GetErrorMessage();
    static bool IsFileOpen(const QFile& file);
    static bool FileExists(const QString& name);
    bool OpenInputFile();
    bool OpenOutputFile();
    bool OpenErrorFile();
    bool OpenLogFile(bool append);
    bool CloseInputFile();
    bool CloseOutputFile();
    bool CloseErrorFile();
    bool CloseLogFile();
    bool DeleteInputFile();
    bool DeleteOutputFile();
    bool DeleteErrorFile();
    bool DeleteLogFile();
    bool WriteErrorMessageToFile(const QString& text);
    bool WriteLogMessageToFile(const QString& text, bool append);
    // Writes text to an open exchange file, each "\n" as CR LF.
    static bool WriteText(QFile& file, const QString& text);
    // True when the receipt document has no lines (also when it does not exist).
    bool CheckDocumentoEmpty(long idDocumento, bool fiscale);
    // A driver's own file names (bare names, kept in the workstation's folder).
    void SetFileNames(const QString& error, const QString& log, const QString& output, const QString& input);
    // The workstation's folder, made when missing.
    QString Folder() const;

    QString m_strParametri;
    QString m_strErrorFileName;
    QString m_strLogFileName;
    QString m_strOutputFileName;
    QString m_strInputFileName;
    QFile* m_pErrorFile;
    QFile* m_pLogFile;
    QFile* m_pOutputFile;
    QFile* m_pInputFile;
    long m_lIdSocieta = 0;
    int m_nPrecisionePrezzi = 0;
    int m_nPrecisioneSconti = 0;
    int m_nPrecisioneQuantita = 0;
    int m_nPrecisioneTotali = 0;
    bool m_bCreate = false;
    bool m_bOpen = false;
    int m_nPort = 1;
    QString m_strPostazione;
    std::array<int, FeatureCount> m_features{};
    CDatabase* m_pDatabase;
    ILogger* m_pLogger = nullptr;

private:
    CancelCheck m_cancelCheck;
    bool m_bCancelled = false;
    EEsitoScontrino m_eEsitoScontrino = eEsitoIgnoto;
    long m_lContatorePrima = -1;

    bool Scontrino(const std::function<bool()>& call);

    bool OpenFile(QFile& file, const QString& path, int mode);
    bool DeleteFile(QFile& file, const QString& path);
};
