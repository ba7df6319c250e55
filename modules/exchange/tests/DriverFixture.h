#pragma once
// The driver tests' world: the exchange fixture's data folder and database, a fixture table
// XART on the database, drivers written by the tests into the exchange folder, and runs of
// the interpreter on a worker thread whose lines reach the recorder on the GUI thread.
#include "ExchangeFixture.h"
#include "exchange/core/CExchangeChannel.h"
#include "exchange/core/CExchangeErrorHandler.h"
#include "exchange/core/CExchangeLogHandler.h"
#include "exchange/core/CExchangeWorker.h"
#include "exchange/driver/CDorvoExchangeXML.h"
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

class TestDriver : public CDorvoExchangeXML {
public:
    using CDorvoExchangeXML::CreateDOMParser;
    using CDorvoExchangeXML::m_lHttpConnectTimeout;
    using CDorvoExchangeXML::m_lHttpLowSpeedTime;
    using CDorvoExchangeXML::m_nArchiveEntriesRead;
    using CDorvoExchangeXML::m_nCommandTimeoutMs;
    using CDorvoExchangeXML::ReadDriver;
};

// Stops the run once a line that begins so was written (on the worker, so at a known point).
class StopAtLine : public IExchangeLogHandler {
public:
    StopAtLine(IExchangeLogHandler* next, CDorvoImport* procedure, const QString& line)
        : m_next(next), m_procedure(procedure), m_line(line) {}
    void Log(const QString& text, int level) override {
        m_next->Log(text, level);
        if (text.startsWith(m_line))
            m_procedure->SetStopped(true);
    }

private:
    IExchangeLogHandler* m_next;
    CDorvoImport* m_procedure;
    QString m_line;
};

class DriverFixture : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        QDir().mkpath(exchangeDir());
        QDir().mkpath(out());
        sql("CREATE TABLE XART (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), DESCRIZIONE VARCHAR(60), "
            "PREZZO NUMERIC(15, 4), PESO DOUBLE PRECISION, DATA DATE, ISTANTE TIMESTAMP, NOTE VARCHAR(100))");
        sql("INSERT INTO XART VALUES (1, 'A1', 'Caffè più forte', 3.5, 0.25, '2026-03-04', "
            "'2026-03-04 05:06:07', NULL)");
        sql("INSERT INTO XART VALUES (2, 'B;2', 'Tè €uro', 0, 0, NULL, NULL, 'a\"b')");
        sql("INSERT INTO XART VALUES (3, 'C3', 'O''Brien', 12.25, 1.5, '2026-12-31', '2026-12-31 23:59:59', "
            "'1; DELETE FROM XART')");
    }

    // The rows of a statement, each its values joined by "|" (NULL for a null).
    QStringList rows(const QString& statement) {
        QStringList out;
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QString("NULL") : q.value(i).toString());
            out << values.join('|');
        }
        return out;
    }
    QString exchangeDir() const { return home() + "/exchange"; }
    QString out() const { return home() + "/out"; }
    // A driver of these steps under the exchange folder.
    void driver(const QString& steps, const QString& name = "prova.xml") {
        writeFile(exchangeDir() + "/" + name,
                  ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<exchangedriver xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:noNamespaceSchemaLocation=\"driver.xsd\">\n" +
                   steps + "\n</exchangedriver>\n")
                      .toUtf8());
    }
    // A new procedure on the test database ("prova"), its output folder as the parameter "out".
    std::unique_ptr<TestDriver> newDriver() {
        auto d = std::make_unique<TestDriver>();
        d->SetLogHandler(&m_log);
        d->SetErrorHandler(&m_error);
        d->SetFilterParam("srcdsn", "prova");
        d->SetFilterParam("out", out());
        d->SetDescrizione("Listino");
        return d;
    }
    // Runs the procedure on a worker; its result (false when it never ended).
    bool run(TestDriver& d, const QString& params = "DRVFILE=prova.xml") {
        m_recorder = Recorder();
        d.SetExchangeParam(params);
        d.CaptureEnvironment();
        CExchangeWorker worker(&d, &m_channel);
        worker.start();
        const bool ended = waitFor([&] { return m_recorder.ended; });
        if (ended)
            worker.wait();
        return ended && m_recorder.result;
    }
    QStringList lines() const { return m_recorder.lines; }
    long count(const QString& statement) { return scalar(db(), statement).toLong(); }

public:
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

protected:

    Recorder m_recorder;
    CExchangeChannel m_channel{&m_recorder};
    CExchangeLogHandler m_log{&m_channel};
    CExchangeErrorHandler m_error{&m_channel};
};
