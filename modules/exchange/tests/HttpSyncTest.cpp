// The folder synchronisations against a fake exchange page: the list, the downloads of what
// is missing or changed, the uploads of the pictures the page lacks; refusals that leave the
// local file as it was, names from the list that would leave the folder, the login encoded
// and never in a line, and the run failing when any file failed.
#include "ExchangeFixture.h"
#include "exchange/sync/CDorvoHttpDownload.h"
#include "exchange/sync/CDorvoHttpUpload.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPython.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The exchange page. Its folder "files" holds the server's files; "list.xml" in its root, when
// present, is the list it sends, else it lists "files" with their digests in lower case. Every
// request is appended to "requests.txt" (oper, file, login, password, user agent); uploads go
// to "uploads". The path "/rifiuta" answers every request with a "text/plain" refusal, a
// file whose name begins with "rifiuta" is refused on download, and one whose name begins with
// "pagina" is answered with an HTML page and the status 200.
const char* const kPageScript = R"PY(
import cgi, hashlib, io, os, sys, urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
root = sys.argv[1]
files = os.path.join(root, "files")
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
    def note(self, fields):
        with open(os.path.join(root, "requests.txt"), "a") as f:
            f.write("|".join([fields.get("oper", ""), fields.get("file", ""), fields.get("login", ""),
                              fields.get("password", ""), self.headers.get("User-Agent", "")]) + "\n")
    def do_GET(self):
        path, _, query = self.path.partition("?")
        fields = {k: v[0] for k, v in urllib.parse.parse_qs(query, keep_blank_values=True).items()}
        self.note(fields)
        with open(os.path.join(root, "query.txt"), "a") as f:
            f.write(query + "\n")
        if path == "/rifiuta":
            return self.reply(200, "text/plain", b"Utente non autorizzato\r\nContattare l'amministratore\n")
        if fields.get("oper") == "list":
            fixed = os.path.join(root, "list.xml")
            if os.path.exists(fixed):
                return self.reply(200, "text/xml", open(fixed, "rb").read())
            out = "<files>"
            for name in sorted(os.listdir(files)):
                data = open(os.path.join(files, name), "rb").read()
                out += '<file name="%s" size="%d" mtime="2026-01-01 10:00:00" md5="%s"/>' % (
                    name, len(data), hashlib.md5(data).hexdigest())
            return self.reply(200, "text/xml", (out + "</files>").encode())
        if fields.get("oper") == "download":
            name = fields.get("file", "")
            if name.startswith("rifiuta"):
                return self.reply(200, "text/plain", b"File non disponibile")
            if name.startswith("pagina"):
                return self.reply(200, "text/html", b"<p>Sessione scaduta</p>")
            p = os.path.join(files, name)
            if "/" in name or not os.path.exists(p):
                return self.reply(404, "text/html", b"<h1>no</h1>")
            return self.reply(200, "image/jpeg", open(p, "rb").read())
        self.reply(404, "text/html", b"<h1>no</h1>")
    def do_POST(self):
        form = cgi.FieldStorage(fp=self.rfile, headers=self.headers, environ={"REQUEST_METHOD": "POST"})
        fields = {k: form.getfirst(k, "") for k in ("oper", "login", "password", "dorvo")}
        item = form["imgfile"]
        fields["file"] = item.filename
        self.note(fields)
        if self.path.startswith("/rifiuta"):
            return self.reply(500, "text/plain", b"errore interno")
        os.makedirs(os.path.join(root, "uploads"), exist_ok=True)
        with open(os.path.join(root, "uploads", item.filename), "wb") as f:
            f.write(item.file.read())
        self.reply(200, "text/plain", b"ricevuto " + item.filename.encode())
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
sys.stdout.write("%d\n" % server.server_address[1])
sys.stdout.flush()
server.serve_forever()
)PY";

class Download : public CDorvoHttpDownload {
public:
    using CDorvoHttpDownload::m_mapFiles;
};
class Upload : public CDorvoHttpUpload {};

class HttpSync : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        m_root = home() + "/pagina";
        m_local = home() + "/locale";
        QDir().mkpath(m_root + "/files");
        QDir().mkpath(m_local);
        const QString py = TestPython();
        ASSERT_FALSE(py.isEmpty()) << "python3 is not installed (scripts/install-deps)";
        m_server.start(py, {"-W", "ignore", "-c", kPageScript, m_root});
        ASSERT_TRUE(m_server.waitForReadyRead(kHangLimitMs)) << m_server.readAllStandardError().constData();
        m_port = m_server.readLine().trimmed().toInt();
        ASSERT_GT(m_port, 0);
    }
    void TearDown() override {
        m_server.kill();
        m_server.waitForFinished(kHangLimitMs);
        ExchangeFixture::TearDown();
    }
    void connect(CDorvoImport& p, const QString& path = "/scambio") {
        p.SetFilterParam("httpserver", QString("http://127.0.0.1:%1").arg(m_port));
        p.SetFilterParam("httpurl", path);
        p.SetFilterParam("httpusername", "mario rossi");
        p.SetFilterParam("httppassword", kPassword);
        p.SetFilterParam("destfolder", m_local);
        p.SetFilterParam("srcfolder", m_local);
        p.SetLogHandler(&m_log);
    }
    // As the transfer dialog does: the environment (the limits among it) taken before the run.
    bool run(CDorvoImport& p) {
        m_log.lines.clear();
        p.CaptureEnvironment();
        QFile::remove(m_root + "/requests.txt");
        return p.Start();
    }
    // The requests the page received: "oper file".
    QStringList requests() const {
        QStringList out;
        QFile f(m_root + "/requests.txt");
        if (f.open(QIODevice::ReadOnly))
            for (const QString& l : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
                out << l.section('|', 0, 0) + " " + l.section('|', 1, 1);
        return out;
    }
    QString requestLog() const {
        QFile f(m_root + "/requests.txt");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString joined() const { return m_log.lines.join('\n'); }
    void expectNoPassword() const {
        for (const QString& l : m_log.lines) {
            EXPECT_FALSE(l.contains("p&ss")) << l.toStdString();
            EXPECT_FALSE(l.contains("p%26ss")) << l.toStdString();
        }
    }

    static constexpr const char* kPassword = "p&ss#w rd";
    QString m_root;
    QString m_local;
    QProcess m_server;
    int m_port = 0;
    LinesLog m_log;
};

TEST_F(HttpSync, DownloadTakesOnlyWhatIsMissingOrChanged) {
    writeFile(m_root + "/files/uguale.jpg", "stesso");
    writeFile(m_root + "/files/nuovo.jpg", "nuovo");
    writeFile(m_root + "/files/cambiato.png", "versione due");
    writeFile(m_local + "/uguale.jpg", "stesso");
    writeFile(m_local + "/cambiato.png", "versione uno");
    Download d;
    connect(d);
    ASSERT_TRUE(run(d)) << joined().toStdString();
    EXPECT_EQ(read(m_local + "/nuovo.jpg"), "nuovo");
    EXPECT_EQ(read(m_local + "/cambiato.png"), "versione due");
    EXPECT_EQ(requests(), (QStringList{"list ", "download cambiato.png", "download nuovo.jpg"}));
    EXPECT_TRUE(m_log.lines.contains("L0 -- File uguale.jpg: file già aggiornato.")) << joined().toStdString();
    EXPECT_TRUE(m_log.lines.contains("L0 -- File nuovo.jpg: file da AGGIORNARE (non esiste)!"));
    EXPECT_FALSE(m_log.lines.filter("-- File cambiato.png: file da AGGIORNARE (modificato)!\n--- hash  locale=").isEmpty());
    EXPECT_TRUE(m_log.lines.contains("L0  - Download della lista dei file disponibili sul server terminata "));
    // the login travels encoded, the agent is the program's, the password is in no line, the
    // unencrypted address is warned of once
    EXPECT_TRUE(requestLog().contains("|mario rossi|p&ss#w rd|Helmark corvaBiz Dorvo/1.0")) << requestLog().toStdString();
    expectNoPassword();
    EXPECT_EQ(m_log.lines.filter("ATTENZIONE: nome utente e password viaggiano in chiaro").size(), 1);

    // now everything is up to date: the list only, and success; digests in upper case are equal
    writeFile(m_root + "/list.xml",
              "<files><file name=\"uguale.jpg\" size=\"6\" mtime=\"x\" md5=\"" +
                  QCryptographicHash::hash("stesso", QCryptographicHash::Md5).toHex().toUpper() + "\"/></files>");
    Download again;
    connect(again);
    ASSERT_TRUE(run(again)) << joined().toStdString();
    EXPECT_EQ(requests(), QStringList{"list "});
}

TEST_F(HttpSync, ARefusedDownloadKeepsTheOldFileAndFailsTheRunAfterTryingEveryFile) {
    ASSERT_TRUE(registry()->SetApplicationStringValue("ExchangeMaxDownloadMB", "1"));
    writeFile(m_root + "/files/rifiuta.jpg", "nuova");
    writeFile(m_root + "/files/pagina.jpg", "nuova");
    writeFile(m_root + "/files/grande.jpg", QByteArray(2 << 20, 'g'));
    writeFile(m_root + "/files/z.jpg", "zeta");
    for (const char* name : {"rifiuta.jpg", "pagina.jpg", "grande.jpg"})
        writeFile(m_local + "/" + name, "vecchia");
    Download d;
    connect(d);
    EXPECT_FALSE(run(d));
    for (const char* name : {"rifiuta.jpg", "pagina.jpg", "grande.jpg"})
        EXPECT_EQ(read(m_local + "/" + name), "vecchia") << name;
    EXPECT_EQ(read(m_local + "/z.jpg"), "zeta");
    EXPECT_TRUE(m_log.lines.contains("L0 File non disponibile")) << joined().toStdString();
    EXPECT_TRUE(m_log.lines.contains("L0 - Trasferimento file rifiuta.jpg fallito"));
    EXPECT_TRUE(m_log.lines.contains("L0  -- Content-type: text/plain"));
    // an HTML page with the status 200 is the server's text too
    EXPECT_TRUE(m_log.lines.contains("L0 <p>Sessione scaduta</p>"));
    EXPECT_TRUE(m_log.lines.contains("L0 - Trasferimento file pagina.jpg fallito"));
    // a file beyond the download limit is given up
    EXPECT_TRUE(m_log.lines.contains("L0 - Trasferimento rifiutato: il file supera il limite di 1 MB "
                                     "(impostazione ExchangeMaxDownloadMB)."));
    EXPECT_TRUE(m_log.lines.contains("L0 - Trasferimento file grande.jpg fallito"));
    EXPECT_EQ(QDir(m_local).entryList(QDir::Files).size(), 5)
        << QDir(m_local).entryList(QDir::Files).join(' ').toStdString();

    // the whole page refuses: its text line by line, no list read, false
    Download refused;
    connect(refused, "/rifiuta");
    EXPECT_FALSE(run(refused));
    EXPECT_TRUE(m_log.lines.contains("L0 Utente non autorizzato")) << joined().toStdString();
    EXPECT_TRUE(m_log.lines.contains("L0 Contattare l'amministratore"));
    EXPECT_TRUE(m_log.lines.filter("Lettura della lista").isEmpty());
    expectNoPassword();
}

TEST_F(HttpSync, NamesThatWouldLeaveTheFolderAreSkippedAndIncompleteEntriesDownloaded) {
    writeFile(m_root + "/files/ok.jpg", "ok");
    writeFile(m_local + "/ok.jpg", "ok");
    writeFile(m_root + "/list.xml", "<files><file name=\"../x\" md5=\"aa\" mtime=\"t\" size=\"1\"/>"
                                    "<file name=\"a/b\" md5=\"aa\" mtime=\"t\" size=\"1\"/>"
                                    "<file name=\"a\\b\" md5=\"aa\" mtime=\"t\" size=\"1\"/>"
                                    "<file name=\"\" md5=\"aa\" mtime=\"t\" size=\"1\"/>"
                                    "<file name=\"ok.jpg\" md5=\"\" mtime=\"t\" size=\"2\"/></files>");
    Download d;
    connect(d);
    EXPECT_TRUE(run(d)) << joined().toStdString();
    for (const char* name : {"../x", "a/b", "a\\b", ""})
        EXPECT_TRUE(m_log.lines.contains(QString("L0 -- File \"%1\": nome non valido, file ignorato.").arg(name)))
            << name << "\n" << joined().toStdString();
    EXPECT_EQ(requests(), (QStringList{"list ", "download ok.jpg"}));
    EXPECT_FALSE(QFileInfo::exists(home() + "/x"));

    // a list with a document type is refused
    writeFile(m_root + "/list.xml", "<!DOCTYPE files [<!ENTITY e SYSTEM \"/etc/passwd\">]><files>"
                                    "<file name=\"&e;\" md5=\"aa\" mtime=\"t\" size=\"1\"/></files>");
    Download doctype;
    connect(doctype);
    EXPECT_FALSE(run(doctype));
    EXPECT_EQ(requests(), QStringList{"list "});
}

TEST_F(HttpSync, UploadSendsThePicturesThePageLacksUnderLowerCaseNames) {
    writeFile(m_local + "/Foto.JPG", "uno");
    writeFile(m_local + "/b.png", "bi");
    writeFile(m_local + "/c.jpe", "ci");
    writeFile(m_local + "/senza", "no");
    writeFile(m_local + "/d.txt", "no");
    writeFile(m_local + "/uguale.GIF", "gi");
    writeFile(m_root + "/files/UGUALE.gif", "gi");
    Upload u;
    connect(u);
    ASSERT_TRUE(run(u)) << joined().toStdString();
    EXPECT_EQ(requests(), (QStringList{"list ", "upload b.png", "upload foto.jpg"}));
    EXPECT_EQ(read(m_root + "/uploads/foto.jpg"), "uno");
    EXPECT_TRUE(requestLog().contains("upload|foto.jpg|mario rossi|p&ss#w rd|Helmark corvaBiz Dorvo/1.0"));
    EXPECT_TRUE(m_log.lines.contains("L0 ricevuto foto.jpg")) << joined().toStdString();
    expectNoPassword();

    // the page answers the uploads with an error status: every file is tried, the run fails
    QFile::remove(m_root + "/files/UGUALE.gif");
    Upload status;
    connect(status);
    status.SetFilterParam("httpserver", QString("http://127.0.0.1:%1/rifiuta").arg(m_port));
    EXPECT_FALSE(run(status));
    EXPECT_EQ(requests(), (QStringList{"list ", "upload b.png", "upload foto.jpg", "upload uguale.gif"}));
    EXPECT_TRUE(m_log.lines.contains("L0 - ERRORE: il server ha risposto con il codice 500")) << joined().toStdString();
}

TEST_F(HttpSync, AnUploadWithoutServerFailsWithItsTwoLinesAndTheRunGoesOnToFalse) {
    writeFile(m_local + "/a.jpg", "a");
    writeFile(m_local + "/b.jpg", "b");
    Upload u;
    connect(u);
    // the page's whole address in the path: the list comes, the uploads have no server
    u.SetFilterParam("httpurl", QString("http://127.0.0.1:%1/scambio").arg(m_port));
    u.SetFilterParam("httpserver", "");
    EXPECT_FALSE(run(u));
    EXPECT_EQ(m_log.lines.filter("- Parametri HTTP: server non specificato").size(), 2) << joined().toStdString();
    EXPECT_EQ(m_log.lines.filter("- Impossibile effettuare il trasferimento senza tutti i parametri richiesti").size(), 2);
    EXPECT_TRUE(m_log.lines.contains("L0  -- Upload del file b.jpg terminato"));
    EXPECT_EQ(requests(), QStringList{"list "});
}

} // namespace
