/*
 * Turns the idReport parameter into a print preview in one pass through ExecuteAction: the
 * definition row is copied out of the database, the template path is resolved, the user answers
 * the parameter dialog, and the document is filled, built and finalized before its window appears.
 * The lookup, the path and the dialog come before the document is opened, so that a refusal or a
 * cancel there leaves no window to close. The parameters have to reach the document before
 * CreateReport, because loading a template already replaces references to them.
 */
#include "reporting/CDorvoActionPrintClass.h"

#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "reporting/CDorvoReportPrintDoc.h"
#include "reporting/CDorvoReportPrintView.h"
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

IMPLEMENT_DYNCREATE(CDorvoActionPrintClass, CDorvoActionClass)

namespace {

// One INFO_STAMPA row, copied out so that the recordset is closed before a dialog or the report
// runs.
struct PrintDefinition {
    long parserFlag = 0;
    long parserFlag2 = 0;
    QString parser;
    QString report;
    QString path;
};

} // namespace

CDorvoActionPrintClass::CDorvoActionPrintClass() = default;

CDorvoActionPrintClass::~CDorvoActionPrintClass() = default;

CMultiDocTemplateEx* CDorvoActionPrintClass::GetDocTemplate() {
    // The static unique_ptr keeps the ownership, so callers must not delete the pointer they get.
    static const std::unique_ptr<CMultiDocTemplateEx> docTemplate = std::make_unique<CMultiDocTemplateEx>(
        11003, RUNTIME_CLASS(CDorvoReportPrintDoc), RUNTIME_CLASS(CDorvoChildFrame),
        RUNTIME_CLASS(CDorvoReportPrintViewSimple));
    return docTemplate.get();
}

QString CDorvoActionPrintClass::TemplatePath(const QString& folder, const QString& name) {
    QString base = folder.trimmed();
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QString file = name;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (file.isEmpty() || QDir::isAbsolutePath(file))
        return QString();
    // The template stays inside the report folder.
    const QString root = QDir::cleanPath(base);
    // cleanPath resolves ".." in the text alone: folder "/rep" with "../x.xml" gives "/x.xml",
    // which does not begin with "/rep/". The slash added in the test keeps "../rep2/x.xml" from
    // passing as "/rep". An empty folder makes root "/", the test then looks for "//", and the
    // result is empty.
    const QString path = QDir::cleanPath(base + file);
    if (!path.startsWith(root + QLatin1Char('/')))
        return QString();
    return base + file;
}

bool CDorvoActionPrintClass::ExecuteAction() {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    const long number = m_ActionString.GetParamAsLong(QStringLiteral("idReport"));

    PrintDefinition definition;
    try {
        CODBCRecordset set(app->GetConnection()->GetDatabase());
        // The number travels as a bound value, not as SQL text, and is added before the statement
        // is opened.
        set.addFilterParam(static_cast<qlonglong>(number));
        set.Open("SELECT * FROM INFO_STAMPA WHERE NUMERO = ?", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        if (set.IsEOF()) {
            set.Close();
            AfxMessageBox(QStringLiteral("La stampa richiesta non esiste"), MB_ICONEXCLAMATION);
            return false;
        }
        // A null flag column counts as 0, no flag set.
        definition.parserFlag = set.Field("PARSER_FLAG").IsNull() ? 0 : set.GetLong("PARSER_FLAG");
        definition.parserFlag2 = set.Field("PARSER_FLAG2").IsNull() ? 0 : set.GetLong("PARSER_FLAG2");
        definition.parser = set.GetString("PARSER");
        definition.report = set.GetString("REPORT");
        definition.path = set.GetString("PERCORSO");
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(CMessageBoxUtility::MainWindow(), e);
        return false;
    }

    QString folder;
    app->GetRegistry()->GetApplicationStringValue(QStringLiteral("Report Path"), folder);
    const QString templatePath = TemplatePath(folder, definition.report);
    if (templatePath.isEmpty()) {
        AfxMessageBox(QStringLiteral("Il modello di stampa \"%1\" non si trova nella cartella dei report.")
                          .arg(definition.report),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // "Vendite/Mensili/Fatturato" gives "Fatturato"; a path without a slash is the title as it
    // stands.
    const qsizetype slash = definition.path.lastIndexOf(QLatin1Char('/'));
    const QString title = slash < 0 ? definition.path : definition.path.mid(slash + 1);

    // The definition's parameter dialog.
    std::unique_ptr<CDorvoParserDialog> parser;
    const CDorvoActionString parserAction(definition.parser.toLower());
    if (!parserAction.GetParam(QStringLiteral("module")).isEmpty() &&
        !parserAction.GetParam(QStringLiteral("action")).isEmpty()) {
        CObject* object = app->GetObjectA(parserAction);
        // The cast gives null for no object as well as for one of another class, so parser owns
        // nothing but a real parameter dialog.
        parser.reset(dynamic_cast<CDorvoParserDialog*>(object));
        if (!parser)
            delete object; // not a parameter dialog: not used
    }
    if (parser) {
        parser->SetDatabase(app->GetConnection()->GetDatabase());
        // setParent with the parent alone would clear the window flags and embed the dialog in the
        // main window; Qt::Dialog keeps it a window of its own.
        if (QWidget* main = CMessageBoxUtility::MainWindow())
            parser->setParent(main, parser->windowFlags() | Qt::Dialog);
        parser->SetReportTitle(title);
        parser->SetEnableFlag(static_cast<unsigned long>(definition.parserFlag));
        parser->SetMandatoryFlag(static_cast<unsigned long>(definition.parserFlag2));
        if (parser->DoModal() != IDOK)
            return true;
    }

    const CWaitCursor wait;
    CMultiDocTemplateEx* docTemplate = GetDocTemplate();
    auto* document = dynamic_cast<CDorvoReportPrintDoc*>(docTemplate->OpenDocumentFile(QString(), TRUE));
    if (!document || document->GetViews().isEmpty())
        return false;
    // QPointer turns null if the window is destroyed while the report is built, so the close below
    // never touches a dead window.
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(document->GetViews().first()->parentWidget());
    document->SetTitle(title);
    if (parser) {
        document->SetParams(parser->GetParams());
        // The values behind the condition's markers, bound by the report.
        document->GetReport().SetParametroValues(parser->GetSQLWhereValues());
    }
    // Set before CreateReport, where a datasource element with dsn "@p_dsn" takes its connection
    // string from here.
    document->SetParam(QStringLiteral("p_dsn"), app->GetConnection()->GetDefaultDSNString(QString()));
    if (!document->CreateReport(templatePath) || !document->Finalize()) {
        // The window was never shown: it goes with its document.
        if (frame)
            frame->close();
        return false;
    }
    docTemplate->InitialUpdateFrame();
    return true;
}
