/*
 * Runs a data transfer described by an XML driver. Run finds the driver in the exchange folder,
 * ReadDriver parses and validates it against the built-in grammar, and ExecuteTransfer walks the
 * root's children, handing each to the method for its step until one returns false. Steps share
 * the filter parameters, which earlier steps may set for later ones, and the working folder, which
 * "cd" changes and ResolvePath applies to relative names. The parser lives only for the length of
 * a run, while the document belongs to Run once it has been read.
 */
#include "exchange/driver/CDorvoExchangeXML.h"
#include "framework/xml/CRefusingEntityResolver.h"
#include "framework/xml/DOMTreeErrorReporter.h"
#include "platform/CDBException.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/common/Grammar.hpp>

IMPLEMENT_DYNCREATE(CDorvoExchangeXML, CDorvoImport)

namespace {

// Namespace and name of the attribute ReadDriver requires on the root element.
const char16_t kDriverSchemaInstance[] = u"http://www.w3.org/2001/XMLSchema-instance";
const char16_t kDriverSchemaLocation[] = u"noNamespaceSchemaLocation";
// The name under which the grammar, parsed from memory, is known to the XML library.
const char16_t kDriverGrammarId[] = u"driver.xsd";
// Far beyond any real driver: a few kilobytes, a handful of levels deep.
constexpr qint64 kMaxDriverBytes = 4 * 1024 * 1024;
constexpr int kMaxDriverDepth = 50;

// A null string of the XML library becomes an empty QString.
QString xmlText(const XMLCh* s) {
    return s ? QString::fromUtf16(s) : QString();
}

bool elementNamed(const xercesc::DOMElement* element, const char16_t* name) {
    return xercesc::XMLString::equals(element->getTagName(), name);
}

// The element children of an element, in document order.
template <class F> bool eachChildElement(const xercesc::DOMElement* parent, F&& f) {
    // Stops at the first child for which `f` returns false and returns false itself, so a callback
    // that wants all the children must return true. The next sibling is read after the call: `f`
    // must not remove its element.
    for (xercesc::DOMNode* n = parent->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            if (!f(static_cast<xercesc::DOMElement*>(n)))
                return false;
    return true;
}

// The element's text nodes joined (CDATA sections left out).
QString joinedText(const xercesc::DOMElement* element) {
    QString text;
    for (xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == xercesc::DOMNode::TEXT_NODE)
            text += xmlText(n->getNodeValue());
    return text;
}

bool yes(const QString& value) {
    return value == QLatin1String("yes");
}

// A number of a field as the C library's atol reads it: blanks, a sign, the decimal digits up
// to the first other character; 0 without digits.
long leadingNumber(const QString& text) {
    // For example " -12a" gives -12, and "abc" or an empty text gives 0.
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') ||
                               (text.at(i) >= QLatin1Char('\t') && text.at(i) <= QLatin1Char('\r'))))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    // The value is capped after every digit, so the next multiplication cannot overflow:
    // "99999999999" stays at 2147483647 from the tenth digit on, and its negative form stops at
    // -2147483647.
    long long value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value =
            std::min<long long>(value * 10 + (text.at(i).unicode() - '0'), std::numeric_limits<int>::max());
    return long(negative ? -value : value);
}

// The name of the driver's root element and its namespace, read from the start of the file
// (nothing it names is read); empty when the file is not well formed so far.
struct CDriverRoot {
    QString name;
    QString uri;
};

class CDriverRootReader : public xercesc::DefaultHandler {
public:
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                      const xercesc::Attributes&) override {
        // Only the first element counts; any that the same parse delivers later is ignored.
        if (m_seen)
            return;
        m_seen = true;
        m_root.name = xmlText(localname);
        m_root.uri = xmlText(uri);
    }
    bool Seen() const { return m_seen; }
    const CDriverRoot& Root() const { return m_root; }

private:
    bool m_seen = false;
    CDriverRoot m_root;
};

// Parses in steps and stops after the first start tag. Validation, schemas and external DTDs are
// off, because the name is needed to prepare the grammar before the real parse can validate
// anything.
CDriverRoot driverRoot(const QByteArray& bytes, const QString& path) {
    CDriverRootReader root;
    try {
        // Declared before the reader, which keeps pointers to both, so that they are destroyed
        // after it.
        DOMTreeErrorReporter errors;
        xercesc::SecurityManager security;
        security.setEntityExpansionLimit(1000);
        std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(xercesc::XMLUni::fgXercesSchema, false);
        reader->setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
        reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
        reader->setErrorHandler(&errors);
        reader->setContentHandler(&root);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.constData()),
                                          static_cast<XMLSize_t>(bytes.size()),
                                          reinterpret_cast<const XMLCh*>(path.utf16()));
        xercesc::XMLPScanToken token;
        bool more = reader->parseFirst(source, token);
        // Ends at the root element, at an error or at the end of the input, whichever comes first.
        while (more && !root.Seen() && !errors.getSawErrors())
            more = reader->parseNext(token);
        // A progressive parse left before its end has to be reset to free what it holds.
        if (more)
            reader->parseReset(token);
    } catch (const xercesc::XMLException&) {
    } catch (const xercesc::SAXException&) {
    }
    // After an exception the name is whatever was read until then; an empty one leaves the grammar
    // as it is, and the full parse gets to judge the driver.
    return root.Root();
}

// The global elements of the grammar besides the root: the steps.
const char16_t* const kDriverSteps[] = {u"table",        u"query",      u"masterquery", u"execute",
                                        u"localexecute", u"checkparam", u"cd",          u"parser",
                                        u"zipfile",      u"delfile",    u"command",     u"httpupload",
                                        u"httpdownload", u"ftpupload",  u"ftpdownload"};

// A DOM document is given back with release(), not delete, hence a deleter of its own for
// unique_ptr.
struct DriverDocumentRelease {
    void operator()(xercesc::DOMDocument* document) const { document->release(); }
};

QString dashes() {
    return QString(68, QLatin1Char('-'));
}

} // namespace

CDorvoExchangeXML::CDorvoExchangeXML() = default;

CDorvoExchangeXML::~CDorvoExchangeXML() {
    // Covers a run left by an exception; after a normal run the pointers are already null and this
    // does nothing.
    ReleaseDOMParser();
}

// The grammar is a resource built into the program; empty when it cannot be opened.
QByteArray CDorvoExchangeXML::Grammar() {
    QFile file(QStringLiteral(":/exchange/driver.xsd"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString CDorvoExchangeXML::GetExchangeDirectory() const {
    // A separator is added only when the root lacks one: "/srv/dati" and "/srv/dati/" both give
    // "/srv/dati/exchange".
    QString root = GetEnvironment().m_strRootDirectory;
    if (!root.endsWith(QLatin1Char('\\')) && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + QStringLiteral("exchange");
}

// Checks the driver's name and place, sets the parameters the steps may use, then reads and
// executes the driver. True only when every step returned true; a driver that is missing, refused
// or stopped by a step gives false.
bool CDorvoExchangeXML::Run() {
    // The working folder is a member that starts from the process's current directory; the
    // process's own directory is not changed.
    StartDirectory = QDir::currentPath();
    m_strWorkingDirectory = StartDirectory;
    QString name;
    if (!CheckExchangeParam(QStringLiteral("DRVFILE="), name) || name.isEmpty()) {
        Log(QStringLiteral("Impossibile eseguire il trasferimento dati:"), 3);
        Log(QStringLiteral("- ERRORE: driver non specificato"), 3);
        return false;
    }
    // A run started on the GUI thread without the environment takes it now.
    QCoreApplication* app = QCoreApplication::instance();
    // Done only on the application's thread, or when there is no application; on another thread an
    // environment that was not captured stays so.
    if (!GetEnvironment().IsCaptured() && (!app || QThread::currentThread() == app->thread()))
        CaptureEnvironment();
    // Cleaned because the test below compares the start of two paths as text.
    const QString exchange = QDir::cleanPath(GetExchangeDirectory());
    SetFilterParam(QStringLiteral("driverdir"), exchange);
    // The driver is a file of the exchange folder: a name that leaves it is no driver.
    const QString path = QDir::cleanPath(exchange + QLatin1Char('/') + name);
    // The slash after the folder matters: without it "../exchange2/a.xml" would pass, since its
    // path starts with the same letters.
    const bool inside = !QDir::isAbsolutePath(name) && path.startsWith(exchange + QLatin1Char('/'));
    if (!inside || !QFileInfo(path).isFile()) {
        Log(QStringLiteral("Impossibile eseguire il trasferimento dati."), 3);
        Log(QStringLiteral("- ERRORE: driver \"%1\" non trovato").arg(name), 3);
        return false;
    }
    Log(QStringLiteral("Avvio trasferimento dati..."), 0);
    // Set before the driver runs, so that its steps can already refer to them.
    SetFilterParam(QStringLiteral("srcdbfilename"), GetEnvironment().DatabaseValue(GetSrcConfig()));
    SetFilterParam(QStringLiteral("destdbfilename"), GetEnvironment().DatabaseValue(GetDestConfig()));

    CreateDOMParser();
    bool result = false;
    if (xercesc::DOMDocument* driver = ReadDriver(path)) {
        result = ExecuteTransfer(driver);
        // Undoes the "cd" steps of the driver.
        m_strWorkingDirectory = StartDirectory;
        // ReadDriver handed the document over, so it is released here, whatever the result.
        driver->release();
        ReleaseDOMParser();
        if (result)
            Log(QStringLiteral("Trasferimento dati completato con successo."), 0);
    } else {
        ReleaseDOMParser();
    }
    return result;
}

void CDorvoExchangeXML::CreateDOMParser() {
    // Makes a second call replace the parser instead of leaking the first.
    ReleaseDOMParser();
    // The XML library has to be started before the first of its objects is made.
    Xerces_StartPlatform();
    Parser = new xercesc::XercesDOMParser;
    ParserErrorHandler = new DOMTreeErrorReporter;
    Parser->setErrorHandler(ParserErrorHandler);
}

// The parser goes first because it points to the error handler. Clearing both pointers makes
// repeated calls harmless and lets ReadDriver see that it needs a new parser.
void CDorvoExchangeXML::ReleaseDOMParser() {
    delete Parser;
    Parser = nullptr;
    delete ParserErrorHandler;
    ParserErrorHandler = nullptr;
}

// Returns the validated document, owned by the caller, or null after logging the reason. The order
// is: size and markup checks on the raw bytes, the grammar adapted to the root's name, the parse,
// and last the checks on the finished document.
xercesc::DOMDocument* CDorvoExchangeXML::ReadDriver(const QString& path) {
    if (!Parser)
        CreateDOMParser();
    // Logs the reason and yields null, so each refusal can be a single return.
    auto refuse = [&](const QString& why) {
        Log(QStringLiteral("- ERRORE: il driver non è valido.\n%1").arg(why), 3);
        return nullptr;
    };
    // The file is read once, measured and checked, and the XML library parses what was read.
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return refuse(QStringLiteral("Il file non è leggibile: %1").arg(file.errorString()));
        // Measured before reading, so an oversized file is not loaded into memory.
        if (file.size() > kMaxDriverBytes)
            return refuse(QStringLiteral("Il driver è troppo grande (%1 KB, al massimo %2 KB).")
                              .arg(file.size() / 1024)
                              .arg(kMaxDriverBytes / 1024));
        bytes = file.read(kMaxDriverBytes + 1);
    }
    // Runs on the raw bytes, before the XML library sees them; an empty answer means no objection.
    const QString why = CRefusingEntityResolver::CheckMarkup(bytes, kMaxDriverDepth, QStringLiteral("driver"));
    if (!why.isEmpty())
        return refuse(why);

    // Remembers whether the parse asked for an outside file, which is examined once the parse is
    // over.
    CRefusingEntityResolver resolver;
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(1000);
    std::unique_ptr<xercesc::DOMDocument, DriverDocumentRelease> document;
    try {
        Parser->reset();
        // Validates whether or not the driver names a grammar, so every driver is held to the one
        // loaded below.
        Parser->setValidationScheme(xercesc::XercesDOMParser::Val_Always);
        Parser->setDoNamespaces(true);
        Parser->setDoSchema(true);
        Parser->setValidationSchemaFullChecking(true);
        // The schema named by the driver is not fetched; only the cached grammar serves.
        Parser->setLoadSchema(false);
        Parser->setLoadExternalDTD(false);
        Parser->setDisableDefaultEntityResolution(true);
        // Text that comes from an entity then sits directly in the element, where joinedText finds
        // it; under a reference node it would be left out.
        Parser->setCreateEntityReferenceNodes(false);
        Parser->setSecurityManager(&security);
        Parser->setXMLEntityResolver(&resolver);

        // The grammar's root declaration takes the name of the driver's root, whatever it is;
        // a root in a namespace or named as a step cannot be declared so.
        QByteArray grammar = Grammar();
        // With a root called "listino", the declaration becomes one for "listino" and the driver
        // validates like any other. The grammar already fits "exchangedriver", so that name skips
        // this.
        const CDriverRoot root = driverRoot(bytes, path);
        if (!root.name.isEmpty() && root.name != QLatin1String("exchangedriver")) {
            bool step = false;
            for (const char16_t* name : kDriverSteps)
                step = step || root.name == QString::fromUtf16(name);
            // A step's name would be declared twice in the grammar, and the declaration put in
            // here has no namespace.
            if (!root.uri.isEmpty() || step) {
                // This return skips the common clean-up after the parse, so the pointers to the
                // two locals are cleared here; any return added in between needs the same.
                Parser->setSecurityManager(nullptr);
                Parser->setXMLEntityResolver(nullptr);
                return refuse(
                    QStringLiteral("L'elemento radice del driver (\"%1\") non può essere un passo né "
                                   "appartenere a uno spazio dei nomi.")
                        .arg(root.name));
            }
            // A plain text replacement: it works only as long as driver.xsd writes this
            // declaration character for character like this.
            grammar.replace("<xs:element name=\"exchangedriver\">",
                            "<xs:element name=\"" + root.name.toUtf8() + "\">");
        }
        // Drops a grammar cached by an earlier read, which may have been adapted to another root.
        Parser->resetCachedGrammarPool();
        xercesc::MemBufInputSource grammarSource(reinterpret_cast<const XMLByte*>(grammar.constData()),
                                                 static_cast<XMLSize_t>(grammar.size()), kDriverGrammarId);
        // The last argument caches the grammar, which the parse below depends on.
        if (!Parser->loadGrammar(grammarSource, xercesc::Grammar::SchemaGrammarType, true) ||
            ParserErrorHandler->getSawErrors()) {
            Parser->setSecurityManager(nullptr);
            Parser->setXMLEntityResolver(nullptr);
            return refuse(QStringLiteral("La grammatica dei driver non è leggibile."));
        }
        // Has to precede the parse: with schema loading off, the cache is the only source of the
        // grammar.
        Parser->useCachedGrammarInParse(true);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.constData()),
                                          static_cast<XMLSize_t>(bytes.size()),
                                          reinterpret_cast<const XMLCh*>(path.utf16()));
        Parser->parse(source);
        // Adopting takes the document away from the parser, which would otherwise delete it with
        // itself. After an error it stays with the parser and `document` stays empty.
        if (!ParserErrorHandler->getSawErrors() && Parser->getErrorCount() == 0)
            document.reset(Parser->adoptDocument());
    } catch (const xercesc::SAXParseException& e) {
        const QString text = QStringLiteral("Errore durante la lettura del driver\n Dettagli: ") + xmlText(e.getMessage());
        Log(text, 2);
        Error(text, 2);
        document.reset();
    } catch (const xercesc::XMLException& e) {
        Log(QStringLiteral("Errore durante la lettura del driver\n Dettagli: ") + xmlText(e.getMessage()), 2);
        document.reset();
    } catch (const xercesc::DOMException& e) {
        Log(QStringLiteral("Errore durante la lettura del driver\n Dettagli: ") + xmlText(e.getMessage()), 2);
        document.reset();
    }
    // The parser outlives these two.
    Parser->setSecurityManager(nullptr);
    Parser->setXMLEntityResolver(nullptr);

    // Comes before the parse errors, so that a driver naming an outside file is refused with that
    // file's name rather than with an error that followed from it.
    if (resolver.WasRequested())
        return refuse(QStringLiteral("Il driver fa riferimento a un file esterno (%1), che non viene letto.")
                          .arg(resolver.Requested()));
    if (ParserErrorHandler->getSawErrors())
        return refuse(QStringLiteral("Riga %1, colonna %2: %3")
                          .arg(ParserErrorHandler->FirstLine())
                          .arg(ParserErrorHandler->FirstColumn())
                          .arg(ParserErrorHandler->FirstText()));
    // No error was recorded but there is no document: an exception ended the parse and has already
    // been logged.
    if (!document)
        return nullptr;
    const xercesc::DOMElement* root = document->getDocumentElement();
    // A DOCTYPE is refused along with a missing attribute. Only the presence of the attribute
    // counts; its value is not compared.
    if (document->getDoctype() || !root || !root->hasAttributeNS(kDriverSchemaInstance, kDriverSchemaLocation))
        return refuse(QStringLiteral("Il driver non indica la grammatica dei driver (attributo "
                                     "xsi:noNamespaceSchemaLocation=\"driver.xsd\" sull'elemento radice)."));
    // This is unique_ptr's release: it gives the document to the caller without freeing it.
    return document.release();
}

// Turns database and XML exceptions thrown by a step into a logged failure, so Run can still
// release the document and the parser. Exceptions of other types pass through.
bool CDorvoExchangeXML::ExecuteTransfer(xercesc::DOMDocument* driver) {
    const QString prefix = QStringLiteral("Errore durante la creazione del file di dati: \n Dettagli: ");
    try {
        return DOMElement_driverfile_exchagedriver(driver->getDocumentElement());
    } catch (const CDBException& e) {
        Log(prefix + e.m_strError, 2);
    } catch (const xercesc::XMLException& e) {
        Log(prefix + xmlText(e.getMessage()), 2);
    } catch (const xercesc::DOMException& e) {
        Log(prefix + xmlText(e.getMessage()), 2);
    }
    return false;
}

QString CDorvoExchangeXML::GetAttributeValue(const xercesc::DOMElement* element, const QString& name) {
    // An attribute that is not there reads as empty text, so a missing flag counts as not "yes".
    return xmlText(element->getAttribute(reinterpret_cast<const XMLCh*>(name.utf16())));
}

bool CDorvoExchangeXML::DOMElement_driverfile_exchagedriver(xercesc::DOMElement* root) {
    if (!root)
        return false;
    // Steps run in document order, and the first one to return false ends the transfer; what the
    // earlier ones did is not undone here.
    return eachChildElement(root, [this](xercesc::DOMElement* step) {
        if (elementNamed(step, u"table"))
            return DOMElement_driverfile_table(step);
        if (elementNamed(step, u"query"))
            return DOMElement_driverfile_query(step);
        if (elementNamed(step, u"masterquery"))
            return DOMElement_driverfile_masterquery(step);
        if (elementNamed(step, u"execute"))
            return DOMElement_driverfile_execute(step);
        if (elementNamed(step, u"checkparam"))
            return DOMElement_driverfile_checkparam(step);
        if (elementNamed(step, u"cd"))
            return DOMElement_driverfile_cd(step);
        // Without a user to ask, the step counts as done and sets no parameters.
        if (elementNamed(step, u"parser"))
            return !IsInteractiveMode() || DOMElement_driverfile_parser(step);
        if (elementNamed(step, u"ftpupload"))
            return DOMElement_driverfile_ftpupload(step);
        if (elementNamed(step, u"ftpdownload"))
            return DOMElement_driverfile_ftpdownload(step);
        if (elementNamed(step, u"localexecute"))
            return DOMElement_driverfile_localexecute(step);
        if (elementNamed(step, u"zipfile"))
            return DOMElement_driverfile_zipfile(step);
        if (elementNamed(step, u"delfile"))
            return DOMElement_driverfile_delfile(step);
        if (elementNamed(step, u"command"))
            return DOMElement_driverfile_command(step);
        if (elementNamed(step, u"httpupload"))
            return DOMElement_driverfile_httpupload(step);
        if (elementNamed(step, u"httpdownload"))
            return DOMElement_driverfile_httpdownload(step);
        return true; // an element of another name is no step
    });
}

bool CDorvoExchangeXML::NotAvailable(const QString& step) {
    Log(QStringLiteral("- ERRORE: il passo \"%1\" del driver non è ancora disponibile in questa versione.").arg(step),
        2);
    return false;
}

QString CDorvoExchangeXML::DOMElement_driverfile_sql(xercesc::DOMElement* element) {
    QString sql = joinedText(element);
    // Line ends become spaces, so words on separate lines stay apart: "SELECT a", a line end and
    // "FROM b" give "SELECT a FROM b".
    sql.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return sql.trimmed();
}

// Collects the "field" children under their names and passes over other elements; the result is
// true even when there are none.
bool CDorvoExchangeXML::DOMElement_driverfile_fields(xercesc::DOMElement* element, CFieldMap& fields) {
    eachChildElement(element, [&](xercesc::DOMElement* child) {
        if (elementNamed(child, u"field")) {
            const CField field = DOMElement_driverfile_field(child);
            fields.insert(field.Name, field);
        }
        return true;
    });
    return true;
}

bool CDorvoExchangeXML::DOMElement_driverfile_fields(xercesc::DOMElement* element, CFieldMap& fields,
                                                     QString& separator) {
    // Overwrites what the caller had, with empty text when the attribute is missing.
    separator = GetAttributeValue(element, QStringLiteral("separator"));
    CheckForFilterParams(separator);
    return DOMElement_driverfile_fields(element, fields);
}

CDorvoExchangeXML::CField CDorvoExchangeXML::DOMElement_driverfile_field(xercesc::DOMElement* element) {
    auto attr = [element](const char* name) { return GetAttributeValue(element, QString::fromLatin1(name)); };
    CField f;
    f.Name = attr("name");
    // Lenient like atol: a missing or non-numeric length is 0, and so is a missing start.
    f.Length = leadingNumber(attr("length"));
    const QString padding = attr("padding");
    // Anything but "left" or "right" means no padding.
    f.Padding = padding == QLatin1String("left")    ? CField::PaddingLeft
                : padding == QLatin1String("right") ? CField::PaddingRight
                                                    : CField::PaddingNone;
    f.StrPadding = attr("strpadding");
    f.ConstValue = attr("constvalue");
    // Of a field's texts only the constant is resolved here; the texts before and after the value
    // are kept as templates.
    CheckForFilterParams(f.ConstValue);
    f.NullPadding = yes(attr("nullpadding"));
    f.Format = attr("format");
    f.Start = leadingNumber(attr("start"));
    f.PreStrTemplate = attr("prestr");
    f.PreStr2Template = attr("prestr2");
    f.PreStr3Template = attr("prestr3");
    f.PostStrTemplate = attr("poststr");
    f.PostStr2Template = attr("poststr2");
    f.PostStr3Template = attr("poststr3");
    f.DecimalPoint = attr("decimalpoint");
    f.OnlyIfNotEmpty = yes(attr("onlyifnotempty"));
    f.OnlyIfNotZero = yes(attr("onlyifnotzero"));
    f.Upper = yes(attr("upper"));
    f.Lower = yes(attr("lower"));
    f.Ignore = yes(attr("ignore"));
    // The position in this list is the number kept in Type ("string" 0, "number" 1, "date" 2), so
    // reordering it changes the meaning of every field.
    static const QStringList types{QStringLiteral("string"), QStringLiteral("number"),
                                   QStringLiteral("date"),   QStringLiteral("datetime"),
                                   QStringLiteral("percentage"), QStringLiteral("boolean"),
                                   QStringLiteral("time")};
    // An unknown or missing type is not found, and the -1 is raised to 0, which is "string".
    f.Type = std::max<int>(0, int(types.indexOf(attr("type"))));
    return f;
}

// Works like the reading of the fields: "sqlparam" children are kept by name, others are passed
// over.
bool CDorvoExchangeXML::DOMElement_driverfile_sqlparams(xercesc::DOMElement* element, CSqlParamMap& sqlparams) {
    eachChildElement(element, [&](xercesc::DOMElement* child) {
        if (elementNamed(child, u"sqlparam")) {
            const CSqlParam param = DOMElement_driverfile_sqlparam(child);
            sqlparams.insert(param.Name, param);
        }
        return true;
    });
    return true;
}

CDorvoExchangeXML::CSqlParam CDorvoExchangeXML::DOMElement_driverfile_sqlparam(xercesc::DOMElement* element) {
    CSqlParam p;
    p.Name = GetAttributeValue(element, QStringLiteral("name"));
    p.Format = GetAttributeValue(element, QStringLiteral("format"));
    p.Field = GetAttributeValue(element, QStringLiteral("field"));
    return p;
}

// Reads the attributes that export steps share; the one holding the name is the caller's choice,
// "name" for a table.
CDorvoExchangeXML::CExportStep CDorvoExchangeXML::readExportStep(const xercesc::DOMElement* element,
                                                                  const QString& nameAttribute) {
    // Counts each step read through here, a table's import included.
    ++ElementCount;
    CExportStep step;
    step.action = GetAttributeValue(element, QStringLiteral("action"));
    step.format = GetAttributeValue(element, QStringLiteral("format"));
    step.name = GetAttributeValue(element, nameAttribute);
    step.primarykey = GetAttributeValue(element, QStringLiteral("primarykey"));
    step.filename = GetAttributeValue(element, QStringLiteral("filename"));
    // The file name is the only one of these values in which parameters are resolved.
    CheckForFilterParams(step.filename);
    step.fileappend = yes(GetAttributeValue(element, QStringLiteral("fileappend")));
    // The two flags have opposite defaults: appending to the file needs an explicit "yes", while
    // the new line is left out only for an explicit "no".
    step.appendnewline = GetAttributeValue(element, QStringLiteral("appendnewline")) != QLatin1String("no");
    return step;
}

// Carries out a "table" step in either direction. The columns, the condition and the fields are
// prepared first for both; then "export" runs the built query into a file, and "import" reads a
// found file into the table by its format. Any other action does nothing and counts as done.
bool CDorvoExchangeXML::DOMElement_driverfile_table(xercesc::DOMElement* element) {
    CExportStep step = readExportStep(element, QStringLiteral("name"));
    // These names refer to the members of `step`, they are not copies.
    auto& [action, format, name, primarykey, filename, fileappend, appendnewline] = step;
    QString columns = GetAttributeValue(element, QStringLiteral("columns"));
    const QString orderby = GetAttributeValue(element, QStringLiteral("orderby"));
    QString where = GetAttributeValue(element, QStringLiteral("where"));
    const bool continueonfail = yes(GetAttributeValue(element, QStringLiteral("continueonfail")));
    QString refused;
    // Column names are part of the statement's text and cannot be bound as values, so a parameter
    // that is no list of names stops the step; `refused` brings back which one.
    if (!SubstituteColumns(columns, refused)) {
        Log(QStringLiteral("- ERRORE: il valore del parametro \"%1\" in \"columns\" della tabella %2 non è un "
                           "elenco di nomi di colonna.")
                .arg(refused, name),
            2);
        return false;
    }
    // Filled by BindStatement from the condition; the export needs them together with the
    // statement built from that same condition.
    QVariantList values;
    where = BindStatement(where, values);
    const QString sql = ConstructSQLQuery(name, columns, where, orderby);
    CFieldMap fields;
    QString separator;
    eachChildElement(element, [&](xercesc::DOMElement* child) {
        if (elementNamed(child, u"fields"))
            DOMElement_driverfile_fields(child, fields, separator);
        return true;
    });

    if (action == QLatin1String("export")) {
        bool exported = false;
        const bool done = exportByFormat(format, sql, values, name, primarykey, filename, fileappend, fields,
                                         CSqlParamMap(), appendnewline, separator, exported);
        // A failed export ends the transfer unless the step carries continueonfail="yes".
        if (!done && !continueonfail)
            return false;
        DataFiles << filename;
        return true;
    }
    if (action == QLatin1String("import")) {
        // Relative names start from the working folder, so an earlier "cd" step counts.
        QString found = ResolvePath(filename);
        if (!FindFile(found)) {
            Error(QStringLiteral("Impossibile trovare il file ") + filename, 0);
            // A missing file is reported as an error but does not stop the transfer, whatever
            // continueonfail says.
            return true;
        }
        // Holds for this import only: it is taken from the step and switched off again after it.
        m_bAllowExecute = yes(GetAttributeValue(element, QStringLiteral("allowexecute")));
        m_mapImportTables.clear();
        // Stays true for a format other than the three below, which imports nothing.
        bool imported = true;
        if (format == QLatin1String("xml"))
            imported = Process_driverfile_ImportTableXML(name, columns, where, orderby, primarykey, found, fields);
        else if (format == QLatin1String("txt"))
            imported = Process_driverfile_ImportTableTXT(name, columns, where, orderby, primarykey, found, fields);
        else if (format == QLatin1String("csv"))
            imported = Process_driverfile_ImportTableCSV(name, columns, where, orderby, primarykey, found, fields,
                                                         separator);
        m_bAllowExecute = false;
        return imported || continueonfail;
    }
    return true;
}

// Rebuilds the parameter definitions from the step's "param" children, has the user fill them in,
// and stores the answers as filter parameters for the steps that follow.
bool CDorvoExchangeXML::DOMElement_driverfile_parser(xercesc::DOMElement* element) {
    QList<CDlgStandardParser::CParam*>& definitions = GetParamDescriptions();
    // The list holds owned pointers: clearing it alone would leak the definitions of an earlier
    // "parser" step.
    qDeleteAll(definitions);
    definitions.clear();
    eachChildElement(element, [&](xercesc::DOMElement* child) {
        if (elementNamed(child, u"param"))
            DOMElement_driverfile_param(child);
        return true;
    });
    // Without a confirmation the step fails, which ends the transfer before any parameter is set.
    if (!AskParameters(GetDescrizione()))
        return false;
    for (const CDlgStandardParser::CParam* p : definitions)
        SetFilterParam(p->GetName(), p->GetValue());
    return true;
}

bool CDorvoExchangeXML::DOMElement_driverfile_param(xercesc::DOMElement* element) {
    auto attr = [element](const char* name) { return GetAttributeValue(element, QString::fromLatin1(name)); };
    // The proposed value may itself refer to a parameter set earlier, so it is resolved before the
    // definition is made.
    QString value = attr("value");
    CheckForFilterParams(value);
    // The list takes ownership of the new definition; the next "parser" step deletes it.
    GetParamDescriptions() << new CDlgStandardParser::CParam(attr("type"), attr("name"), attr("label"),
                                                             yes(attr("mandatory")), value,
                                                             yes(attr("ignoreoldvalue")));
    return true;
}

bool CDorvoExchangeXML::DOMElement_driverfile_checkparam(xercesc::DOMElement* element) {
    auto flag = [element](const char* name) { return yes(GetAttributeValue(element, QString::fromLatin1(name))); };
    // Sixteen flags passed by position: their order has to match the signature below, as the
    // compiler cannot tell one bool from another.
    return Process_driverfile_CheckParam(flag("srcdsn"), flag("srcdsnusername"), flag("srcdsnpassword"),
                                         flag("destdsn"), flag("destdsnusername"), flag("destdsnpassword"),
                                         flag("srcfolder"), flag("destfolder"), flag("httpserver"),
                                         flag("httpurl"), flag("httpusername"), flag("httppassword"),
                                         flag("ftpserver"), flag("ftpusername"), flag("ftppassword"),
                                         flag("ftpfolder"));
}

// Checks that each flagged setting has a value and logs every one that is missing, so the user
// sees them all in one run. The user names and passwords of the two databases are accepted without
// a check, hence the unnamed parameters.
bool CDorvoExchangeXML::Process_driverfile_CheckParam(bool srcdsn, bool, bool, bool destdsn, bool, bool,
                                                      bool srcfolder, bool destfolder, bool httpserver,
                                                      bool httpurl, bool httpusername, bool httppassword,
                                                      bool ftpserver, bool ftpusername, bool ftppassword,
                                                      bool ftpfolder) {
    Log(dashes(), 0);
    Log(QStringLiteral("+ Controllo parametri procedura."), 0);
    // Each row pairs a flag with its setting and the words for the log; a new check needs just
    // another row.
    const struct {
        bool flagged;
        QString value;
        const char* what;
    } checks[] = {
        {srcdsn, GetSrcConfig(), "configurazione database sorgente"},
        {destdsn, GetDestConfig(), "configurazione database di destinazione"},
        {srcfolder, GetSrcFolder(), "cartella sorgente"},
        {destfolder, GetDestFolder(), "cartella destinazione"},
        {httpserver, GetHttpServer(), "server per connessione HTTP"},
        {httpusername, GetHttpUID(), "username per connessione HTTP"},
        {httppassword, GetHttpPWD(), "password per connessione HTTP"},
        {httpurl, GetHttpURL(), "URL per connessione HTTP"},
        {ftpserver, GetFtpServer(), "server per connessione FTP"},
        {ftpusername, GetFtpUID(), "username per connessione FTP"},
        {ftppassword, GetFtpPWD(), "password per connessione FTP"},
        {ftpfolder, GetFtpFolder(), "cartella per connessione FTP"},
    };
    bool ok = true;
    // An empty setting matters only when the driver flagged it.
    for (const auto& c : checks)
        if (c.flagged && c.value.isEmpty()) {
            Log(QStringLiteral("- ATTENZIONE: parametro %1 non fornito ma necessario.").arg(QString::fromUtf8(c.what)),
                2);
            ok = false;
        }
    if (!ok)
        Log(QStringLiteral("- Impossibile procedere con il trasferimento dati."), 2);
    Log(dashes(), 0);
    return ok;
}

// Moves the working folder for the steps that follow. The name is relative to the current one:
// from "/srv", the steps "a" and then "b" lead to "/srv/a/b".
bool CDorvoExchangeXML::DOMElement_driverfile_cd(xercesc::DOMElement* element) {
    QString directory = GetAttributeValue(element, QStringLiteral("directory"));
    CheckForFilterParams(directory);
    const QString cannot = QStringLiteral("- Impossibile cambiare la directory di lavoro in [%1].").arg(directory);
    // An empty name is logged but does not stop the transfer, unlike a folder that cannot be
    // entered.
    if (directory.isEmpty()) {
        Log(cannot, 2);
        return true;
    }
    const QFileInfo target(ResolvePath(directory));
    // For a folder, being executable means that it may be entered.
    if (!target.isDir() || !target.isExecutable()) {
        Log(cannot, 2);
        // No system call has failed here, so the error code is derived: nothing there gives
        // ENOENT, something that is not a folder ENOTDIR, a folder without permission EACCES.
        Log(QStringLiteral("- Errore : ") + GetSystemError(target.exists() ? (target.isDir() ? EACCES : ENOTDIR) : ENOENT),
            2);
        return false;
    }
    // Kept absolute, so later names do not depend on the process's current directory.
    m_strWorkingDirectory = target.absoluteFilePath();
    Log(QStringLiteral("- Nuova cartella di lavoro [%1].").arg(directory), 0);
    return true;
}

// Only warns and returns true, so the steps after it in the driver still run.
bool CDorvoExchangeXML::DOMElement_driverfile_ftpupload(xercesc::DOMElement*) {
    Log(QStringLiteral("- ATTENZIONE: il passo \"ftpupload\" non trasferisce alcun file (FTP non previsto)."), 2);
    return true;
}

// Like "ftpupload", a warning that lets the transfer go on.
bool CDorvoExchangeXML::DOMElement_driverfile_ftpdownload(xercesc::DOMElement*) {
    Log(QStringLiteral("- ATTENZIONE: il passo \"ftpdownload\" non trasferisce alcun file (FTP non previsto)."), 2);
    return true;
}

// Groups database type codes under one word each: 3 gives "number", -5 "integer", and both 9 and
// 91 "date". A code not listed gives "string".
QString CDorvoExchangeXML::GetColumnType(int sqlType) {
    switch (sqlType) {
    case 2:
    case 3:
        return QStringLiteral("number");
    case 4:
    case 5:
    case -5:
    case -6:
    case -7:
        return QStringLiteral("integer");
    case 6:
        return QStringLiteral("float");
    case 7:
    case 8:
        return QStringLiteral("double");
    case 9:
    case 91:
        return QStringLiteral("date");
    case 10:
    case 92:
        return QStringLiteral("time");
    case 11:
    case 93:
        return QStringLiteral("datetime");
    default:
        return QStringLiteral("string");
    }
}

QString CDorvoExchangeXML::ResolvePath(const QString& filename) const {
    // An empty name stays empty instead of turning into the working folder itself, and an absolute
    // one ignores that folder.
    if (filename.isEmpty() || QDir::isAbsolutePath(filename))
        return filename;
    // With "/srv/dati" as working folder, "out/a.csv" gives "/srv/dati/out/a.csv". The current
    // directory stands in as long as no working folder has been set.
    return QDir(m_strWorkingDirectory.isEmpty() ? QDir::currentPath() : m_strWorkingDirectory).filePath(filename);
}
