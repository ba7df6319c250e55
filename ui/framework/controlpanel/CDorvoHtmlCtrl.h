#pragma once
// A panel that shows an HTML page shipped with the program: the control panel's HTML panels.
// Only local pages are shown: files of the "HTML/" folder beside the program (the page path
// given to SetURL is relative to it) and the program's own HTML resources
// (":/RT_HTML/<id>"); any other address (another folder, http, https) is never loaded, and
// a page's pictures and style sheets come from the same places only.
//
// A link, or an address given to NavigateURL, that carries an action string with a
// non-empty "module" ("?module=sistema&action=createcontrolpanel") is not followed: the
// action is executed by the application administrator and the page stays.
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QTextBrowser>

class CDorvoHtmlCtrl : public QTextBrowser, public CObject {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoHtmlCtrl)
public:
    static constexpr int IDC_BROWSER = 3000;

    CDorvoHtmlCtrl();
    ~CDorvoHtmlCtrl() override;

    // The page, relative to the "HTML/" folder; shown by Create.
    void SetURL(const QString& page) { m_strURL = page; }
    const QString& GetURL() const { return m_strURL; }

    // Makes the panel a child of the parent and shows the page; false without a parent.
    bool Create(QWidget* parent);

    void NavigateURL(const QString& address);
    void NavigateResourceID(UINT id);
    void GoBack();
    void GoForward();
    void Refresh();

    // The folder of the pages: "HTML" in the running program's folder.
    static QString GetHTMLFolder();
    // The address of a page path: a file: address in the "HTML/" folder.
    static QUrl PageAddress(const QString& page);
    // Whether the address is a page the panel may show (see above).
    static bool IsLocalPage(const QUrl& address);

protected:
    // Before every navigation: true cancels it. An action string with a non-empty "module"
    // is executed (and cancelled); an address that is not a local page is cancelled.
    virtual bool BeforeNavigate2(const QUrl& address);
    virtual void NavigateComplete2(const QUrl& address);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void Navigate(const QUrl& address);

    QString m_strURL;
};
