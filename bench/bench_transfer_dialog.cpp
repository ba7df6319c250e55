// The transfer dialog and the folder synchronisation against the plain way to do the same.
//   log_100k_vs_bare   100,000 lines written by a procedure on the worker until the dialog's log
//                      list shows them all, vs the same lines appended on the GUI thread to a
//                      QStandardItemModel in a QListView
//   sync_2000_vs_bare  2,000 local pictures already up to date with the page's list (served by
//                      a local HTTP server): the download procedure's run vs an MD5 of each file
//                      and a parse of the list
// Each time is the best of five runs. Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "exchange/core/CDorvoImport.h"
#include "exchange/core/CExchangeFactory.h"
#include "exchange/sync/CDorvoHttpDownload.h"
#include "exchange/transfer/CDlgAvviaTrasferimentoDati.h"
#include "exchange/transfer/CTransferLogModel.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/TestPython.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QXmlStreamReader>

namespace {

constexpr int kLines = 100000;
constexpr int kPictures = 2000;
const char* const kName = "bench_transfer_dialog";

// Writes the same text as logBare, so both sides pay for building the same strings and the
// difference comes from how the lines reach the list. main registers it under number 9001.
class LinesProcedure : public CDorvoImport {
public:
    bool Run() override {
        for (int i = 0; i < kLines; ++i)
            Log(QStringLiteral("- Riga %1 del trasferimento").arg(i), 0);
        return true;
    }
};

// Builds and shows the dialog before the clock starts, so the timing covers the click, the whole
// run and the final repaint. The procedure works on another thread, and its lines reach the list
// while this thread handles events.
double logWindow(CDatabase& db) {
    CDlgAvviaTrasferimentoDati dialog(nullptr, &db);
    dialog.resize(800, 600);
    dialog.show();
    QApplication::processEvents();
    const double s = bench::Seconds([&] {
        dialog.m_btnAvvia->click();
        // Handles events for at most about 5 ms at a time and then looks at IsRunning again. A
        // loop that only waited would leave the GUI thread unable to show lines while the
        // procedure runs.
        while (dialog.IsRunning())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        PaintWatch::Repaint(dialog.m_listLog->viewport(), kName);
    });
    // A run that lost or merged lines would look faster than it is, so the time counts only when
    // the model holds exactly kLines rows.
    if (dialog.m_log->rowCount() != kLines)
        bench::Fail(kName, QStringLiteral("%1 rows shown").arg(dialog.m_log->rowCount()));
    return s;
}

// The view is shown before the appends, so each one notifies a live view. The model owns the items
// it is given, and being declared first it outlives the view.
double logBare() {
    QStandardItemModel model;
    QListView view;
    view.setModel(&model);
    view.resize(800, 500);
    view.show();
    QApplication::processEvents();
    return bench::Seconds([&] {
        for (int i = 0; i < kLines; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("- Riga %1 del trasferimento").arg(i)));
        // Scrolling to the end carries out the layout that the appends left pending, so that cost
        // falls inside the timing together with the paint of the last rows.
        view.scrollToBottom();
        PaintWatch::Repaint(view.viewport(), kName);
    });
}

// Uses a new download object for each run, so no state passes from one round to the next. Setting
// the parameters is outside the timing; only Start is measured.
double syncRun(const QString& folder, int port) {
    CDorvoHttpDownload sync;
    sync.SetFilterParam("httpserver", QStringLiteral("http://127.0.0.1:%1").arg(port));
    sync.SetFilterParam("httpurl", "/list.xml");
    sync.SetFilterParam("destfolder", folder);
    bool ok = false;
    const double s = bench::Seconds([&] { ok = sync.Start(); });
    if (!ok)
        bench::Fail(kName, "the synchronisation failed");
    return s;
}

// Reads the list straight from disk, without HTTP, then hashes each picture named in it. A picture
// that cannot be opened is skipped and shows up as a shortfall in the final count.
double syncBare(const QString& folder, const QString& list) {
    int equal = 0;
    const double s = bench::Seconds([&] {
        QFile f(list);
        if (!f.open(QIODevice::ReadOnly))
            bench::Fail(kName, "no list");
        QMap<QString, QString> remote;
        QXmlStreamReader xml(&f);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"file")
                remote.insert(xml.attributes().value("name").toString(), xml.attributes().value("md5").toString());
        for (auto it = remote.cbegin(); it != remote.cend(); ++it) {
            QFile p(folder + "/" + it.key());
            if (!p.open(QIODevice::ReadOnly))
                continue;
            QCryptographicHash md5(QCryptographicHash::Md5);
            md5.addData(&p);
            // toHex gives lower-case digits, and main writes the list with the same call, so a
            // plain string comparison is enough.
            if (QString::fromLatin1(md5.result().toHex()) == it.value())
                ++equal;
        }
    });
    if (equal != kPictures)
        bench::Fail(kName, QStringLiteral("%1 pictures equal").arg(equal));
    return s;
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    // The number 9001 must be the same in this row, in the registration below and in its removal
    // at the end.
    bench::OpenFilledRunDatabase(kName, dir, db, [](CDatabase& d) {
        bench::Exec(kName, d, "INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA, TIPO) "
                              "VALUES (9001, 'Righe', 1, 'custom')");
    });
    CMessageBoxResponder boxes;
    CExchangeFactory::SetCustomProcedureForTesting(9001, [] { return new LinesProcedure; });

    // The pictures and the page's list of them.
    const QString local = dir.path() + "/foto";
    const QString page = dir.path() + "/pagina";
    QDir().mkpath(local);
    QDir().mkpath(page);
    QByteArray list = "<files>";
    for (int i = 0; i < kPictures; ++i) {
        // The number at the end makes each content, and so each MD5, different: pictures 1 and 27
        // are both 20,000 times 'b', but end in "1" and "27".
        QByteArray bytes(20000, char('a' + i % 26));
        bytes += QByteArray::number(i);
        const QString name = QStringLiteral("foto%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        QFile f(local + "/" + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            bench::Fail(kName, "pictures not written");
        list += "<file name=\"" + name.toLatin1() + "\" size=\"" + QByteArray::number(bytes.size()) +
                "\" mtime=\"2026-01-01 10:00:00\" md5=\"" +
                QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + "\"/>";
    }
    list += "</files>";
    {
        QFile f(page + "/list.xml");
        if (!f.open(QIODevice::WriteOnly) || f.write(list) != list.size())
            bench::Fail(kName, "list not written");
    }
    const QString python = TestPython();
    if (python.isEmpty())
        bench::Fail(kName, "python3 is not installed");
    QProcess server;
    // Port 0 lets the system choose a free port, which the script prints as its single line. The
    // flush is needed because output to a pipe is buffered, and log_message is silenced so that
    // requests write nothing to the error pipe.
    server.start(python, {"-c",
                          "import sys, functools\n"
                          "from http.server import ThreadingHTTPServer, SimpleHTTPRequestHandler\n"
                          "class H(SimpleHTTPRequestHandler):\n"
                          "    def log_message(self, *a): pass\n"
                          "s = ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(H, directory=sys.argv[1]))\n"
                          "print(s.server_address[1], flush=True)\n"
                          "s.serve_forever()\n",
                          page});
    // The script prints the port after its socket is bound and listening, so once the line arrives
    // the first request can connect.
    if (!server.waitForReadyRead(30000))
        bench::Fail(kName, "no HTTP server");
    const int port = server.readLine().trimmed().toInt();

    double window = 1e9, bare = 1e9, sync = 1e9, syncB = 1e9;
    // Each round runs all four measurements, so a slow spell of the machine does not fall on one
    // side alone. The starting value of 1e9 seconds gives way to the first real time.
    for (int round = 0; round < 5; ++round) {
        window = std::min(window, logWindow(db));
        bare = std::min(bare, logBare());
        sync = std::min(sync, syncRun(local, port));
        syncB = std::min(syncB, syncBare(local, page + "/list.xml"));
    }
    // serve_forever does not return by itself, so the server is killed, and waited for so that the
    // QProcess is not destroyed while it still runs.
    server.kill();
    server.waitForFinished(30000);
    CExchangeFactory::SetCustomProcedureForTesting(9001, {});
    std::printf("log_lines: %d\n", kLines);
    std::printf("log_window_ms: %.1f\n", window * 1000);
    std::printf("log_bare_ms: %.1f\n", bare * 1000);
    std::printf("sync_pictures: %d\n", kPictures);
    std::printf("sync_run_ms: %.1f\n", sync * 1000);
    std::printf("sync_bare_ms: %.1f\n", syncB * 1000);
    // Above 1 the program's way is the slower one: 300 ms against 200 ms prints 1.50.
    std::printf("log_100k_vs_bare: %.2f\n", window / bare);
    std::printf("sync_2000_vs_bare: %.2f\n", sync / syncB);
    return 0;
}
