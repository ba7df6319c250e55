/*
 * Prints a receipt by polling the printer through four member pointers into COkInterf. Create
 * builds the library object and fills the pointers, Open stores the device number that reads and
 * writes then use, and StampaScontrino runs one polling loop for each document line. Open refuses
 * without the library object, and no polling starts without a device number above 0. Close resets
 * the number, Destroy the whole state.
 */
#include "devices/CStampanteFiscaleSupremaRegina.h"
#include "devices/CScontrinoDocumento.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/CDBException.h"
#include <QElapsedTimer>

namespace {

IStampanteFiscale* makeSuprema(CDatabase* database) { return new CStampanteFiscaleSupremaRegina(database); }
// The comma operator yields true whatever RegisterDriver returns; the constant is there so that
// the registration runs during static initialisation.
const bool registeredSuprema =
    (CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleSupremaRegina"), &makeSuprema), true);

} // namespace

CStampanteFiscaleSupremaRegina::CStampanteFiscaleSupremaRegina(CDatabase* database)
    : CStampanteFiscaleAutomazione(database) {
    (void)registeredSuprema;
    m_features[eFeaturePrintDocumento] = 1;
    m_features[eFeatureScontrino] = 1;
}

// The library is freed by Destroy; a driver deleted without it frees it here all the same.
CStampanteFiscaleSupremaRegina::~CStampanteFiscaleSupremaRegina() { delete m_pLibrary; }

bool CStampanteFiscaleSupremaRegina::Create(QObject*) {
    if (!m_pLibrary)
        m_pLibrary = new COkInterf;
    m_pEcrOpen = &COkInterf::EcrOpen;
    m_pEcrClose = &COkInterf::EcrClose;
    m_pEcrWrite = &COkInterf::EcrWrite;
    m_pEcrRead = &COkInterf::EcrRead;
    return m_pEcrOpen && m_pEcrClose && m_pEcrWrite && m_pEcrRead;
}

bool CStampanteFiscaleSupremaRegina::Destroy() {
    delete m_pLibrary;
    m_pLibrary = nullptr;
    m_pEcrOpen = nullptr;
    m_pEcrClose = nullptr;
    m_pEcrWrite = nullptr;
    m_pEcrRead = nullptr;
    m_nDevice = 0;
    return true;
}

// Success is judged by the device number written through the pointer, not by a return value. Port
// 3 gives the name "COM3".
bool CStampanteFiscaleSupremaRegina::Open() {
    if (!m_pLibrary || !m_pEcrOpen)
        return false;
    const QByteArray port = QStringLiteral("COM%1").arg(m_nPort).toLatin1();
    (m_pLibrary->*m_pEcrOpen)(port.constData(), &m_nDevice, 9600);
    return m_nDevice > 0;
}

bool CStampanteFiscaleSupremaRegina::Close() {
    if (!m_pLibrary || !m_pEcrClose)
        return false;
    (m_pLibrary->*m_pEcrClose)(m_nDevice);
    m_nDevice = 0;
    return true;
}

bool CStampanteFiscaleSupremaRegina::StampaScontrino(long idDocumento, Decimal) {
    SetEsitoScontrino(eEsitoNonStampato);
    if (!m_pLibrary || !m_pEcrRead || !m_pEcrWrite)
        return false;
    if (CheckDocumentoEmpty(idDocumento, true))
        return true;
    if (m_nDevice <= 0) {
        WriteErrorMessageToFile(NoAnswerText());
        return false;
    }
    int lines = 0;
    try {
        if (!CScontrinoDocumento::Esiste(m_pDatabase, idDocumento))
            return false;
        lines = int(CScontrinoDocumento::Righe(m_pDatabase, idDocumento, false).size());
    } catch (const CDBException& e) {
        DatabaseError(e.m_strError);
        return false;
    }
    static const char frame[4] = {'1', '0', '%', char(0xAD)};
    // From here the printer may have acted on a frame, so the outcome can no longer stand as not
    // printed.
    SetEsitoScontrino(eEsitoIgnoto);
    for (int line = 0; line < lines; ++line) {
        // The limit starts again for each line: at 10000 ms, three slow lines may take nearly 30 s
        // without an error.
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            if (timer.hasExpired(m_nLineTimeoutMs)) {
                WriteErrorMessageToFile(NoAnswerText());
                Log(NoAnswerText());
                return false;
            }
            // Both start values are nonzero and a reply needs both at zero, so a read that leaves
            // them untouched counts as no answer.
            int status = 48;
            int length = 70;
            char reply[72] = {};
            (m_pLibrary->*m_pEcrRead)(&status, &m_nDevice, &length, reply);
            if (status != 0 || length != 0)
                continue;
            const QByteArray text(reply);
            if (text == "100I") {
                int written = 0;
                (m_pLibrary->*m_pEcrWrite)(&written, &m_nDevice, 4, frame);
            } else if (text.startsWith('G') || text == "205=") {
                break;
            }
        }
    }
    return true;
}
