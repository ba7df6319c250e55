#pragma once
// The serial-port library of the Sarema printers: five entry points on the port numbered as
// the workstation's ("COMn", its device path from the machine setting, see CDeviceLink).
// Each returns 0 or a code of the driver's error table (-1 generic, -2 not open, -3 already
// open, -4 baud rate, -5 byte size, -6 parity, -7 stop bits, -9 transmit buffer full,
// -10 nothing received, -14 bad port). One set of ports for the whole program; the calls
// may come from any thread.
#include <QByteArray>

class CSaremaSerial {
public:
    static constexpr int MaxRead = 1023;

    // The line parameters of the port, used by the next Open (parity 'N', 'E' or 'O').
    static short SLW32InitCom(short port, int baud, short parity, short dataBits, short stopBits);
    static short SLW32Open(short port);
    static short SLW32Close(short port);
    // The command followed by CR.
    static short SLW32Write(short port, const QByteArray& command);
    // What arrived (at most MaxRead bytes) into `buffer`; -10 when nothing did.
    static short SLW32Read(short port, QByteArray& buffer);
    // Waits at most `ms` for something to read: 0 when it came, -10 when not.
    static short SLW32Wait(short port, int ms);

    // A printer simulated by a thread of this process tells whether it is behind with the line
    // (a command not yet taken up, a beat overdue, what it sent not yet read): on a loaded
    // machine its thread or the driver's may be run late, and the driver's waits do not count
    // that time as the printer's silence. The printer's own silence (paper out, a mute line) is
    // timed as on a real line. The program sets none: its waits are the printer's alone.
    using PeerBusy = bool (*)();
    static void SetPeerBusy(PeerBusy busy);
    static bool IsPeerBusy();
};
