/*
 * Feeds the rows of a read to a writer, partly at once and partly from a timer. Both Start
 * overloads reduce their source to a step that delivers one row and a function that closes it,
 * then hand over to Run. Run, Slice and Finish all read through ReadSome, which calls the step
 * until a row count, a time limit or the end is reached. A set m_step means a read is open;
 * EndRead is the one place that closes it.
 */
#include "controls/CListRowReader.h"

#include "controls/CListReadRow.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

CListRowReader::CListRowReader(QWidget* owner) : QObject(owner), m_owner(owner), m_timer(new QTimer(this)) {
    // An interval of 0 fires as soon as the event loop has handled its waiting events, so slices
    // give way to the user's input.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] { Slice(); });
}

CListRowReader::~CListRowReader() {
    Stop();
}

void CListRowReader::Start(CDatabase& database, const QString& sql, const QVariantList& values, int firstRows,
                           Writer write) {
    Stop();
    // Outside a transaction: a kept statement run in a read-only snapshot of its own. Inside
    // the caller's transaction (or a text that cannot be kept): the driver's statement in that
    // transaction, read through now.
    std::shared_ptr<CRecordsetStatement> statement =
        database.InDriverTransaction() ? nullptr : database.KeptRead(sql);
    const bool background = statement != nullptr;
    if (!statement) {
        statement = database.InDriverTransaction() ? database.TransactionStatement(sql) : nullptr;
        if (!statement) {
            statement = std::make_shared<CRecordsetStatement>(database.Connection());
            statement->prepare(sql);
        }
    }
    auto rows = std::make_shared<CRecordsetRows>();
    rows->setColumns(statement->kinds(), statement->scales());
    try {
        statement->exec(values);
    } catch (...) {
        // Stop could not close the statement here, because m_close is not set yet.
        statement->close();
        throw;
    }
    // The row store is emptied before each fetch, so it holds one row at most and the writer
    // always gets row 0. The captured pointers keep statement and rows alive as long as the step.
    m_step = std::make_shared<std::function<int()>>([statement, rows, write = std::move(write)]() -> int {
        rows->clear();
        if (!statement->fetch(*rows))
            // A statement the closing connection ended is no longer prepared: the rest never comes.
            return statement->isPrepared() ? 0 : -1;
        write(CListReadRow(*rows, 0));
        return 1;
    });
    m_close = [statement] { statement->close(); };
    Run(background, firstRows);
}

void CListRowReader::Start(const Step& step, const std::function<void()>& close, bool background, int firstRows) {
    Stop();
    m_step = std::make_shared<std::function<int()>>([step]() -> int { return step() ? 1 : 0; });
    m_close = close;
    Run(background, firstRows);
}

void CListRowReader::Run(bool background, int firstRows) {
    m_complete = false;
    bool ended;
    try {
        // In the background at least one row is read now, even if firstRows is 0; otherwise -1
        // reads to the end before Start returns.
        ended = ReadSome(background ? std::max(firstRows, 1) : -1, -1);
    } catch (...) {
        Stop();
        throw;
    }
    // A read that was cut or stopped has ended without being complete, so it does not emit Ended.
    if (!ended)
        m_timer->start();
    else if (m_complete)
        emit Ended();
}

bool CListRowReader::ReadSome(int rows, int ms) {
    // A row being written that asks for the whole list (a find in the writer) reads no further
    // from inside the read.
    if (m_busy)
        return false;
    m_busy = true;
    // Runs on every way out, exceptions included. m_busy is cleared first, so the callback may
    // itself call Finish.
    const auto done = qScopeGuard([this] {
        m_busy = false;
        if (m_afterWriting)
            m_afterWriting();
    });
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; rows < 0 || n < rows; ++n) {
        // The clock is looked at every few rows only.
        if (ms >= 0 && (n & 31) == 31 && clock.elapsed() >= ms)
            return false;
        // This copy keeps the function alive while it runs, even if the writer calls Stop and
        // m_step is reset.
        const std::shared_ptr<std::function<int()>> current = m_step;
        const int step = (*current)();
        if (step <= 0) {
            m_complete = step == 0;
            EndRead();
            return true;
        }
        // The writer may have stopped the read (the list was emptied).
        if (!m_step) {
            m_complete = false;
            return true;
        }
    }
    return false;
}

void CListRowReader::Slice() {
    if (!m_step) {
        m_timer->stop();
        return;
    }
    bool ended = false;
    try {
        ended = ReadSome(-1, kSliceMilliseconds);
    } catch (...) {
        // Stopped before the message is shown, so that no further slice can run meanwhile. The
        // exception has to end here, as Qt does not support one leaving a slot called from the
        // event loop.
        Stop();
        ShowStopped(m_owner);
        return;
    }
    if (ended && m_complete)
        emit Ended();
}

void CListRowReader::ShowStopped(QWidget* owner) noexcept {
    try {
        // Rethrows the exception being handled to sort it by type; outside a catch block this
        // would terminate the program.
        throw;
    } catch (const CDBException& e) {
        if (e.m_kind != CDBException::Kind::ConnectionLost) {
            CExceptionReport::Show(owner);
            return;
        }
        CDBException cut = e;
        cut.m_strError += QStringLiteral("\n\nL'elenco è incompleto: mostra solo le righe lette prima "
                                         "dell'interruzione. Aggiornarlo quando il collegamento è tornato.");
        CExceptionReport::Show(owner, std::make_exception_ptr(cut));
    } catch (...) {
        CExceptionReport::Show(owner);
    }
}

// Does nothing without an open read or when called from the writer. Unlike in a slice, an error
// goes to the caller after the read has been stopped.
void CListRowReader::Finish() {
    if (!m_step || m_busy)
        return;
    m_timer->stop();
    try {
        ReadSome(-1, -1);
    } catch (...) {
        Stop();
        throw;
    }
    if (m_complete)
        emit Ended();
}

void CListRowReader::EndRead() {
    m_timer->stop();
    m_step = nullptr;
    // The close function is taken out of the member before it is called, so it runs once even if
    // it leads back to Stop. A second call of EndRead finds nothing to do.
    if (auto close = std::move(m_close)) {
        m_close = nullptr;
        close();
    }
}

void CListRowReader::Stop() {
    EndRead();
}
