/*
 * Shows rows of text on a customer display attached to a serial port. Open checks the parameters,
 * sets up the line through termios and sends the initial commands. DisplayArticolo and
 * DisplayChiusuraVendita compose two rows and hand them to Write, which pads, cleans and converts
 * each one. Commands go out through Send, which waits for the bytes to leave within a time limit
 * and throws a CCustomerDisplayException when they don't. The port must be open before a command
 * is sent.
 */
#include "devices/CVFDP07303.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "devices/CCustomerDisplayException.h"
#include "devices/CDeviceLink.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSerialPort>
#include <QThread>
#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>

// One flag for all objects of the class; Close leaves it as it is.
bool CVFDP07303::m_bInitialized = false;

namespace {

constexpr std::uint32_t kNoCode = CCustomerDisplayException::NoSystemError;
const char ESC = 0x1B;

// The system code behind the serial port's error.
std::uint32_t portCode(const QSerialPort& port) {
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError: return ENOENT;
    case QSerialPort::PermissionError: return EACCES;
    case QSerialPort::OpenError: return EBUSY;
    case QSerialPort::NotOpenError: return EBADF;
    case QSerialPort::UnsupportedOperationError: return ENOTSUP;
    case QSerialPort::TimeoutError: return ETIMEDOUT;
    // Read and write errors end here, as does the resource error Qt reports when a device is
    // unplugged.
    default: return EIO;
    }
}

// Control never comes back, so callers need no return after it. The default code marks a refusal
// with no system error behind it, such as a bad parameter.
[[noreturn]] void fail(const QString& message, std::uint32_t code = kNoCode) {
    AfxThrowCustomerDisplayException(message, code);
}

// The code page's bytes by character, read once from iconv (858, else 850).
struct CodePage {
    QHash<char32_t, char> bytes;
    int error = 0; // errno when neither code page is there
};

const CodePage& codePage() {
    // Built on the first call and then kept, a failure included: without either code page, later
    // calls report the same error and do not try again.
    static const CodePage page = [] {
        CodePage p;
        iconv_t cd = iconv_open("UTF-32LE", "CP858");
        // CP850 lacks the euro sign that CP858 has at 0xD5, so with this fallback a euro is sent
        // as "?".
        if (cd == iconv_t(-1))
            cd = iconv_open("UTF-32LE", "CP850");
        if (cd == iconv_t(-1)) {
            // ConvertToCP858 takes 0 as success, so a failure that left errno at 0 still needs a
            // nonzero value.
            p.error = errno ? errno : EINVAL;
            return p;
        }
        for (int b = 0x20; b < 0x100; ++b) {
            char in = char(b);
            char32_t out = 0;
            char* inp = &in;
            char* outp = reinterpret_cast<char*>(&out);
            size_t inLeft = 1, outLeft = sizeof out;
            // Returns the converter to its initial state, so that a byte that failed cannot affect
            // the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // outLeft at 0 means that the byte gave one whole 4-byte character. If two bytes gave
            // the same character, the lower one would stay.
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == 0 && !p.bytes.contains(out))
                p.bytes.insert(out, in);
        }
        iconv_close(cd);
        return p;
    }();
    return page;
}

} // namespace

CVFDP07303::CVFDP07303() : ICustomerDisplay(QStringLiteral("VFD P07303"), 0, 2, 20), m_pPort(new QSerialPort) {}

// Closes the port directly because Close can throw, and an exception leaving a destructor would
// end the program.
CVFDP07303::~CVFDP07303() {
    if (m_pPort->isOpen())
        m_pPort->close();
    delete m_pPort;
}

bool CVFDP07303::IsOpen() const { return m_pPort->isOpen(); }

void CVFDP07303::RequireOpen(const QString& message) const {
    if (!m_pPort->isOpen())
        fail(message);
}

// The parameters go by position: "COM3,19200,E" is port 3 at 19200 baud with even parity. Rate and
// parity may be left off at the end, but since empty parts are dropped, "COM3,,E" takes "E" as the
// rate and is refused.
void CVFDP07303::Open(const QString& parametri) {
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList tokens;
    for (const QString& t : parametri.split(separators, Qt::SkipEmptyParts)) {
        const QString token = t.trimmed().toUpper();
        if (!token.isEmpty())
            tokens << token;
    }
    QString device;
    int baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    if (!tokens.isEmpty()) {
        if (!tokens.at(0).startsWith(QLatin1String("COM")))
            fail(QStringLiteral("Parametro COM inesistente."));
        // "COMn": the device path the machine's setting gives port n.
        bool ok = false;
        // "COM3" gives 3. With "COMX", or a target that is not a device, the path stays empty and
        // the opening below fails with ENOENT.
        const int n = tokens.at(0).mid(3).toInt(&ok);
        if (ok) {
            const CDeviceLink::CTarget target = CDeviceLink::Target(n, QString());
            if (target.kind == CDeviceLink::CTarget::eDevice)
                device = target.path;
        }
    }
    if (tokens.size() > 1) {
        bool ok = false;
        baud = tokens.at(1).toInt(&ok);
        if (!ok || (baud != 4800 && baud != 9600 && baud != 19200 && baud != 38400))
            fail(QStringLiteral("Velocità baud non supportata."));
    }
    if (tokens.size() > 2) {
        if (tokens.at(2) == QLatin1String("N"))
            parity = QSerialPort::NoParity;
        else if (tokens.at(2) == QLatin1String("E"))
            parity = QSerialPort::EvenParity;
        else
            fail(QStringLiteral("Controllo parità non supportata."));
    }
    // An open port is given up only now, so a bad name prefix, rate or parity has already thrown
    // and left it open.
    if (m_pPort->isOpen())
        Close();
    m_pPort->setPortName(device);
    if (device.isEmpty() || !m_pPort->open(QIODevice::ReadWrite))
        fail(QStringLiteral("Impossibile aprire la porta seriale."), device.isEmpty() ? std::uint32_t(ENOENT) : portCode(*m_pPort));
    // The line set through the terminal interface: 8 data bits, the parity, 1 stop bit, then
    // the hardware handshake (RTS/CTS).
    const int fd = int(m_pPort->handle());
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        // errno is copied before the port is closed, since closing may change it.
        const std::uint32_t code = std::uint32_t(errno);
        m_pPort->close();
        fail(QStringLiteral("Impossibile impostare i parametri della porta seriale."), code);
    }
    ::cfmakeraw(&tio);
    const speed_t speed = baud == 4800 ? B4800 : baud == 19200 ? B19200 : baud == 38400 ? B38400 : B9600;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    // cfmakeraw does not touch the stop bits or the hardware handshake, so whatever an earlier
    // user of the port left there is cleared here. CLOCAL ignores the modem control lines and
    // CREAD enables reception.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD | (parity == QSerialPort::EvenParity ? PARENB : 0);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        const std::uint32_t code = std::uint32_t(errno);
        m_pPort->close();
        fail(QStringLiteral("Impossibile impostare i parametri della porta seriale."), code);
    }
    // The handshake is added in a second call so that its failure gets a message of its own.
    tio.c_cflag |= CRTSCTS;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        const std::uint32_t code = std::uint32_t(errno);
        m_pPort->close();
        fail(QStringLiteral("Impossibile impostare il protocollo di handshaking della porta seriale."), code);
    }
    // The command mode is set at every opening: a display switched off and on, or replaced,
    // has lost it.
    InitDisplay();
}

void CVFDP07303::InitDisplay() {
    RequireOpen(QStringLiteral("Impossibile iniziallizzare il display: porta seriale non aperta."));
    Send(QByteArray("\x02\x05\x43\x30\x03", 5),
         QStringLiteral("Impossibile iniziallizzare il display: impossibile impostare la modalità comando POS7300."));
    Send(QByteArray("\x02\x05\x53\x36\x03", 5),
         QStringLiteral("Impossibile iniziallizzare il display: impossibile impostare il set di caratteri."));
    // Set last: if either Send throws, the flag keeps its former value.
    m_bInitialized = true;
}

void CVFDP07303::Send(const QByteArray& bytes, const QString& message) {
    QElapsedTimer clock;
    clock.start();
    // The limit in milliseconds grows with the command: 5 bytes get 140, a 24-byte row gets 520.
    // Both waits below share this one clock.
    const qint64 limit = 40 + 20 * qint64(bytes.size());
    bool ok = m_pPort->write(bytes) == bytes.size();
    while (ok && m_pPort->bytesToWrite() > 0) {
        const qint64 left = limit - clock.elapsed();
        if (left <= 0 || !m_pPort->waitForBytesWritten(int(left)))
            ok = false;
    }
    // What the system still holds must leave within the same time.
    int queued = 0;
    // An empty Qt buffer only means that the system has taken the bytes. With the RTS/CTS
    // handshake, a display that holds CTS back keeps them in this queue, and that shows up here as
    // a time-out.
    while (ok && ::ioctl(m_pPort->handle(), TIOCOUTQ, &queued) == 0 && queued > 0) {
        if (clock.elapsed() >= limit)
            ok = false;
        else
            QThread::msleep(1);
    }
    if (!ok) {
        // The port's own error (a line gone), else the time-out.
        std::uint32_t code = std::uint32_t(ETIMEDOUT);
        if (m_pPort->error() != QSerialPort::NoError && m_pPort->error() != QSerialPort::TimeoutError)
            code = portCode(*m_pPort);
        // Nothing of this command goes out later.
        m_pPort->clear(QSerialPort::AllDirections);
        // The code had to be read before this. Left in place, the old error could be reported as
        // the cause of a later failure.
        m_pPort->clearError();
        fail(message, code);
    }
    FlushCommData();
}

void CVFDP07303::FlushCommData() {
    // The output has drained above; what the display sent back is discarded.
    m_pPort->clearError();
    m_pPort->clear(QSerialPort::Input);
}

// Needs at least m_nLinee rows. Extra rows are ignored; a missing one throws
// std::invalid_argument, by which time the display has been reset and the rows before it written.
void CVFDP07303::Write(const CRowArray& righe) {
    RequireOpen(QStringLiteral("Impossibile scrivere sul display: porta seriale non aperta."));
    Send(QByteArray() + ESC + '@', QStringLiteral("Impossibile iniziallizzare il display."));
    try {
        Send(QByteArray(1, 0x0C), QStringLiteral("Impossibile scrivere sul display."));
    } catch (const CCustomerDisplayException&) {
        // Clearing is not checked: the lines below overwrite the display.
    }
    for (int i = 0; i < m_nLinee; ++i) {
        if (i >= righe.size())
            throw std::invalid_argument("Argomento non valido: riga del display mancante.");
        const CRow& row = righe.at(i);
        // A control character in a text would be a command to the display (ESC @ resets it,
        // FF clears it): each is shown as a blank.
        QString text = row.text;
        for (QChar& c : text)
            if (c.unicode() < 0x20)
                c = QLatin1Char(' ');
        // Padding to the full width makes a short text cover the whole row. A text that is too
        // long keeps its beginning when aligned left and its end when aligned right.
        if (row.alignment == CRow::eLeft)
            text = text.size() < m_nCaratteri ? text.leftJustified(m_nCaratteri) : text.left(m_nCaratteri);
        else if (row.alignment == CRow::eRight)
            text = text.size() < m_nCaratteri ? text.rightJustified(m_nCaratteri) : text.right(m_nCaratteri);
        // Row 0 is addressed as "A", row 1 as "B". Conversion comes after the padding, which
        // counts characters.
        Send(QByteArray() + ESC + 'F' + char('A' + i) + ConvertToCP858(text) + '\r',
             QStringLiteral("Impossibile scrivere sul display."));
    }
}

QByteArray CVFDP07303::ConvertToCP858(const QString& testo) {
    const CodePage& page = codePage();
    if (page.error)
        fail(QStringLiteral("Customer display: impossibile convertire il testo in CP858 o CP850."), std::uint32_t(page.error));
    QByteArray out;
    out.reserve(testo.size());
    // toUcs4 joins surrogate pairs, so an emoji becomes one "?" and not two. "à" (U+00E0) becomes
    // 0x85.
    for (char32_t c : testo.toUcs4()) {
        if (c < 0x80)
            out += char(c);
        else
            out += page.bytes.value(c, '?');
    }
    return out;
}

// The amount has priority over the label. With 20 characters a row, an amount of 7 leaves 13:
// "TOTALE" takes 6 and 7 blanks follow. A longer label is cut to the free space, and an amount
// that fills the row drops it.
QString CVFDP07303::StringImporto(const QString& etichetta, const Decimal& importo) const {
    const QString amount = QString(QChar(0x20AC)) + QLatin1Char(' ') + importo.ToString2(-1, true);
    const int free = m_nCaratteri - int(amount.size());
    QString line;
    if (free <= 0)
        line = amount;
    else if (etichetta.size() > free)
        line = etichetta.left(free) + amount;
    else
        line = etichetta + QString(free - int(etichetta.size()), QLatin1Char(' ')) + amount;
    return line.trimmed();
}

void CVFDP07303::DisplayArticolo(const CDomainVoceDocumento& voce) {
    QString lower;
    const Decimal quantita = voce.Get_QUANTITA();
    // The quantity appears only above 1; for 1 or 0.5 the row holds the price alone. The price is
    // not multiplied by the quantity.
    if (quantita > Decimal(1))
        lower = quantita.ToRoundedString(CConfigReader::GetParamAsInt(QStringLiteral("precisione/quantita")), -1, true) +
                QStringLiteral(" x ");
    lower += QString(QChar(0x20AC)) + QLatin1Char(' ') +
             voce.Get_PREZZO_PZ_IVATO().ToRoundedString(
                 CConfigReader::GetParamAsInt(QStringLiteral("default/banco/precisione/prezzi")), -1, true);
    CRowArray rows(2);
    rows[0].text = voce.Get_DESCRIZIONE();
    rows[0].alignment = CRow::eLeft;
    rows[1].text = lower;
    // If the row is too long, Write cuts it from the left, so the quantity is lost before the
    // price.
    rows[1].alignment = CRow::eRight;
    Write(rows);
}

void CVFDP07303::DisplayChiusuraVendita(const Decimal& totale, const Decimal& pagato, const Decimal& resto) {
    CRowArray rows(2);
    // The total selects the screen: -1 or less shows paid and change, anything above it, 0
    // included, shows the total.
    if (totale > Decimal(-1)) {
        rows[0].text = QString(m_nCaratteri, QLatin1Char(' '));
        rows[1].text = StringImporto(QStringLiteral("TOTALE"), totale);
    } else {
        rows[0].text = StringImporto(QStringLiteral("PAGATO"), pagato);
        rows[1].text = StringImporto(QStringLiteral("Resto"), resto);
    }
    Write(rows);
}

void CVFDP07303::Close() {
    if (!m_pPort->isOpen())
        return;
    // Earlier errors are wiped so that the check after closing sees only what these steps raise.
    m_pPort->clearError();
    m_pPort->clear(QSerialPort::Input);
    m_pPort->close();
    if (m_pPort->error() != QSerialPort::NoError && m_pPort->error() != QSerialPort::NotOpenError)
        fail(QStringLiteral("Impossibile chiudere la porta seriale."), portCode(*m_pPort));
}

void CVFDP07303::MoveCursor(EMoveCursor valore) {
    RequireOpen(QStringLiteral("Impossibile inviare il comando <move cursor> al display: porta seriale non aperta."));
    // Apart from eHome, the enumerator's value is itself the second byte sent, so renumbering
    // EMoveCursor would change the commands.
    const QByteArray bytes = valore == eHome ? QByteArray(1, 0x0B) : QByteArray() + char(0) + char(valore);
    Send(bytes, QStringLiteral("Impossibile inviare il comando <move cursor> al display."));
}

void CVFDP07303::MoveCursorTo(unsigned x, unsigned y) {
    RequireOpen(QStringLiteral("Impossibile inviare il comando <move cursor to> al display: porta seriale non aperta."));
    // Coordinates start at 1 and travel as raw bytes, not digits: column 5 of row 2 ends in 0x05
    // 0x02. A negative argument turns into a huge unsigned number and fails the upper check.
    if (x < 1 || x > unsigned(m_nCaratteri))
        fail(QStringLiteral("Impossibile inviare il comando <move cursor to> al display: coordinata X fuori dai valori ammessi."));
    if (y < 1 || y > unsigned(m_nLinee))
        fail(QStringLiteral("Impossibile inviare il comando <move cursor to> al display: coordinata Y fuori dai valori ammessi."));
    Send(QByteArray() + ESC + 'P' + char(x) + char(y), QStringLiteral("Impossibile inviare il comando <move cursor to> al display."));
}
