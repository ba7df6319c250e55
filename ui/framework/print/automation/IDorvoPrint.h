#pragma once
// The client of corvaBizPrint's automation object "DorvoPrint.Document": CreateDispatch
// connects to the running server of this user (starting "corvaBizPrint -automation" from this
// program's own folder when none listens, waiting at most 10 s) and makes one document; the
// members are called by dispatch id and answered one by one. A failed member throws
// CDorvoAutomationException with the server's source and description.
//
// The report's data come through here: while a member is answered (and, for a reload the
// user asks in corvaBizPrint, from the event loop) the server sends the statements of its
// data sets, which this client runs on its own connection (SELECTs only, each refused
// otherwise, and so is one that moves a sequence, which no transaction undoes) and answers with typed rows.
// The statements of one layout read one snapshot: a connection of the layout's own to the same database,
// opened at its first statement with a read-only snapshot transaction and closed at the layout's end, when
// the server goes or when the document is released. So a master row and its detail sets agree, and what the
// user saves in this program meanwhile (a reload runs while he works on) never joins the print's transaction.
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class CDatabase;
class CDorvoPrintChannel;
class CODBCRecordset;
class QLocalSocket;
struct CSharedReadTransaction;

// A failure of the automation object: its source and description.
class CDorvoAutomationException {
public:
    CDorvoAutomationException() = default;
    CDorvoAutomationException(const QString& source, const QString& description)
        : m_strSource(source), m_strDescription(description) {}
    // "source - description" ("source" alone omitted when empty; "unknown error" without a
    // description).
    QString GetErrorMessage() const;

    QString m_strSource;
    QString m_strDescription;
};

class IDorvoPrint : public QObject {
    Q_OBJECT
public:
    IDorvoPrint();
    ~IDorvoPrint() override;
    IDorvoPrint(const IDorvoPrint&) = delete;
    IDorvoPrint& operator=(const IDorvoPrint&) = delete;

    // Connects to the server of "DorvoPrint.Document" (started when none listens) and makes
    // one document. False, with the reason in `error`, when it cannot.
    bool CreateDispatch(const QString& progId, CDorvoAutomationException* error = nullptr);
    // Ends the document (the server keeps a shown one).
    void ReleaseDispatch();
    bool IsConnected() const;

    // The members (throw CDorvoAutomationException when the server answers false).
    bool GetVisible();
    void SetVisible(bool visible);
    bool SetParam(const QString& name, const QString& value);
    bool Create(const QString& templatePath);
    bool Finalize();
    bool SetWatermark(const QString& text);
    bool SetReportTitle(const QString& title);
    // The pages of the document's last layout (0 before one).
    int GetPageCount();

    // The connection the statements run on (the program's own by default).
    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    // The program started when no server listens (tests name the built one).
    static void SetServerProgram(const QString& path);
    static QString ServerProgram();
    // True when the statement would move a sequence (GEN_ID with a step other than a plain 0,
    // NEXT VALUE FOR), read as the engine reads it: comments, string literals and quoted
    // names are no words.
    static bool MovesSequence(const QString& sql);
    // Statements this client ran and refused so far.
    int GetStatementsRun() const { return m_nStatements; }
    int GetStatementsRefused() const { return m_nRefused; }
    // True while a layout's reads are open (its connection and snapshot).
    bool IsInLayout() const { return m_pLayoutDb != nullptr; }

signals:
    // A statement of the layout ran (its text as the server sent it).
    void StatementRun(const QString& sql);

private:
    bool Call(int dispId, bool put, const QStringList& arguments, bool value, bool* result,
              qint32* number = nullptr);
    void HandleData(const QByteArray& message);
    void OnReadyRead();
    CDatabase* Database() const;
    // The layout's connection, opened with its snapshot at the first statement.
    CDatabase* LayoutDatabase(CDatabase* own);
    void EndLayout();

    std::unique_ptr<QLocalSocket> m_pSocket;
    std::unique_ptr<CDorvoPrintChannel> m_pChannel;
    CDatabase* m_pDatabase = nullptr;
    std::unique_ptr<CDatabase> m_pLayoutDb;
    std::shared_ptr<CSharedReadTransaction> m_pSnapshot;
    std::map<qint32, std::unique_ptr<CODBCRecordset>> m_sets;
    quint32 m_nNextCall = 1;
    bool m_bInCall = false;
    int m_nStatements = 0;
    int m_nRefused = 0;
};
