#pragma once
// A command window made of one command tree (control 100) that fills it. A click or a double
// click on an item's icon, label or state icon sends the item's request once; Enter anywhere
// in the window sends the selected item's request and goes no further, with or without a
// selection. The main program derives one window per area and fills the tree in OnEventLoad
// after calling this one, ending with DorvoTree_SetActiveItemsImage.
#include "framework/controlpanel/CChildMain.h"

class CChildTreeMain : public CChildMain {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildTreeMain)
public:
    static constexpr int IDC_TREE = 100;

    CChildTreeMain(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    CChildTreeMain(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
    // The requests of the items go with the window.
    ~CChildTreeMain() override;

    // Gives the tree its image lists; true.
    bool OnEventLoad() override;

    CDorvoCommandTree& GetTreeCtrl() const { return *m_wndTree; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Enter: the selected item's request.
    void OnEnter();

    CDorvoCommandTree* m_wndTree;

private:
    void InitChildTreeMain();
};
