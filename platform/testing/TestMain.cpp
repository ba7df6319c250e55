// The main of every test program: a Qt application on the offscreen platform (a widget
// application, or for the engine's test programs one without widgets) set up in Italian as
// every program is, with the file-mode mask every program sets, the test run's own Firebird
// root, and messages answered on the console unless a test responds.
#include "platform/CClock.h"
#include "platform/CPrivateFolder.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/testing/CTestDatabase.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#ifdef CORVA_ENGINE_TESTS
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

namespace {

// GTEST_OUTPUT=xml:DIR/ (a folder): each process writes a report of its own,
// DIR/PROGRAM.ENTRY.xml, ENTRY being its CTest test (CORVA_CTEST_ENTRY) or, run by hand, its
// process id. GoogleTest's own name for it, the program's name with a number added when the
// file is there already when the program starts, lets the processes of one program that run
// together write the same file, one report overwriting another. (GoogleTest has read the
// variable before main; its command line, read later, keeps the last word.)
void OneReportPerProcess(const char* program) {
    const std::string output = GTEST_FLAG_GET(output);
    if (output.rfind("xml:", 0) != 0 || output.back() != '/')
        return;
    QString entry = qEnvironmentVariable("CORVA_CTEST_ENTRY");
    if (entry.isEmpty())
        entry = QString::number(QCoreApplication::applicationPid());
    entry.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString name = QFileInfo(QString::fromLocal8Bit(program)).fileName() + '.' + entry + ".xml";
    GTEST_FLAG_SET(output, output + name.toStdString());
}

// What a case sets for itself ends with it. A case waits for a window by a timer of the
// application's (a window it drives, or one it expects never to open): a wait its case never
// met can neither act on a later case's window nor write to the ended case's variables. A
// clock the case fixed goes back to the real time.
class EndWhatTheCaseSet : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (QCoreApplication* app = QCoreApplication::instance())
            for (QTimer* timer : app->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
                delete timer;
        CClock::Reset();
    }
};

// The processor time of each case (its process's and its ended children's, user and system) in
// its report, as the property cpu_ms: scripts/test-costs keeps it beside the case's time, so
// that a test that mostly waits (a device's silence, a server's restart) takes less of the run's
// processors than one that computes (cmake/CorvaSuites.cmake).
class RecordTheCaseProcessorTime : public ::testing::EmptyTestEventListener {
    static qint64 usedMs() {
        qint64 ms = 0;
        for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
            struct rusage u {};
            if (::getrusage(who, &u) == 0)
                ms += (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000 +
                      (qint64(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) / 1000;
        }
        return ms;
    }
    void OnTestStart(const ::testing::TestInfo&) override { m_start = usedMs(); }
    // (Still within the case: the property goes to its result.)
    void OnTestEnd(const ::testing::TestInfo&) override {
        ::testing::Test::RecordProperty("cpu_ms", std::to_string(usedMs() - m_start));
    }
    qint64 m_start = 0;
};

} // namespace

int main(int argc, char** argv) {
    OneReportPerProcess(argv[0]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("CORVABIZ_SCHEMA_DIR"))
        qputenv("CORVABIZ_SCHEMA_DIR", CORVA_SCHEMA_DIR);
    // The user's own settings and data stay out of reach of the tests.
    const QByteArray home = CTestDatabase::TestFolder().toLocal8Bit();
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    // As every program of the system: what the tests' code makes is its user's only.
    CPrivateFolder::RestrictNewFiles();
    TestApplication app(argc, argv);
    CLocaleService::SetupApplication();
    CTestDatabase::PrepareEngine();
    CMessageBoxService::SetConsoleMode(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndWhatTheCaseSet);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RecordTheCaseProcessorTime);
    return RUN_ALL_TESTS();
}
