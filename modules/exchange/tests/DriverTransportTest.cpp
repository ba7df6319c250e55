// The transport and command steps of a driver: zip archives made of the run's data files and
// extracted below the run's folder only and within the limits, in one pass; "delfile";
// programs run without a shell, only from files and folders no one else may change, and
// ended with all they started at their time-out or a stop; "localexecute" on either
// database; and HTTP transfers against a fake server started by the test (credentials
// encoded and never logged, a refused, broken or too large download leaving the old file,
// time-outs and stops).
#include "DriverFixture.h"
#include "exchange/core/CExchangeLimits.h"
#include "exchange/core/IExchangeLogHandler.h"
#include "exchange/driver/CExchangeHttpTransfer.h"
#include "exchange/driver/CTrustedProgram.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPython.h"
#include "prodb/CUnzipper.h"
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes a zip archive: argv[1] the archive, then "name=content" members; a name that begins
// with "@" is a symbolic link to its content.
const char* const kZipScript = R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for item in sys.argv[2:]:
        name, _, content = item.partition("=")
        if name.startswith("@"):
            info = zipfile.ZipInfo(name[1:])
            info.create_system = 3
            info.external_attr = 0o120777 << 16
            z.writestr(info, content)
        else:
            z.writestr(name, content)
)PY";

// Writes the archive argv[1] of the kind argv[2]: "bomba" (64 MiB of zeros deflated),
// "voce" (one incompressible entry of 2 MiB), "due" (two of 700 KiB), "quattro" (four small
// entries), "enorme" (16,383 entries whose directory claims nearly 4 GiB each, 64 TiB in all),
// "voce64" (the entry of "voce" stored, its directory keeping its sizes in the zip64 field, as
// writers do past 4 GiB) or "molte" (20,000 small entries). Each begins with the entry
// "primo.txt".
const char* const kLimitZipScript = R"PY(
import os, struct, sys, zipfile, zlib
path, kind = sys.argv[1], sys.argv[2]
if kind == "enorme":
    entries = [(b"primo.txt", 1)] + [(b"e%05d.bin" % i, 0xFFFFFFFE) for i in range(1, 16384)]
    local, central, offset = [], [], 0
    crc = zlib.crc32(b"x")
    for name, claimed in entries:
        local.append(struct.pack("<IHHHHHIIIHH", 0x04034b50, 20, 0, 0, 0, 0, crc, 1, 1, len(name), 0) + name + b"x")
        central.append(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 20, 20, 0, 0, 0, 0, crc, claimed, claimed,
                                   len(name), 0, 0, 0, 0, 0, offset) + name)
        offset += len(local[-1])
    local, central = b"".join(local), b"".join(central)
    end = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, len(entries), len(entries), len(central), len(local), 0)
    open(path, "wb").write(local + central + end)
    sys.exit(0)
if kind == "voce64":
    local, central = [], []
    for name, data in ((b"primo.txt", b"nuovo"), (b"voce.bin", os.urandom(2 << 20))):
        crc, offset = zlib.crc32(data), sum(len(x) for x in local)
        zip64 = struct.pack("<HHQQ", 1, 16, len(data), len(data))
        local.append(struct.pack("<IHHHHHIIIHH", 0x04034b50, 45, 0, 0, 0, 0, crc, 0xFFFFFFFF, 0xFFFFFFFF,
                                 len(name), len(zip64)) + name + zip64 + data)
        central.append(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 45, 45, 0, 0, 0, 0, crc, 0xFFFFFFFF,
                                   0xFFFFFFFF, len(name), len(zip64), 0, 0, 0, 0, offset) + name + zip64)
    local, central = b"".join(local), b"".join(central)
    end = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, 2, 2, len(central), len(local), 0)
    open(path, "wb").write(local + central + end)
    sys.exit(0)
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("primo.txt", "nuovo")
    if kind == "bomba":
        with z.open("bomba.bin", "w") as f:
            for i in range(64):
                f.write(bytes(1 << 20))
    elif kind == "voce":
        z.writestr("voce.bin", os.urandom(2 << 20))
    elif kind == "due":
        z.writestr("a.bin", os.urandom(700 << 10))
        z.writestr("b.bin", os.urandom(700 << 10))
    elif kind == "quattro":
        for n in "abc":
            z.writestr(n + ".txt", n)
    elif kind == "molte":
        for i in range(1, 20000):
            z.writestr("d%d/f%05d.txt" % (i % 10, i), str(i))
)PY";

// The exchange server as the driver sees it; what it received goes to files in its folder.
const char* const kHttpScript = R"PY(
import os, socket, sys, time, urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
root = sys.argv[1]
class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args):
        pass
    def reply(self, code, ctype, body):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def do_GET(self):
        path, _, query = self.path.partition("?")
        fields = urllib.parse.parse_qs(query, keep_blank_values=True)
        with open(os.path.join(root, "query.txt"), "w") as f:
            f.write(query + "\n" + self.headers.get("User-Agent", "") + "\n" + fields.get("password", ["-"])[0])
        if path == "/bin":
            self.reply(200, "application/octet-stream", bytes(range(256)) * 4)
        elif path == "/err":
            self.reply(200, "text/plain; charset=utf-8", b"Utente non valido\nRiprovare\n")
        elif path == "/csv":
            self.reply(200, "text/csv", b"1;A\r\n")
        elif path == "/html":
            self.reply(200, "text/html; charset=utf-8", b"<html><body>Accesso negato</body></html>\n")
        elif path == "/big":
            self.reply(200, "application/octet-stream", b"x" * (2 << 20))
        elif path == "/endless":
            # no length, and more than any limit of the tests: 256 MiB at most
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.end_headers()
            self.close_connection = True
            try:
                for i in range(4096):
                    self.wfile.write(b"x" * 65536)
            except OSError:
                pass
        elif path == "/stall" or path == "/slow":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"x" * 10)
            self.wfile.flush()
            for i in range(600):
                time.sleep(0.1)
                if path == "/slow":
                    self.wfile.write(b"x")
                    self.wfile.flush()
        else:
            self.reply(404, "text/html", b"<h1>no</h1>")
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path == "/drop":
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
            return
        with open(os.path.join(root, "upload.bin"), "wb") as f:
            f.write(self.headers.get("Expect", "-").encode() + b"\n" + body)
        if self.path == "/up":
            self.reply(200, "text/plain", b"ricevuto")
        else:
            self.reply(404, "text/html", b"no")
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
sys.stdout.write("%d\n" % server.server_address[1])
sys.stdout.flush()
server.serve_forever()
)PY";

QString python() {
    return TestPython();
}


// True while a process whose command line holds `mark` runs.
bool processRuns(const QString& mark) {
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (!pid.front().isDigit())
            continue;
        QFile f("/proc/" + pid + "/cmdline");
        if (f.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(f.readAll()).contains(mark))
            return true;
    }
    return false;
}

// Does `act` once a line that begins so was written (on the worker, so at a known point).
class ActAtLine : public IExchangeLogHandler {
public:
    ActAtLine(IExchangeLogHandler* next, const QString& line, std::function<void()> act)
        : m_next(next), m_line(line), m_act(std::move(act)) {}
    void Log(const QString& text, int level) override {
        m_next->Log(text, level);
        if (text.startsWith(m_line) && m_act)
            std::exchange(m_act, nullptr)();
    }

private:
    IExchangeLogHandler* m_next;
    QString m_line;
    std::function<void()> m_act;
};

class DriverTransport : public DriverFixture {
protected:
    void zip(const QString& archive, const QStringList& members) {
        QProcess p;
        p.start(python(), QStringList{"-c", kZipScript, archive} + members);
        ASSERT_TRUE(p.waitForFinished(kHangLimitMs));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    }
    static QStringList members(const QString& archive) {
        CUnzipper z;
        QList<CUnzipper::Member> list;
        QStringList names;
        if (z.OpenZip(archive) && z.Members(list))
            for (const auto& m : list)
                names << m.name;
        return names;
    }
    QString joined() const { return lines().join('\n'); }
    // The archive of `kind` made by kLimitZipScript.
    void limitZip(const QString& archive, const char* kind) {
        QProcess p;
        p.start(python(), {"-c", kLimitZipScript, archive, kind});
        ASSERT_TRUE(p.waitForFinished(kHangLimitMs));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    }
};

TEST_F(DriverTransport, CompressArchivesTheRunsDataFilesUnderBareNames) {
    QDir().mkpath(out() + "/sub");
    driver("<table action=\"export\" format=\"xml\" name=\"XART\" columns=\"ID\" filename=\"@out/sub/a.xml\"/>"
           "<table action=\"export\" format=\"csv\" name=\"XART\" columns=\"ID\" filename=\"@out/b.csv\"/>"
           "<zipfile action=\"compress\" filename=\"@out/x.zip\"/>");
    auto d = newDriver();
    ASSERT_TRUE(run(*d)) << joined().toStdString();
    EXPECT_EQ(members(out() + "/x.zip"), (QStringList{"a.xml", "b.csv"}));
    EXPECT_TRUE(lines().contains("L0 - File a.xml aggiunto all'archivio"));

    driver("<zipfile action=\"compress\" filename=\"@out/vuoto.zip\"/>");
    auto none = newDriver();
    ASSERT_TRUE(run(*none)) << joined().toStdString();
    EXPECT_TRUE(QFileInfo(out() + "/vuoto.zip").isFile());
    EXPECT_EQ(members(out() + "/vuoto.zip"), QStringList{});

    driver("<zipfile action=\"compress\" filename=\"\"/><cd directory=\"@out\"/>");
    auto unnamed = newDriver();
    EXPECT_FALSE(run(*unnamed));
    EXPECT_TRUE(lines().contains("L2 - Il nome dell'archivio compresso non è stato specificato."));
}

TEST_F(DriverTransport, ExtractKeepsFoldersAndRefusesEntriesThatLeaveTheRunsFolder) {
    const QString ex = out() + "/ex";
    QDir().mkpath(ex);
    const QString steps = "<cd directory=\"@out/ex\"/><zipfile action=\"extract\" filename=\"x.zip\"/>";
    zip(ex + "/x.zip", {"dir/", "dir/f.txt=uno", "top.txt=due"});
    driver(steps);
    auto d = newDriver();
    ASSERT_TRUE(run(*d)) << joined().toStdString();
    EXPECT_EQ(read(ex + "/dir/f.txt"), "uno");
    EXPECT_EQ(read(ex + "/top.txt"), "due");
    // what is extracted is its user's only, folders and files
    for (const char* name : {"dir", "dir/f.txt", "top.txt"})
        EXPECT_EQ(QFile::permissions(ex + "/" + name) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
            << name;
    EXPECT_TRUE(lines().contains("L0 - Estrazione archivio compresso completata"));

    const struct {
        QString entry;
        QString outside;
    } refused[] = {
        {"../fuori.txt=x", out() + "/fuori.txt"},
        {"dir/../../fuori.txt=x", out() + "/fuori.txt"},
        {home() + "/assoluto.txt=x", home() + "/assoluto.txt"},
        {"@collegamento=" + home() + "/segreto.txt", ex + "/collegamento"},
    };
    for (const auto& r : refused) {
        QFile::remove(ex + "/primo.txt");
        // a good entry first: nothing of a refused archive is written
        zip(ex + "/x.zip", {"primo.txt=1", r.entry});
        auto bad = newDriver();
        EXPECT_FALSE(run(*bad)) << r.entry.toStdString();
        EXPECT_FALSE(QFileInfo::exists(r.outside)) << r.entry.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ex + "/primo.txt"));
        EXPECT_TRUE(lines().contains("L2 - Estrazione archivio fallita!"));
        EXPECT_FALSE(lines().filter("- Voce dell'archivio rifiutata").isEmpty()) << joined().toStdString();
    }

    // a folder of the run that is a link to elsewhere is not followed
    QDir().mkpath(home() + "/altrove");
    QFile::link(home() + "/altrove", ex + "/via");
    for (const QString& entry : {QString("via/f.txt=x"), QString("via/sotto/f.txt=x")}) {
        zip(ex + "/x.zip", {entry});
        auto linked = newDriver();
        EXPECT_FALSE(run(*linked));
        EXPECT_TRUE(
            lines().contains("L2 - Voce dell'archivio rifiutata (percorso attraverso un collegamento): " +
                             entry.section('=', 0, 0)))
            << joined().toStdString();
        EXPECT_EQ(QDir(home() + "/altrove").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{});
    }

    QFile::remove(ex + "/x.zip");
    auto missing = newDriver();
    EXPECT_FALSE(run(*missing));
    EXPECT_TRUE(lines().contains("L2 - Estrazione archivio fallita!"));
}

// An archive whose entries conflict with each other (a name both a file's and a folder's, as
// written, with a trailing slash or in another case; two files of one name) is refused before
// anything moves: the run fails and its folder keeps what it held, the run's own data file too.
TEST_F(DriverTransport, AnArchiveWhoseEntriesConflictWritesNothing) {
    const QString ex = out() + "/ex";
    QDir().mkpath(ex);
    const auto entries = [&] {
        return QDir(ex).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
    };
    driver("<cd directory=\"@out/ex\"/><zipfile action=\"extract\" filename=\"x.zip\"/>");
    const QStringList conflicting[] = {
        {"dati.csv=nuovi", "nuovo=file", "nuovo/z=sotto"},
        {"dati.csv=nuovi", "cartella/", "cartella=file"},
        {"dati.csv=nuovi", "cartella=file", "cartella/"},
        {"dati.csv=nuovi", "Nuovo=file", "nuovo/z=sotto"},
        {"dati.csv=nuovi", "./a/b=uno", "a/b/c=due"},
        {"nuovo.txt=uno", "dati.csv=nuovi", "DATI.CSV=altri"},
        {"nuovo.txt=uno", "dir/f.txt=uno", "dir//f.txt=due"},
    };
    for (const QStringList& archive : conflicting) {
        SCOPED_TRACE(archive.join(' ').toStdString());
        writeFile(ex + "/dati.csv", "del run");
        zip(ex + "/x.zip", archive);
        auto d = newDriver();
        EXPECT_FALSE(run(*d));
        EXPECT_EQ(entries(), (QStringList{"dati.csv", "x.zip"}));
        EXPECT_EQ(read(ex + "/dati.csv"), "del run");
        EXPECT_TRUE(lines().contains("L2 - Estrazione archivio fallita!")) << joined().toStdString();
        EXPECT_FALSE(lines().filter("- Voce dell'archivio rifiutata").isEmpty()) << joined().toStdString();
    }
    // A folder named twice, once by its own entry and once by a file inside it, is no conflict.
    zip(ex + "/x.zip", {"dir/", "dir/f.txt=uno", "dir/", "dati.csv=nuovi"});
    auto good = newDriver();
    ASSERT_TRUE(run(*good)) << joined().toStdString();
    EXPECT_EQ(read(ex + "/dir/f.txt"), "uno");
    EXPECT_EQ(read(ex + "/dati.csv"), "nuovi");
}

// An archive whose last entry fails its CRC is refused after its earlier entries were read:
// they were read into a private folder of the run, so nothing of the archive is written in the
// run's folder, and the run is reported failed. The same archive mended is extracted whole.
TEST_F(DriverTransport, AnArchiveThatFailsItsCheckLeavesNothingInTheRunsFolder) {
    const QString ex = out() + "/ex";
    QDir().mkpath(ex);
    const auto make = [&](bool broken) {
        QProcess p;
        p.start(python(), {"-c",
                           "import sys, zipfile\n"
                           "path, broken = sys.argv[1], sys.argv[2] == '1'\n"
                           "with zipfile.ZipFile(path, 'w') as z:\n"
                           "    z.writestr('primo.txt', 'x' * 1700)\n"
                           "    z.writestr('dir/ultimo.txt', 'contenuto giusto')\n"
                           "data = bytearray(open(path, 'rb').read())\n"
                           "if broken:\n"
                           "    data[data.rfind(b'contenuto giusto')] = ord('C')\n"
                           "open(path, 'wb').write(bytes(data))\n",
                           ex + "/x.zip", broken ? "1" : "0"});
        ASSERT_TRUE(p.waitForFinished(kHangLimitMs));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    };
    const auto entries = [&] {
        return QDir(ex).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    driver("<cd directory=\"@out/ex\"/><zipfile action=\"extract\" filename=\"x.zip\"/>");
    make(true);
    auto bad = newDriver();
    EXPECT_FALSE(run(*bad));
    EXPECT_EQ(entries(), QStringList{"x.zip"});
    EXPECT_TRUE(lines().contains("L2 - Estrazione archivio fallita!")) << joined().toStdString();
    EXPECT_TRUE(lines().contains("L2 - Impossibile estrarre la voce dir/ultimo.txt")) << joined().toStdString();

    make(false);
    auto good = newDriver();
    ASSERT_TRUE(run(*good)) << joined().toStdString();
    EXPECT_EQ(entries(), (QStringList{"dir", "primo.txt", "x.zip"}));
    EXPECT_EQ(read(ex + "/primo.txt").size(), 1700);
    EXPECT_EQ(read(ex + "/dir/ultimo.txt"), "contenuto giusto");
}

TEST_F(DriverTransport, DelfileDeletesTheFirstMatchAndAlwaysGoesOn) {
    writeFile(out() + "/a1.txt", "1");
    writeFile(out() + "/a2.txt", "2");
    QDir().mkpath(out() + "/piena");
    writeFile(out() + "/piena/x", "x");
    driver("<delfile filename=\"@out/a*.txt\"/><delfile filename=\"@out/piena\"/><delfile filename=\"\"/>"
           "<localexecute targetdb=\"srcdb\">DELETE FROM XART WHERE ID = 3</localexecute>");
    auto d = newDriver();
    ASSERT_TRUE(run(*d)) << joined().toStdString();
    EXPECT_FALSE(QFileInfo::exists(out() + "/a1.txt"));
    EXPECT_TRUE(QFileInfo::exists(out() + "/a2.txt"));
    EXPECT_TRUE(lines().contains("L0 - File [" + out() + "/a1.txt] eliminato."));
    EXPECT_TRUE(lines().contains("L2 - Impossibile rimuovere il file [" + out() + "/piena]: "));
    EXPECT_EQ(count("SELECT COUNT(*) FROM XART"), 2);
}

TEST_F(DriverTransport, CommandsRunWithoutAShellAndEndWhenTheyMust) {
    auto command = [&](const QString& exe, const QString& args, const QString& extra = {}) {
        driver(QString("<command exefile=\"%1\" args=\"%2\"%3/>").arg(exe, args.toHtmlEscaped(), extra));
    };
    const struct {
        QString exe;
        QString args;
        QString extra;
        bool result;
    } exits[] = {
        {"/bin/true", "", "", true},
        {"/usr/bin/true", "", " checkreturnvalue=\"yes\"", true},
        {"/bin/sh", "-c \"exit 3\"", " checkreturnvalue=\"yes\"", false},
        {"/bin/sh", "-c \"exit 3\"", "", true},
    };
    for (const auto& c : exits) {
        command(c.exe, c.args, c.extra);
        auto d = newDriver();
        EXPECT_EQ(run(*d), c.result) << c.args.toStdString() << c.extra.toStdString();
    }
    EXPECT_TRUE(lines().contains("L0 - Esecuzione comando [\"/bin/sh\" -c \"exit 3\"]."));

    // an argument with blanks and quotes, and a substituted value, each one argument
    command("/usr/bin/printf", "\"[%s]\" \"a b\" \"\"\"q\"\"\" @valore", " checkreturnvalue=\"yes\"");
    auto args = newDriver();
    args->SetFilterParam("valore", "x y; rm -rf z");
    ASSERT_TRUE(run(*args)) << joined().toStdString();
    EXPECT_TRUE(lines().contains("L0 [a b][\"q\"][x y; rm -rf z]")) << joined().toStdString();

    // 1 MB of output, read while it runs
    command("/usr/bin/seq", "1 200000", " checkreturnvalue=\"yes\"");
    auto big = newDriver();
    ASSERT_TRUE(run(*big));
    QString output;
    for (const QString& l : lines())
        if (l.startsWith("L0 ") && !l.mid(3).contains(QRegularExpression("[^0-9\n]")))
            output += l.mid(3);
    EXPECT_GT(output.size(), 1000000);
    EXPECT_TRUE(output.endsWith("199999\n200000\n"));

    // past its time-out, and at a stop: killed
    command("/bin/sleep", "37.125");
    auto sleeper = newDriver();
    sleeper->m_nCommandTimeoutMs = 300;
    EXPECT_FALSE(run(*sleeper));
    EXPECT_FALSE(lines().filter("L2 - Tentativo di esecuzione comando fallito: ERRORE").isEmpty());
    EXPECT_FALSE(processRuns("37.125"));
    command("/bin/sleep", "38.125");
    auto stopped = newDriver();
    StopAtLine stopping(&m_log, stopped.get(), "- Esecuzione comando [");
    stopped->SetLogHandler(&stopping);
    EXPECT_FALSE(run(*stopped));
    EXPECT_TRUE(lines().contains("L2 - Esecuzione comando interrotta: il programma è stato chiuso."));
    EXPECT_FALSE(processRuns("38.125"));

    // what the program started ends with it: at the time-out, and at a stop even when it
    // ignores the request to end ("avviato" is written once the second program runs)
    const auto gone = [](const QString& mark) { return waitFor([&] { return !processRuns(mark); }, 10000); };
    command("/bin/sh", "-c \"/bin/sleep 39.125 & echo avviato; wait\"");
    auto parent = newDriver();
    parent->m_nCommandTimeoutMs = 3000;
    EXPECT_FALSE(run(*parent));
    EXPECT_FALSE(lines().filter("L0 avviato").isEmpty()) << joined().toStdString();
    EXPECT_FALSE(lines().filter("L2 - Tentativo di esecuzione comando fallito: ERRORE").isEmpty());
    EXPECT_TRUE(gone("39.125"));
    command("/bin/sh", "-c \"trap '' TERM; /bin/sleep 41.125 & echo avviato; wait\"");
    auto deaf = newDriver();
    StopAtLine stoppingDeaf(&m_log, deaf.get(), "avviato");
    deaf->SetLogHandler(&stoppingDeaf);
    EXPECT_FALSE(run(*deaf));
    EXPECT_TRUE(lines().contains("L2 - Esecuzione comando interrotta: il programma è stato chiuso."));
    EXPECT_TRUE(gone("41.125"));
}

TEST_F(DriverTransport, OnlyAProgramNoOneElseMayChangeAndTheRunDidNotBringRuns) {
    const QString bin = home() + "/bin";
    QDir().mkpath(bin);
    ASSERT_TRUE(QFile::copy("/bin/true", bin + "/gw"));
    QFile::setPermissions(bin + "/gw", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::WriteGroup | QFile::ExeGroup);
    ASSERT_TRUE(QFile::copy("/bin/true", out() + "/mio"));
    ASSERT_TRUE(QFile::copy("/bin/true", exchangeDir() + "/suo"));
    // one in a folder anyone may write; one reached through a link into such a folder
    const QString open = home() + "/aperta";
    QDir().mkpath(open);
    ASSERT_TRUE(QFile::copy("/bin/true", open + "/prog"));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(open + "/prog", bin + "/verso_aperta"));
    const struct {
        QString exe;
        QString why;
    } cases[] = {
        {"true", "percorso assoluto"},
        {bin + "/gw", "modificabile dal gruppo"},
        {bin + "/manca", "non esiste"},
        {bin, "non esiste o non è un file eseguibile"},
        {out() + "/mio", "cartella del trasferimento dati"},
        {exchangeDir() + "/suo", "cartella del trasferimento dati"},
        {open + "/prog",
         "la cartella " + open + " del programma " + open + "/prog è modificabile dal gruppo o da altri"},
        {bin + "/verso_aperta",
         "la cartella " + open + " del programma " + bin + "/verso_aperta è modificabile"},
    };
    for (const auto& c : cases) {
        driver(QString("<cd directory=\"@out\"/><command exefile=\"%1\"/>").arg(c.exe));
        auto d = newDriver();
        EXPECT_FALSE(run(*d)) << c.exe.toStdString();
        EXPECT_FALSE(lines().filter("L2 - Esecuzione comando rifiutata: ").filter(c.why).isEmpty())
            << joined().toStdString();
    }

    // a program the check lets through runs
    ASSERT_TRUE(QFile::copy("/bin/true", bin + "/proprio"));
    driver(QString("<command exefile=\"%1/proprio\" checkreturnvalue=\"yes\"/>").arg(bin));
    auto own = newDriver();
    EXPECT_TRUE(run(*own)) << joined().toStdString();
}

// Whose the program and its folders are: the check the command step takes, on this user's own
// files with the owner of one entry changed in what it reads of it (a program of another user;
// one in a folder of another user; a folder of root that anyone may write but only the owner of
// an entry may rename or remove it from, the sticky bit as on /tmp, holds a program that runs;
// the same folder of this user does not).
TEST(TrustedProgram, TheOwnersOfTheProgramAndOfItsFoldersDecide) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath("bin");
    const QString shared = dir.filePath("comune");
    for (const QString& folder : {bin, shared}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        ASSERT_TRUE(QFile::copy("/bin/true", folder + "/prog"));
        ASSERT_EQ(::chmod(QFile::encodeName(folder + "/prog").constData(), 0700), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    // Read as the files of a user who is not root (whoever runs the test), beside another user;
    // the folders above the test's own are the machine's, whatever their layout: read as root's,
    // closed to others.
    const uid_t me = 4242;
    const uid_t other = 4343;
    struct Case {
        const char* name;
        QString program;
        QString owned; // the entry read as `owner`'s
        uid_t owner;
        QString why;
    };
    const Case cases[] = {
        {"this user's", bin + "/prog", {}, me, {}},
        {"another user's program", bin + "/prog", bin + "/prog", other,
         "il programma " + bin + "/prog appartiene a un altro utente."},
        {"a folder of another user", bin + "/prog", bin, other,
         "la cartella " + bin + " del programma " + bin + "/prog appartiene a un altro utente."},
        {"a shared folder of root", shared + "/prog", shared, 0, {}},
        {"a shared folder of this user", shared + "/prog", shared, me,
         "la cartella " + shared + " del programma " + shared + "/prog è modificabile dal gruppo o da altri utenti."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CTrustedProgram::EntryReader read = [&](const QByteArray& path, struct stat& info) {
            if (::lstat(path.constData(), &info) != 0)
                return false;
            const QString name = QFile::decodeName(path);
            if (!name.startsWith(dir.path())) {
                info.st_uid = 0;
                info.st_mode = S_IFDIR | 0755;
            } else {
                info.st_uid = name == c.owned ? c.owner : me;
            }
            return true;
        };
        EXPECT_EQ(CTrustedProgram::Why(c.program, c.program, me, read), c.why) << c.why.toStdString();
    }
}

// The program run is the file the link led to when it was checked: a link turned to another
// program after the check does not run that one.
TEST_F(DriverTransport, ALinkChangedAfterTheCheckDoesNotChangeTheProgramRun) {
    const QString bin = home() + "/bin";
    QDir().mkpath(bin);
    // a program anyone may change
    const QString evil = bin + "/altrui.sh";
    writeFile(evil, QString("#!/bin/sh\necho eseguito > %1/segno\n").arg(home()).toUtf8());
    ASSERT_EQ(::chmod(QFile::encodeName(evil).constData(), 0777), 0);
    const QString link = bin + "/programma";
    ASSERT_TRUE(QFile::link("/usr/bin/true", link));
    driver(QString("<command exefile=\"%1\" checkreturnvalue=\"yes\"/>").arg(link));
    auto d = newDriver();
    ActAtLine swap(&m_log, "- Programma eseguito: ", [&] {
        QFile::remove(link);
        QFile::link(evil, link);
    });
    d->SetLogHandler(&swap);
    EXPECT_TRUE(run(*d)) << joined().toStdString();
    EXPECT_TRUE(lines().contains("L0 - Programma eseguito: /usr/bin/true")) << joined().toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), evil);
    EXPECT_FALSE(QFileInfo::exists(home() + "/segno"));

    // the link as it now is: refused for what it leads to
    auto again = newDriver();
    EXPECT_FALSE(run(*again));
    EXPECT_FALSE(lines()
                     .filter("L2 - Esecuzione comando rifiutata: il programma " + link +
                             " è modificabile dal gruppo o da altri utenti.")
                     .isEmpty())
        << joined().toStdString();
    EXPECT_FALSE(QFileInfo::exists(home() + "/segno"));
}

// An archive is refused whole, before anything is written, when it passes a limit of the
// configuration or the free space; within them, even 20,000 entries are read in one pass.
TEST_F(DriverTransport, ExtractStaysWithinTheLimitsAndReadsTheArchiveOnce) {
    const QString ex = out() + "/ex";
    QDir().mkpath(ex);
    driver("<cd directory=\"@out/ex\"/><zipfile action=\"extract\" filename=\"x.zip\"/>");
    const QString huge = "1099511627776"; // 2^40 MB: room for what the forged archive claims
    const qint64 free = CExchangeLimits::FreeBytes(ex, nullptr);
    ASSERT_TRUE(free >= 0 && free < (64ll << 40)) << "the forged archive must not fit";
    const struct {
        const char* kind;
        QList<QPair<const char*, QString>> settings;
        QString line;
    } cases[] = {
        {"bomba",
         {},
         " volte l'archivio, oltre il limite di 500 (impostazione ExchangeMaxCompressionRatio)."},
        {"voce",
         {{"ExchangeMaxArchiveEntryMB", "1"}},
         "L2 - Archivio rifiutato: la voce voce.bin misura 2,0 MB, oltre il limite di 1 MB (impostazione "
         "ExchangeMaxArchiveEntryMB)."},
        {"voce64",
         {{"ExchangeMaxArchiveEntryMB", "1"}},
         "L2 - Archivio rifiutato: la voce voce.bin misura 2,0 MB, oltre il limite di 1 MB (impostazione "
         "ExchangeMaxArchiveEntryMB)."},
        {"due",
         {{"ExchangeMaxArchiveMB", "1"}},
         "L2 - Archivio rifiutato: il contenuto supera il limite di 1 MB (impostazione "
         "ExchangeMaxArchiveMB)."},
        {"quattro",
         {{"ExchangeMaxArchiveEntries", "3"}},
         "L2 - Archivio rifiutato: 4 voci, oltre il limite di 3 (impostazione ExchangeMaxArchiveEntries)."},
        {"enorme",
         {{"ExchangeMaxArchiveEntryMB", huge},
          {"ExchangeMaxArchiveMB", huge},
          {"ExchangeMaxCompressionRatio", huge}},
         "L2 - Archivio rifiutato: il contenuto misura 67.104.768,0 MB, lo spazio libero in " + ex +
             " è di "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const char* name : {"ExchangeMaxArchiveEntryMB", "ExchangeMaxArchiveMB",
                                 "ExchangeMaxArchiveEntries", "ExchangeMaxCompressionRatio"})
            registry()->SetApplicationStringValue(name, QString());
        for (const auto& [name, value] : c.settings)
            ASSERT_TRUE(registry()->SetApplicationStringValue(name, value));
        writeFile(ex + "/primo.txt", "vecchio");
        QProcess p;
        p.start(python(), {"-c", kLimitZipScript, ex + "/x.zip", c.kind});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        auto d = newDriver();
        EXPECT_FALSE(run(*d));
        EXPECT_TRUE(lines().contains("L2 - Estrazione archivio fallita!"));
        EXPECT_EQ(lines().filter(c.line).size(), 1) << joined().toStdString();
        EXPECT_EQ(read(ex + "/primo.txt"), "vecchio");
        EXPECT_EQ(QDir(ex).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{"primo.txt", "x.zip"}));
    }

    for (const char* name : {"ExchangeMaxArchiveEntryMB", "ExchangeMaxArchiveMB", "ExchangeMaxArchiveEntries",
                             "ExchangeMaxCompressionRatio"})
        registry()->SetApplicationStringValue(name, QString());
    // The zip64 entry within the limits: extracted whole, its real size checked.
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxArchiveMB", "3"));
    QProcess zip64;
    zip64.start(python(), {"-c", kLimitZipScript, ex + "/x.zip", "voce64"});
    ASSERT_TRUE(zip64.waitForFinished(120000));
    ASSERT_EQ(zip64.exitCode(), 0) << zip64.readAllStandardError().constData();
    auto whole = newDriver();
    ASSERT_TRUE(run(*whole)) << joined().toStdString();
    EXPECT_EQ(read(ex + "/primo.txt"), "nuovo");
    EXPECT_EQ(QFileInfo(ex + "/voce.bin").size(), 2 << 20);
    registry()->SetApplicationStringValue("ExchangeMaxArchiveMB", QString());

    // 20,000 entries in ten folders: all extracted, each entry of the directory read twice
    // (once listed, once reached), not walked to from the first
    QProcess p;
    p.start(python(), {"-c", kLimitZipScript, ex + "/x.zip", "molte"});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    auto many = newDriver();
    ASSERT_TRUE(run(*many)) << joined().toStdString();
    EXPECT_EQ(read(ex + "/primo.txt"), "nuovo");
    EXPECT_EQ(read(ex + "/d7/f19997.txt"), "19997");
    EXPECT_EQ(QDir(ex + "/d3").entryList(QDir::Files).size(), 2000);
    EXPECT_LE(many->m_nArchiveEntriesRead, 2 * 20000);
}

// The free space an archive is checked against is read from the folder it is extracted in
// itself, never through the mount table (which a chroot or a container may not fill): the
// forged archive, within every other limit, is refused with the free space the folder's own file
// system gives (as statvfs reads it, by another program), and writes nothing.
TEST_F(DriverTransport, TheFreeSpaceIsReadFromTheFolderTheArchiveIsExtractedIn) {
    const QString ex = out() + "/ex";
    QDir().mkpath(ex);
    const QString huge = "1099511627776"; // 2^40 MB: room for what the forged archive claims
    for (const char* name : {"ExchangeMaxArchiveEntryMB", "ExchangeMaxArchiveMB", "ExchangeMaxCompressionRatio"})
        ASSERT_TRUE(registry()->SetApplicationStringValue(name, huge));
    driver("<cd directory=\"@out/ex\"/><zipfile action=\"extract\" filename=\"x.zip\"/>");
    writeFile(ex + "/primo.txt", "vecchio");
    limitZip(ex + "/x.zip", "enorme");
    const auto freeMB = [&] {
        QProcess p;
        p.start(python(), {"-c", "import os, sys; s = os.statvfs(sys.argv[1]); print(s.f_bavail * s.f_frsize / 1048576)", ex});
        return p.waitForFinished(kHangLimitMs) && p.exitCode() == 0 ? p.readAllStandardOutput().trimmed().toDouble()
                                                                    : -1.0;
    };
    const double before = freeMB();
    auto d = newDriver();
    EXPECT_FALSE(run(*d));
    const double after = freeMB();
    ASSERT_GE(before, 0);
    ASSERT_GE(after, 0);
    const QString refused = "L2 - Archivio rifiutato: il contenuto misura 67.104.768,0 MB, lo spazio libero in " + ex +
                            " è di ";
    const QStringList said = lines().filter(refused);
    ASSERT_EQ(said.size(), 1) << joined().toStdString();
    QString figure = said.first().mid(refused.size());
    ASSERT_TRUE(figure.endsWith(" MB.")) << figure.toStdString();
    figure.chop(4);
    bool ok = false;
    const double shown = QLocale(QLocale::Italian, QLocale::Italy).toDouble(figure, &ok);
    ASSERT_TRUE(ok) << figure.toStdString();
    // (others write on the same disk meanwhile: a margin of 1 GB)
    EXPECT_GE(shown, std::min(before, after) - 1024) << figure.toStdString();
    EXPECT_LE(shown, std::max(before, after) + 1024) << figure.toStdString();
    EXPECT_EQ(read(ex + "/primo.txt"), "vecchio");
    EXPECT_EQ(QDir(ex).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"primo.txt", "x.zip"}));
}

// The free space is read from the folder itself; where there is no folder there is none to read.
TEST(ExchangeLimits, TheFreeSpaceIsReadFromTheFolderItself) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString why;
    EXPECT_GT(CExchangeLimits::FreeBytes(dir.path(), &why), 0);
    EXPECT_EQ(why, QString());
    for (const QString& missing : {dir.path() + "/manca", dir.path() + "/manca/sotto"}) {
        why.clear();
        EXPECT_EQ(CExchangeLimits::FreeBytes(missing, &why), -1) << missing.toStdString();
        EXPECT_EQ(why, "lo spazio libero in " + missing + " non si legge: la cartella non esiste.");
    }
}

class DriverHttp : public DriverTransport {
protected:
    void SetUp() override {
        DriverTransport::SetUp();
        m_root = home() + "/server";
        QDir().mkpath(m_root);
        const QString py = python();
        ASSERT_FALSE(py.isEmpty()) << "python3 is not installed (scripts/install-deps)";
        m_server.start(py, {"-c", kHttpScript, m_root});
        ASSERT_TRUE(m_server.waitForReadyRead(kHangLimitMs)) << m_server.readAllStandardError().constData();
        m_port = m_server.readLine().trimmed().toInt();
        ASSERT_GT(m_port, 0);
    }
    void TearDown() override {
        m_server.kill();
        m_server.waitForFinished(kHangLimitMs);
        DriverTransport::TearDown();
    }
    std::unique_ptr<TestDriver> client() {
        auto d = newDriver();
        d->SetFilterParam("httpserver", QString("http://127.0.0.1:%1").arg(m_port));
        d->SetFilterParam("httpusername", "mario");
        d->SetFilterParam("utente", "mario");
        d->SetFilterParam("segreta", kPassword);
        return d;
    }
    void http(const QString& step, const QString& url, const QString& file) {
        driver(QString("<%1 server=\"@httpserver\" url=\"%2\" username=\"@utente\" password=\"@segreta\" "
                       "filename=\"%3\"/>")
                   .arg(step, url.toHtmlEscaped(), file));
    }
    void expectNoPassword() {
        for (const QString& l : lines()) {
            EXPECT_FALSE(l.contains("p&ss#w")) << l.toStdString();
            EXPECT_FALSE(l.contains("p%26ss")) << l.toStdString();
        }
    }
    static constexpr const char* kPassword = "p&ss#w rd";
    QString m_root;
    QProcess m_server;
    int m_port = 0;
};

TEST_F(DriverHttp, UploadSendsTheFormAndTellsTheServersAnswer) {
    writeFile(out() + "/dati.zip", "CONTENUTO");
    http("httpupload", "/up", "@out/dati.zip");
    auto d = client();
    ASSERT_TRUE(run(*d)) << joined().toStdString();
    const QByteArray body = read(m_root + "/upload.bin");
    EXPECT_TRUE(body.startsWith("-\n")) << "an Expect header was sent";
    for (const char* part : {"name=\"datafile\"; filename=\"dati.zip\"", "CONTENUTO", "name=\"login\"", "mario",
                             "name=\"password\"", "p&ss#w rd", "name=\"dorvo\""})
        EXPECT_TRUE(body.contains(part)) << part;
    EXPECT_TRUE(lines().contains("L0 - Trasferimento file [" + out() + "/dati.zip] completato."));
    EXPECT_TRUE(lines().contains("L0 ricevuto"));
    EXPECT_EQ(lines().filter("viaggiano in chiaro").size(), 1);
    expectNoPassword();

    http("httpupload", "/altro", "@out/dati.zip");
    auto refused = client();
    EXPECT_FALSE(run(*refused));
    EXPECT_TRUE(lines().contains("L2 - ERRORE CURL: il server ha segnalato un errore: codice 404"));

    http("httpupload", "/drop", "@out/dati.zip");
    auto dropped = client();
    EXPECT_FALSE(run(*dropped));
    EXPECT_FALSE(lines().filter("L2 - ERRORE CURL: ").isEmpty()) << joined().toStdString();
    EXPECT_TRUE(lines().contains("L2 - Trasferimento file [" + out() + "/dati.zip] fallito."));
    expectNoPassword();
}

TEST_F(DriverHttp, DownloadKeepsTheOldFileUnlessTheServerSentTheFile) {
    const QString target = out() + "/ricevuto.bin";
    http("httpdownload", "/bin", "@out/ricevuto.bin");
    auto d = client();
    ASSERT_TRUE(run(*d)) << joined().toStdString();
    QByteArray expected;
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 256; ++b)
            expected += char(b);
    EXPECT_EQ(read(target), expected);
    EXPECT_EQ(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
        << "a download is its user's only";
    const QStringList query = QString::fromUtf8(read(m_root + "/query.txt")).split('\n');
    ASSERT_EQ(query.size(), 3);
    EXPECT_TRUE(query[0].startsWith("login=mario&password=p%26ss%23w%20rd&dorvo=")) << query[0].toStdString();
    EXPECT_TRUE(query[1].startsWith("corvaBiz/"));
    EXPECT_EQ(query[2], kPassword);
    EXPECT_TRUE(lines().contains("L0 - Content-type: application/octet-stream"));
    expectNoPassword();

    // an error text of the server: logged, the old file intact
    writeFile(target, "vecchio");
    http("httpdownload", "/err", "@out/ricevuto.bin");
    auto refused = client();
    EXPECT_FALSE(run(*refused));
    EXPECT_EQ(read(target), "vecchio");
    EXPECT_TRUE(lines().contains("L0 Utente non valido"));
    EXPECT_TRUE(lines().contains("L2 - Trasferimento file " + out() + "/ricevuto.bin fallito")) << joined().toStdString();
    http("httpdownload", "/manca", "@out/ricevuto.bin");
    auto missing = client();
    EXPECT_FALSE(run(*missing));
    EXPECT_EQ(read(target), "vecchio");
    EXPECT_TRUE(lines().contains("L2 - ERRORE: il server ha risposto con il codice 404"));
    // an HTML page, even with the status 200, is the server's error text
    http("httpdownload", "/html", "@out/ricevuto.bin");
    auto page = client();
    EXPECT_FALSE(run(*page));
    EXPECT_EQ(read(target), "vecchio");
    EXPECT_TRUE(lines().contains("L0 - Content-type: text/html; charset=utf-8"));
    EXPECT_TRUE(lines().contains("L0 <html><body>Accesso negato</body></html>")) << joined().toStdString();
    EXPECT_TRUE(lines().contains("L2 - Trasferimento file " + out() + "/ricevuto.bin fallito"));

    // data of another text type is data; a url with a query takes "&"
    http("httpdownload", "/csv?anno=2013", "@out/ricevuto.bin");
    auto csv = client();
    ASSERT_TRUE(run(*csv)) << joined().toStdString();
    EXPECT_EQ(read(target), "1;A\r\n");
    EXPECT_TRUE(read(m_root + "/query.txt").startsWith("anno=2013&login=mario&password="));
    expectNoPassword();
}

TEST_F(DriverHttp, AStalledOrStoppedDownloadEndsAndLeavesTheOldFile) {
    const QString target = out() + "/ricevuto.bin";
    writeFile(target, "vecchio");
    http("httpdownload", "/stall", "@out/ricevuto.bin");
    auto stalled = client();
    stalled->m_lHttpLowSpeedTime = 2;
    EXPECT_FALSE(run(*stalled));
    EXPECT_EQ(read(target), "vecchio");
    EXPECT_FALSE(lines().filter(QString("L2 - ERRORE %1 - ").arg(28)).isEmpty()) << joined().toStdString();

    http("httpdownload", "/slow", "@out/ricevuto.bin");
    auto stopped = client();
    StopAtLine stopping(&m_log, stopped.get(), "- Trasferimento file");
    stopped->SetLogHandler(&stopping);
    EXPECT_FALSE(run(*stopped));
    EXPECT_EQ(read(target), "vecchio");
    EXPECT_TRUE(lines().contains("L2 - Trasferimento interrotto dall'utente.")) << joined().toStdString();
    expectNoPassword();
}

TEST_F(DriverHttp, ADownloadBeyondTheLimitIsGivenUpAndLeavesTheOldFile) {
    const QString target = out() + "/ricevuto.bin";
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxDownloadMB", "1"));
    // announced larger than the limit, and without a length but endless
    for (const char* url : {"/big", "/endless"}) {
        SCOPED_TRACE(url);
        writeFile(target, "vecchio");
        http("httpdownload", url, "@out/ricevuto.bin");
        auto d = client();
        EXPECT_FALSE(run(*d));
        EXPECT_EQ(read(target), "vecchio");
        EXPECT_TRUE(lines().contains("L2 - Trasferimento rifiutato: il file supera il limite di 1 MB "
                                     "(impostazione ExchangeMaxDownloadMB)."))
            << joined().toStdString();
        EXPECT_EQ(QDir(out()).entryList(QDir::Files), QStringList{"ricevuto.bin"});
    }
    // the limit raised: the file comes
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxDownloadMB", "3"));
    http("httpdownload", "/big", "@out/ricevuto.bin");
    auto raised = client();
    ASSERT_TRUE(run(*raised)) << joined().toStdString();
    EXPECT_EQ(QFileInfo(target).size(), 2 << 20);
}

TEST_F(DriverHttp, AProgramFromAFolderTheRunDownloadedIntoDoesNotRun) {
    const QString folder = home() + "/scaricati";
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy("/bin/true", folder + "/programma"));
    const QString command = QString("<command exefile=\"%1/programma\"/>").arg(folder);
    driver(command);
    auto before = client();
    ASSERT_TRUE(run(*before)) << joined().toStdString();
    driver(QString("<httpdownload server=\"@httpserver\" url=\"/bin\" filename=\"%1/dati.bin\"/>").arg(folder) +
           command);
    auto after = client();
    EXPECT_FALSE(run(*after));
    EXPECT_FALSE(lines().filter("L2 - Esecuzione comando rifiutata: ").filter("cartella del trasferimento dati").isEmpty())
        << joined().toStdString();
}

TEST_F(DriverTransport, LocalexecuteRunsOnTheDatabaseItNames) {
    const struct {
        const char* target;
        const char* destination;
        bool result;
    } cases[] = {
        {"srcdb", "Sede Due", true},
        {"destdb", "Sede Due", false},
        {nullptr, "Sede Due", false},
        {"destdb", "prova", true},
        {nullptr, "prova", true},
    };
    for (const auto& c : cases) {
        driver(QString("<localexecute%1>UPDATE XART SET NOTE = @nota WHERE ID = 1</localexecute>")
                   .arg(c.target ? QString(" targetdb=\"%1\"").arg(c.target) : QString()));
        sql("UPDATE XART SET NOTE = NULL");
        auto d = newDriver();
        d->SetFilterParam("destdsn", c.destination);
        d->SetFilterParam("nota", "x'); DELETE FROM XART; --");
        EXPECT_EQ(run(*d), c.result) << (c.target ? c.target : "-") << " " << c.destination;
        EXPECT_EQ(count("SELECT COUNT(*) FROM XART WHERE NOTE = 'x''); DELETE FROM XART; --'"), c.result ? 1 : 0);
        if (!c.result) {
            EXPECT_TRUE(lines().contains("L2 - Impossibile aprire il database destinazione.")) << joined().toStdString();
        }
    }
    driver("<localexecute targetdb=\"srcdb\">UPDATE XNESSUNA SET A = 1</localexecute>");
    auto refused = newDriver();
    EXPECT_FALSE(run(*refused));
    EXPECT_FALSE(lines().filter("L2 -- Errore durante l'esecuzione locale della query: ").isEmpty());
    EXPECT_TRUE(lines().contains("L0 - Fine esecuzione locale query UPDATE XNESSUNA SET A = 1"));
}

TEST(ExchangeHttpTransfer, QueryPartsArePercentEncoded) {
    EXPECT_EQ(CExchangeHttpTransfer::WithQuery("http://h/a", {{"login", "m"}, {"password", "a&b#c d=e"}}),
              "http://h/a?login=m&password=a%26b%23c%20d%3De");
    EXPECT_EQ(CExchangeHttpTransfer::WithQuery("http://h/a?x=1", {{"login", "è"}}), "http://h/a?x=1&login=%C3%A8");
}

} // namespace
