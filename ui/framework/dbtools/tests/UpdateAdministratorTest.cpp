/*
 * Runs the program's update check end to end against a local HTTPS server and looks at what it
 * changed. A test writes files into the served folder, has publishManifest sign their digests,
 * publishes a reply that points to them, queues the answers to the expected questions and then
 * calls check(). The outcome is read from the embedded database, the recorded message boxes, the
 * documents folder and the server's request log. HOME and the trusted certificate are
 * process-wide, so the fixture sets them before each test and puts them back afterwards.
 */
#include "framework/dbtools/CDorvoUpdateAdministrator.h"
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "framework/dbtools/CHttpsClient.h"
#include "framework/tests/ToolFixture.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/TestPython.h"
#include "prodb/CZipper.h"
#include "prodb/ProgramVersion.h"
#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>
#include <gtest/gtest.h>

namespace {

// Port 0 lets the system choose a free port, which is printed once the socket is listening; the
// flush matters because the output is a pipe and the parent waits for that line. The timer ends
// the server after 300 seconds should nobody kill it. The log gets the path of each logged event,
// or '?' when the request failed before its path was parsed; an error reply such as 404 is logged
// more than once, so lines are not a strict count of requests.
const char* kServer = R"(
import functools, http.server, ssl, sys, threading
folder, cert, key, log = sys.argv[1:5]
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        with open(log, 'a') as f:
            f.write(getattr(self, 'path', '?') + '\n')
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=folder))
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Timer(300, server.shutdown).start()
print(server.server_address[1], flush=True)
server.serve_forever()
)";

// An HTTPS server of the test's own on 127.0.0.1 (Python), with a certificate made by
// openssl here (an elliptic-curve key: an RSA key takes a good part of a second to make) and
// trusted only through the client's testing setter.
class TestHttpsServer {
public:
    explicit TestHttpsServer(const QString& folder) : m_folder(folder) {
        // The server presents only the first certificate. "altro" exists to be trusted in its
        // place, for the case where the peer's certificate does not match.
        m_ok = makeCertificate("server") && makeCertificate("altro");
        if (!m_ok)
            return;
        m_process.start(TestPython(), {"-c", kServer, m_folder + "/www", m_dir.path() + "/server.pem",
                                       m_dir.path() + "/server.key", m_dir.path() + "/requests.log"});
        // The first output is the port, printed with the socket already listening, so a connection
        // made after this point finds the server ready.
        m_ok = m_process.waitForStarted(30000) && m_process.waitForReadyRead(60000);
        m_port = m_ok ? m_process.readLine().trimmed().toInt() : 0;
        // toInt gives 0 for text that is no number, so an error message in place of the port
        // counts as a failed start.
        m_ok = m_port > 0;
    }
    ~TestHttpsServer() {
        // The server does not stop by itself in time, so it is killed; the wait lets the process
        // end before the QProcess and the folder with its key and log are destroyed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ok() const { return m_ok; }
    QString url(const QString& path, const QString& host = "127.0.0.1") const {
        // The path goes in last and exactly as given: it may hold an escape such as "%2F", which a
        // later arg() call would take for its place marker %2.
        return QStringLiteral("https://%1:%2/%3").arg(host).arg(m_port).arg(path);
    }
    QString certificate(const QString& name = "server") const { return m_dir.path() + "/" + name + ".pem"; }
    // Gives the logged paths in order. Before the first request there is no log, and the list is
    // empty.
    QStringList requests() const {
        QFile f(m_dir.path() + "/requests.log");
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    bool makeCertificate(const QString& name) {
        QProcess p;
        p.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                            "-days", "2", "-subj", "/CN=127.0.0.1",
                            "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                            m_dir.path() + "/" + name + ".key", "-out", m_dir.path() + "/" + name + ".pem"});
        // waitForFinished is also false when openssl cannot be started, so a machine without it
        // makes ok() false and SetUp fails.
        return p.waitForFinished(60000) && p.exitCode() == 0;
    }
    QString m_folder;
    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_ok = false;
    int m_port = 0;
};

// Gives each test a server, a fresh signing key pair and a home of its own. The public key is not
// installed by SetUp: a test has to call setPublicKey, which leaves room for the case with no key.
class UpdateAdministrator : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        configure();
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", home().toLocal8Bit()); // the documents folder: HOME/Documents
        QDir().mkpath(home() + "/www");
        m_server = std::make_unique<TestHttpsServer>(home());
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_server->ok());
        CHttpsClient::SetTrustedCertificatesForTesting(m_server->certificate());
        // The key pair of the update server; the machine setting holds the public half.
        m_signer.AccessPrivateKey().GenerateRandom(m_rng);
        CryptoPP::ed25519::Verifier verifier(m_signer);
        const auto& pub = dynamic_cast<const CryptoPP::ed25519PublicKey&>(verifier.GetPublicKey());
        // The setting takes the raw 32 bytes of the key in base64, 44 characters, without any
        // key-file wrapping.
        m_publicKey = QByteArray(reinterpret_cast<const char*>(pub.GetPublicKeyBytePtr()), 32).toBase64();
        setInstaller("URLUpdateInfo", m_server->url("update.xml"));
    }
    void TearDown() override {
        CHttpsClient::SetTrustedCertificatesForTesting({});
        // The server goes before the base TearDown, since it serves files from the fixture's home.
        m_server.reset();
        qputenv("HOME", m_oldHome);
        ToolFixture::TearDown();
    }
    void setInstaller(const QString& name, const QString& value) {
        // In a helper, ASSERT_TRUE leaves only the helper: the test is marked failed but carries
        // on from the call. The same holds for setPublicKey and put.
        ASSERT_TRUE(registry()->SetGlobalApplicationStringValue(registry()->GetInstallerKey() + name, value));
    }
    void setPublicKey(const QString& key) {
        ASSERT_TRUE(registry()->SetGlobalApplicationStringValue("SOFTWARE\\Helmark\\Update\\PublicKey", key));
    }
    // Replaces a file of the same name, so a test can publish again between checks while the
    // server keeps running.
    void put(const QString& name, const QByteArray& content) {
        QFile f(home() + "/www/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray sign(const QByteArray& text) {
        // The buffer is made as large as a signature can be and cut to the length SignMessage
        // returns; an Ed25519 signature has 64 bytes, 88 characters in base64.
        std::string sig(m_signer.MaxSignatureLength(), '\0');
        const size_t n = m_signer.SignMessage(m_rng, reinterpret_cast<const CryptoPP::byte*>(text.constData()),
                                              text.size(), reinterpret_cast<CryptoPP::byte*>(sig.data()));
        return QByteArray(sig.data(), static_cast<qsizetype>(n)).toBase64();
    }
    static QByteArray sha256(const QByteArray& data) {
        return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
    }
    // A signed manifest listing these files' digests, each line ended by `fields` (the action
    // and target version signed with the file).
    void publishManifest(const QList<QPair<QString, QByteArray>>& files, const QByteArray& fields = {}) {
        QByteArray manifest;
        for (const auto& f : files)
            manifest += sha256(f.second) + "  " + f.first.toUtf8() + (fields.isEmpty() ? "" : "  " + fields) + "\n";
        put("manifest.txt", manifest);
        put("manifest.txt.sig", sign(manifest));
    }
    void reply(const QString& body) { put("update.xml", body.toUtf8()); }
    static QByteArray insertValue(const QString& value) {
        // The value goes into the SQL as it is, so it must not contain a single quote.
        return QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('aggiornamento', '%1');\n")
            .arg(value)
            .toUtf8();
    }
    QByteArray patchArchive(const QString& value) { return patchArchiveOf(insertValue(value)); }
    QByteArray patchArchiveOf(const QByteArray& sql) {
        const QString path = home() + "/patch-src.zip";
        // Starts from no file, so the archive holds just this call's script.
        QFile::remove(path);
        CZipper zip;
        zip.OpenZip(path);
        zip.OpenMember("a.sql");
        zip.WriteMember(sql.constData(), sql.size());
        // A zip's directory is written at its end, so the archive must be closed before its bytes
        // are read back.
        zip.CloseZip();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The last statement of a patch archive: the database at the version the archive is signed for.
    static QByteArray raiseVersion() {
        return QByteArrayLiteral("UPDATE VERSIONE_DATABASE SET VERSIONE = '") + kTarget + "' WHERE ID = 1;\n";
    }
    // kPatchFields spells out the same version. The two must change together, or a patch would
    // leave the database at another version than the one signed for it.
    static constexpr const char* kTarget = "98.0.0.0";
    static constexpr const char* kPatchFields = "action=patchdb version=98.0.0.0";
    // Where the row was never inserted, the tests expect "<error>" from this, which is how they
    // recognise that no patch was applied.
    QString stored() { return scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'aggiornamento'"); }
    // Runs one check as the program's command does.
    bool check() {
        // A new administrator for each check, so whatever one check remembers for the next has to
        // come from the database, the settings or the files. False can mean that the information
        // could not be fetched, which alone fills m_status, or that Run failed.
        CDorvoUpdateAdministrator update;
        if (!update.GetUpdateInfo()) {
            m_status = update.GetStatusString();
            return false;
        }
        return update.Run();
    }

    // Created in SetUp because its constructor needs the home folder, and released in TearDown
    // before that folder's fixture is taken down.
    std::unique_ptr<TestHttpsServer> m_server;
    CryptoPP::AutoSeededRandomPool m_rng;
    CryptoPP::ed25519::Signer m_signer;
    QByteArray m_publicKey;
    QByteArray m_oldHome;
    QString m_status;
    CMessageBoxResponder m_messages;
};

// The request goes over HTTPS with every value percent-encoded and the companies whole;
// the reply's messages are shown with their icons.
TEST_F(UpdateAdministrator, RequestCarriesEveryValueEncoded) {
    const QString version = ProgramVersion().GetStrVersion();
    setInstaller("DisplayName", "corvaBiz & Co. è " + version + " edizione");
    setInstaller("InstallDate", "31 01 2024");
    execute(embedded(), {"INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE) VALUES "
                         "(1, 'Caffè & Co', 'Rossi #1 s.r.l.', '01234567890', 'RSSMRA80A01H501U')"});
    // Covers a message without a type, which gets the information icon, and an unknown element,
    // which must not make the reply fail.
    reply("<dorvo><update><message type=\"warning\">Novità &amp; avvisi</message><message>Info</message>"
          "<message type=\"stop\">Ferma</message></update><altro/></dorvo>");
    ASSERT_TRUE(check()) << m_status.toStdString();
    ASSERT_EQ(m_messages.Count(), 3);
    EXPECT_EQ(m_messages.Requests()[0].text, "Novità & avvisi");
    EXPECT_EQ(m_messages.Requests()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(m_messages.Requests()[1].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(m_messages.Requests()[2].type & MB_ICONMASK, MB_ICONERROR);

    const QStringList requests = m_server->requests();
    ASSERT_EQ(requests.size(), 1);
    const QString path = requests.first();
    // Five parameters are joined by exactly four '&'. The '&' in the product or company name would
    // raise that count if it were sent unencoded.
    EXPECT_FALSE(path.contains(' ') || path.contains("è") || path.count('&') != 4) << path.toStdString();
    // The log holds only the path, so a scheme and host are put in front for QUrl to parse. The
    // query stays encoded until each item is taken out; decoding it first would let "%26" split a
    // value.
    const QUrlQuery query(QUrl("https://x" + path).query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItemValue("s", QUrl::FullyDecoded), "corvaBiz & Co. è");
    EXPECT_EQ(query.queryItemValue("v", QUrl::FullyDecoded), version);
    EXPECT_EQ(query.queryItemValue("d", QUrl::FullyDecoded), "31 01 2024");
    EXPECT_EQ(query.queryItemValue("p", QUrl::FullyDecoded).size(), 32);
    EXPECT_TRUE(query.queryItemValue("rs", QUrl::FullyDecoded)
                    .startsWith("Caffè & Co - Rossi #1 s.r.l. (01234567890, RSSMRA80A01H501U) ["));
}

TEST_F(UpdateAdministrator, CheckFailsWithoutHttpsATrustedPeerOrAReply) {
    // The reply itself is valid, so each failure below comes from the address, the certificate or
    // the HTTP status.
    reply("<dorvo/>");
    struct Case {
        const char* name;
        QString address;
        QString trusted;
        QString status;
    };
    const std::vector<Case> cases = {
        {"no address", "", m_server->certificate(), "URL di aggiornamento inesistente."},
        {"http", m_server->url("update.xml").replace("https:", "http:"), m_server->certificate(), "HTTPS"},
        {"wrong certificate", m_server->url("update.xml"), m_server->certificate("altro"), "Errore di connessione"},
        {"status 404", m_server->url("manca.xml"), m_server->certificate(), "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setInstaller("URLUpdateInfo", c.address);
        CHttpsClient::SetTrustedCertificatesForTesting(c.trusted);
        // check() writes the status only when fetching fails, so an old text could otherwise
        // satisfy the next case.
        m_status.clear();
        EXPECT_FALSE(check());
        EXPECT_TRUE(m_status.contains(c.status)) << m_status.toStdString();
    }
}

// A broken reply is refused without a message; an external entity is never read.
TEST_F(UpdateAdministrator, RepliesAreReadWithoutExternalEntities) {
    // Really served, so following the entity would succeed and leave a trace in the request log.
    put("segreto.txt", "SEGRETO");
    reply("<dorvo><update><message>rotto</update></dorvo>");
    EXPECT_FALSE(check());
    EXPECT_EQ(m_messages.Count(), 0);

    reply("<?xml version=\"1.0\"?><!DOCTYPE dorvo [<!ENTITY e SYSTEM \"" + m_server->url("segreto.txt") +
          "\"><!ENTITY f SYSTEM \"file:///etc/passwd\">]><dorvo><update><message>x&e;&f;</message></update></dorvo>");
    // The result is left open: refusing the reply and reading it without the entities are both
    // acceptable, as long as no outside content turns up.
    check();
    for (const MessageBoxRequest& r : m_messages.Requests())
        EXPECT_FALSE(r.text.contains("SEGRETO") || r.text.contains("root:")) << r.text.toStdString();
    // Looks at the requests as well, since an entity could be fetched without its text ever being
    // shown.
    for (const QString& r : m_server->requests())
        EXPECT_FALSE(r.contains("segreto")) << r.toStdString();
}

// A signed patch archive listed in the manifest is applied.
TEST_F(UpdateAdministrator, SignedPatchIsApplied) {
    setPublicKey(m_publicKey);
    // The accented letter and the euro sign check that the script's UTF-8 survives from the
    // archive to the stored value.
    const QByteArray archive = patchArchiveOf(insertValue("Caffè €") + raiseVersion());
    put("patch.zip", archive);
    publishManifest({{"patch.zip", archive}}, kPatchFields);
    // The reply may leave out the version, as here: the signed manifest line already gives
    // 98.0.0.0.
    reply(QStringLiteral("<dorvo><update manifest=\"%1\"><file url=\"%2\" action=\"patchdb\"/></update></dorvo>")
              .arg(m_server->url("manifest.txt"), m_server->url("patch.zip")));
    // Answers the question asked before a patch is applied; it has to be queued before the check
    // starts.
    m_messages.Answer(IDYES);
    EXPECT_TRUE(check()) << m_messages.LastText().toStdString();
    EXPECT_EQ(stored(), "Caffè €");
}

// A signed patch archive applies once. Its reply, answered again, applies nothing: the database
// is at the archive's version (no question, the counter moved once). An archive that leaves the
// version where it was is a failure, recorded as such and offered again; a later check goes on
// where it stopped, so its statements, all run already, do not run again.
TEST_F(UpdateAdministrator, ASignedPatchIsAppliedOnce) {
    setPublicKey(m_publicKey);
    execute(embedded(), {"INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('contatore', '1')"});
    // VALORE holds text, hence the cast. Starting from '1', each run adds exactly one, so the
    // counter tells how often the statement ran.
    const QByteArray step = "UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 1 WHERE CHIAVE = 'contatore';\n";
    const auto counter = [this] {
        return scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'");
    };
    const auto version = [this] { return scalar(embedded(), "SELECT VERSIONE FROM VERSIONE_DATABASE WHERE ID = 1"); };
    const QString before = version();
    const auto publish = [&](const QByteArray& archive) {
        put("patch.zip", archive);
        publishManifest({{"patch.zip", archive}}, kPatchFields);
        reply(QStringLiteral("<dorvo><update manifest=\"%1\"><file url=\"%2\" action=\"patchdb\" "
                             "version=\"%3\"/></update></dorvo>")
                  .arg(m_server->url("manifest.txt"), m_server->url("patch.zip"), kTarget));
    };

    // Without raising the version: run once, reported each time, never run again.
    const QByteArray stuck = patchArchiveOf(step);
    publish(stuck);
    // The same message is expected twice: the second check must report the failure again, although
    // it has no statement left to run.
    for (const char* message : {"ha lasciato il DB alla versione", "ha lasciato il DB alla versione"}) {
        SCOPED_TRACE(message);
        m_messages.Clear();
        m_messages.Answer(IDYES);
        EXPECT_FALSE(check());
        EXPECT_TRUE(m_messages.LastText().contains(message)) << m_messages.LastText().toStdString();
        // 1 + 1 on the first pass, and still 2 on the second, because the statement is remembered
        // as already run.
        EXPECT_EQ(counter(), "2");
        EXPECT_EQ(version(), before);
    }
    // The record's key is made from the archive's digest, so it belongs to that exact content. The
    // next archive contains the same step but has another digest, and therefore starts from its
    // first statement.
    EXPECT_TRUE(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = '" +
                                       CDbPatcherAdministrator::UpdateRunKey(QString::fromLatin1(sha256(stuck))) + "'")
                    .startsWith("NON COMPLETATO "));

    // Raising it: applied by the first check, the second finds nothing to do.
    publish(patchArchiveOf(step + raiseVersion()));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        m_messages.Clear();
        m_messages.Answer(IDYES);
        EXPECT_TRUE(check()) << m_messages.LastText().toStdString();
        EXPECT_EQ(counter(), "3");
        EXPECT_EQ(version(), kTarget);
        EXPECT_EQ(m_messages.Count(), i == 0 ? 1 : 0) << m_messages.LastText().toStdString(); // the question
    }
}

// The reply's action and version are the ones signed with the archive's digest: a reply that
// changes either, or an archive listed without them, is dropped with nothing applied or saved.
TEST_F(UpdateAdministrator, AnActionOrVersionChangedAfterSigningIsRefused) {
    setPublicKey(m_publicKey);
    const QByteArray archive = patchArchiveOf(insertValue("non applicata") + raiseVersion());
    put("patch.zip", archive);
    // `fields` is what gets signed, while `action` and `version` are what the reply claims. In the
    // last two cases the reply names no version and the manifest signs none either, which is
    // refused for a patch.
    const struct {
        const char* name;
        QByteArray fields;
        const char* action;
        const char* version;
    } cases[] = {
        {"version raised", kPatchFields, "patchdb", "99.0.0.0"},
        {"version lowered", kPatchFields, "patchdb", "1.0.0.0"},
        {"patch turned into a download", kPatchFields, "apri", ""},
        {"download turned into a patch", "action=apri", "patchdb", ""},
        {"listed without action", "", "patchdb", ""},
        {"signed without version", "action=patchdb", "patchdb", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        publishManifest({{"patch.zip", archive}}, c.fields);
        // For an empty version the fourth marker becomes empty text, so the attribute is absent
        // rather than present with no value.
        reply(QStringLiteral("<dorvo><update manifest=\"%1\"><file url=\"%2\" action=\"%3\"%4/></update></dorvo>")
                  .arg(m_server->url("manifest.txt"), m_server->url("patch.zip"), c.action,
                       *c.version ? QStringLiteral(" version=\"%1\"").arg(c.version) : QString()));
        m_messages.Clear();
        m_messages.Answer(IDYES);
        EXPECT_FALSE(check());
        EXPECT_EQ(stored(), "<error>");
        // Refusal comes before saving too: the file must not end up in the documents folder even
        // when the reply asks for a plain download.
        EXPECT_FALSE(QFileInfo::exists(home() + "/Documents/patch.zip"));
        EXPECT_TRUE(m_messages.LastText().contains("non sono quelle firmate nel manifesto"))
            << m_messages.LastText().toStdString();
    }
    // The same reply with the signed action and version is applied.
    publishManifest({{"patch.zip", archive}}, kPatchFields);
    reply(QStringLiteral("<dorvo><update manifest=\"%1\"><file url=\"%2\" action=\"patchdb\"/></update></dorvo>")
              .arg(m_server->url("manifest.txt"), m_server->url("patch.zip")));
    m_messages.Clear();
    m_messages.Answer(IDYES);
    EXPECT_TRUE(check()) << m_messages.LastText().toStdString();
    // The very archive refused above now stores its value, so the earlier "<error>" results came
    // from the refusal and not from a script that could not run.
    EXPECT_EQ(stored(), "non applicata");
}

// A signed archive whose script holds a command of the script tool is refused whole, naming
// the line: the statements before it do not run, no program starts, no file is read or written.
TEST_F(UpdateAdministrator, SignedPatchWithToolCommandsIsRefused) {
    setPublicKey(m_publicKey);
    const QString marker = home() + "/eseguito";
    const QString written = home() + "/../fuori.txt";
    const QString input = home() + "/altro.sql";
    {
        // A working script, so an INPUT command that got through would leave "da input" in the
        // table. The block closes the file before the checks begin.
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(insertValue("da input"));
    }
    const struct {
        const char* name;
        QByteArray command;
        int line;
    } cases[] = {
        {"shell", "SHELL touch " + marker.toUtf8() + ";\n", 3},
        {"shell lower case after a comment", "/* nota */ shell touch " + marker.toUtf8() + ";\n", 3},
        {"output", "OUTPUT " + written.toUtf8() + ";\nSELECT * FROM CONFIGURAZIONE;\nOUTPUT;\n", 3},
        {"input", "INPUT " + input.toUtf8() + ";\n", 3},
        {"other terminator", "SET TERM ^ ;\nSHELL touch " + marker.toUtf8() + " ^\nSET TERM ; ^\n", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray archive = patchArchiveOf(insertValue("prima") + "\n" + c.command);
        put("patch.zip", archive);
        publishManifest({{"patch.zip", archive}}, kPatchFields);
        reply(QStringLiteral("<dorvo><update manifest=\"%1\"><file url=\"%2\" action=\"patchdb\"/></update></dorvo>")
                  .arg(m_server->url("manifest.txt"), m_server->url("patch.zip")));
        m_messages.Clear();
        m_messages.Answer(IDYES);
        EXPECT_FALSE(check());
        // The INSERT of "prima" stands before the command, so its absence shows that the script is
        // examined whole before its first statement runs.
        EXPECT_EQ(stored(), "<error>");
        EXPECT_FALSE(QFileInfo::exists(marker));
        EXPECT_FALSE(QFileInfo::exists(written));
        ASSERT_GE(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().contains(
            QStringLiteral("a.sql\" rifiutato: la riga %1 contiene un comando di isql").arg(c.line)))
            << m_messages.LastText().toStdString();
    }
}

// Without a verified listing nothing is applied and the user is told.
TEST_F(UpdateAdministrator, UnverifiedFilesAreDropped) {
    const QByteArray archive = patchArchive("non applicata");
    put("patch.zip", archive);
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QString host;
    };
    // The order matters: "no key" must come first, because the key that a later case installs
    // stays in the settings for the rest of the test.
    const std::vector<Case> cases = {
        {"no key", [&] { publishManifest({{"patch.zip", archive}}, kPatchFields); }, "127.0.0.1"},
        {"bad signature",
         [&] {
             setPublicKey(m_publicKey);
             publishManifest({{"patch.zip", archive}}, kPatchFields);
             // A genuine signature by the right key, but of another text, so only its match with
             // the manifest can fail.
             put("manifest.txt.sig", sign("altro testo"));
         },
         "127.0.0.1"},
        {"unlisted digest",
         [&] {
             setPublicKey(m_publicKey);
             // The manifest is properly signed and lists the right name, but with the digest of
             // other content.
             publishManifest({{"patch.zip", "un altro file"}}, kPatchFields);
         },
         "127.0.0.1"},
        {"other host",
         [&] {
             // localhost reaches the same server and its certificate covers that name, so the
             // download address differing from the manifest's host is what is left to refuse.
             setPublicKey(m_publicKey);
             publishManifest({{"patch.zip", archive}}, kPatchFields);
         },
         "localhost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        reply(QStringLiteral("<dorvo><update manifest=\"%1\"><file url=\"%2\" action=\"patchdb\"/></update></dorvo>")
                  .arg(m_server->url("manifest.txt"), m_server->url("patch.zip", c.host)));
        m_messages.Clear();
        m_messages.Answer(IDYES);
        EXPECT_FALSE(check());
        EXPECT_EQ(stored(), "<error>");
        ASSERT_GE(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().contains("scartato") || m_messages.LastText().contains("ignorato"))
            << m_messages.LastText().toStdString();
    }
}

// An update program is saved, never run; a name with "../" stays in the documents folder
// and never replaces a file there.
TEST_F(UpdateAdministrator, ProgramsAreSavedNotRunAndNamesStayInside) {
    setPublicKey(m_publicKey);
    const QString marker = home() + "/eseguito";
    // Running the program would create the marker, which makes an unwanted start visible.
    const QByteArray program = "#!/bin/sh\ntouch " + marker.toUtf8() + "\n";
    put("setup.sh", program);
    put("evil.txt", "dati");
    // Signed without action fields, which is accepted for files that are merely saved; a patch
    // listed this way is refused.
    publishManifest({{"setup.sh", program}, {"evil.txt", "dati"}});
    // The last address decodes to a name with "../" in it, yet the server still resolves it to
    // www/evil.txt. It is offered twice, so the second copy meets an existing file and must take
    // the name "evil (2).txt".
    reply(QStringLiteral("<dorvo><update manifest=\"%1\"><file url=\"%2\" action=\"execute\"/>"
                         "<file url=\"%3\" action=\"apri\"/><file url=\"%3\" action=\"apri\"/></update></dorvo>")
              .arg(m_server->url("manifest.txt"), m_server->url("setup.sh"), m_server->url("x/..%2Fevil.txt")));
    // One answer for each of the three files offered.
    for (int i = 0; i < 3; ++i)
        m_messages.Answer(IDYES);
    EXPECT_TRUE(check()) << m_messages.LastText().toStdString();
    const QString docs = home() + "/Documents";
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_TRUE(QFileInfo(docs + "/setup.sh").isFile());
    EXPECT_FALSE(QFileInfo(docs + "/setup.sh").isExecutable());
    EXPECT_EQ(QDir(docs).entryList(QDir::Files, QDir::Name), (QStringList{"evil (2).txt", "evil.txt", "setup.sh"}));
    // The place "../evil.txt" would lead to from the documents folder.
    EXPECT_FALSE(QFileInfo::exists(home() + "/evil.txt"));
    // The user has to be told where the program was saved and to start it with the system's tools,
    // since the check does not run it.
    bool told = false;
    for (const MessageBoxRequest& r : m_messages.Requests())
        told |= r.text.contains("strumenti del sistema") && r.text.contains(docs + "/setup.sh");
    EXPECT_TRUE(told);
}

} // namespace
