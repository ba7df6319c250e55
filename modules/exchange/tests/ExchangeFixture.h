#pragma once
// The exchange tests' world: a data folder with the ini file's configurations "prova" (the
// current one, embedded on this test's copy of the database), "Magazzino", "Sede Due" and
// "Default"; a connection on the copy; the messages answered and recorded; a transfer
// number 5 in ESPORTAZIONE; and a procedure whose work each test writes.
#include "exchange/core/CDorvoImport.h"
#include "exchange/core/IExchangeErrorHandler.h"
#include "exchange/core/IExchangeLogHandler.h"
#include "exchange/core/IExchangeReceiver.h"
#include "framework/tests/ToolFixture.h"
#include "platform/CClock.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/HangLimit.h"
#include <QStringList>
#include <functional>

class TestProcedure : public CDorvoImport {
public:
    std::function<bool(TestProcedure&)> body;
    bool init = true;
    int runs = 0;
    int exits = 0;

    bool InitInstance() override { return init; }
    bool Run() override {
        ++runs;
        return body ? body(*this) : true;
    }
    void ExitInstance() override { ++exits; }

    using CDorvoImport::AskParameters;
    using CDorvoImport::CloseSrcDatabase;
    using CDorvoImport::DigestFile;
    using CDorvoImport::FindFile;
    using CDorvoImport::GetParamDescriptions;
    using CDorvoImport::IsStopped;
    using CDorvoImport::OpenDestDatabase;
    using CDorvoImport::OpenSrcDatabase;
    using CDorvoImport::StrSpan;
};

// What reaches the GUI thread, in order: "L<level> text" and "E<level> text", then "END".
class Recorder : public IExchangeReceiver {
public:
    QStringList lines;
    QList<CExchangeProgress> progress;
    bool ended = false;
    bool result = false;
    // The number of lines that had arrived when the end did.
    qsizetype linesAtEnd = -1;

    void OnExchangeLog(const QString& text, int level) override {
        lines << QStringLiteral("L%1 %2").arg(level).arg(text);
    }
    void OnExchangeError(const QString& text, int level) override {
        lines << QStringLiteral("E%1 %2").arg(level).arg(text);
    }
    void OnExchangeProgress(const CExchangeProgress& p) override { progress << p; }
    void OnExchangeEnd(bool r) override {
        ended = true;
        result = r;
        linesAtEnd = lines.size();
    }
};

// A log handler that keeps the lines as they were written (any thread).
class LinesLog : public IExchangeLogHandler {
public:
    QStringList lines;
    void Log(const QString& text, int level) override {
        lines << QStringLiteral("L%1 %2").arg(level).arg(text);
    }
};

class ExchangeFixture : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        writeIni(
            QStringLiteral(
                "[Default]\nCfg=prova\n\n"
                "[prova]\nModo=embedded\ndatabase=db/prova.fdb\ndbusername=SYSDBA\nRootDirectory=%1\n\n"
                "[Magazzino]\nModo=embedded\ndatabase=db/prova.fdb\ndbusername=SYSDBA\nRootDirectory=%1\n\n"
                "[Sede Due]\nModo=server\ndbhost=127.0.0.1/1\ndatabase=/nessuno.fdb\n"
                "dbusername=SYSDBA\nRootDirectory=%1\n")
                .arg(home())
                .toUtf8());
        ASSERT_TRUE(registry()->Initialize("prova"));
        m_db.Open(embedded());
        // Only this test's transfers: the fixed ones of a new database go.
        m_db.ExecuteSQL("DELETE FROM ESPORTAZIONE");
        m_db.ExecuteSQL("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (5, 'Listino', 1)");
    }
    void TearDown() override {
        CClock::Reset();
        m_db.Close();
        ToolFixture::TearDown();
    }

    CDatabase& db() { return m_db; }
    void sql(const QString& statement, const QVariantList& values = {}) {
        m_db.ExecuteSQL(statement, values);
    }
    // The settings stored for transfer 5, "id=value" by id.
    QStringList stored(long numero = 5) {
        QStringList rows;
        QSqlQuery q(m_db.Connection());
        q.prepare("SELECT ID_PARAMETRO, VALORE FROM ESPORTAZIONE_PARAMETRO WHERE ID_ESPORTAZIONE = ? "
                  "ORDER BY ID_PARAMETRO");
        q.addBindValue(qlonglong(numero));
        EXPECT_TRUE(q.exec());
        while (q.next())
            rows << q.value(0).toString() + "=" + q.value(1).toString();
        return rows;
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    // Lets the GUI thread's events run until `done` (a loaded machine may take long).
    static bool waitFor(const std::function<bool()>& done, int ms = 120000) {
        return WaitServingEvents(done, ms);
    }

    CDatabase m_db;
    CMessageBoxResponder m_messages;
};
