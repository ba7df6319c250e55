#pragma once
// A printer of the Sarema command language on its serial line ("devsim sarema"). While ready
// it sends "SYN" and CR every SYN interval; it reads one command per CR and checks its
// language: an opcode of 4 or more capital letters it knows, fields separated by ","
// each starting with its identification character (a letter, "@", ":" or "%") and a value,
// and ";" closing the command exactly where the language puts it (not after SALE, COUP and
// the VAT table LOAD @6). LOAD is answered "RLOA", DUMP N<n> with the n-th record of the
// fixture ("RDUM,N<n>,C<ean>,P<cents>,Q<qty>") or "ERRO" past its end, a bad command "ERRO";
// the receipt commands get no answer. Transcript: "> command" for each command, "< reply"
// for each answer, "! why" for a refused one.
//
// Settings and faults, comma-separated, N counting the commands from 1:
//   syn=MS        the SYN interval (default 20 ms)
//   paper-out@N   from command N no SYN until PaperIn
//   no-syn        no SYN from the start (until PaperIn)
//   silent@N      from command N nothing at all
//   slow=MS       each answer waits MS ms
#include "devices/tools/CSerialLineSimulator.h"
#include <QList>
#include <QStringList>

class CSaremaSimulator : public CSerialLineSimulator {
public:
    struct CRecord {
        QString ean;
        long cents = 0;
        QString quantity;
    };

    bool SetFaults(const QString& script, QString* error = nullptr) override;
    void SetFixture(const QList<CRecord>& records);
    // One record a line: EAN;cents;quantity.
    bool LoadFixture(const QString& path, QString* error = nullptr);
    void PaperIn() { m_paperOut = false; }
    // Commands received (refused ones too).
    QStringList Commands();

    // Whether a command line follows the language (the reason in `why` when not).
    static bool CheckLanguage(const QByteArray& command, QString* why);

protected:
    void Received(const QByteArray& bytes) override;
    void Tick() override;
    int TickMs() const override { return m_synMs; }
    bool Speaks() const override { return !m_paperOut && !m_silent; }

private:
    void Command(const QByteArray& command);
    void Reply(const QByteArray& reply);

    QByteArray m_buffer;
    std::mutex m_mutex;
    QStringList m_commands;
    QList<CRecord> m_fixture;
    int m_synMs = 20;
    int m_paperOutAt = 0;
    int m_silentAt = 0;
    int m_slowMs = 0;
    int m_count = 0;
    std::atomic<bool> m_paperOut{false};
    std::atomic<bool> m_silent{false};
};
