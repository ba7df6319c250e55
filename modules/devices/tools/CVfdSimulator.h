#pragma once
// The two-line pole display on its serial line ("devsim vfd"). It decodes what the driver
// writes and puts one transcript line per command:
//   STX ENQ c d ETX   "MODE cd"       (C0 command mode, S6 character set)
//   ESC @             "RESET"
//   FF                "CLEAR"
//   ESC F A|B text CR "A|text" / "B|text", the text's bytes as received (CP858)
//   ESC P x y         "CURSOR x y"
//   VT                "HOME";  NUL v: "MOVE v"
//   anything else     "BYTE hh"
// Faults, N counting the commands from 1: hold@N (after command N the line's flow is held:
// the driver's writes no longer drain), hangup@N (at command N the line is dropped).
#include "devices/tools/CSerialLineSimulator.h"
#include <QList>

class CVfdSimulator : public CSerialLineSimulator {
public:
    bool SetFaults(const QString& script, QString* error = nullptr) override;
    // The two lines shown (bytes as received).
    QByteArray Line(int i);
    int Commands() const { return m_commands.load(); }

protected:
    void Received(const QByteArray& bytes) override;

private:
    void Command(const QByteArray& line);

    QByteArray m_buffer;
    std::mutex m_linesMutex;
    QByteArray m_lines[2];
    std::atomic<int> m_commands{0};
    std::atomic<int> m_holdAt{0}; // faults may be set while the line runs
    std::atomic<int> m_hangupAt{0};
};
