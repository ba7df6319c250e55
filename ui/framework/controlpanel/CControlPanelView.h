#pragma once
// The control panel: in three columns, what the plug-ins registered with the application
// administrator as interface modules and HTML panels, as they are when the window opens.
//   - left, 100 pixels wide: the page "Moduli", one large-icon entry per module; pressing an
//     entry shows the module's page of the navigator;
//   - middle, growing with the window: the navigator, one page per module, whose panes are
//     the module's panels, each a tree bar of the panel's commands (paths of levels joined
//     by "/", the first root expanded); a click on a command executes its action string;
//   - right, 200 pixels wide: one page per HTML panel.
// Every part uses Verdana 9 points. File Close does nothing here (the frame's own close
// button still closes the window).
#include "platform/widgets/CView.h"
#include <QFont>
#include <QList>
#include <QListWidget>

class CDorvoHtmlCtrl;
class CDorvoTreeControlBar;
class QToolBox;

// The title the control panel gives its document.
extern const char* const g_strControlPanelTitle;

class CControlPanelView : public CView {
    Q_OBJECT
    DECLARE_DYNCREATE(CControlPanelView)
public:
    static constexpr int kModulesWidth = 100;
    static constexpr int kHtmlWidth = 200;

    // The list of the modules: an entry per module, caption and 48-pixel icon.
    class CMyExtShortcutListWnd : public QListWidget {
    public:
        explicit CMyExtShortcutListWnd(QWidget* parent = nullptr);
        // The font of every entry; null: the list's own.
        void SetItemFont(const QFont* font) { m_pFont = font; }
        virtual QFont OnShortcutListItemGetFont(int item) const;
        // The end of a press on an entry: onItem when it ended on the entry it began on;
        // then the view's navigator shows the page of the same index.
        virtual void OnShortcutListItemPressedStop(int item, bool onItem);
        // Appends an entry.
        void AddEntry(const QString& caption, const QIcon& icon);

    protected:
        void mousePressEvent(QMouseEvent* event) override;
        void mouseReleaseEvent(QMouseEvent* event) override;

    private:
        const QFont* m_pFont = nullptr;
        int m_nPressed = -1;
    };

    CControlPanelView();
    ~CControlPanelView() override;

    // Gives the document the panel's title.
    void OnInitialUpdate() override;
    // File Close is taken and does nothing.
    bool OnCmdMsg(UINT nID) override;

    QToolBox* GetNavigator() const { return m_wndNavigator; }
    QToolBox* GetModuleContainer() const { return m_wndModules; }
    QToolBox* GetHtmlContainer() const { return m_wndHtml; }
    CMyExtShortcutListWnd* GetShortcutList() const { return m_wndShortcutList; }
    const QList<CDorvoHtmlCtrl*>& GetHtmlControls() const { return m_arrHtml; }
    // The tree bars of the module's page, in order.
    QList<CDorvoTreeControlBar*> GetTreeBars(int module) const;

private:
    void OnCreate();

    QToolBox* m_wndNavigator;
    QToolBox* m_wndModules;
    CMyExtShortcutListWnd* m_wndShortcutList;
    QToolBox* m_wndHtml;
    QList<CDorvoHtmlCtrl*> m_arrHtml; // children of the HTML column
    QFont m_font;
};
