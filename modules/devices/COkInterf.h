#pragma once
// The Suprema printers' library as a class of our own on the serial port: the four functions
// the driver takes by name, with the library's arguments.
//   EcrOpen(port "COMn", handle out, baud): the port named by the workstation's setting
//           (as the device link maps "COMn"), raw, at the baud given, 8N1; the handle is
//           above 0 once open, 0 when the port cannot be opened.
//   EcrRead(status, handle, length, reply): one reply line ended by CR; both ints are 0 once
//           the line is whole (it is then in `reply`, NUL-ended, at most 70 characters), else
//           they are left as they were and `reply` is empty. Waits at most 200 ms.
//   EcrWrite(status, handle, length, bytes): writes the bytes; the status is 0 when done.
//   EcrClose(handle).
#include <QByteArray>
#include <QString>

class COkInterf {
public:
    using EcrOpenFn = void (COkInterf::*)(const char* port, int* handle, int baud);
    using EcrCloseFn = void (COkInterf::*)(int handle);
    using EcrReadFn = void (COkInterf::*)(int* status, int* handle, int* length, char* reply);
    using EcrWriteFn = void (COkInterf::*)(int* status, int* handle, int length, const char* bytes);

    COkInterf();
    ~COkInterf();
    COkInterf(const COkInterf&) = delete;
    COkInterf& operator=(const COkInterf&) = delete;

    void EcrOpen(const char* port, int* handle, int baud);
    void EcrClose(int handle);
    void EcrRead(int* status, int* handle, int* length, char* reply);
    void EcrWrite(int* status, int* handle, int length, const char* bytes);

    // What the port was opened as: its device path and speed in baud (0 when not open).
    QString DevicePath() const { return m_path; }
    int Speed() const;

    static constexpr int kReplySize = 70;

private:
    int m_fd = -1;
    QString m_path;
    QByteArray m_pending;
};
