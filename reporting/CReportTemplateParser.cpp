#include "reporting/CReportTemplateParser.h"

#include "reporting/DOMTreeErrorReporter.h"

#include <QFile>
#include <memory>
#include <mutex>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMDocumentType.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/validators/common/Grammar.hpp>

namespace {

const char16_t kSchemaInstance[] = u"http://www.w3.org/2001/XMLSchema-instance";
const char16_t kNoNamespaceLocation[] = u"noNamespaceSchemaLocation";
const char16_t kGrammarId[] = u"report.xsd";

QString text(const XMLCh* s) {
    return s ? QString::fromUtf16(s) : QString();
}

// Reads nothing a template names: every DTD, external entity or schema it asks for is an
// empty text, and the request is noted so that the template can be refused.
class CRefusingResolver : public xercesc::XMLEntityResolver {
public:
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override {
        if (m_strRequested.isEmpty())
            m_strRequested = text(resource->getSystemId());
        if (m_strRequested.isEmpty())
            m_strRequested = text(resource->getPublicId());
        m_bRequested = true;
        static const XMLByte nothing[] = {0};
        return new xercesc::MemBufInputSource(nothing, 0, u"refused");
    }

    bool m_bRequested = false;
    QString m_strRequested;
};

struct ReleaseDocument {
    void operator()(xercesc::DOMDocument* document) const { document->release(); }
};

QString invalid(const QString& file, const QString& detail) {
    return QStringLiteral("Il modello di stampa non è valido.\nFile: %1\n%2").arg(file, detail);
}

} // namespace

CReportTemplateParser::CReportTemplateParser() {
    InitializeLibrary();
}

CReportTemplateParser::~CReportTemplateParser() = default;

void CReportTemplateParser::InitializeLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xercesc::XMLPlatformUtils::Initialize(); });
}

QByteArray CReportTemplateParser::Grammar() {
    QFile file(QStringLiteral(":/reporting/report.xsd"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

xercesc::DOMDocument* CReportTemplateParser::Parse(const QString& path) {
    m_strError.clear();
    DOMTreeErrorReporter reporter;
    CRefusingResolver resolver;
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(1000);
    std::unique_ptr<xercesc::DOMDocument, ReleaseDocument> document;
    try {
        xercesc::XercesDOMParser parser;
        parser.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
        parser.setDoNamespaces(true);
        parser.setDoSchema(true);
        parser.setValidationSchemaFullChecking(true);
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
        if (!parser.loadGrammar(grammarSource, xercesc::Grammar::SchemaGrammarType, true) ||
            reporter.getSawErrors()) {
            m_strError = QStringLiteral("La grammatica dei modelli di stampa non è leggibile.");
            return nullptr;
        }
        parser.useCachedGrammarInParse(true);

        xercesc::LocalFileInputSource source(reinterpret_cast<const XMLCh*>(path.utf16()));
        parser.parse(source);
        if (!reporter.getSawErrors() && parser.getErrorCount() == 0)
            document.reset(parser.adoptDocument());
    } catch (const xercesc::SAXParseException& e) {
        reporter.Report(text(e.getSystemId()), static_cast<long>(e.getLineNumber()),
                        static_cast<long>(e.getColumnNumber()), text(e.getMessage()));
    } catch (const xercesc::XMLException& e) {
        m_strError = QStringLiteral("An error occured during parsing\n Message: ") + text(e.getMessage());
        return nullptr;
    } catch (const xercesc::DOMException& e) {
        m_strError = QStringLiteral("An error occured during parsing\n Message: ") + text(e.getMessage());
        return nullptr;
    }

    if (resolver.m_bRequested) {
        m_strError = invalid(path, QStringLiteral("Il modello fa riferimento a un file esterno (%1), che non "
                                                  "viene letto.")
                                       .arg(resolver.m_strRequested));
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
    if (document->getDoctype()) {
        m_strError =
            invalid(path, QStringLiteral("Il modello dichiara un tipo di documento (DOCTYPE), che non "
                                         "è ammesso."));
        return nullptr;
    }
    const xercesc::DOMElement* root = document->getDocumentElement();
    if (!root || !root->hasAttributeNS(kSchemaInstance, kNoNamespaceLocation)) {
        m_strError = invalid(path, QStringLiteral("Il modello non indica la grammatica dei modelli di stampa "
                                                  "(attributo xsi:noNamespaceSchemaLocation sull'elemento "
                                                  "radice)."));
        return nullptr;
    }
    return document.release();
}
