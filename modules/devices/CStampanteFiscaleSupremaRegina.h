#pragma once
// The driver of Suprema printers through the maker's library (COkInterf): it opens the
// printer's serial port and, for each line of a sales document, answers the printer's request
// "100I" with the frame "10%" 0xAD until the printer ends the line. It sends no sale data.
// A line the printer does not end within 10 s stops the receipt ("Il misuratore non risponde").
#include "devices/COkInterf.h"
#include "devices/CStampanteFiscaleAutomazione.h"

class CStampanteFiscaleSupremaRegina : public CStampanteFiscaleAutomazione {
public:
    explicit CStampanteFiscaleSupremaRegina(CDatabase* database);
    ~CStampanteFiscaleSupremaRegina() override;

    bool StampaScontrino(long idDocumento, Decimal pagato) override;
    bool Create(QObject* parent) override;
    bool Destroy() override;
    bool Close() override;
    bool Open() override;

    static QString NoAnswerText() { return QStringLiteral("Il misuratore non risponde"); }

protected:
    COkInterf* m_pLibrary = nullptr;
    int m_nDevice = 0;
    int m_nLineTimeoutMs = 10000;

private:
    COkInterf::EcrOpenFn m_pEcrOpen = nullptr;
    COkInterf::EcrCloseFn m_pEcrClose = nullptr;
    COkInterf::EcrWriteFn m_pEcrWrite = nullptr;
    COkInterf::EcrReadFn m_pEcrRead = nullptr;
};
