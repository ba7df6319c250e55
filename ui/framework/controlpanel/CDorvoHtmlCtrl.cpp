/*
 * Shows the program's local HTML pages and turns links that carry an action string into commands.
 * Create, NavigateURL, NavigateResourceID and clicked links all go through Navigate, where
 * BeforeNavigate2 may cancel before the source is set. GoBack, GoForward and Refresh use the
 * browser's own history instead, so for them the address check is the one in loadResource, which
 * pictures and style sheets pass too.
 */
#include "framework/controlpanel/CDorvoHtmlCtrl.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDialogItem.h"
#include <QDir>
#include <QFileInfo>

IMPLEMENT_DYNAMIC(CDorvoHtmlCtrl, CObject)

namespace {

const char* const kResourcePrefix = "/RT_HTML/";

// The canonical form of a path (links and ".." resolved); empty when it does not exist.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

CDorvoHtmlCtrl::CDorvoHtmlCtrl() {
    CDialogItem::SetID(this, IDC_BROWSER);
    // With both switched off the browser follows no link itself; a click only emits anchorClicked,
    // which leaves the decision to Navigate.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            CExceptionReport::Guarded(this, [this](const QUrl& address) { Navigate(address); }));
}

CDorvoHtmlCtrl::~CDorvoHtmlCtrl() = default;

QString CDorvoHtmlCtrl::GetHTMLFolder() {
    return QDir(CApplicationAdministrator::GetPluginFolder()).filePath(QStringLiteral("HTML"));
}

QUrl CDorvoHtmlCtrl::PageAddress(const QString& page) {
    return QUrl::fromLocalFile(GetHTMLFolder() + QLatin1Char('/') + page);
}

bool CDorvoHtmlCtrl::IsLocalPage(const QUrl& address) {
    if (address.scheme() == QLatin1String("qrc"))
        return address.path().startsWith(QLatin1String(kResourcePrefix));
    if (!address.isLocalFile())
        return false;
    const QString folder = canonical(GetHTMLFolder());
    const QString file = canonical(address.toLocalFile());
    // Both paths are canonical, so "HTML/../a.htm" is compared as "a.htm" beside the folder and
    // refused. The added slash keeps out a sibling such as "HTML2/a.htm".
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + QLatin1Char('/')) &&
           QFileInfo(file).isFile();
}

bool CDorvoHtmlCtrl::Create(QWidget* parent) {
    if (!parent)
        return false;
    setParent(parent);
    show();
    Navigate(PageAddress(m_strURL));
    return true;
}

void CDorvoHtmlCtrl::NavigateURL(const QString& address) {
    Navigate(QUrl(address));
}

void CDorvoHtmlCtrl::NavigateResourceID(UINT id) {
    Navigate(QUrl(QStringLiteral("qrc:") + QLatin1String(kResourcePrefix) + QString::number(id)));
}

void CDorvoHtmlCtrl::GoBack() {
    backward();
}

void CDorvoHtmlCtrl::GoForward() {
    forward();
}

void CDorvoHtmlCtrl::Refresh() {
    reload();
}

void CDorvoHtmlCtrl::Navigate(const QUrl& address) {
    if (BeforeNavigate2(address))
        return;
    setSource(address);
    NavigateComplete2(address);
}

bool CDorvoHtmlCtrl::BeforeNavigate2(const QUrl& address) {
    const QString text = address.toString();
    const CDorvoActionString action(text);
    if (!action.GetParam(QStringLiteral("module")).isEmpty()) {
        CApplicationAdministrator::GetInstance()->ExecuteAction(text);
        return true;
    }
    return !IsLocalPage(address);
}

void CDorvoHtmlCtrl::NavigateComplete2(const QUrl&) {}

QVariant CDorvoHtmlCtrl::loadResource(int type, const QUrl& name) {
    // IsLocalPage needs a scheme, so a relative name such as "logo.png" is first resolved against
    // the current page.
    const QUrl address = name.isRelative() ? source().resolved(name) : name;
    // Refused: an empty resource, not a null one, or the document would read a local file
    // itself.
    if (!IsLocalPage(address))
        return QVariant(QByteArray());
    return QTextBrowser::loadResource(type, address);
}
