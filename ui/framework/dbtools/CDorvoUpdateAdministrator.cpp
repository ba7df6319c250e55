/*
 * Asks an update server what is new for this installation and carries out its XML reply. The
 * constructor collects the data sent with the request, GetUpdateInfo stores the reply in a
 * temporary file, and Run, which must come after it, parses that file and walks its elements down
 * to Process_File. A downloaded file is used only when its SHA-256 digest stands in a manifest
 * signed with Ed25519 and the line also fits the requested action and version. It then either
 * patches the database or is saved in the documents folder. A false from an element handler stops
 * the rest of the reply.
 */
#include "framework/dbtools/CDorvoUpdateAdministrator.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "framework/dbtools/CHttpDownloadDlg.h"
#include "framework/dbtools/CHttpsClient.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CStationKey.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "prodb/ProgramVersion.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <QUrlQuery>
#include <memory>
#include <cryptopp/xed25519.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLString.hpp>

using namespace xercesc;

namespace {

// XMLCh is a UTF-16 unit, read up to its terminating zero; a null pointer gives a null string.
QString fromXml(const XMLCh* text) {
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}

// The DOM returns an empty string for an attribute that is absent, so callers cannot tell missing
// from empty.
QString attribute(DOMElement* e, const char16_t* name) {
    return fromXml(e->getAttribute(reinterpret_cast<const XMLCh*>(name)));
}

// The node type is tested first, which is what lets the callers cast a match to DOMElement. The
// full node name is compared, case and prefix included.
bool named(DOMNode* n, const char16_t* name) {
    return n->getNodeType() == DOMNode::ELEMENT_NODE &&
           XMLString::equals(n->getNodeName(), reinterpret_cast<const XMLCh*>(name));
}

// Errors counted, nothing printed.
class CountingErrors : public HandlerBase {
public:
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException&) override { ++count; }
    // HandlerBase throws here by default. Counting instead lets parse() return, so Run has to look
    // at the count before it uses the document.
    void fatalError(const SAXParseException&) override { ++count; }
    int count = 0;
};

// No external entity or DTD is ever read: each resolves to nothing.
class NoExternalEntities : public EntityResolver {
public:
    InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override {
        // Static because MemBufInputSource points at these bytes without copying them; the parser
        // deletes the returned source itself.
        static const XMLByte empty[] = {0};
        return new MemBufInputSource(empty, 0, "empty");
    }
};

QString percent(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

CDorvoUpdateAdministrator::CDorvoUpdateAdministrator() {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CRegistryAdministrator* registry = app->GetRegistry();
    registry->GetInstallerStringValue(QStringLiteral("URLUpdateInfo"), m_strUpdateAddress);
    m_strUpdateAddress = m_strUpdateAddress.trimmed();
    m_strProductVersion = ProgramVersion().GetStrVersion();
    QString name;
    registry->GetInstallerStringValue(QStringLiteral("DisplayName"), name);
    // Cuts the display name where the version begins: with version "4.2", "Abc 4.2" becomes "Abc".
    // A name that does not contain the version is kept whole.
    const qsizetype at = name.indexOf(m_strProductVersion);
    m_strProductName = (at < 0 ? name : name.left(at)).trimmed();
    m_strStationKey = CStationKey::Get();
    registry->GetInstallerStringValue(QStringLiteral("InstallDate"), m_strInstallDate);
    {
        QTemporaryFile description(QDir::tempPath() + QStringLiteral("/~DUXXXXXX"));
        // Only the unique name is wanted: the object goes at the end of this block, the file stays
        // for GetUpdateInfo and Run, and the destructor removes it. If it cannot be created the
        // path stays empty, which GetUpdateInfo reports.
        description.setAutoRemove(false);
        if (description.open())
            m_strDescriptionFile = description.fileName();
    }
    CDatabase db;
    try {
        if (app->GetConnection()->ConnectDatabase(db, QString())) {
            QSqlQuery q(db.Connection());
            q.setForwardOnly(true);
            // One string per company, in the form "NOME - RAGIONESOCIALE (PARTITAIVA,
            // CODICEFISCALE) [date and time]". If the query fails the list stays empty.
            if (q.exec(QStringLiteral("SELECT NOME, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE, DATAINSERIMENTO "
                                      "FROM SOCIETA ORDER BY ID")))
                while (q.next())
                    m_companies << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString() +
                                       QStringLiteral(" (") + q.value(2).toString() + QStringLiteral(", ") +
                                       q.value(3).toString() + QStringLiteral(") [") +
                                       q.value(4).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                                       ']';
        }
    } catch (const CDBException&) {
        // Without the companies the check still runs.
    }
}

CDorvoUpdateAdministrator::~CDorvoUpdateAdministrator() {
    if (!m_strDescriptionFile.isEmpty())
        QFile::remove(m_strDescriptionFile);
}

// Encoding keeps a value from breaking the query: "A & B" is sent as "A%20%26%20B", so its "&"
// does not start a new parameter. The address itself is expected to carry no query, since "?v=" is
// appended to it.
QString CDorvoUpdateAdministrator::RequestUrl() const {
    QString companies;
    for (const QString& c : m_companies)
        companies += c + QStringLiteral("; ");
    // Every value percent-encoded, the company list whole.
    return m_strUpdateAddress + QStringLiteral("?v=") + percent(m_strProductVersion) + QStringLiteral("&s=") +
           percent(m_strProductName) + QStringLiteral("&p=") + percent(m_strStationKey) + QStringLiteral("&d=") +
           percent(m_strInstallDate) + QStringLiteral("&rs=") + percent(companies);
}

// On failure returns false with the reason in m_strStatus and shows nothing itself.
bool CDorvoUpdateAdministrator::GetUpdateInfo() {
    if (m_strUpdateAddress.isEmpty()) {
        m_strStatus = QStringLiteral("URL di aggiornamento inesistente.");
        return false;
    }
    QFile out(m_strDescriptionFile);
    if (m_strDescriptionFile.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_strStatus = QStringLiteral("Impossibile creare il file temporaneo della risposta.");
        return false;
    }
    const CHttpsClient::Result r = CHttpsClient::Get(
        RequestUrl(), [&](const char* data, qint64 n) { return out.write(data, n) == n; }, kMaxDescription);
    out.close();
    if (!r.ok) {
        m_strStatus = r.error;
        // Drops a partly received reply. A later Run would find an empty file, which is not
        // well-formed XML, and return false.
        out.resize(0);
        return false;
    }
    return true;
}

bool CDorvoUpdateAdministrator::Run() {
    try {
        XMLPlatformUtils::Initialize();
    } catch (const XMLException& e) {
        AfxMessageBox(QStringLiteral("Errore durante l'inizializzazione della libreia XML.\n Dettagli: %1")
                          .arg(fromXml(e.getMessage())),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // The inner block that follows has to end before Terminate: the parser and its document must
    // be destroyed while the XML library is still initialized. The handlers are declared ahead of
    // the parser because it keeps pointers to them, and reverse destruction removes it first.
    bool result = false;
    {
        CountingErrors errors;
        NoExternalEntities resolver;
        SecurityManager security;
        // Bounds the entity expansions one document may cause, so that a short reply with nested
        // entities cannot grow without end in memory.
        security.setEntityExpansionLimit(100);
        XercesDOMParser parser;
        parser.setDoNamespaces(true);
        parser.setDoSchema(false);
        parser.setValidationSchemaFullChecking(false);
        parser.setValidationScheme(XercesDOMParser::Val_Never);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        // Entity text then lands directly in the element as text. DOMElement_message needs this,
        // as it reads only direct text and CDATA children.
        parser.setCreateEntityReferenceNodes(false);
        parser.setEntityResolver(&resolver);
        parser.setSecurityManager(&security);
        parser.setErrorHandler(&errors);
        try {
            QFile f(m_strDescriptionFile);
            QByteArray body;
            // Reads one byte more than allowed to tell a full-size file from one that is too big:
            // exactly kMaxDescription bytes pass, one more counts as an error. A file that cannot
            // be opened leaves the body empty, and parsing that fails.
            if (f.open(QIODevice::ReadOnly))
                body = f.read(kMaxDescription + 1);
            if (body.size() > kMaxDescription)
                errors.count++;
            else {
                MemBufInputSource source(reinterpret_cast<const XMLByte*>(body.constData()),
                                         static_cast<XMLSize_t>(body.size()), "update");
                parser.parse(source);
            }
            // A document may exist even after errors, so the count decides. The elements are
            // handled here, inside the try, because the parser owns the nodes and DOM calls can
            // throw.
            if (errors.count == 0 && parser.getDocument() && parser.getDocument()->getDocumentElement())
                result = DOMElement_dorvoupdate(parser.getDocument()->getDocumentElement());
        } catch (const XMLException& e) {
            AfxMessageBox(QStringLiteral("Errore durante la lettura del driver di update\n Dettagli: ") +
                              fromXml(e.getMessage()),
                          MB_OK);
            result = false;
        } catch (const DOMException& e) {
            AfxMessageBox(QStringLiteral("Errore durante la lettura del driver di update\n Dettagli: ") +
                              fromXml(e.getMessage()),
                          MB_ICONEXCLAMATION);
            result = false;
        }
    }
    XMLPlatformUtils::Terminate();
    return result;
}

// Updates are taken in document order and the first that fails ends the walk. A reply without any
// "update" element is a success with nothing to do.
bool CDorvoUpdateAdministrator::DOMElement_dorvoupdate(DOMElement* root) {
    for (DOMNode* n = root->getFirstChild(); n; n = n->getNextSibling())
        if (named(n, u"update") && !DOMElement_update(static_cast<DOMElement*>(n)))
            return false;
    return true;
}

// Children run in document order, so a message placed before a file is shown before that file is
// downloaded. The one manifest address serves all files of this update.
bool CDorvoUpdateAdministrator::DOMElement_update(DOMElement* element) {
    const QString manifest = attribute(element, u"manifest");
    for (DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling()) {
        if (named(n, u"file")) {
            if (!DOMElement_file(static_cast<DOMElement*>(n), manifest))
                return false;
        } else if (named(n, u"message")) {
            // Reset for each message, so one without a known type gets the information icon and
            // not that of the message before.
            unsigned int type = MB_ICONINFORMATION;
            const QString text = DOMElement_message(static_cast<DOMElement*>(n), type);
            if (!text.isEmpty())
                AfxMessageBox(text, type);
        }
    }
    return true;
}

// Joins the element's own text and CDATA pieces; text inside nested elements and comments is left
// out. An unknown "type" leaves the caller's value unchanged.
QString CDorvoUpdateAdministrator::DOMElement_message(DOMElement* element, unsigned int& type) {
    QString text;
    for (DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == DOMNode::TEXT_NODE || n->getNodeType() == DOMNode::CDATA_SECTION_NODE)
            text += fromXml(n->getNodeValue());
    const QString kind = attribute(element, u"type");
    if (kind == QLatin1String("info"))
        type = MB_ICONINFORMATION;
    else if (kind == QLatin1String("warning"))
        type = MB_ICONEXCLAMATION;
    else if (kind == QLatin1String("stop"))
        type = MB_ICONERROR;
    return text.left(3071);
}

bool CDorvoUpdateAdministrator::DOMElement_file(DOMElement* element, const QString& manifest) {
    // The action is passed on untrimmed and compared exactly later, so " patchdb" with a leading
    // blank is not "patchdb".
    return Process_File(attribute(element, u"url").trimmed(), attribute(element, u"action"), manifest.trimmed(),
                        attribute(element, u"version").trimmed());
}

bool CDorvoUpdateAdministrator::FromUpdateHost(const QString& url) const {
    const QUrl a(url), b(m_strUpdateAddress);
    return CHttpsClient::IsHttps(url) && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(443) == b.port(443);
}

QString CDorvoUpdateAdministrator::DownloadFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString CDorvoUpdateAdministrator::SafeFileName(const QString& url) {
    // Decoded first, so that a separator written as a percent code is seen by the cut below.
    // "a%5C..my file.zip" becomes "a\..my file.zip", then "..my file.zip", then "..my_file.zip"
    // and finally "my_file.zip". With no separator both searches give -1 and the whole name is
    // kept.
    QString name = QUrl(url).fileName(QUrl::FullyDecoded);
    name = name.mid(qMax(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    name.replace(unsafe, QStringLiteral("_"));
    // Removes the leading dots, so the result can be neither ".." nor a hidden file. A name that
    // was only dots ends up empty and gets the fixed one below.
    while (name.startsWith('.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("aggiornamento") : name.left(200);
}

// Returns the path written, or an empty string if there is no usable folder or all 999 names fail.
QString CDorvoUpdateAdministrator::SaveWithoutOverwriting(const QString& file, const QString& name) {
    const QString folder = DownloadFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QFileInfo fi(name);
    // Only the last suffix is split off, so a second copy of "agg.tar.gz" is named "agg.tar
    // (2).gz".
    const QString base = fi.completeBaseName();
    const QString ext = fi.suffix().isEmpty() ? QString() : '.' + fi.suffix();
    for (int n = 1; n < 1000; ++n) {
        // The chained arg calls rely on the name holding no "%", which SafeFileName ensures. The
        // link test below is needed because exists() follows links and reports a dangling one as
        // absent.
        const QString target = folder + '/' + (n == 1 ? name : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(ext));
        // A file already there is never replaced (QFile::copy refuses an existing target).
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (QFile::copy(file, target)) {
            // QFile::copy carries over the permissions of the source; this sets owner read and
            // write only, with no right to execute.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            return target;
        }
    }
    return QString();
}

// Returns the manifest's entries once its signature has verified. On failure "why" holds the
// reason and the list is empty; on success "why" is left alone, so the caller must pass it in
// empty and test it, since a valid manifest may also yield no entries.
QList<CDorvoUpdateAdministrator::SignedFile> CDorvoUpdateAdministrator::VerifiedFiles(const QString& manifest,
                                                                                      QString& why) {
    QString keyText;
    CApplicationAdministrator::GetInstance()->GetRegistry()->GetGlobalApplicationStringValue(
        QStringLiteral("SOFTWARE\\Helmark\\Update\\PublicKey"), keyText);
    // fromBase64 skips characters that are not Base64 instead of failing, so the length test is
    // what catches a missing or damaged key. An Ed25519 public key has 32 bytes.
    const QByteArray key = QByteArray::fromBase64(keyText.trimmed().toLatin1());
    if (key.size() != 32) {
        why = QStringLiteral("manca la chiave pubblica di verifica");
        return {};
    }
    if (manifest.isEmpty()) {
        why = QStringLiteral("manca il manifesto");
        return {};
    }
    if (!FromUpdateHost(manifest)) {
        why = QStringLiteral("il manifesto non proviene dal server di aggiornamento");
        return {};
    }
    QByteArray text, signature;
    const CHttpsClient::Result m = CHttpsClient::Get(manifest, text, kMaxDescription);
    // The signature is a separate Base64 text at the manifest's address plus ".sig", and is
    // requested only if the manifest arrived.
    const CHttpsClient::Result s = m.ok ? CHttpsClient::Get(manifest + QStringLiteral(".sig"), signature, 4096)
                                        : CHttpsClient::Result{};
    if (!m.ok || !s.ok) {
        why = QStringLiteral("manifesto o firma non scaricabili (%1)").arg(m.ok ? s.error : m.error);
        return {};
    }
    const QByteArray sig = QByteArray::fromBase64(signature.trimmed());
    bool valid = false;
    try {
        CryptoPP::ed25519::Verifier verifier(reinterpret_cast<const CryptoPP::byte*>(key.constData()));
        // The length is tested before the verifier sees the data. The signature covers the
        // manifest's bytes exactly as received, so they must not be trimmed or converted before
        // this point.
        valid = sig.size() == 64 &&
                verifier.VerifyMessage(reinterpret_cast<const CryptoPP::byte*>(text.constData()), text.size(),
                                       reinterpret_cast<const CryptoPP::byte*>(sig.constData()), sig.size());
    } catch (const CryptoPP::Exception&) {
        valid = false;
    }
    if (!valid) {
        why = QStringLiteral("la firma del manifesto non è valida");
        return {};
    }
    // sha256sum lines: the digest, blanks, an optional "*", the name; then, where the line
    // names them, "action=..." and "version=..." after blanks.
    QList<SignedFile> files;
    static const QRegularExpression line(QStringLiteral("^([0-9a-fA-F]{64})\\s+\\*?(.+)$"));
    // Anchored at the end, so fields are peeled off from the right. "agg.zip action=patchdb
    // version=4.2.0" gives up the version, then the action, and stops at "agg.zip". Their order
    // therefore does not matter.
    static const QRegularExpression field(QStringLiteral("\\s+(action|version)=(\\S*)$"));
    for (const QByteArray& l : text.split('\n')) {
        // Lines that do not start with a digest and a name are skipped without an error.
        const auto match = line.match(QString::fromUtf8(l).trimmed());
        if (!match.hasMatch())
            continue;
        SignedFile file;
        // Lower case, to match the toHex() output that Process_File compares with. The name is not
        // stored: a file is found by its digest alone.
        file.digest = match.captured(1).toLower();
        QString rest = match.captured(2);
        bool repeated = false;
        for (auto f = field.match(rest); f.hasMatch(); f = field.match(rest)) {
            QString& value = f.captured(1) == QLatin1String("action") ? file.action : file.version;
            // Null means "not named yet", so a value already set marks a repeated field. That is
            // why an empty value, as in "version=", is turned below into a string that is empty
            // but not null.
            repeated = repeated || !value.isNull();
            value = f.captured(2);
            if (value.isNull())
                value = QLatin1String("");
            rest.truncate(f.capturedStart(0));
        }
        if (!repeated) // a line naming an action or a version twice binds nothing
            files << file;
    }
    return files;
}

bool CDorvoUpdateAdministrator::SignedFor(const SignedFile& file, const QString& action, const QString& version) {
    static const QRegularExpression versionText(QStringLiteral("^\\d{1,5}(\\.\\d{1,5}){0,3}$"));
    const bool patch = action == QLatin1String("patchdb");
    // A plain line: a file that is only saved, for no version.
    if (file.action.isNull() && file.version.isNull())
        return !patch && version.isEmpty();
    if (file.action != action)
        return false;
    if (!version.isEmpty() && version != file.version)
        return false;
    // A patch also needs a signed version of one to four numbers with up to five digits each:
    // "4.2.0" passes, an empty one or "4.2.0.1.5" does not.
    return !patch || versionText.match(file.version).hasMatch();
}

// Returns true when the file was handled or had nothing to do. False, also when the user cancels
// or declines, ends the handling of the whole reply.
bool CDorvoUpdateAdministrator::Process_File(const QString& url, const QString& action, const QString& manifest,
                                             const QString& version) {
    QWidget* owner = QApplication::activeWindow();
    if (!FromUpdateHost(url)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl file di aggiornamento non proviene dal server di "
                                     "aggiornamento ed è stato ignorato:\n\n%1")
                          .arg(url),
                      MB_ICONERROR);
        return false;
    }
    const QString name = SafeFileName(url);
    // The folder and the download in it are deleted on every return from here, so a rejected file
    // does not stay on disk.
    QTemporaryDir work;
    if (!work.isValid()) {
        AfxMessageBox(QStringLiteral("Impossibile determinare la cartella in cui scaricare gli aggiornmenti"),
                      MB_ICONEXCLAMATION);
        return false;
    }
    const QString local = work.path() + '/' + name;
    {
        CHttpDownloadDlg download(url, local, owner);
        if (download.DoModal() != QDialog::Accepted) {
            // An empty error is taken as the user's own cancel, and no message is shown.
            if (!download.GetError().isEmpty())
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nDownload non riuscito:\n") + download.GetError(),
                              MB_ICONERROR);
            return false;
        }
    }
    // Used only when its digest is listed in a manifest whose signature verifies.
    // Its action and target version are the ones signed with its digest.
    QString why;
    const QList<SignedFile> files = VerifiedFiles(manifest, why);
    // Computed from the file on disk. If it cannot be read the digest stays empty, and the loop
    // below then matches no entry.
    QString digest;
    {
        QFile f(local);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (f.open(QIODevice::ReadOnly) && hash.addData(&f))
            digest = QString::fromLatin1(hash.result().toHex());
    }
    bool listed = false;
    QString target;
    bool bound = false;
    // The same digest may stand on several lines with different actions or versions, so the search
    // goes on after a line that does not fit. "listed" and "bound" are kept apart to give the
    // right reason on refusal.
    for (const SignedFile& f : files) {
        if (digest.isEmpty() || f.digest != digest)
            continue;
        listed = true;
        if (SignedFor(f, action, version)) {
            bound = true;
            // From here on the signed version is used, not the one in the reply, which may be
            // empty.
            target = f.version;
            break;
        }
    }
    // A reason already given by VerifiedFiles is kept; these two are set only when the manifest
    // itself verified.
    if (why.isEmpty() && !listed)
        why = QStringLiteral("il file non è elencato nel manifesto firmato");
    else if (why.isEmpty() && !bound)
        why = QStringLiteral("l'azione o la versione indicate nella risposta non sono quelle firmate nel manifesto");
    if (!why.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl file di aggiornamento %1 non è stato verificato (%2) ed è "
                                     "stato scartato.")
                          .arg(name, why),
                      MB_ICONERROR);
        return false;
    }
    // A patch archive for a version the database has reached has nothing to do: a reply sent
    // again applies nothing.
    std::unique_ptr<CDbPatcherAdministrator> patcher;
    if (action == QLatin1String("patchdb")) {
        patcher = std::make_unique<CDbPatcherAdministrator>();
        // Checked before the question below, so the user is not asked about a patch with nothing
        // to do. Returning true lets the remaining files go on.
        if (!patcher->IsUpdateDue(CStringVersion(target)))
            return true;
    }
    if (AfxMessageBox(QStringLiteral("Il download dei componenti di aggiornamento è stato completato.\n\nSi vuole "
                                     "procedere con l'aggiornamento del software?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;

    if (patcher) {
        patcher->m_bContinueOnError = true;
        // The archive is read from the temporary folder, which disappears when this method
        // returns.
        if (!patcher->PatchDBFromUpdate(local, CStringVersion(target))) {
            AfxMessageBox(QStringLiteral("Impossibile eseguire la patch di aggiornamento del database!") +
                              QStringLiteral("\n\n") + patcher->m_strError,
                          MB_ICONERROR);
            return false;
        }
        return true;
    }
    // Anything else is kept in the documents folder under a name that replaces nothing; an
    // update program is never run from here.
    const QString saved = SaveWithoutOverwriting(local, name);
    if (saved.isEmpty()) {
        AfxMessageBox(QStringLiteral("Impossibile determinare la cartella in cui scaricare gli aggiornmenti"),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // The other actions end with the file saved and no notice; only "execute" tells the user where
    // it is.
    if (action == QLatin1String("execute"))
        AfxMessageBox(QStringLiteral("Il programma di aggiornamento è stato scaricato e verificato in:\n\n%1\n\n"
                                     "Per installarlo usare gli strumenti del sistema (gestore dei pacchetti); "
                                     "il programma non viene avviato da corvaBiz.")
                          .arg(saved),
                      MB_ICONINFORMATION);
    return true;
}
