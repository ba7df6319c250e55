#pragma once
// The document of corvaBizPrint: one report (the report engine's CDorvoReportEx, through the
// preview document it extends) opened from a template file or built by an automation client.
// The current page is the document's: -1 while the report has no page, else 0 to n - 1.
// Only Finalize touches the modified flag (it clears it), so closing never asks to save.
//
// The automation members answer true or false; a false answer carries the reason in
// GetLastError (the messages the engine gave while it worked, one a line).
#include "platform/MessageBox.h"
#include "reporting/CDorvoReportPrintDoc.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class IDatasource;

class CDorvoPrintDoc : public CDorvoReportPrintDoc {
    DECLARE_DYNCREATE(CDorvoPrintDoc)
public:
    CDorvoPrintDoc();
    ~CDorvoPrintDoc() override;

    // A template the user opens: loaded and laid out on the program's own connection. A
    // template that does not load says so ("Impossibile aprire il documento %1: %2") and
    // opens nothing. Its connection parameter "p_dsn" is the program's own connection; the
    // other parameters it uses are asked in the report's parameter dialog, one row each under
    // its name (AskParams); cancelling it opens nothing and says so. One that lays out no
    // page says why: what the layout told, else that there is nothing to print.
    BOOL OnOpenDocument(const QString& path) override;
    // The parameters ("@name") the template at `path` uses that neither the document was
    // given nor the template declares or asks itself, in the order they first appear.
    QStringList MissingParams(const QString& path) const;

    // Automation members.
    bool GetVisible() const { return m_bVisible; }
    void SetVisible(bool visible);
    bool AutoSetParam(const QString& name, const QString& value);
    bool AutoCreateReport(const QString& path);
    bool AutoFinalize();
    bool AutoSetWatermark(const QString& text);
    bool AutoSetReportTitle(const QString& title);
    const QString& GetLastError() const { return m_strLastError; }

    // The Visible change handler; the program's frame installs it.
    std::function<void(CDorvoPrintDoc*, bool)> m_onVisibleChanged;

    // Where the report's data come from: null for the program's own connection, else a
    // maker of the data sources of the automation client.
    void SetDatasourceFactory(std::function<std::unique_ptr<IDatasource>()> factory);
    // The automation client went away: a reload can no longer read data.
    void SetClientGone() { m_bClientGone = true; }
    bool IsClientGone() const { return m_bClientGone; }
    bool IsRemote() const { return m_bRemote; }

    // The page state: n pages, the current one (-1 when none).
    int GetPageCountEx() const { return GetReport().GetPageCount(); }
    int GetCurPage() const { return m_nCurPage; }
    // Clamps (below 0 to 0, then n or more to n - 1, so -1 without pages), stores and returns
    // the new current page.
    int SetCurPage(int page);
    // The template again, laid out on no context; page 0 (-1 without pages). False, with its
    // message, when the data cannot be read any more.
    bool ReloadDocument();

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) { (void)modified; }

    const CDorvoReportEx& GetReport() const {
        return const_cast<CDorvoPrintDoc*>(this)->CDorvoReportPrintDoc::GetReport();
    }
    using CDorvoReportPrintDoc::GetReport;

    // The page size in tenths of a millimetre for the views (A4 before a report is laid out).
    int ViewWidth() const { return m_bSized ? GetReport().GetPageWidth() : 2100; }
    int ViewHeight() const { return m_bSized ? GetReport().GetPageHeight() : 2970; }

private:
    void UpdateViews();
    // What corvaBiz gives every template besides the connection: the program's day "p_oggi"
    // and the shop's precisions "p_prec_..." as its configuration keeps them, read on the first
    // of the named data sources that is open.
    void SetShopParams(const QStringList& datasources);
    // Asks the parameters of MissingParams in the report's parameter dialog and gives them
    // to the report, where its statements bind them as values. "@parametro", the condition
    // that corvaBiz's report dialogs build as SQL text, stays empty (no condition: a list
    // prints every row) unless a statement that then runs compares a value with it ("ID =
    // @parametro"): then it is asked, and goes in as a "?" marker with the answer bound.
    // False when the user cancels. A document key ("param_codice_documento", "p_id_documento")
    // is asked as the shop knows the document: its causal, number and year (FindDocument).
    // False, after saying why (`refused` set), when no such document is printed by the template.
    bool AskParams(const QString& path, bool& refused);
    // The key of the document of `number` ("12" or "A/12") and `year` whose causal is `causal`
    // (its description or code; empty: any), among the documents the template at `path` prints:
    // those whose causal names it as its print model, or every causal's where none does. 0,
    // with the Italian reason in `reason`, when there is none or more than one.
    long FindDocument(const QString& path, const QString& causal, const QString& number, const QString& year,
                      QString& reason) const;

    bool m_bVisible = false; // hidden until a client shows it
    BOOL m_bModified = FALSE;
    int m_nCurPage = -1;
    bool m_bRemote = false;
    bool m_bClientGone = false;
    bool m_bSized = false;
    QString m_strLastError;
};

// While it lives, the messages of the process are collected instead of shown (each answered
// with its default button); Text() joins them, one a line.
class CMessageCollector {
public:
    CMessageCollector();
    ~CMessageCollector();
    CMessageCollector(const CMessageCollector&) = delete;
    CMessageCollector& operator=(const CMessageCollector&) = delete;
    QString Text() const { return m_texts.join(QLatin1Char('\n')); }

private:
    QStringList m_texts;
    MessageBoxHandler m_previous;
};
