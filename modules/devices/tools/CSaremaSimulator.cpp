/*
 * Plays a device on a serial line whose commands and replies end with a carriage return. Received
 * cuts the byte stream into commands, and Command logs and counts each one, applies the faults
 * due, has CheckLanguage judge it and answers through Reply. Tick sends the SYN sign of life on
 * its own, apart from the replies. The fixture and the command log are shared with other callers
 * under m_mutex.
 */
#include "devices/tools/CSaremaSimulator.h"
#include <QFile>
#include <QRegularExpression>

// '@' ties a fault to a command's number and '=' gives a duration, so "syn@5" is a bad item. The
// script is applied item by item: those before a bad one stay in force.
bool CSaremaSimulator::SetFaults(const QString& script, QString* error) {
    for (const QString& raw : script.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = raw.trimmed();
        QString name;
        int n = 0;
        if (item == QLatin1String("no-syn"))
            m_paperOut = true;
        else if (ParseItem(item, name, n, 1) && name == QLatin1String("paper-out") && item.contains('@'))
            m_paperOutAt = n;
        else if (ParseItem(item, name, n, 1) && name == QLatin1String("silent") && item.contains('@'))
            m_silentAt = n;
        else if (ParseItem(item, name, n, 1) && name == QLatin1String("syn") && item.contains('='))
            m_synMs = n;
        else if (ParseItem(item, name, n, 0) && name == QLatin1String("slow") && item.contains('='))
            m_slowMs = n;
        else
            return BadItem(item, error);
    }
    return true;
}

void CSaremaSimulator::SetFixture(const QList<CRecord>& records) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fixture = records;
}

// A line holds three fields separated by ';', the middle one a whole number (0 when it is not).
// Other lines are skipped and take no number, so a DUMP's N counts only the records kept. The
// fixture is replaced at the end, and a file that cannot be opened leaves the old one.
bool CSaremaSimulator::LoadFixture(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QList<CRecord> records;
    while (!file.atEnd()) {
        const QStringList parts = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(';'));
        if (parts.size() != 3)
            continue;
        records.append({parts.at(0), parts.at(1).toLong(), parts.at(2)});
    }
    SetFixture(records);
    return true;
}

QStringList CSaremaSimulator::Commands() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

// Paper out stops only the SYN, while commands are still answered; silence stops both.
void CSaremaSimulator::Tick() {
    if (!m_paperOut && !m_silent)
        Send("SYN\r");
}

// Bytes may come in any pieces: after "DUMP,N1;\rDU" the first command is run and "DU" waits in
// the buffer for the rest.
void CSaremaSimulator::Received(const QByteArray& bytes) {
    m_buffer += bytes;
    for (qsizetype cr = m_buffer.indexOf('\r'); cr >= 0; cr = m_buffer.indexOf('\r')) {
        const QByteArray command = m_buffer.left(cr);
        m_buffer.remove(0, cr + 1);
        Command(command);
    }
}

// When the wait is broken off, the reply is neither logged nor sent.
void CSaremaSimulator::Reply(const QByteArray& reply) {
    if (m_slowMs > 0 && !Wait(m_slowMs))
        return;
    Transcribe("< " + reply);
    Send(reply + '\r');
}

// Stops at the first breach and describes it in why, which may be null. Only the form is judged:
// opcode, field identifiers and the closing ';'.
bool CSaremaSimulator::CheckLanguage(const QByteArray& line, QString* why) {
    auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    static const QStringList known = {"LOAD", "DUMP", "BLKC", "CLEAR", "DISP", "SALE",
                                      "COUP", "DISC", "DOST", "SUBT", "CASH"};
    QByteArray command = line;
    const bool closed = command.endsWith(';');
    if (closed)
        command.chop(1);
    if (command.contains(';'))
        return refuse(QStringLiteral("';' inside the command"));
    const QList<QByteArray> parts = command.split(',');
    const QString opcode = QString::fromLatin1(parts.at(0).trimmed());
    static const QRegularExpression letters(QStringLiteral("^[A-Z]{4,}$"));
    if (!letters.match(opcode).hasMatch())
        return refuse(QStringLiteral("opcode '%1'").arg(opcode));
    if (!known.contains(opcode))
        return refuse(QStringLiteral("unknown opcode '%1'").arg(opcode));
    QStringList fields;
    for (int i = 1; i < parts.size(); ++i) {
        const QString field = QString::fromLatin1(parts.at(i).trimmed());
        // A field is an identifier and at least one character of value, so "N" alone is refused.
        if (field.size() < 2)
            return refuse(QStringLiteral("empty field"));
        const QChar id = field.at(0);
        if (!(id.isUpper() || id == QLatin1Char('@') || id == QLatin1Char(':') || id == QLatin1Char('%')))
            return refuse(QStringLiteral("field '%1'").arg(field));
        fields << field;
    }
    // Where the language has no closing ";": the sale and coupon lines and the VAT table.
    const bool open = opcode == QLatin1String("SALE") || opcode == QLatin1String("COUP") ||
                      (opcode == QLatin1String("LOAD") && fields.value(0) == QLatin1String("@6"));
    // Equality catches both errors at once: a ';' where none belongs, or none where one is needed.
    // "DUMP,N2;" passes and "SALE,P150;" does not.
    if (open == closed)
        return refuse(open ? QStringLiteral("';' after %1").arg(opcode) : QStringLiteral("missing ';'"));
    return true;
}

// Counting and logging come before the faults, so commands that get no answer still appear in
// Commands() and in the transcript. Numbers start at 1, which lets 0 in m_silentAt and
// m_paperOutAt mean no such fault.
void CSaremaSimulator::Command(const QByteArray& command) {
    const int n = ++m_count;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commands << QString::fromLatin1(command);
    }
    Transcribe("> " + command);
    // Silence begins with command n itself, which already goes unanswered.
    if (m_silentAt && n >= m_silentAt)
        m_silent = true;
    if (m_paperOutAt && n == m_paperOutAt)
        m_paperOut = true;
    if (m_silent)
        return;
    QString why;
    if (!CheckLanguage(command, &why)) {
        Transcribe("! " + why.toLatin1());
        Reply("ERRO");
        return;
    }
    // Only LOAD and DUMP are answered; the other commands of the language pass without a reply.
    if (command.startsWith("LOAD")) {
        Reply("RLOA");
    } else if (command.startsWith("DUMP")) {
        static const QRegularExpression number(QStringLiteral(",\\s*N(\\d+)"));
        const QRegularExpressionMatch m = number.match(QString::fromLatin1(command));
        const int index = m.hasMatch() ? m.captured(1).toInt() : 0;
        // The record is copied under the lock and the reply sent after its release, since Reply
        // may wait m_slowMs and would hold up Commands() meanwhile. N2 reads the fixture at index
        // 1; a missing or out-of-range N leaves the record empty, which gives ERRO.
        CRecord r;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (index >= 1 && index <= m_fixture.size())
                r = m_fixture.at(index - 1);
        }
        if (r.ean.isEmpty()) {
            Reply("ERRO");
            return;
        }
        Reply(QStringLiteral("RDUM,N%1,C%2,P%3,Q%4").arg(index).arg(r.ean).arg(r.cents).arg(r.quantity).toLatin1());
    }
}
