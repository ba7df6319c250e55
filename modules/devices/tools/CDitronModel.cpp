/*
 * Plays a cash register that takes one text command per frame and answers with a result code and a
 * text. Replies logs the command and applies the paper faults; Handle then checks the quoting,
 * splits the keyword from its KEY=VALUE arguments and lets m_position decide whether the command
 * is in sequence. A sale moves the position from eReg to eReceipt; the closing moves it back, by
 * way of eAttachment when attachment lines were armed. The mutex covers the state that the
 * simulator's thread changes while a test reads it.
 */
#include "devices/tools/CDitronModel.h"
#include "dblib/Decimal.h"
#include "platform/CCp1252.h"
#include <QDateTime>
#include <QMap>

namespace {

// Both the whole reply to a command that is done and the prefix of a reply carrying data. Replies
// recognises an accepted command by it, so no refusal may use code 0.
const QByteArray kDone = "0|";

// refuse(5, "SEQUENZA ERRATA") gives "5|SEQUENZA ERRATA".
QByteArray refuse(int code, const char* text) {
    return QByteArray::number(code) + '|' + text;
}

QByteArray unknown() {
    return refuse(3, "COMANDO SCONOSCIUTO");
}
QByteArray sequence() {
    return refuse(5, "SEQUENZA ERRATA");
}

// KEY=VALUE items of a command's arguments (quotes removed); a bare word maps to itself.
QMap<QString, QString> fields(const QString& args) {
    // "REP=1, QTY='2', RESO" gives REP -> 1, QTY -> 2 and RESO -> RESO. A key given twice keeps
    // its last value.
    QMap<QString, QString> map;
    int i = 0;
    const int n = int(args.size());
    while (i < n) {
        while (i < n && (args[i] == QLatin1Char(' ') || args[i] == QLatin1Char(',')))
            ++i;
        int start = i;
        // A key ends only at '=' or a comma, so a bare word may have blanks inside it.
        while (i < n && args[i] != QLatin1Char('=') && args[i] != QLatin1Char(','))
            ++i;
        const QString key = args.mid(start, i - start).trimmed();
        QString value = key;
        if (i < n && args[i] == QLatin1Char('=')) {
            ++i;
            if (i < n && args[i] == QLatin1Char('\'')) {
                // Without a closing quote the value would run to the end, but Handle has
                // ValidTexts refuse such a command before the arguments are split.
                const int close = int(args.indexOf(QLatin1Char('\''), i + 1));
                value = args.mid(i + 1, (close < 0 ? n : close) - i - 1);
                i = close < 0 ? n : close + 1;
            } else {
                start = i;
                while (i < n && args[i] != QLatin1Char(','))
                    ++i;
                value = args.mid(start, i - start).trimmed();
            }
        }
        if (!key.isEmpty())
            map.insert(key, value);
    }
    return map;
}

Decimal number(const QString& text) {
    return Decimal(text, 127);
}

} // namespace

CDitronModel::CDitronModel() = default;

// The caller owns the new model.
CDeviceModel* CDitronModel::Make() {
    return new CDitronModel;
}

// The frame sets are filled without the lock under which Replies reads them, so the faults must be
// set before the simulator runs.
bool CDitronModel::SetFault(const QString& name, const QString& value) {
    if (name == QLatin1String("paper-out"))
        return ParseFrames(value, m_paperOutAt);
    if (name == QLatin1String("paper-in"))
        return ParseFrames(value, m_paperInAt);
    return false;
}

QStringList CDitronModel::Commands() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

QStringList CDitronModel::Accepted() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accepted;
}

int CDitronModel::Counter() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counter;
}

// A register in eReg or eProg stays there; one caught inside a document goes to eOff and needs
// CHIAVE REG before it sells again. The totals may keep their old values, because the VEND that
// opens a receipt resets them.
void CDitronModel::PowerBack() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_position == eReceipt || m_position == eAttachment || m_position == eNoFiscal)
        m_position = eOff;
    m_attachmentArmed = m_voidArmed = false;
}

// The department leads to a VAT position and the position to a rate. The two are joined only here,
// so the PIVA and PREP records may arrive in either order.
QString CDitronModel::AliquotaReparto(int reparto) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto iva = m_repartiIva.constFind(reparto);
    return iva == m_repartiIva.constEnd() ? QString() : m_aliquote.value(*iva);
}

bool CDitronModel::ReceiptOpen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_position == eReceipt;
}

bool CDitronModel::Programming() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_position == eProg;
}

void CDitronModel::ClearCommands() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commands.clear();
    m_accepted.clear();
}

// A text must open right after '=' and its closing quote must be followed, blanks aside, by a
// comma or the end. DES='PANE' passes; DES='L'ACQUA' fails because an A follows the second quote.
bool CDitronModel::ValidTexts(const QString& command) {
    const int n = int(command.size());
    for (int i = 0; i < n; ++i) {
        if (command[i] != QLatin1Char('\''))
            continue;
        if (i == 0 || command[i - 1] != QLatin1Char('='))
            return false; // a quote that opens no text
        const int close = int(command.indexOf(QLatin1Char('\''), i + 1));
        if (close < 0)
            return false;
        if (command.mid(i + 1, close - i - 1).contains(QLatin1Char(',')))
            return false;
        int j = close + 1;
        while (j < n && command[j] == QLatin1Char(' '))
            ++j;
        if (j < n && command[j] != QLatin1Char(','))
            return false; // a quote inside the text
        i = close;
    }
    return true;
}

QList<QByteArray> CDitronModel::Replies(const QByteArray& payload, int frame) {
    const QString command = CCp1252::Decode(payload);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commands << command;
    // paper-in is looked at before paper-out, so when both name the same frame the paper is out
    // afterwards.
    if (m_paperInAt.count(frame))
        m_paperBack = true;
    if (m_paperOutAt.count(frame)) {
        m_paperOut = true;
        m_paperBack = false;
    }
    if (m_paperOut) {
        // New paper alone is not enough: the commands stay refused until a CLEAR comes, which may
        // be the very frame that brought the paper back. That CLEAR goes on to Handle and is
        // answered as done.
        if (m_paperBack && command == QLatin1String("CLEAR")) {
            m_paperOut = false;
        } else {
            return {refuse(1, "CARTA ESAURITA")};
        }
    }
    QList<QByteArray> replies = Handle(command);
    // The first frame alone decides, since a file transfer ends with an empty frame that says
    // nothing about success.
    if (replies.value(0).startsWith(kDone))
        m_accepted << command;
    return replies;
}

// Runs with m_mutex held by Replies. The mutex is not recursive, so calling a public getter such
// as Counter() from here would deadlock. Checks come before changes of state, so a refused command
// leaves the position and totals as they were.
QList<QByteArray> CDitronModel::Handle(const QString& command) {
    if (!ValidTexts(command))
        return {refuse(7, "TESTO NON VALIDO")};
    const int blank = int(command.indexOf(QLatin1Char(' ')));
    const QString keyword = blank < 0 ? command : command.left(blank);
    const QString args = blank < 0 ? QString() : command.mid(blank + 1);
    const QMap<QString, QString> f = fields(args);
    const bool inReceipt = m_position == eReceipt;

    if (keyword == QLatin1String("CLEAR"))
        return {kDone};
    if (keyword == QLatin1String("INFO")) {
        const QString code = f.value(QStringLiteral("CODICE"));
        if (code == QLatin1String("10"))
            return {kDone + QByteArray::number(m_counter)};
        if (code == QLatin1String("8"))
            return {kDone + '\'' + CCp1252::Encode(m_matricola) + '\''};
        // The offset is added to a fixed clock as well as to the real one: 3600 puts either an
        // hour ahead.
        if (code == QLatin1String("7"))
            return {kDone + '\'' +
                    (m_clock.isValid() ? m_clock : QDateTime::currentDateTime())
                        .addSecs(m_clockOffset)
                        .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                        .toLatin1() +
                    '\''};
        return {refuse(9, "PARAMETRO ERRATO")};
    }
    if (keyword == QLatin1String("VIS"))
        return {kDone};
    if (keyword == QLatin1String("CHIAVE")) {
        if (args != QLatin1String("REG") || inReceipt || m_position == eProg || m_position == eNoFiscal)
            return {sequence()};
        // Turning the key during the attachment abandons the lines still to come.
        if (m_position == eAttachment)
            m_attachmentArmed = false;
        m_position = eReg;
        return {kDone};
    }
    if (keyword == QLatin1String("VEND")) {
        if (m_position != eReg && !inReceipt)
            return {sequence()};
        // The first sale opens the receipt and clears whatever the previous one left: totals,
        // tenders and both armed flags.
        if (!inReceipt) {
            m_position = eReceipt;
            m_totalCents = m_paidCents = 0;
            m_anySale = false;
            m_attachmentArmed = m_voidArmed = false;
        }
        Decimal qty = f.contains(QStringLiteral("QTY")) ? number(f.value(QStringLiteral("QTY"))) : Decimal(1);
        if (f.contains(QStringLiteral("RESO")))
            qty = qty.Negative();
        // The amount is rounded to cents once, after the multiplication: QTY=3 and PREZZO=1.25
        // give 3.75, kept as 375. With RESO the quantity is negative, so the line lowers the
        // total.
        const Decimal amount = (qty * number(f.value(QStringLiteral("PREZZO")))).Round3(2);
        m_lastCents = long(amount * Decimal(100));
        m_totalCents += m_lastCents;
        m_anySale = true;
        return {kDone};
    }
    if (keyword == QLatin1String("SCONTO")) {
        if (!inReceipt || !m_anySale)
            return {sequence()};
        m_totalCents -= long(number(f.value(QStringLiteral("VALORE"))) * Decimal(100));
        return {kDone};
    }
    // The percentage is taken on the last sale alone, not on the total: after a sale of 1000
    // cents, ALI=10 takes off 100. m_lastCents does not change, so a second PERCA counts from the
    // same 1000. The reply comes from the test that follows, which has the same conditions.
    if (keyword == QLatin1String("PERCA") && inReceipt && m_anySale)
        m_totalCents -=
            long((Decimal(m_lastCents) * number(f.value(QStringLiteral("ALI"))) / Decimal(100)).Round3(0));
    if (keyword == QLatin1String("PRMSG") || keyword == QLatin1String("PERCA") ||
        keyword == QLatin1String("SUBT"))
        return {inReceipt && m_anySale ? kDone : sequence()};
    if (keyword == QLatin1String("ALLEG")) {
        if (args == QLatin1String("ON")) {
            if (!inReceipt)
                return {sequence()};
            // Takes effect only at the closing, which then leads to eAttachment instead of eReg.
            m_attachmentArmed = true;
            return {kDone};
        }
        if (m_position != eAttachment)
            return {sequence()};
        if (args == QLatin1String("FINE"))
            m_position = eReg;
        else if (!f.contains(QStringLiteral("RIGA")))
            return {refuse(9, "PARAMETRO ERRATO")};
        return {kDone};
    }
    if (keyword == QLatin1String("CHIUS")) {
        if (!inReceipt)
            return {sequence()};
        // Needs an earlier INP TERM=TSTVOID in the same receipt. The counter is not raised, as a
        // voided receipt is not counted.
        if (args.isEmpty()) { // the voiding's closing
            if (!m_voidArmed)
                return {sequence()};
            m_position = eReg;
            m_voidArmed = m_attachmentArmed = false;
            return {kDone};
        }
        if (!f.contains(QStringLiteral("TEND")))
            return {refuse(9, "PARAMETRO ERRATO")};
        // On a total of 1000, IMPORTO=5.00 leaves 500 due and the receipt open; a tender without
        // IMPORTO then pays the 500 and closes it. When returns make the total negative, nothing
        // is due and such a tender pays 0, which also closes.
        const long long due = m_totalCents - m_paidCents;
        m_paidCents += f.contains(QStringLiteral("IMPORTO"))
                           ? long(number(f.value(QStringLiteral("IMPORTO"))) * Decimal(100))
                           : std::max(due, 0LL);
        if (m_paidCents >= m_totalCents) {
            ++m_counter;
            m_position = m_attachmentArmed ? eAttachment : eReg;
        }
        return {kDone};
    }
    if (keyword == QLatin1String("INP")) {
        if (f.value(QStringLiteral("TERM")) == QLatin1String("TSTVOID")) {
            if (!inReceipt)
                return {sequence()};
            m_voidArmed = true;
            return {kDone};
        }
        return {m_position == eReg ? kDone : sequence()};
    }
    if (keyword == QLatin1String("NOFIS")) {
        if (args == QLatin1String("APRI")) {
            if (m_position != eReg)
                return {sequence()};
            m_position = eNoFiscal;
            return {kDone};
        }
        if (m_position != eNoFiscal)
            return {sequence()};
        if (args == QLatin1String("CHIUDI"))
            m_position = eReg;
        return {kDone};
    }
    if (keyword == QLatin1String("PROG")) {
        if (args != QLatin1String("NOPRINT") || inReceipt || m_position == eNoFiscal ||
            m_position == eAttachment)
            return {sequence()};
        m_position = eProg;
        return {kDone};
    }
    if (keyword == QLatin1String("FINEPROG")) {
        if (m_position != eProg)
            return {sequence()};
        // Programming ends in eOff, not eReg, so CHIAVE REG must come before the next VEND.
        m_position = eOff;
        return {kDone};
    }
    if (keyword == QLatin1String("PIVA") || keyword == QLatin1String("PREP") ||
        keyword == QLatin1String("PPLUEM") || keyword == QLatin1String("POFFEM")) {
        if (m_position != eProg)
            return {sequence()};
        // Only PIVA and PREP with a numeric NR are kept; the other records are answered as done
        // without being stored.
        bool nr = false;
        const int numero = f.value(QStringLiteral("NR")).toInt(&nr);
        if (keyword == QLatin1String("PIVA") && nr)
            m_aliquote.insert(numero, f.value(QStringLiteral("ALIQ")));
        if (keyword == QLatin1String("PREP") && nr)
            m_repartiIva.insert(numero, f.value(QStringLiteral("IVA")).toInt());
        return {kDone};
    }
    if (keyword == QLatin1String("AZZGIO") || keyword == QLatin1String("REPORT")) {
        // What remains is eOff and eReg: reports need no turned key, only that no document or
        // programming is open.
        if (inReceipt || m_position == eProg || m_position == eNoFiscal || m_position == eAttachment)
            return {sequence()};
        return {kDone};
    }
    if (keyword == QLatin1String("EM_LINK") || keyword == QLatin1String("LEGGI")) {
        if (inReceipt || m_position == eNoFiscal || m_position == eAttachment)
            return {sequence()};
        const QString cmd = f.value(QStringLiteral("CMD"));
        const QStringList* lines = nullptr;
        if (keyword == QLatin1String("LEGGI"))
            lines = f.value(QStringLiteral("NF")) == QLatin1String("22") ? &m_reparti : nullptr;
        else if (cmd == QLatin1String("DA"))
            lines = &m_vendite;
        else if (cmd == QLatin1String("RA") || cmd == QLatin1String("UO"))
            return {kDone};
        if (!lines)
            return {refuse(9, "PARAMETRO ERRATO")};
        // An empty line of the file travels as "0|", so it cannot be mistaken for the empty frame
        // that ends the transfer. Two lines make four frames.
        QList<QByteArray> replies{kDone};
        for (const QString& line : *lines)
            replies << kDone + CCp1252::Encode(line);
        replies << QByteArray();
        // Must follow the loop: lines points at m_vendite itself, and clearing it earlier would
        // send an empty file.
        if (keyword == QLatin1String("EM_LINK") && f.contains(QStringLiteral("CLEAR")))
            m_vendite.clear();
        return replies;
    }
    return {unknown()};
}
