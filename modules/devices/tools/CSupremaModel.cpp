/*
 * Plays the printer's side of a line-by-line dialogue. Greeting asks for the first line; after
 * that Receive gathers the host's bytes, and each complete frame ends the current line and asks
 * for the next through Ask. Faults are looked up by the current line number, and one mutex guards
 * all the state.
 */
#include "devices/tools/CSupremaModel.h"

namespace {
const QByteArray kFrame("10%\xAD", 4);
}

CDeviceModel* CSupremaModel::Make() { return new CSupremaModel; }

// N must be at least 1, since 0 in m_silentFrom means no silence. A second "silent" replaces the
// first, while the other two faults gather line numbers.
bool CSupremaModel::SetFault(const QString& name, const QString& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1)
        return false;
    if (name == QLatin1String("silent"))
        m_silentFrom = n;
    else if (name == QLatin1String("garbage"))
        m_garbage.insert(n);
    else if (name == QLatin1String("end205"))
        m_end205.insert(n);
    else
        return false;
    return true;
}

// The caller must hold m_mutex. The line number advances even when the printer stays silent.
QByteArray CSupremaModel::Ask() {
    ++m_line;
    if (m_silentFrom && m_line >= m_silentFrom)
        return {};
    QByteArray out;
    if (m_garbage.count(m_line)) {
        out += "#?X7\r";
        m_exchange << QStringLiteral("dev #?X7");
    }
    out += "100I\r";
    m_exchange << QStringLiteral("dev 100I");
    return out;
}

QByteArray CSupremaModel::Greeting() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Ask();
}

QByteArray CSupremaModel::Receive(const QByteArray& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buffer += bytes;
    QByteArray out;
    while (!m_buffer.isEmpty()) {
        // A beginning of the frame, such as "10", is kept until the rest arrives; "1X" empties the
        // whole buffer.
        if (!kFrame.startsWith(m_buffer.left(kFrame.size()))) {
            // Not the frame: the printer drops what it got.
            m_exchange << QStringLiteral("host %1").arg(QString::fromLatin1(m_buffer.toHex(' ').toUpper()));
            m_buffer.clear();
            break;
        }
        if (m_buffer.size() < kFrame.size())
            break;
        m_buffer.remove(0, kFrame.size());
        m_exchange << QStringLiteral("host %1").arg(QString::fromLatin1(kFrame.toHex(' ').toUpper()));
        // A silent printer still takes and records the frame but doesn't answer.
        if (m_silentFrom && m_line >= m_silentFrom)
            continue;
        const QByteArray end = m_end205.count(m_line) ? QByteArray("205=") : "G" + QByteArray::number(m_line);
        m_exchange << QStringLiteral("dev %1").arg(QString::fromLatin1(end));
        out += end + '\r';
        ++m_ended;
        out += Ask();
    }
    return out;
}

QStringList CSupremaModel::Exchange() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_exchange;
}

int CSupremaModel::LinesEnded() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ended;
}
