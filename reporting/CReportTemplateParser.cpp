#include "reporting/CReportTemplateParser.h"

#include "reporting/DOMTreeErrorReporter.h"

#include <QFile>
#include <QStringDecoder>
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

// Far beyond any real report: templates are tens of kilobytes, a dozen levels deep.
constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;
constexpr int kMaxTemplateDepth = 100;

// One pass over the template's markup before the XML library sees it: a document type
// (which could declare entities) and nesting deeper than kMaxTemplateDepth are found before
// anything is expanded or built. Comments, CDATA sections, processing instructions and
// quoted attribute values are skipped. The text is the file's bytes as Latin-1 (every
// ASCII-compatible encoding keeps its markup characters) or, with a UTF-16 byte-order
// mark, as UTF-16. Empty when the markup is acceptable, else the reason.
QString checkMarkup(const QString& xml) {
    const qsizetype n = xml.size();
    int depth = 0;
    auto skipTo = [&](qsizetype from, QLatin1String end) {
        const qsizetype at = xml.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    for (qsizetype i = xml.indexOf(QLatin1Char('<')); i >= 0 && i < n; i = xml.indexOf(QLatin1Char('<'), i)) {
        const QStringView rest = QStringView(xml).mid(i);
        if (rest.startsWith(QLatin1String("<!--"))) {
            i = skipTo(i + 4, QLatin1String("-->"));
        } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
            i = skipTo(i + 9, QLatin1String("]]>"));
        } else if (rest.startsWith(QLatin1String("<?"))) {
            i = skipTo(i + 2, QLatin1String("?>"));
        } else if (rest.startsWith(QLatin1String("<!"))) {
            // DOCTYPE, ENTITY and the like: nothing a template may hold.
            return QStringLiteral("Il modello dichiara un tipo di documento (DOCTYPE), che non è ammesso.");
        } else {
            const bool closing = rest.startsWith(QLatin1String("</"));
            // The tag's end, quoted values skipped.
            qsizetype j = i + 1;
            QChar quote;
            for (; j < n; ++j) {
                const QChar c = xml.at(j);
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>')) {
                    break;
                }
            }
            const bool empty = j < n && xml.at(j - 1) == QLatin1Char('/');
            if (closing)
                --depth;
            else if (!empty && ++depth > kMaxTemplateDepth)
                return QStringLiteral("Il modello annida gli elementi oltre %1 livelli.").arg(kMaxTemplateDepth);
            i = j + 1;
        }
    }
    return QString();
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
        bytes = file.read(kMaxTemplateBytes + 1);
    }
    {
        const bool utf16le = bytes.startsWith("\xFF\xFE");
        const bool utf16be = bytes.startsWith("\xFE\xFF");
        QString markup;
        if (utf16le || utf16be) {
            QStringDecoder decoder(utf16le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            markup = decoder.decode(bytes);
        } else if (bytes.size() >= 4 && (bytes.at(0) == 0 || bytes.at(1) == 0)) {
            m_strError = invalid(path, QStringLiteral("La codifica del modello non è ammessa (UTF-8 o UTF-16)."));
            return nullptr;
        } else {
            markup = QString::fromLatin1(bytes);
        }
        const QString why = checkMarkup(markup);
        if (!why.isEmpty()) {
            m_strError = invalid(path, why);
            return nullptr;
        }
    }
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

        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.constData()),
                                          static_cast<XMLSize_t>(bytes.size()),
                                          reinterpret_cast<const XMLCh*>(path.utf16()));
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
