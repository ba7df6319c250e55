// Fax requests against a local server that captures the bytes, a port that refuses, and the
// fax dialog driven as an operator drives it.
#include "partners/partners/CDlgInviaFax.h"
#include "partners/partners/CFax.h"

#include "CommercialFixture.h"
#include "platform/testing/HangLimit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>

namespace {

// A fax server on the loopback: each connection's bytes, kept when the peer closes. With a
// limit, the first connection is dropped once it has sent that many lines.
class CaptureServer : public QObject {
public:
    // Listens on a port picked by the system, which Port() reports, so parallel runs do not
    // collide. The server lives on the test's thread and receives nothing unless that thread
    // serves events. EXPECT is used because ASSERT cannot return from a constructor.
    explicit CaptureServer(int dropFirstAfterLines = 0) : m_drop(dropFirstAfterLines) {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // The entry is fixed when the connection is accepted and captured as an index; a
                // reference into the list could dangle once another request is appended.
                const int index = static_cast<int>(m_requests.size());
                m_requests << QByteArray();
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                    // TCP keeps no line boundaries: one read may hold part of a line or several
                    // lines, so the bytes are collected and the line ends counted over the whole.
                    m_requests[index] += socket->readAll();
                    // Limited to the first connection, so that a retry on the same server is
                    // received in full.
                    if (index == 0 && m_drop > 0 && m_requests[index].count("\r\n") >= m_drop) {
                        // More than the allowed lines may have arrived in one read. Cutting after
                        // the last allowed line end makes the kept bytes the same on every run.
                        m_requests[index] = m_requests[index].left(nthLineEnd(m_requests[index], m_drop));
                        socket->abort();
                    }
                });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    ++m_closed;
                    socket->deleteLater();
                });
            }
        });
    }
    quint16 Port() const { return m_server.serverPort(); }
    QList<QByteArray> m_requests;
    int m_closed = 0;

private:
    // Offset just after the n-th line end. For "a\r\nb\r\n" and n = 2 the first search finds 1 and
    // moves to 3, the second finds 4 and returns 6. The text must hold at least n line ends, which
    // the caller has counted.
    static qsizetype nthLineEnd(const QByteArray& bytes, int n) {
        qsizetype at = 0;
        for (int i = 0; i < n; ++i)
            at = bytes.indexOf("\r\n", at) + 2;
        return at;
    }
    QTcpServer m_server;
    int m_drop;
};

// Runs the sending on a thread of its own while this thread serves the events; its result.
int sendOffThread(const std::function<int()>& send) {
    // Starts at -1, a value that neither the success result 1 nor the failure result 0 would hide.
    std::atomic<int> result{-1};
    QThread* thread = QThread::create([&] { result = send(); });
    thread->start();
    WaitServingEvents([&] { return thread->isFinished(); });
    thread->wait();
    delete thread;
    // The server hears the close.
    QTest::qWait(50);
    return result;
}

// A port nothing listens on.
quint16 refusingPort() {
    // The system picks a free port, which is then closed again, so a connection to it is refused
    // at once and does not wait for a timeout.
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// What fax12() must produce. The IDs 12, 1, 5 and 0 passed there appear as id-azienda, id-societa,
// id-persona-tp and id-persona; the priority 9 comes from SetSingleFax. An empty person name still
// takes its line, so there are ten lines in any case.
const QByteArray kRequest12 = "id-azienda:12\r\n"
                              "nome-azienda:ACME S.r.l.\r\n"
                              "recapito:06 1234 567\r\n"
                              "modello-fax:offerta.ps\r\n"
                              "id-persona-tp:5\r\n"
                              "id-persona:0\r\n"
                              "id-societa:1\r\n"
                              "priorita:9\r\n"
                              "id-azione:0\r\n"
                              "nome-persona:\r\n";

CFax fax12() {
    CFax fax;
    fax.SetSingleFax(12, 1, 5, 0, QStringLiteral("ACME S.r.l."), QString(), QStringLiteral("offerta.ps"),
                     QStringLiteral("06 1234 567"));
    return fax;
}

// After the third line the test waits until the server has dropped the connection.
class CFaxDroppedAfterThree : public CFax {
public:
    using CFax::CFax;
    // Inherited constructors do not include the base's copy constructor, so building this class
    // from a ready CFax needs one of its own.
    explicit CFaxDroppedAfterThree(const CFax& fax) : CFax(fax) {}
    bool m_drop = true;

protected:
    // Runs on the sending thread after the real write. The index counts from 0, so 2 is the third
    // line, matching the server's limit of 3. Without the wait the remaining lines could go into
    // the socket's buffer before the drop is noticed, and the result would depend on timing.
    bool WriteLine(QTcpSocket& socket, int index, const QByteArray& line) override {
        const bool sent = CFax::WriteLine(socket, index, line);
        if (sent && m_drop && index == 2)
            socket.waitForDisconnected(kHangLimitMs);
        return sent;
    }
};

} // namespace

TEST(Fax, RequestBytesAreTheTenLinesInTheirOrder) {
    CaptureServer server;
    const CFax fax = fax12();
    // Send returns 1 once the whole request has gone out and 0 when it fails or is refused.
    EXPECT_EQ(sendOffThread([&] { return CFax(fax).Send(QStringLiteral("127.0.0.1"), server.Port()); }), 1);
    ASSERT_EQ(server.m_requests.size(), 1);
    EXPECT_EQ(server.m_requests[0], kRequest12);
    EXPECT_EQ(server.m_closed, 1);

    // An action's fax: priority 1, no person; WIN1252 bytes for "à" and "€".
    CFax azione;
    azione.SetAzioneFax(77, 12, 1, 5, QStringLiteral("Caffè €"), QStringLiteral("m.ps"),
                        QStringLiteral("0612"));
    EXPECT_EQ(azione.GetPriorita(), 1);
    EXPECT_EQ(azione.GetIdPersona(), 0);
    const QList<QByteArray> lines = azione.Lines();
    ASSERT_EQ(lines.size(), 10);
    // In Windows-1252 "è" is the single byte E8 and "€" the single byte 80; UTF-8 would give two
    // and three bytes. The space between them also ends the first hex escape.
    EXPECT_EQ(lines[1], QByteArray("nome-azienda:Caff\xe8 \x80\r\n"));
    EXPECT_EQ(lines[8], QByteArray("id-azione:77\r\n"));
    EXPECT_EQ(lines[9], QByteArray("nome-persona:\r\n"));

    // Copies carry every field.
    CFax copia(3, 4, 5, 6, 7, 8, "p", "a", "m", "r");
    CFax altra;
    altra = copia;
    EXPECT_EQ(altra.Lines(), copia.Lines());
}

TEST(Fax, AValueThatWouldAddALineIsRefusedBeforeConnecting) {
    CaptureServer server;
    // A line break inside a value would start a line of its own: the first case would slip in a
    // second id-azione. The others try a lone LF, a lone CR, a NUL character and Greek text, which
    // Windows-1252 cannot represent.
    const struct {
        const char* field;
        QString value;
    } cases[] = {{"nome", QStringLiteral("Rossi\r\nid-azione:99")},
                 {"recapito", QStringLiteral("06\n1")},
                 {"modello", QStringLiteral("a\rb.ps")},
                 {"persona", QStringLiteral("Dott.") + QChar(0) + QStringLiteral("x")},
                 {"nome", QStringLiteral("Ελλάδα")}};
    for (const auto& c : cases) {
        // A fresh valid fax for each case, so the value under test is the sole reason for the
        // refusal.
        CFax fax = fax12();
        if (QByteArray(c.field) == "nome")
            fax.SetNomeAzienda(c.value);
        else if (QByteArray(c.field) == "recapito")
            fax.SetRecapito(c.value);
        else if (QByteArray(c.field) == "modello")
            fax.SetModelloFax(c.value);
        else
            fax.SetNomePersona(c.value);
        EXPECT_FALSE(fax.InvalidField().isEmpty()) << c.field;
        EXPECT_TRUE(fax.Lines().isEmpty()) << c.field;
        EXPECT_EQ(sendOffThread([&] { return fax.Send(QStringLiteral("127.0.0.1"), server.Port()); }), 0)
            << c.field;
    }
    // Not even an empty request is listed, which shows that Send checks the fields before it opens
    // a connection.
    EXPECT_TRUE(server.m_requests.isEmpty());
}

TEST(Fax, ALostConnectionSendsNothingMoreAndTheRetrySendsAllTen) {
    CaptureServer server(3);
    CFaxDroppedAfterThree fax(fax12());
    EXPECT_EQ(sendOffThread([&] { return fax.Send(QStringLiteral("127.0.0.1"), server.Port()); }), 0);
    ASSERT_EQ(server.m_requests.size(), 1);
    // Everything before "modello-fax", that is the first three lines: partner ID, name and number.
    EXPECT_EQ(server.m_requests[0], kRequest12.left(kRequest12.indexOf("modello-fax")));
    fax.m_drop = false;
    // The same object is sent again and must start from the first line, not go on from the fourth.
    EXPECT_EQ(sendOffThread([&] { return fax.Send(QStringLiteral("127.0.0.1"), server.Port()); }), 1);
    ASSERT_EQ(server.m_requests.size(), 2);
    EXPECT_EQ(server.m_requests[1], kRequest12);

    // Nobody listening: no request.
    EXPECT_EQ(sendOffThread([&] { return CFax(fax12()).Send(QStringLiteral("127.0.0.1"), refusingPort()); }),
              0);
}

namespace {

class FaxDialog : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        ASSERT_TRUE(m_templates.isValid());
        // The files stay empty because the dialog lists them by name. The upper-case extension and
        // the two other kinds are there to test the filter.
        for (const char* name : {"offerta.ps", "Listino.PS", "lettera.doc", "note.txt"}) {
            QFile file(m_templates.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'ALFA SRL')");
        sql("INSERT INTO SOCIETA (ID, NOME) VALUES (2, 'BETA SRL')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (12, 'ACME S.r.l.')");
    }

    // A dialog for partner 12, shown.
    std::unique_ptr<CDlgInviaFax> Open(quint16 port) {
        auto dialog = std::make_unique<CDlgInviaFax>(nullptr, &db());
        dialog->SetIdAzienda(12);
        // The setter takes a short, so a port above 32767 arrives negative: 50000 becomes -15536.
        // It has to be read back as an unsigned 16-bit value to reach the server.
        dialog->SetServerFaxType(m_templates.path(), QStringLiteral("127.0.0.1"), static_cast<short>(port));
        // The smallest pause keeps the fifteen attempts of the failure test short.
        dialog->SetPausaTentativi(1);
        dialog->show();
        return dialog;
    }
    // Fills in what Invia checks, namely template, operator and number, plus the company, which
    // becomes id-societa. findText gives -1 for a missing item, which would leave the template
    // unselected and stop the sending at the first check.
    static void Complete(CDlgInviaFax& dialog) {
        dialog.m_comboModello->setCurrentIndex(dialog.m_comboModello->findText(QStringLiteral("offerta.ps")));
        dialog.m_editIdOperatore->setText(QStringLiteral("5"));
        dialog.m_editRecapito->setText(QStringLiteral("06 1234 567"));
        dialog.m_comboSocieta->setCurrentIndex(dialog.m_comboSocieta->findText(QStringLiteral("ALFA SRL")));
    }

    QTemporaryDir m_templates;
};

} // namespace

TEST_F(FaxDialog, ListsTheTemplatesOfItsKindAndChecksInOrder) {
    auto dialog = Open(refusingPort());
    EXPECT_EQ(dialog->m_editRagioneSociale->text(), QStringLiteral("ACME S.r.l."));
    QStringList modelli;
    for (int i = 0; i < dialog->m_comboModello->count(); ++i)
        modelli << dialog->m_comboModello->itemText(i);
    // The extension is matched without regard to case, so Listino.PS is listed, while the .doc and
    // .txt files are left out.
    EXPECT_EQ(modelli, (QStringList{"Listino.PS", "offerta.ps"}));
    EXPECT_EQ(dialog->m_comboSocieta->count(), 2);
    EXPECT_FALSE(dialog->m_radioFile->isEnabled());

    CDlgInviaFax word(nullptr, &db());
    // The other fax kind reads the same folder but lists .doc files in place of .ps ones.
    word.SetDoc2000FaxType(m_templates.path());
    word.show();
    ASSERT_EQ(word.m_comboModello->count(), 1);
    EXPECT_EQ(word.m_comboModello->itemText(0), QStringLiteral("lettera.doc"));

    // Template, then operator, then number: the first missing one is told, nothing is sent.
    const struct {
        bool modello, operatore, recapito;
        const char* message;
    } cases[] = {{false, true, true, "Selezionare prima il modello fax da inviare"},
                 {true, false, false, "Selezionare prima l'operatore"},
                 {true, true, false, "Selezionare prima il recapito fax"}};
    for (const auto& c : cases) {
        dialog->m_comboModello->setCurrentIndex(c.modello ? 0 : -1);
        dialog->m_editIdOperatore->setText(c.operatore ? QStringLiteral("5") : QString());
        dialog->m_editRecapito->setText(c.recapito ? QStringLiteral("0612") : QString());
        m_boxes.Clear();
        dialog->m_btnInvia->click();
        EXPECT_EQ(m_boxes.LastText(), QLatin1String(c.message));
        EXPECT_FALSE(dialog->IsInvioInCorso());
        // A refused click must not count as an attempt.
        EXPECT_EQ(dialog->GetTentativi(), 0);
    }
}

TEST_F(FaxDialog, SendsASingleFaxWithoutBlockingTheWindow) {
    CaptureServer server;
    auto dialog = Open(server.Port());
    Complete(*dialog);
    dialog->m_editTitoloPersona->setText(QStringLiteral("Dott."));
    dialog->m_editCognomePersona->setText(QStringLiteral("Rossi"));
    dialog->m_editNomePersona->setText(QStringLiteral("Mario"));
    dialog->m_editIdPersona->setText(QStringLiteral("7"));
    // The spy is set up before the click so that the signal cannot be missed.
    QSignalSpy done(dialog.get(), &CDlgInviaFax::invioConcluso);
    dialog->m_btnInvia->click();
    // Still in progress right after the click returns, which shows that the sending does not hold
    // up the window. The event loop inside done.wait() then serves both the dialog and the server.
    EXPECT_TRUE(dialog->IsInvioInCorso());
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.first().first().toBool());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Fax inserito nella coda del fax server"));
    QTest::qWait(50);
    ASSERT_EQ(server.m_requests.size(), 1);
    // The person's name is joined as title, surname, name, and the ID 7 replaces the 0 of a fax
    // without a person.
    EXPECT_EQ(server.m_requests[0],
              QByteArray("id-azienda:12\r\nnome-azienda:ACME S.r.l.\r\nrecapito:06 1234 567\r\n"
                         "modello-fax:offerta.ps\r\nid-persona-tp:5\r\nid-persona:7\r\n"
                         "id-societa:1\r\npriorita:9\r\nid-azione:0\r\n"
                         "nome-persona:Dott. Rossi Mario\r\n"));

    // A fax number with a line break is refused before any attempt.
    dialog->m_editRecapito->setText(QStringLiteral("06\r\n12"));
    dialog->m_btnInvia->click();
    // The start of the text is enough to tell which field was refused, and it differs from the
    // success message left by the first sending.
    EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("Impossibile inviare il fax: il recapito fax")));
    EXPECT_FALSE(dialog->IsInvioInCorso());
}

TEST_F(FaxDialog, FifteenAttemptsThenFailureAndCancelStops) {
    auto dialog = Open(refusingPort());
    Complete(*dialog);
    QSignalSpy attempts(dialog.get(), &CDlgInviaFax::tentativoConcluso);
    QSignalSpy done(dialog.get(), &CDlgInviaFax::invioConcluso);
    dialog->m_btnInvia->click();
    // One button serves both purposes: it reads "Interrompi" while a sending is under way and
    // "Invia" again once it has ended.
    EXPECT_EQ(dialog->m_btnInvia->text(), QStringLiteral("Interrompi"));
    ASSERT_TRUE(done.wait(30000));
    // Each failed attempt is signalled once, and the end is signalled after the fifteenth with
    // false as its argument.
    EXPECT_EQ(attempts.size(), 15);
    EXPECT_EQ(dialog->GetTentativi(), 15);
    EXPECT_FALSE(done.first().first().toBool());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Invio fax fallito"));
    EXPECT_EQ(dialog->m_btnInvia->text(), QStringLiteral("Invia"));

    // With a long pause, "Interrompi" after the first failure ends the sending there.
    dialog->SetPausaTentativi(60000);
    done.clear();
    attempts.clear();
    dialog->m_btnInvia->click();
    ASSERT_TRUE(attempts.wait(10000));
    EXPECT_TRUE(dialog->IsInvioInCorso());
    dialog->m_btnInvia->click();
    // There is no wait between the click and this check, so the cancel must end the sending within
    // the click, without sitting out the pause.
    ASSERT_EQ(done.size(), 1);
    // The counter starts again with each sending: it stood at 15 after the first one and is 1
    // here.
    EXPECT_EQ(dialog->GetTentativi(), 1);
    EXPECT_FALSE(dialog->IsInvioInCorso());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Invio fax interrotto"));
}
