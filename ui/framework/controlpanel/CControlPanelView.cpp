/*
 * Builds the control panel's three columns once, in the constructor, from what the application
 * administrator holds at that moment. Module i gets both navigator page i and list entry i, and
 * this shared index is all that links them. A left click on an entry is tracked from press to
 * release; the list then looks up its parents for the view and switches the navigator. The entries
 * take their font through a pointer to the view's own font.
 */
#include "framework/controlpanel/CControlPanelView.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/controlpanel/CDorvoHtmlCtrl.h"
#include "framework/trees/CDorvoTreeControlBar.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CInterfaceModuleInfo.h"
#include "platform/widgets/CDocument.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolBox>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CControlPanelView, CView)

const char* const g_strControlPanelTitle = "Pannello di controllo";

namespace {

// The property of a navigator pane that holds its panel's number.
const char* const kPaneNumber = "panelNumber";

QIcon moduleIcon(unsigned int id, int size) {
    // Only the low 16 bits of the number name the picture: 0x10005 asks for picture 5. Without a
    // picture the page or entry gets an empty icon and still appears.
    const QPixmap picture = CIconTable::GetPixmap(id & 0xFFFF, size, size);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The list of the modules

CControlPanelView::CMyExtShortcutListWnd::CMyExtShortcutListWnd(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(48, 48));
    setWordWrap(true);
}

QFont CControlPanelView::CMyExtShortcutListWnd::OnShortcutListItemGetFont(int) const {
    // The font is borrowed, not owned, so it must live as long as entries are added.
    return m_pFont ? *m_pFont : font();
}

void CControlPanelView::CMyExtShortcutListWnd::AddEntry(const QString& caption, const QIcon& icon) {
    auto* entry = new QListWidgetItem(icon, caption, this);
    entry->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The item joined the list when it was constructed with it as parent, so count() - 1 is
    // already its own index.
    entry->setFont(OnShortcutListItemGetFont(count() - 1));
}

void CControlPanelView::CMyExtShortcutListWnd::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Remembers the row the press began on; -1 stands for another button or a press beside the
    // entries.
    m_nPressed = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    QListWidget::mousePressEvent(event);
}

void CControlPanelView::CMyExtShortcutListWnd::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // Every release clears the remembered row, so no later release can act on an old press.
    const int pressed = std::exchange(m_nPressed, -1);
    if (event->button() != Qt::LeftButton || pressed < 0)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Letting go on another entry or on empty space reports false, which lets the user drag off an
    // entry to cancel.
    OnShortcutListItemPressedStop(pressed, index.isValid() && index.row() == pressed);
}

void CControlPanelView::CMyExtShortcutListWnd::OnShortcutListItemPressedStop(int item, bool onItem) {
    if (!onItem)
        return;
    // The tool box puts its pages inside widgets of its own, so the view is not the direct parent
    // and has to be searched for upwards.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<CControlPanelView*>(w)) {
            // An entry without a page of the same index changes nothing.
            if (item < view->GetNavigator()->count())
                view->GetNavigator()->setCurrentIndex(item);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The view

CControlPanelView::CControlPanelView()
    : m_wndNavigator(new QToolBox(this)), m_wndModules(new QToolBox(this)),
      m_wndShortcutList(new CMyExtShortcutListWnd), m_wndHtml(new QToolBox(this)),
      m_font(QStringLiteral("Verdana"), 9) {
    OnCreate();
}

CControlPanelView::~CControlPanelView() = default;

void CControlPanelView::OnCreate() {
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    m_wndModules->setFixedWidth(kModulesWidth);
    m_wndHtml->setFixedWidth(kHtmlWidth);
    columns->addWidget(m_wndModules);
    // Only the navigator stretches, so it gets what the fixed columns leave: of 1000 pixels, 1000
    // - 100 - 200 = 700.
    columns->addWidget(m_wndNavigator, 1);
    columns->addWidget(m_wndHtml);
    for (QWidget* part : {static_cast<QWidget*>(m_wndNavigator), static_cast<QWidget*>(m_wndModules),
                          static_cast<QWidget*>(m_wndShortcutList), static_cast<QWidget*>(m_wndHtml)})
        part->setFont(m_font);

    // Must come before the first AddEntry, because an entry takes its font when it is added and is
    // not updated later.
    m_wndShortcutList->SetItemFont(&m_font);
    m_wndModules->addItem(m_wndShortcutList, QStringLiteral("Moduli"));
    m_wndModules->setCurrentIndex(m_wndModules->count() - 1);

    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    for (int i = 0; i < app->GetHTMLPanelCount(); ++i) {
        const CInterfaceHTMLPanel& panel = app->GetHTMLPanel(i);
        auto* html = new CDorvoHtmlCtrl;
        html->SetURL(panel.GetURL());
        html->Create(m_wndHtml);
        m_arrHtml.append(html);
        m_wndHtml->addItem(html, panel.GetTitle());
        // Each new page becomes the current one, so the last HTML panel is the open one at the
        // end.
        m_wndHtml->setCurrentIndex(m_wndHtml->count() - 1);
    }

    for (int i = 0; i < app->GetInterfaceModuleCount(); ++i) {
        const CInterfaceModuleInfo* module = app->GetInterfaceModule(i);
        auto* page = new QWidget;
        auto* panes = new QVBoxLayout(page);
        panes->setContentsMargins(0, 0, 0, 0);
        // The page and its list entry are added in the same pass. Adding one without the other
        // would shift the indexes and make entries open the wrong page.
        m_wndNavigator->addItem(page, moduleIcon(module->m_nNumber, 24), module->m_strFirst);
        m_wndShortcutList->AddEntry(module->m_strFirst, moduleIcon(module->m_nNumber, 48));
        for (const CInterfaceModuleInfo::CInterfacePanelInfo* panel : module->m_arrPanels) {
            auto* pane = new QGroupBox(panel->m_strText, page);
            pane->setProperty(kPaneNumber, panel->m_nNumber);
            auto* paneLayout = new QVBoxLayout(pane);
            auto* bar = new CDorvoTreeControlBar(pane);
            bar->Create(pane);
            bar->SetFont(&m_font, FALSE);
            for (const auto* command : panel->m_arrCommands)
                bar->InsertItem(command->m_strAction, command->m_strText, command->m_nNumber, command->m_nNumber);
            paneLayout->addWidget(bar);
            panes->addWidget(pane);
            // Called once the bar holds its commands, so that it finds items to act on.
            bar->ExpandAllItems();
        }
    }
}

QList<CDorvoTreeControlBar*> CControlPanelView::GetTreeBars(int module) const {
    QWidget* page = m_wndNavigator->widget(module);
    // An index out of range gives no page and so an empty list. The search is recursive, which it
    // must be, since the bars sit in the group boxes and not directly on the page.
    return page ? page->findChildren<CDorvoTreeControlBar*>() : QList<CDorvoTreeControlBar*>();
}

void CControlPanelView::OnInitialUpdate() {
    // A view may have no document; then there is no title to set.
    if (CDocument* document = GetDocument())
        document->SetTitle(QString::fromUtf8(g_strControlPanelTitle));
    CView::OnInitialUpdate();
}

bool CControlPanelView::OnCmdMsg(UINT nID) {
    // True reports the command as handled, so the base class never gets to see it.
    if (nID == ID_FILE_CLOSE)
        return true;
    return CView::OnCmdMsg(nID);
}
