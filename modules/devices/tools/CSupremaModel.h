#pragma once
// A Suprema printer behind the simulator: no framing, lines ended by CR. For each receipt line
// the printer asks "100I", expects exactly the four bytes "10%" and 0xAD, then ends the line
// with a reply beginning with 'G' (or "205="), and asks again for the next line.
// Every line both ways is kept ("dev 100I", "host 31 30 25 AD", "dev G1") for the tests.
//
// Fault items, N counting the printer's lines from 1:
//   silent@N     the printer says nothing from line N on
//   garbage@N    line N's request is preceded by a line of noise
//   end205@N     line N ends with "205=" in place of the 'G' reply
#include "devices/tools/CDeviceSimulator.h"
#include <QStringList>
#include <mutex>
#include <set>

class CSupremaModel : public CDeviceModel {
public:
    static CDeviceModel* Make();

    bool SetFault(const QString& name, const QString& value) override;
    bool IsRaw() const override { return true; }
    QByteArray Greeting() override;
    QByteArray Receive(const QByteArray& bytes) override;

    QStringList Exchange() const;
    int LinesEnded() const;

private:
    QByteArray Ask(); // the request of the next line

    mutable std::mutex m_mutex;
    QStringList m_exchange;
    QByteArray m_buffer;
    int m_line = 0;   // the line being asked
    int m_ended = 0;
    int m_silentFrom = 0;
    std::set<int> m_garbage, m_end205;
};
