#pragma once
// The creators through which the main program's request dispatcher reaches the windows and
// processes of the module libraries without linking them. Each library's plug-in entry
// registers what it carries: by (section, operation) the dialogs and processes a request
// names, by operation (57 to 148) the table lists, by name the report-parameter dialogs and
// the control panel's pages that a library builds.
// A later registration of the same key replaces the earlier one; an empty creator removes it.
#include <QString>
#include <functional>

class CDatabase;
class CDialog;
class CDorvoParserDialog;
class QWidget;
template <class TBase> class CDorvoWindow;

// What the dispatcher hands a creator: the request read for its operation.
struct CDorvoShellCall {
    QWidget* parent = nullptr;     // the application's main window (null when none)
    CDatabase* database = nullptr; // the application's database
    int section = 0;
    int operation = 0;
    long info = 0;           // the first argument as the operation reads it (an id, a causal, a kind)
    long info2 = 0;          // the second argument (a year, a print number), 0 when none
    QString text;            // the text argument (a workstation key, a print model's name)
    int windowOperation = 0; // the dialog's window operation (1 insert, 2 modify, 5 list); 0: a process
    int moduleCode = -1;     // the module code, -1 when the operation takes none
    int partnerKind = -1;    // 1 customers, 2 suppliers, 0 every subject; -1 when none
    int attivo = 0;          // receivable 1, payable -1; 0 when the operation leaves the default
    int articleType = -1;    // the article type of a locked article list, -1 when none
};

using CDorvoListWindow = CDorvoWindow<CDialog>;

class CDorvoShellRegistry {
public:
    CDorvoShellRegistry() = delete;

    // A dialog or process: shows or runs what the request names. The result is the process's
    // (a new record's id where one is made, > 0 on success, 0 or less when cancelled or failed).
    using RequestCreator = std::function<long(const CDorvoShellCall&)>;
    // A table list: a new dialog on the heap, owned by the caller; null when none can be made.
    using ListCreator = std::function<CDorvoListWindow*(const CDorvoShellCall&)>;
    // A report-parameter dialog: a new dialog on the heap, owned by the caller.
    using ParserCreator = std::function<CDorvoParserDialog*(QWidget* parent, CDatabase* database)>;
    // A control-panel page: made on the view with the view's database, its window created;
    // null when it cannot be made.
    using PageCreator = std::function<CDorvoListWindow*(QWidget* view, CDatabase* database)>;

    static void RegisterRequest(int section, int operation, RequestCreator creator);
    static const RequestCreator* GetRequest(int section, int operation);

    static void RegisterList(int operation, ListCreator creator);
    static const ListCreator* GetList(int operation);

    static void RegisterParser(const QString& name, ParserCreator creator);
    static const ParserCreator* GetParser(const QString& name);

    static void RegisterPage(const QString& name, PageCreator creator);
    static const PageCreator* GetPage(const QString& name);

    // Forgets every creator (the program's end, tests).
    static void Clear();
};
