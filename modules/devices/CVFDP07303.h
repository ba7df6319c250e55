#pragma once
// The pole display "VFD P07303": 2 lines of 20 characters on a serial port (8 data bits,
// 1 stop bit, hardware flow control), text in code page 858 (850 where the system lacks it).
// The port is named "COMn"; its device path is the machine's setting for COMn (CDeviceLink).
//
// Every command is drained to the line within 40 ms plus 20 ms a byte, else the write fails;
// the input is discarded after each command.
#include "devices/ICustomerDisplay.h"
#include <QByteArray>
#include <cstdint>

class QSerialPort;

class CVFDP07303 : public ICustomerDisplay {
public:
    enum EMoveCursor { eHome = 11 };

    CVFDP07303();
    ~CVFDP07303() override;

    void Open(const QString& parametri) override;
    void Close() override;
    void Write(const CRowArray& righe) override;
    bool IsOpen() const override;
    void DisplayArticolo(const CDomainVoceDocumento& voce) override;
    void DisplayChiusuraVendita(const Decimal& totale, const Decimal& pagato, const Decimal& resto) override;

    // Whether a display was switched to its command mode in this process.
    static bool m_bInitialized;

protected:
    void InitDisplay();
    // The text in code page 858 (850 when the system has no 858); a character the code page
    // lacks becomes '?'.
    static QByteArray ConvertToCP858(const QString& testo);
    // One line of 20 characters: the label on the left, the amount on the right; the label
    // is cut so that the amount stays whole.
    QString StringImporto(const QString& etichetta, const Decimal& importo) const;
    void FlushCommData();
    void MoveCursor(EMoveCursor valore);
    void MoveCursorTo(unsigned x, unsigned y);

private:
    // Writes the bytes and waits until they left; throws `message` with the system code when
    // they did not.
    void Send(const QByteArray& bytes, const QString& message);
    void RequireOpen(const QString& message) const;

    QSerialPort* m_pPort;
};
