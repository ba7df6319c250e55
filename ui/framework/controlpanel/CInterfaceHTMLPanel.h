#pragma once
// A panel of the control panel that shows a local HTML page: its title and address.
#include <QString>

class CInterfaceHTMLPanel {
public:
    CInterfaceHTMLPanel() = default;
    CInterfaceHTMLPanel(const QString& title, const QString& url) : m_strTitle(title), m_strURL(url) {}
    CInterfaceHTMLPanel(const CInterfaceHTMLPanel&) = default;
    CInterfaceHTMLPanel& operator=(const CInterfaceHTMLPanel&) = default;
    virtual ~CInterfaceHTMLPanel();

    const QString& GetTitle() const { return m_strTitle; }
    const QString& GetURL() const { return m_strURL; }

private:
    QString m_strTitle;
    QString m_strURL;
};
