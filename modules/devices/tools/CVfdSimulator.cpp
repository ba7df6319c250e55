/*
 * Decodes the byte stream written to a two-line display and keeps the text it would show. Received
 * cuts complete commands off the front of m_buffer and passes each to Command, which logs it,
 * counts it and sets off a fault whose number has come up. The shown lines have a mutex of their
 * own, as Line may be called from another thread.
 */
#include "devices/tools/CVfdSimulator.h"
#include <QStringList>

bool CVfdSimulator::SetFaults(const QString& script, QString* error) {
    for (const QString& raw : script.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = raw.trimmed();
        QString name;
        int n = 0;
        // ParseItem also accepts "=", so "hold=3" has to be refused here.
        if (!ParseItem(item, name, n, 1) || !item.contains(QLatin1Char('@')))
            return BadItem(item, error);
        if (name == QLatin1String("hold"))
            m_holdAt = n;
        else if (name == QLatin1String("hangup"))
            m_hangupAt = n;
        else
            return BadItem(item, error);
    }
    return true;
}

QByteArray CVfdSimulator::Line(int i) {
    std::lock_guard<std::mutex> lock(m_linesMutex);
    return i == 0 || i == 1 ? m_lines[i] : QByteArray();
}

// The command is logged before its fault acts, so with hangup@3 the third command is in the
// transcript, followed by HANGUP. Counting starts at 1, so a fault left at 0 never fires.
void CVfdSimulator::Command(const QByteArray& line) {
    Transcribe(line);
    const int n = ++m_commands;
    if (n == m_holdAt)
        HoldFlow(true);
    if (n == m_hangupAt)
        HangUp();
}

// An incomplete command returns with the buffer untouched and is decoded again from its first byte
// when more arrives. Otherwise `used` says how many bytes to remove.
void CVfdSimulator::Received(const QByteArray& bytes) {
    m_buffer += bytes;
    for (;;) {
        if (m_buffer.isEmpty())
            return;
        const char c = m_buffer.at(0);
        qsizetype used = 1;
        if (c == 0x02) {
            if (m_buffer.size() < 5)
                return;
            if (m_buffer.at(1) == 0x05 && m_buffer.at(4) == 0x03) {
                used = 5;
                Command("MODE " + m_buffer.mid(2, 2));
            } else {
                // Only the STX is dropped; the four bytes after it are decoded afresh.
                Command("BYTE 02");
            }
        } else if (c == 0x1B) {
            if (m_buffer.size() < 2)
                return;
            const char op = m_buffer.at(1);
            if (op == '@') {
                used = 2;
                // Released before Command is called below.
                std::lock_guard<std::mutex> lock(m_linesMutex);
                m_lines[0].clear();
                m_lines[1].clear();
            }
            if (op == '@') {
                Command("RESET");
            } else if (op == 'F') {
                // For ESC F A H I CR the CR is at 5, the text is the 2 bytes from 3, and 6 bytes
                // are used.
                const qsizetype cr = m_buffer.indexOf('\r', 2);
                if (cr < 0 || m_buffer.size() < 3)
                    return;
                const char which = m_buffer.at(2);
                const QByteArray text = m_buffer.mid(3, cr - 3);
                used = cr + 1;
                if (which == 'A' || which == 'B') {
                    {
                        std::lock_guard<std::mutex> lock(m_linesMutex);
                        m_lines[which - 'A'] = text;
                    }
                    Command(QByteArray(1, which) + '|' + text);
                } else {
                    Command("BYTE 1B 46 " + QByteArray(1, which).toHex().toUpper());
                }
            } else if (op == 'P') {
                if (m_buffer.size() < 4)
                    return;
                used = 4;
                // Through uchar, so byte 0x80 is logged as 128 and not as a negative number.
                Command("CURSOR " + QByteArray::number(int(uchar(m_buffer.at(2)))) + ' ' +
                        QByteArray::number(int(uchar(m_buffer.at(3)))));
            } else {
                used = 1;
                Command("BYTE 1B");
            }
        } else if (c == 0x0C) {
            {
                std::lock_guard<std::mutex> lock(m_linesMutex);
                m_lines[0].clear();
                m_lines[1].clear();
            }
            Command("CLEAR");
        } else if (c == 0x0B) {
            Command("HOME");
        } else if (c == 0x00) {
            if (m_buffer.size() < 2)
                return;
            used = 2;
            Command("MOVE " + QByteArray::number(int(uchar(m_buffer.at(1)))));
        } else {
            Command("BYTE " + QByteArray(1, c).toHex().toUpper());
        }
        m_buffer.remove(0, used);
        // Whatever followed the command that dropped the line is discarded, neither logged nor
        // counted.
        if (IsHangedUp()) {
            m_buffer.clear();
            return;
        }
    }
}
