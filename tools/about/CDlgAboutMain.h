#pragma once
// "Informazioni su ": the about box of the system's programs, one tab ("About") with the page
// CDlgAbout. The caller shows it modally and destroys it after.
#include "framework/dialogs/CDorvoDialog.h"
#include <QIcon>

class CDlgAbout;
class CDorvoTabCtrl;

class CDlgAboutMain : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgAboutMain)
public:
    explicit CDlgAboutMain(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgAboutMain() override;

    // The icon the page shows when the program's main window has none.
    void SetApplicationIcon(const QIcon& icon);

    BOOL OnInitDialog() override;
    bool OnEventOK() override { return true; }
    void OnEventInitButtons() override;

    CDorvoTabCtrl* m_tabCtrl;
    CDlgAbout* m_pAbout = nullptr;

private:
    QIcon m_icon;
};
