/*
 * Wraps one operation on the fiscal printer in the whole life of a driver: obtained from the
 * factory, configured, created, opened, used through the caller's function, then taken down in
 * reverse order. Run makes a new driver for each call, so no device state is kept in the object
 * between operations. Its result tells a missing printer or feature, which stays silent, from a
 * failure, which the user has already been shown.
 */
#include "warehouse/counter/CCounterFiscalPrinter.h"

#include "devices/CStampanteFiscaleFactory.h"
#include "devices/IStampanteFiscale.h"
#include "devices/ui/CDlgControlloCassaErrore.h"

#include <QWidget>

// Screen and database are plain pointers, not owned, and must outlive each Run. The strings are
// copies, so a workstation read again later needs a new object.
CCounterFiscalPrinter::CCounterFiscalPrinter(QWidget* screen, CDatabase* database, const QString& key,
                                             int port, const QString& postazione, const QString& parametri)
    : m_pScreen(screen), m_pDatabase(database), m_strKey(key), m_nPort(port), m_strPostazione(postazione),
      m_strParametri(parametri) {}

bool CCounterFiscalPrinter::HasFeature(CDatabase* database, const QString& key, int feature) {
    if (key.trimmed().isEmpty())
        return false;
    IStampanteFiscale* driver = CStampanteFiscaleFactory::GetInterfaccia(database, key);
    if (!driver)
        return false;
    // The driver is asked without being created or opened, so no port is set and no error dialog
    // appears.
    const bool has = driver->QueryFeature(feature) != 0;
    driver->Delete();
    return has;
}

CCounterFiscalPrinter::EEsito CCounterFiscalPrinter::Run(int feature, const Calls& calls) const {
    if (m_strKey.trimmed().isEmpty())
        return eNessunMisuratore;
    IStampanteFiscale* driver = CStampanteFiscaleFactory::GetInterfaccia(m_pDatabase, m_strKey);
    QString failure;
    bool ok = true;
    EEsito esito = eEseguito;
    if (!driver) {
        failure = QStringLiteral("Allocazione interfaccia misuratore fiscale");
        ok = false;
    } else if (feature >= 0 && !driver->QueryFeature(feature)) {
        // Only Delete is needed here, since the driver has been neither created nor opened yet.
        driver->Delete();
        return eNonSupportato;
    } else {
        try {
            // Where the device is and whose folder takes the driver's files are known before
            // Create: a driver may bind its device there.
            driver->SetPort(m_nPort);
            driver->SetParametri(m_strParametri);
            driver->SetPostazione(m_strPostazione);
            if (!driver->Create(m_pScreen)) {
                failure = QStringLiteral("Creazione interfaccia misuratore fiscale");
                ok = false;
            } else if (!driver->Open()) {
                failure = QStringLiteral("Apertura comunicazione con il misuratore fiscale");
                ok = false;
            } else {
                ok = calls(*driver, failure);
            }
        } catch (const std::exception& e) {
            // A text the calls set before throwing is kept, as it names the failed step; the
            // exception's own text only fills a gap.
            if (failure.isEmpty())
                failure = QString::fromLocal8Bit(e.what());
            ok = false;
        }
    }
    if (!ok) {
        esito = eFallito;
        // Shown before the driver is taken down, because the file names come from it. With no
        // driver the dialog has only the failure text.
        CDlgControlloCassaErrore dlg(m_pScreen, m_pDatabase);
        dlg.SetStrOperazione(failure);
        if (driver) {
            dlg.SetErrFileName(driver->GetErrorFileName());
            dlg.SetLogFileName(driver->GetLogFileName());
        }
        dlg.DoModal();
    }
    if (driver) {
        // Each level is undone only if the driver reports having reached it, so this one block
        // serves success, a failed Create or Open, and an exception alike.
        if (driver->IsOpen())
            driver->Close();
        if (driver->IsCreate())
            driver->Destroy();
        driver->Delete();
    }
    return esito;
}
