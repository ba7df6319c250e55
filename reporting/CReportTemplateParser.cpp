/*
 * Loads a report template in stages, each of which can refuse it with a message for the user.
 * Parse reads the file into memory under a size limit, checks the raw markup, then lets Xerces
 * validate it against the grammar compiled in as a resource. What the error reporter and the
 * entity resolver gathered is judged after the parser is gone, followed by the checks on the
 * document type and the root attribute. A document that passes all of them is handed to the
 * caller.
 */
#include "reporting/CReportTemplateParser.h"

#include "framework/xml/CRefusingEntityResolver.h"
#include "framework/xml/DOMTreeErrorReporter.h"

#include <QFile>
#include <memory>
#include <mutex>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMDocumentType.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/validators/common/Grammar.hpp>

namespace {

const char16_t kSchemaInstance[] = u"http://www.w3.org/2001/XMLSchema-instance";
const char16_t kNoNamespaceLocation[] = u"noNamespaceSchemaLocation";
// A name for the grammar's memory buffer, which has no path of its own.
const char16_t kGrammarId[] = u"report.xsd";

QString text(const XMLCh* s) {
    return s ? QString::fromUtf16(s) : QString();
}

// A Xerces document is given back with release(), not delete, so the unique_ptr needs this
// deleter.
struct ReleaseDocument {
    void operator()(xercesc::DOMDocument* document) const { document->release(); }
};

QString invalid(const QString& file, const QString& detail) {
    return QStringLiteral("Il modello di stampa non è valido.\nFile: %1\n%2").arg(file, detail);
}

// Far beyond any real report: templates are tens of kilobytes, a dozen levels deep.
constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;
constexpr int kMaxTemplateDepth = 100;

} // namespace

CReportTemplateParser::CReportTemplateParser() {
    InitializeLibrary();
}

CReportTemplateParser::~CReportTemplateParser() = default;

// Threads that arrive together wait until the first has finished initialising. Xerces must be
// ready before a parser or an input source is made, which is why the constructor calls this.
void CReportTemplateParser::InitializeLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xercesc::XMLPlatformUtils::Initialize(); });
}

QByteArray CReportTemplateParser::Grammar() {
    QFile file(QStringLiteral(":/reporting/report.xsd"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

xercesc::DOMDocument* CReportTemplateParser::Parse(const QString& path) {
    // Otherwise a successful Parse would leave the message of an earlier failure in ErrorText.
    m_strError.clear();
    // The file is read once, measured and checked, and the XML library parses what was read.
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_strError = invalid(path, QStringLiteral("Il file non è leggibile: %1").arg(file.errorString()));
            return nullptr;
        }
        if (file.size() > kMaxTemplateBytes) {
            m_strError = invalid(path, QStringLiteral("Il modello è troppo grande (%1 KB, al massimo %2 KB).")
                                           .arg(file.size() / 1024)
                                           .arg(kMaxTemplateBytes / 1024));
            return nullptr;
        }
        // The read has its own bound, so memory stays limited even if the file grows after its
        // size was checked.
        bytes = file.read(kMaxTemplateBytes + 1);
    }
    {
        // Runs on the raw bytes, so markup refused here, for example for its depth, does not reach
        // the parser.
        const QString why = CRefusingEntityResolver::CheckMarkup(bytes, kMaxTemplateDepth, QStringLiteral("modello"));
        if (!why.isEmpty()) {
            m_strError = invalid(path, why);
            return nullptr;
        }
    }
    // The parser keeps plain pointers to these three, so they are declared outside the try block
    // and outlive it; the reporter and the resolver are also questioned after it.
    DOMTreeErrorReporter reporter;
    CRefusingEntityResolver resolver;
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(1000);
    std::unique_ptr<xercesc::DOMDocument, ReleaseDocument> document;
    try {
        xercesc::XercesDOMParser parser;
        // Val_Always validates every document, where the automatic scheme would let one without a
        // grammar pass unchecked.
        parser.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
        parser.setDoNamespaces(true);
        parser.setDoSchema(true);
        parser.setValidationSchemaFullChecking(true);
        // Stops Xerces from loading a schema that the template names; the explicit loadGrammar
        // below still works.
        parser.setLoadSchema(false);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        parser.setCreateEntityReferenceNodes(false);
        parser.setSecurityManager(&security);
        parser.setXMLEntityResolver(&resolver);
        parser.setErrorHandler(&reporter);

        const QByteArray grammar = Grammar();
        xercesc::MemBufInputSource grammarSource(reinterpret_cast<const XMLByte*>(grammar.constData()),
                                                 static_cast<XMLSize_t>(grammar.size()), kGrammarId);
        // The last argument puts the grammar in the parser's cache, where useCachedGrammarInParse
        // finds it. The message names no file, as the fault lies in the built-in grammar and not
        // in the template.
        if (!parser.loadGrammar(grammarSource, xercesc::Grammar::SchemaGrammarType, true) ||
            reporter.getSawErrors()) {
            m_strError = QStringLiteral("La grammatica dei modelli di stampa non è leggibile.");
            return nullptr;
        }
        parser.useCachedGrammarInParse(true);

        // The path serves as system id, so that errors name the template. The buffer is not
        // copied: bytes must live until the parse is over.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.constData()),
                                          static_cast<XMLSize_t>(bytes.size()),
                                          reinterpret_cast<const XMLCh*>(path.utf16()));
        parser.parse(source);
        // The parser would destroy its document along with itself; adoptDocument takes it over.
        // After an error the document stays null and is dealt with below.
        if (!reporter.getSawErrors() && parser.getErrorCount() == 0)
            document.reset(parser.adoptDocument());
    } catch (const xercesc::SAXParseException& e) {
        // Goes into the reporter and does not return, so that this error gets the same message
        // with line and column as the others.
        reporter.Report(text(e.getSystemId()), static_cast<long>(e.getLineNumber()),
                        static_cast<long>(e.getColumnNumber()), text(e.getMessage()));
    } catch (const xercesc::XMLException& e) {
        m_strError = QStringLiteral("An error occured during parsing\n Message: ") + text(e.getMessage());
        return nullptr;
    } catch (const xercesc::DOMException& e) {
        m_strError = QStringLiteral("An error occured during parsing\n Message: ") + text(e.getMessage());
        return nullptr;
    }

    // Asked before the parse errors, since a refused reference may cause some of its own and the
    // user should read the real reason.
    if (resolver.WasRequested()) {
        m_strError = invalid(path, QStringLiteral("Il modello fa riferimento a un file esterno (%1), che non "
                                                  "viene letto.")
                                       .arg(resolver.Requested()));
        return nullptr;
    }
    if (reporter.getSawErrors() || !document) {
        const QString file = reporter.FirstFile().isEmpty() ? path : reporter.FirstFile();
        m_strError = invalid(file, QStringLiteral("Riga %1, colonna %2: %3")
                                       .arg(reporter.FirstLine())
                                       .arg(reporter.FirstColumn())
                                       .arg(reporter.FirstText()));
        return nullptr;
    }
    // A DOCTYPE can come with a template that is otherwise valid, so it needs a check of its own.
    if (document->getDoctype()) {
        m_strError =
            invalid(path, QStringLiteral("Il modello dichiara un tipo di documento (DOCTYPE), che non "
                                         "è ammesso."));
        return nullptr;
    }
    // With the grammar already cached, validation does not depend on this attribute, so its
    // presence is checked by hand; its value is not compared with anything.
    const xercesc::DOMElement* root = document->getDocumentElement();
    if (!root || !root->hasAttributeNS(kSchemaInstance, kNoNamespaceLocation)) {
        m_strError = invalid(path, QStringLiteral("Il modello non indica la grammatica dei modelli di stampa "
                                                  "(attributo xsi:noNamespaceSchemaLocation sull'elemento "
                                                  "radice)."));
        return nullptr;
    }
    // Ownership passes to the caller here; on the earlier returns the unique_ptr releases whatever
    // document it holds.
    return document.release();
}
