/*
 * Runs one GET request at a time for the derived synchronisations and turns the server's file list
 * into callbacks. GetIntoFile does the transfer and logs the outcome; DownloadHttpFilesList uses
 * it to write the list to disk, and ReadList afterwards reads that same path, so the download has
 * to succeed first. ReadList checks the raw bytes, parses them with Xerces into a tree and then
 * passes the entries on, leaving the comparison with local files to the caller's function.
 */
#include "exchange/sync/CDorvoHttpSync.h"
#include "framework/xml/CRefusingEntityResolver.h"
#include "framework/xml/DOMTreeErrorReporter.h"
#include <QFile>
#include <QRegularExpression>
#include <memory>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLString.hpp>

IMPLEMENT_DYNAMIC(CDorvoHttpSync, CDorvoImport)

namespace {

constexpr int kMaxListDepth = 32;

QString xmlText(const XMLCh* text) {
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}

QString attribute(const xercesc::DOMElement* element, const char16_t* name) {
    return xmlText(element->getAttribute(reinterpret_cast<const XMLCh*>(name)));
}

} // namespace

QString CDorvoHttpSync::ListPath() const {
    const QString folder = GetDestFolder();
    return folder.isEmpty() ? QStringLiteral("list.xml") : folder + QStringLiteral("/list.xml");
}

void CDorvoHttpSync::WarnUnencrypted() {
    if (m_bWarned)
        return;
    const QString address = GetHttpServer() + GetHttpURL();
    // Without a user name or password there is nothing to warn about, and the flag stays unset, so
    // a later call that has a login can still warn.
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        (!GetHttpUID().isEmpty() || !GetHttpPWD().isEmpty())) {
        m_bWarned = true;
        Log(QStringLiteral("- ATTENZIONE: nome utente e password viaggiano in chiaro (connessione HTTP non cifrata)."),
            2);
    }
}

bool CDorvoHttpSync::IsPlainName(const QString& name) {
    // Two dots are refused anywhere in the name: "a..jpg" fails while "a.b.jpg" passes. A name
    // made of blanks counts as empty.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

bool CDorvoHttpSync::GetIntoFile(const QString& name, const QString& localPath,
                                 const CExchangeHttpTransfer::QueryParts& parts) {
    WarnUnencrypted();
    CExchangeHttpTransfer::QueryParts query{{QStringLiteral("login"), GetHttpUID()},
                                            {QStringLiteral("password"), GetHttpPWD()},
                                            {QStringLiteral("dorvo"), QStringLiteral("yes")}};
    query += parts;
    const QString url = CExchangeHttpTransfer::WithQuery(GetHttpServer() + GetHttpURL(), query);
    CExchangeHttpTransfer transfer(QString::fromLatin1(kUserAgent));
    const CExchangeLimits& limits = GetEnvironment().m_limits;
    transfer.SetMaxBody(limits.m_nMaxDownloadBytes);
    // Zero from ProgressCallbackDownload becomes true here and any other value false. The last two
    // arguments are the upload's counts, which a download leaves at zero.
    transfer.SetProgress([this](qint64 total, qint64 now) {
        return ProgressCallbackDownload(this, double(total), double(now), 0, 0) == 0;
    });
    const QString failed = QStringLiteral("- Trasferimento file ") + name + QStringLiteral(" fallito");
    int fileError = 0;
    const CExchangeHttpTransfer::Result r = transfer.Download(
        url, localPath,
        [](long status, const QString& type) {
            // Both tests must pass for the reply to be kept: status 200 with an error text type is
            // refused too, because such a page can report a failure under a good status.
            return status == 200 && !CExchangeHttpTransfer::IsErrorText(type);
        },
        fileError);
    // A nonzero code concerns the local file and is logged with its path and the system's message.
    // It is tested before the state of the reply, so a disk problem is not reported as a server
    // one.
    if (fileError) {
        Log(QStringLiteral("- ERRORE %1 %2 - %3")
                .arg(localPath)
                .arg(fileError)
                .arg(GetSystemError(DWORD(fileError)).trimmed()),
            0);
        Log(failed, 0);
        return false;
    }
    if (r.tooLarge) {
        Log(QStringLiteral("- Trasferimento rifiutato: il file supera il limite di %1 MB (impostazione %2).")
                .arg(limits.m_nMaxDownloadBytes / CExchangeLimits::kMB)
                .arg(QLatin1String(CExchangeLimits::kMaxDownloadMB)),
            0);
        Log(failed, 0);
        return false;
    }
    if (!r.completed) {
        Log(QStringLiteral("- ERRORE %1 - %2").arg(r.errorCode).arg(r.errorText), 0);
        Log(failed, 0);
        return false;
    }
    Log(QStringLiteral(" -- Content-type: ") + r.contentType, 0);
    if (r.kept)
        return true;
    // The reply arrived but was not kept, so its type or its status was refused. An error text
    // goes to the log without its blank lines: "Errore\r\n\r\nlogin" gives the two lines "Errore"
    // and "login".
    if (CExchangeHttpTransfer::IsErrorText(r.contentType)) {
        for (const QString& line : QString::fromUtf8(r.body).split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                                                   Qt::SkipEmptyParts))
            Log(line, 0);
    } else {
        Log(QStringLiteral("- ERRORE: il server ha risposto con il codice %1").arg(r.status), 0);
    }
    Log(failed, 0);
    return false;
}

bool CDorvoHttpSync::DownloadHttpFilesList(const QString& listPath) {
    return GetIntoFile(listPath, listPath, {{QStringLiteral("oper"), QStringLiteral("list")}});
}

bool CDorvoHttpSync::ReadList(
    const QString& listPath,
    const std::function<void(const QString&, const QString&, const QString&, const QString&)>& entry,
    const QString& detailsIndent) {
    QByteArray bytes;
    {
        QFile file(listPath);
        if (!file.open(QIODevice::ReadOnly)) {
            Log(QStringLiteral("- ERRORE %1 - %2").arg(listPath, file.errorString()), 0);
            return false;
        }
        bytes = file.readAll();
    }
    const QString why = CRefusingEntityResolver::CheckMarkup(bytes, kMaxListDepth, QStringLiteral("lista"));
    if (!why.isEmpty()) {
        Log(QStringLiteral("Errore durante la lettura del driver\n") + detailsIndent + QStringLiteral("Dettagli: ") + why,
            0);
        return false;
    }
    Xerces_StartPlatform();
    auto parser = std::make_unique<xercesc::XercesDOMParser>();
    DOMTreeErrorReporter errors;
    CRefusingEntityResolver resolver;
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(1000);
    parser->setErrorHandler(&errors);
    // Val_Auto validates only when the document names a grammar, so a plain list is checked just
    // for being well formed.
    parser->setValidationScheme(xercesc::XercesDOMParser::Val_Auto);
    parser->setDoNamespaces(true);
    parser->setDoSchema(true);
    parser->setValidationSchemaFullChecking(true);
    parser->setLoadSchema(false);
    parser->setLoadExternalDTD(false);
    // With the default resolution off, Xerces does not open by itself an entity that the resolver
    // leaves unresolved.
    parser->setDisableDefaultEntityResolution(true);
    parser->setCreateEntityReferenceNodes(false);
    parser->setSecurityManager(&security);
    parser->setXMLEntityResolver(&resolver);
    try {
        // The source refers to the buffer without copying it, so the bytes must stay alive and
        // unchanged until the parse ends.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.constData()),
                                          static_cast<XMLSize_t>(bytes.size()), "list.xml");
        parser->parse(source);
        // No entry has been handed out yet, so a list with parse errors or a request for an
        // external entity changes nothing on the caller's side.
        if (errors.getSawErrors() || parser->getErrorCount() != 0 || resolver.WasRequested())
            return false;
        xercesc::DOMDocument* document = parser->getDocument();
        const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
        if (!root || document->getDoctype())
            return false;
        // Only direct children of the root are visited; text nodes between them and elements with
        // other names are skipped. A stop can end the walk after some entries were handed out, so
        // a caller must not rely on its partial result when ReadList returns false.
        for (const xercesc::DOMNode* node = root->getFirstChild(); node; node = node->getNextSibling()) {
            if (IsStopped())
                return false;
            if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE || xmlText(node->getNodeName()) != u"file")
                continue;
            const auto* element = static_cast<const xercesc::DOMElement*>(node);
            entry(attribute(element, u"name"), attribute(element, u"mtime"), attribute(element, u"size"),
                  attribute(element, u"md5"));
        }
    } catch (const xercesc::XMLException& e) {
        Log(QStringLiteral("Errore durante la lettura del driver\n") + detailsIndent + QStringLiteral("Dettagli: ") +
                xmlText(e.getMessage()),
            0);
        return false;
    } catch (const xercesc::DOMException& e) {
        Log(QStringLiteral("Errore durante la lettura del driver\n") + detailsIndent + QStringLiteral("Dettagli: ") +
                xmlText(e.getMessage()),
            0);
        return false;
    }
    return true;
}
