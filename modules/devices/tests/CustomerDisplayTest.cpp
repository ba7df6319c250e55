// The pole display against its line simulator on a pseudo-terminal: the bytes of every
// command, the parameters, the fitting of lines and amounts, the code page, and the line
// held or dropped.
#include "CassaFixture.h"
#include "PrivateRegistry.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "devices/CCustomerDisplayException.h"
#include "devices/CCustomerDisplayFactory.h"
#include "devices/CVFDP07303.h"
#include "devices/tools/CVfdSimulator.h"
#include "platform/CRegistry.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/HangLimit.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

// Registry key that maps a port name to a device path. The tests store the simulator's slave path
// here as COM2 or COM4, so that a plain Open("COM2") in the driver reaches the simulator.
const QString kDispositivi = QStringLiteral("SOFTWARE\\Helmark\\Dispositivi");

// The using-declarations make these members callable from a test. Nothing is overridden, so what
// the tests exercise is the driver's own code.
class Probe : public CVFDP07303 {
public:
    using CVFDP07303::ConvertToCP858;
    using CVFDP07303::MoveCursorTo;
    using CVFDP07303::StringImporto;
};

// The alignment decides two things in Write: on which side a short text is padded to 20 columns,
// and which end of a longer one survives.
ICustomerDisplay::CRow row(const QString& text, int alignment = ICustomerDisplay::CRow::eLeft) {
    ICustomerDisplay::CRow r;
    r.text = text;
    r.alignment = alignment;
    return r;
}

// D5 is the euro sign in code page 858, where a character takes one byte. Byte counts therefore
// equal display columns: euro("3,50") is 6 bytes, and rightJustified(20) puts 14 blanks before it.
QByteArray euro(const char* amount) { return QByteArray("\xD5 ") + amount; }

} // namespace

// A test talks to the driver, the driver to the simulator through COM2, and the simulator writes
// each decoded command as a text line. Tests compare those lines and never look into the driver.
// The simulator runs beside the test, so its transcript has to be awaited, which transcript()
// does.
class CustomerDisplayTest : public CassaFolderFixture {
protected:
    // The base comes first, since it sets the data folder and the short reply time-out. COM2 can
    // be written only after StartPty, because the slave's path is not known before.
    void SetUp() override {
        CassaFolderFixture::SetUp();
        sim = std::make_unique<CVfdSimulator>();
        QString error;
        ASSERT_TRUE(sim->StartPty(&error)) << error.toStdString();
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, kDispositivi, "COM2", sim->SlavePath()));
    }
    void TearDown() override {
        sim.reset();
        CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, kDispositivi, "COM2");
        CassaFolderFixture::TearDown();
    }
    // The transcript once the simulator has decoded `commands` commands.
    QList<QByteArray> transcript(int commands) {
        // The result of the wait is not checked: if commands are missing at the time-out, the
        // shorter list fails the caller's comparison and shows what did arrive. The final newline
        // of the transcript would add an empty entry, which is removed below.
        WaitUntil([&] { return sim->Commands() >= commands; });
        QList<QByteArray> lines = sim->Transcript().split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }
    std::string thrown(const std::function<void()>& f) {
        try {
            f();
        } catch (const CCustomerDisplayException& e) {
            // The system error code is appended only when there is one, so a single string checks
            // both. A missing device gives "Impossibile aprire la porta seriale. #2" (ENOENT), a
            // bad parameter the bare message.
            return (e.GetMessage() + (e.GetCode() == CCustomerDisplayException::NoSystemError ? QString() : QStringLiteral(" #%1").arg(e.GetCode()))).toStdString();
        }
        // A text no exception carries, so that "did not throw" differs from an exception with an
        // empty message. Exceptions of another type are not caught here and fail the test.
        return "<nothing thrown>";
    }

    PrivateRegistry registry;
    std::unique_ptr<CVfdSimulator> sim;
};

TEST_F(CustomerDisplayTest, ParametersChoosePortBaudAndParity) {
    struct Case {
        const char* parametri;
        const char* error; // "" when the port opens
        speed_t speed;
    };
    // The fields are port, speed and parity, separated by commas or semicolons; blanks and letter
    // case do not matter and a fourth field is ignored. A missing speed means 9600. Wrong fields
    // are refused with their own message, while an empty string and COM9 get as far as opening a
    // device and fail with the system's error 2.
    const Case cases[] = {
        {"com2", "", B9600},
        {" COM2 ; 19200 ; e", "", B19200},
        {"COM2,38400,N,ignored", "", B38400},
        {"LPT1", "Parametro COM inesistente.", 0},
        {"COM2,1200", "Velocità baud non supportata.", 0},
        {"COM2,fast", "Velocità baud non supportata.", 0},
        {"COM2,9600,O", "Controllo parità non supportata.", 0},
        {"", "Impossibile aprire la porta seriale. #2", 0},
        {"COM9", "Impossibile aprire la porta seriale. #2", 0},
    };
    CRegistry::WriteString(HKEY_LOCAL_MACHINE, kDispositivi, "COM9", "/nonexistent/tty");
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parametri);
        ICustomerDisplay* display = CCustomerDisplayFactory::GetInterface(QStringLiteral("VFD P07303"));
        ASSERT_NE(display, nullptr);
        const std::string error = thrown([&] { display->Open(c.parametri); });
        if (*c.error) {
            EXPECT_EQ(error, c.error);
            EXPECT_FALSE(display->IsOpen());
        } else {
            EXPECT_EQ(error, "<nothing thrown>");
            EXPECT_TRUE(display->IsOpen());
            ++opened;
            // The settings are read back from the pseudo-terminal itself, so they prove what the
            // driver applied to the line and not what it parsed: the speed, 8 data bits and, with
            // CSTOPB clear, one stop bit.
            termios tio{};
            ASSERT_TRUE(sim->LineSettings(&tio));
            EXPECT_EQ(cfgetospeed(&tio), c.speed);
            // (a pseudo-terminal keeps no parity: the kernel clears it)
            EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
            EXPECT_EQ(tio.c_cflag & CSTOPB, tcflag_t(0));
            display->Close();
            EXPECT_FALSE(display->IsOpen());
        }
        display->Delete();
    }
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, kDispositivi, "COM9");
    // Every opening switches the display to command mode and its character set again.
    QList<QByteArray> expected;
    // Three cases open, so six commands are awaited. The refused cases must add nothing: a
    // parameter error is found before any byte goes out.
    for (int i = 0; i < opened; ++i)
        expected << "MODE C0" << "MODE S6";
    EXPECT_EQ(transcript(2 * opened), expected);
    // The factory matches the name exactly, letter case included, unlike the port name in the
    // parameters, and knows no display by number 1.
    EXPECT_EQ(CCustomerDisplayFactory::GetInterface(QStringLiteral("vfd p07303")), nullptr);
    EXPECT_EQ(CCustomerDisplayFactory::GetInterface(1L), nullptr);
}

TEST_F(CustomerDisplayTest, WriteSendsResetClearAndOneCommandPerLine) {
    CVFDP07303 display;
    EXPECT_EQ(thrown([&] { display.Write({row("x"), row("y")}); }),
              "Impossibile scrivere sul display: porta seriale non aperta.");
    display.Open("COM2");
    // 25 letters, five more than a line holds: aligned left the line keeps A to T, aligned right F
    // to Y.
    const QString left25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // Three rows: the third is ignored; a long text keeps its first (left) or last (right) 20.
    display.Write({row(left25), row(left25, ICustomerDisplay::CRow::eRight), row("ignored")});
    // One row: the upper line goes out, then the missing row is an invalid argument.
    EXPECT_THROW(display.Write({row("SOLO", ICustomerDisplay::CRow::eRight)}), std::invalid_argument);
    display.Write({row("corto"), row("destra", ICustomerDisplay::CRow::eRight)});
    // Control bytes in a description are blanks on the display, never commands (ESC @ would
    // reset it, FF clear it, CR end the line early).
    display.Write({row(QString("LATTE\x1B@ INTERO\x0C\r\t")),
                   row(QString("\x01\x1F"), ICustomerDisplay::CRow::eRight)});
    // A write starts with RESET and CLEAR and fills both lines to 20 columns, so nothing of the
    // previous text remains. The write of one row stops after its A line, with no B. "LATTE", a
    // blank for ESC, "@ INTERO" and three blanks for FF, CR and TAB make 17 characters, padded to
    // 20.
    const QList<QByteArray> expected = {
        "MODE C0", "MODE S6", "RESET", "CLEAR", "A|ABCDEFGHIJKLMNOPQRST", "B|FGHIJKLMNOPQRSTUVWXY",
        "RESET", "CLEAR", "A|                SOLO",
        "RESET", "CLEAR", "A|corto               ", "B|              destra",
        "RESET", "CLEAR", "A|LATTE @ INTERO      ", "B|                    ",
    };
    EXPECT_EQ(transcript(expected.size()), expected);
}

TEST_F(CustomerDisplayTest, ArticleTotalsAndCodePage) {
    CTestDatabase test;
    test.db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/quantita', '2') MATCHING (CHIAVE)");
    test.db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/prezzi', '2') MATCHING (CHIAVE)");
    test.db().ExecuteSQL(
        "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/banco/precisione/prezzi', '2') MATCHING (CHIAVE)");
    // The configuration reader holds this database for the whole process. It is set back to null
    // below, before the local test database goes out of scope.
    CConfigReader::SetApplicationDatabase(&test.db());
    Probe display;
    display.Open("COM2");
    CDomainVoceDocumento voce(&test.db());
    voce.Set_DESCRIZIONE("Caffè macinato");
    voce.Set_QUANTITA(Decimal(1));
    voce.Set_PREZZO_PZ_IVATO(Decimal(QStringLiteral("3.5"), 127));
    // With quantity 1 the lower line shows the price alone. With 3 it shows the quantity and the
    // unit price, "3,00 x € 1.234,50", not the product.
    display.DisplayArticolo(voce);
    voce.Set_QUANTITA(Decimal(3));
    voce.Set_PREZZO_PZ_IVATO(Decimal(QStringLiteral("1234.5"), 127));
    display.DisplayArticolo(voce);
    // A negative amount means "not given". The first call shows the total alone, under a blank
    // upper line; the second has no total and shows the amount paid and the change.
    display.DisplayChiusuraVendita(Decimal(QStringLiteral("12.50"), 127), Decimal(-1), Decimal(-1));
    display.DisplayChiusuraVendita(Decimal(-1), Decimal(QStringLiteral("20.00"), 127), Decimal(QStringLiteral("7.50"), 127));
    CConfigReader::SetApplicationDatabase(nullptr);
    const QList<QByteArray> expected = {
        "MODE C0", "MODE S6",
        "RESET", "CLEAR", "A|Caff\x8A macinato      ", "B|" + euro("3,50").rightJustified(20),
        "RESET", "CLEAR", "A|Caff\x8A macinato      ", "B|" + ("3,00 x " + euro("1.234,50")).rightJustified(20),
        "RESET", "CLEAR", "A|                    ", "B|" + QByteArray("TOTALE").leftJustified(13) + euro("12,50"),
        "RESET", "CLEAR", "A|" + QByteArray("PAGATO").leftJustified(13) + euro("20,00"),
        "B|" + QByteArray("Resto").leftJustified(14) + euro("7,50"),
    };
    EXPECT_EQ(transcript(expected.size()), expected);

    // The amount stays whole: a long label is cut to the room left of it.
    EXPECT_EQ(display.StringImporto("TOTALE DA PAGARE SUBITO", Decimal(QStringLiteral("1234.56"), 127)),
              QString::fromUtf8("TOTALE DA € 1.234,56"));
    // The amount alone takes 23 columns, more than the display has. It is returned whole and the
    // label disappears, since a cut amount would read as another one.
    EXPECT_EQ(display.StringImporto("X", Decimal(QStringLiteral("99999999999999.99"), 127)),
              QString::fromUtf8("€ 99.999.999.999.999,99"));
    // Code page 858: euro D5, è 8A, a character it lacks '?'.
    EXPECT_EQ(Probe::ConvertToCP858(QString::fromUtf8("€è ŵ")), QByteArray("\xD5\x8A ?"));
}

TEST_F(CustomerDisplayTest, CursorCoordinatesWithinTheDisplay) {
    Probe display;
    EXPECT_EQ(thrown([&] { display.MoveCursorTo(1, 1); }),
              "Impossibile inviare il comando <move cursor to> al display: porta seriale non aperta.");
    display.Open("COM2");
    const std::string x = "Impossibile inviare il comando <move cursor to> al display: coordinata X fuori dai valori ammessi.";
    const std::string y = "Impossibile inviare il comando <move cursor to> al display: coordinata Y fuori dai valori ammessi.";
    EXPECT_EQ(thrown([&] { display.MoveCursorTo(0, 1); }), x);
    EXPECT_EQ(thrown([&] { display.MoveCursorTo(21, 1); }), x);
    EXPECT_EQ(thrown([&] { display.MoveCursorTo(1, 0); }), y);
    EXPECT_EQ(thrown([&] { display.MoveCursorTo(1, 3); }), y);
    // The corners of the display: coordinates count from 1, up to 20 across and 2 down. The four
    // refused moves sent nothing, so just these two appear in the transcript.
    display.MoveCursorTo(1, 1);
    display.MoveCursorTo(20, 2);
    const QList<QByteArray> expected = {"MODE C0", "MODE S6", "CURSOR 1 1", "CURSOR 20 2"};
    EXPECT_EQ(transcript(expected.size()), expected);
}

TEST_F(CustomerDisplayTest, HeldFlowTimesOutAndTheDisplayGoesOn) {
    CVFDP07303 display;
    display.Open("COM2");
    // The display holds the line: the first command of the write cannot leave.
    sim->HoldFlow(true);
    try {
        display.Write({row("UNO"), row("DUE")});
        FAIL() << "no exception";
    } catch (const CCustomerDisplayException& e) {
        // ETIMEDOUT is 110, written in hexadecimal as 6e in the long message. The buffer of 20
        // takes 19 characters and the terminating zero, the help number is set to 0, and a null
        // buffer gives false.
        EXPECT_EQ(e.GetMessage(), "Impossibile iniziallizzare il display.");
        EXPECT_EQ(e.GetCode(), std::uint32_t(ETIMEDOUT));
        EXPECT_TRUE(e.GetErrorMessage().startsWith("Impossibile iniziallizzare il display.\nSYSTEM ERROR: 6e - "));
        char buffer[20];
        unsigned help = 7;
        EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer, &help));
        EXPECT_STREQ(buffer, "Impossibile inizial");
        EXPECT_EQ(help, 0u);
        EXPECT_FALSE(e.GetErrorMessage(nullptr, 10));
    }
    // The line let go, the sale goes on: the next lines arrive whole and nothing stale.
    sim->HoldFlow(false);
    display.Write({row("TRE"), row("QUATTRO")});
    const QList<QByteArray> expected = {"MODE C0", "MODE S6", "RESET", "CLEAR",
                                        "A|TRE                 ", "B|QUATTRO             "};
    // UNO and DUE are absent and there is one RESET: the command that timed out was dropped and
    // did not leave when the line was released.
    EXPECT_EQ(transcript(expected.size()), expected);
}

TEST_F(CustomerDisplayTest, HangUpIsAnException) {
    ASSERT_TRUE(sim->SetFaults("hangup@2"));
    CVFDP07303 display;
    display.Open("COM2");
    // Opening sends two commands, so hangup@2 drops the line right after Open. Without this wait
    // the write could start while the line is still up. The write then fails with error 5, EIO.
    ASSERT_TRUE(WaitUntil([&] { return sim->IsHangedUp(); }));
    EXPECT_EQ(thrown([&] { display.Write({row("UNO"), row("DUE")}); }), "Impossibile iniziallizzare il display. #5");
}

TEST(CustomerDisplaySimulatorTest, DevsimVfdPrintsItsLineAndWritesItsTranscript) {
    PrivateRegistry registry;
    QTemporaryDir dir;
    const QString path = dir.filePath("vfd.txt");
    QProcess devsim;
    devsim.start(DEVSIM_PROGRAM, {"vfd", "--pty", "--transcript", path});
    ASSERT_TRUE(devsim.waitForReadyRead(kHangLimitMs));
    // The first line of output carries the slave's path, and this process can register the port
    // only after reading it.
    const QString slave = QString::fromLocal8Bit(devsim.readLine()).trimmed();
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, kDispositivi, "COM4", slave));
    {
        CVFDP07303 display;
        display.Open("COM4");
        display.Write({row("\u20ac"), row("x")});
    }
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, kDispositivi, "COM4");
    QByteArray text;
    // The transcript is written by another process, so the file is read afresh until the last
    // expected line has begun to appear.
    WaitUntil(
        [&] {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                text = f.readAll();
            return text.contains("B|x");
        },
        kHangLimitMs, 5);
    devsim.terminate();
    devsim.waitForFinished(kHangLimitMs);
    EXPECT_EQ(text, QByteArray("MODE C0\nMODE S6\nRESET\nCLEAR\nA|\xD5                   \nB|x                   \n"));
    QProcess bad;
    // The fault's position must be a number: "hold@x" ends the program with exit code 2 before it
    // serves a line.
    bad.start(DEVSIM_PROGRAM, {"vfd", "--faults", "hold@x"});
    ASSERT_TRUE(bad.waitForFinished(kHangLimitMs));
    EXPECT_EQ(bad.exitCode(), 2);
}
