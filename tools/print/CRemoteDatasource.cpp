/*
 * Feeds a report's record sets with rows that arrive over a connection to another process.
 * CreateRecordset wraps a row source in an RODBCRecordset; opening it sends the statement with its
 * values, and the answer brings the column names and the first batch of rows. Moving forward takes
 * rows from a local queue and asks for another batch when the queue is empty and the end was not
 * announced. Requests that need an answer go through Exchange, which turns a refusal or a lost
 * connection into a CDBException.
 */
#include "print/CRemoteDatasource.h"

#include "dblib/CDBField.h"
#include "framework/print/automation/CDorvoPrintChannel.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "print/CDorvoPrintConnection.h"
#include "reporting/RODBCRecordset.h"
#include <QDataStream>
#include <deque>
#include <vector>

using namespace DorvoPrintProtocol;

namespace {

// Shared by the row sources of the whole process, so that a master set and its detail, open
// together, carry different numbers in their messages.
qint32 s_nextSet = 1;

// The rows of one data set, read from the client.
class CRemoteRowSource : public RODBCRecordset::CRowSource {
public:
    CRemoteRowSource(CDorvoPrintConnection* connection, const QString& dsn)
        : m_connection(connection), m_dsn(dsn) {}
    ~CRemoteRowSource() override { Close(); }

    // Not owned: the recordset owns this source, and CreateRecordset sets the pointer once both
    // exist.
    RODBCRecordset* m_owner = nullptr;

    bool CanOpen() override { return !m_open && m_connection && m_connection->IsConnected(); }

    bool Open(const QString& sql, const QVariantList& values) override {
        Close();
        m_sql = sql;
        m_id = s_nextSet++;
        QByteArray request;
        {
            QDataStream out(&request, QIODevice::WriteOnly);
            out << quint8(kOpenSet) << m_id << m_dsn << sql << values;
        }
        // A refusal or a lost connection throws here, before m_open is set, so the set still
        // counts as closed and at its end.
        QDataStream in(Exchange(request));
        quint8 kind = 0;
        qint32 set = 0;
        in >> kind >> set;
        m_names.clear();
        in >> m_names;
        // FieldID upper-cases the name it looks for too, so "nome" finds a column sent as "Nome";
        // of two equal names the first wins.
        for (QString& name : m_names)
            name = name.toUpper();
        ReadRows(in);
        m_open = true;
        m_eof = false;
        Advance();
        return true;
    }

    void MoveNext() override {
        if (m_open && !m_eof)
            Advance();
    }
    bool IsEOF() override { return !m_open || m_eof; }
    bool IsOpen() override { return m_open; }

    void Close() override {
        // A set whose end was announced sends nothing; one left halfway sends kCloseSet with its
        // number.
        if (m_open && !m_serverEnd && m_connection && m_connection->IsConnected()) {
            QByteArray request;
            QDataStream out(&request, QIODevice::WriteOnly);
            out << quint8(kCloseSet) << m_id;
            m_connection->Send(request);
        }
        m_open = false;
        m_eof = true;
        m_rows.clear();
        m_current.clear();
    }

    int FieldCount() override { return static_cast<int>(m_names.size()); }
    CDBField& Field(int index) override {
        if (index < 0 || index >= static_cast<int>(m_current.size()))
            throw CDBException(0, QStringLiteral("Colonna %1 inesistente").arg(index));
        return m_current[static_cast<size_t>(index)];
    }
    CDBField& Field(const char* name) override {
        const int index = FieldID(name);
        if (index < 0)
            throw CDBException(0, QStringLiteral("Colonna %1 inesistente").arg(QString::fromUtf8(name)));
        return Field(index);
    }
    int FieldID(const char* name) override {
        return static_cast<int>(m_names.indexOf(QString::fromUtf8(name).toUpper()));
    }
    QString SQL() override { return m_sql; }

private:
    // Sends the request and returns the client's answer for this set; throws CDBException
    // for a refusal, a silent client or a client gone.
    QByteArray Exchange(const QByteArray& request) {
        if (!m_connection || !m_connection->IsConnected())
            throw CDBException(0, QStringLiteral("Il programma che ha creato il documento è stato chiuso."));
        QByteArray answer;
        // The connection is tested again after a failed request because it may have gone during
        // the wait; that picks the message.
        if (!m_connection->Request(request, answer, kDataTimeoutMs))
            throw CDBException(0, m_connection && m_connection->IsConnected()
                                      ? QStringLiteral("Il programma che ha creato il documento non risponde.")
                                      : QStringLiteral("Il programma che ha creato il documento è stato chiuso."));
        QDataStream in(answer);
        quint8 kind = 0;
        qint32 set = 0;
        in >> kind >> set;
        if (kind == kSetError) {
            QString text;
            in >> text;
            m_serverEnd = true;
            throw CDBException(0, text);
        }
        // The whole answer goes back, header included, so Open and Fetch read kind and set again
        // before their own data.
        return answer;
    }

    void ReadRows(QDataStream& in) {
        qint32 count = 0;
        qint32 columns = 0;
        QByteArray body;
        bool end = false;
        in >> count >> columns >> body >> end;
        QDataStream data(body);
        // The fields lie in the body row after row: count 2 and columns 3 make six ReadField
        // calls, the first three for the first row.
        for (qint32 r = 0; r < count; ++r) {
            std::vector<CDBField> row(static_cast<size_t>(columns));
            for (CDBField& field : row)
                ReadField(data, field);
            m_rows.push_back(std::move(row));
        }
        m_serverEnd = end;
    }

    void Fetch() {
        QByteArray request;
        {
            QDataStream out(&request, QIODevice::WriteOnly);
            out << quint8(kFetch) << m_id;
        }
        QDataStream in(Exchange(request));
        quint8 kind = 0;
        qint32 set = 0;
        in >> kind >> set;
        ReadRows(in);
    }

    void Advance() {
        if (m_owner)
            m_owner->RowSourceBeforeMove();
        // One fetch at most for each move: a batch without rows ends the set even when the end
        // flag is false. At the end m_current is left alone, so the last row stays readable until
        // Close.
        if (m_rows.empty() && !m_serverEnd)
            Fetch();
        if (m_rows.empty()) {
            m_eof = true;
        } else {
            m_current = std::move(m_rows.front());
            m_rows.pop_front();
        }
        if (m_owner)
            m_owner->RowSourceMoved();
    }

    QPointer<CDorvoPrintConnection> m_connection;
    QString m_dsn;
    QString m_sql;
    qint32 m_id = 0;
    QStringList m_names;
    std::deque<std::vector<CDBField>> m_rows;
    std::vector<CDBField> m_current;
    bool m_open = false;
    bool m_eof = true;
    bool m_serverEnd = false;
};

} // namespace

CRemoteDatasource::CRemoteDatasource(CDorvoPrintConnection* connection) : m_pConnection(connection) {}

CRemoteDatasource::~CRemoteDatasource() {
    if (m_bOpen && m_pConnection && m_pConnection->IsConnected()) {
        QByteArray message;
        QDataStream out(&message, QIODevice::WriteOnly);
        out << quint8(kEndLayout);
        m_pConnection->Send(message);
    }
}

bool CRemoteDatasource::Open() {
    m_bOpen = m_pConnection && m_pConnection->IsConnected();
    if (!m_bOpen)
        AfxMessageBox(QStringLiteral("Impossibile stabilire la connessione al datasource ") + m_strName);
    return m_bOpen;
}

bool CRemoteDatasource::IsOpen() const {
    return m_bOpen;
}

// Leaves m_bOpen set: the end of the layout is sent by the destructor, not here.
bool CRemoteDatasource::Close() {
    return true;
}

IRecordset* CRemoteDatasource::Execute(const char* sql) {
    IRecordset* set = CreateRecordset();
    try {
        set->Open(sql);
    } catch (const CDBException& e) {
        // The set is returned even after this failure, so a non-null result does not prove that
        // the statement ran.
        AfxMessageBox(e.m_strError);
    }
    return set;
}

IRecordset* CRemoteDatasource::CreateRecordset() {
    auto source = std::make_unique<CRemoteRowSource>(m_pConnection.data(), m_strConnect);
    // Taken before the move, which leaves the unique_ptr empty.
    CRemoteRowSource* raw = source.get();
    auto* set = new RODBCRecordset(std::move(source));
    raw->m_owner = set;
    return set;
}
