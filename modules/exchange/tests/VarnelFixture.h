#pragma once
// The Varnel importers' world: the exchange tests' database and configurations, a source
// folder the tests fill with Windows-1252 files, and a run of one importer on a worker thread
// with the transfer dialog's handlers, its lines recorded.
#include "ExchangeFixture.h"
#include "exchange/core/CExchangeChannel.h"
#include "exchange/core/CExchangeErrorHandler.h"
#include "exchange/core/CExchangeLogHandler.h"
#include "exchange/core/CExchangeWorker.h"
#include "platform/CCp1252.h"
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <ostream>

// Lists of rows shown as their lines when an expectation fails.
inline void PrintTo(const QStringList& rows, std::ostream* os) {
    *os << '\n' << rows.join(u'\n').toStdString();
}

class VarnelFixture : public ExchangeFixture {
protected:
    // Passes the lines on and, on the worker, sets the stop request at the line m_stopAt.
    class Forward : public IExchangeLogHandler {
    public:
        Forward(IExchangeLogHandler* next, CDorvoImport* p, const QString& stopAt)
            : m_next(next), m_p(p), m_stopAt(stopAt) {}
        void Log(const QString& text, int level) override {
            m_next->Log(text, level);
            if (!m_stopAt.isEmpty() && text == m_stopAt)
                m_p->SetStopped(true);
        }

    private:
        IExchangeLogHandler* m_next;
        CDorvoImport* m_p;
        QString m_stopAt;
    };

    void SetUp() override {
        ExchangeFixture::SetUp();
        m_folder = home() + QStringLiteral("/varnel");
        QDir().mkpath(m_folder);
    }
    // A file of the source folder, its lines ended by "\r\n", written in Windows-1252.
    void file(const QString& name, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += CCp1252::Encode(line) + "\r\n";
        writeFile(m_folder + u'/' + name, bytes);
    }
    void bytes(const QString& name, const QByteArray& data) { writeFile(m_folder + u'/' + name, data); }
    // Runs the procedure on a worker as the transfer dialog does; its result.
    bool run(CDorvoImport& p, const std::function<void()>& whileRunning = {}) {
        m_recorder = Recorder();
        CExchangeChannel channel(&m_recorder);
        CExchangeLogHandler channelLog(&channel);
        CExchangeErrorHandler error(&channel);
        Forward log(&channelLog, &p, m_stopAt);
        p.SetLogHandler(&log);
        p.SetErrorHandler(&error);
        p.SetFilterParam(QStringLiteral("destdsn"), QStringLiteral("prova"));
        p.SetFilterParam(QStringLiteral("srcfolder"), m_folder);
        p.CaptureEnvironment();
        CExchangeWorker worker(&p, &channel);
        worker.start();
        if (whileRunning)
            whileRunning();
        EXPECT_TRUE(waitFor([&] { return m_recorder.ended; }));
        worker.wait();
        p.SetLogHandler(nullptr);
        p.SetErrorHandler(nullptr);
        return m_recorder.result;
    }
    bool logged(const QString& text) const { return m_recorder.lines.contains(QStringLiteral("L0 ") + text); }
    QString value(const QString& sql) { return scalar(db(), sql); }
    // The rows of a query, columns joined by "|" (NULL shown as "-").
    QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString().trimmed());
            out << cells.join(u'|');
        }
        return out;
    }

    QString m_folder;
    QString m_stopAt;
    Recorder m_recorder;
};
