#pragma once
// How every counter operation talks to the workstation's fiscal printer: the driver made for
// the workstation's printer key, the feature it needs checked, created, opened on the
// workstation's port, the operation's calls, and always closed, destroyed and deleted. A
// failure shows the error dialog with the failure text and the driver's error and log files.
#include <QString>
#include <functional>

class CDatabase;
class IStampanteFiscale;
class QWidget;

class CCounterFiscalPrinter {
public:
    enum EEsito {
        eNessunMisuratore = 0, // no printer key: nothing happened
        eNonSupportato,        // the driver lacks the feature: nothing happened, nothing said
        eEseguito,             // every call succeeded
        eFallito,              // a step failed (the error dialog was shown)
    };

    // One call on the open driver; false with the failure text set when it failed.
    using Calls = std::function<bool(IStampanteFiscale& driver, QString& failureText)>;

    // `parametri`: the workstation's printer parameters (a network address "tcp=host:port",
    // the line's speed), handed to the driver before it opens.
    CCounterFiscalPrinter(QWidget* screen, CDatabase* database, const QString& key, int port,
                          const QString& postazione, const QString& parametri = QString());

    // Runs the calls; `feature` below 0 asks for no feature.
    EEsito Run(int feature, const Calls& calls) const;

    // Whether a driver can be made for the key and offers the feature (made and deleted at once).
    static bool HasFeature(CDatabase* database, const QString& key, int feature);

private:
    QWidget* m_pScreen;
    CDatabase* m_pDatabase;
    QString m_strKey;
    int m_nPort;
    QString m_strPostazione;
    QString m_strParametri;
};
