/*
 * Builds a window filled by a single command tree and turns clicks and Enter into requests. Clicks
 * arrive through the tree's itemCommand signal. Enter is caught by an event filter when the tree
 * has the focus and by the window's key handler otherwise, and both lead to the same function.
 */
#include "framework/controlpanel/CChildTreeMain.h"

#include "platform/widgets/CDialogItem.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "platform/CExceptionReport.h"
#include <QKeyEvent>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildTreeMain, CChildMain)

namespace {

// The cast holds only for key events, so callers check the event type first.
bool isEnter(const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

CChildTreeMain::CChildTreeMain(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CChildMain(nIDTemplate, parent, database), m_wndTree(new CDorvoCommandTree(this)) {
    InitChildTreeMain();
}

CChildTreeMain::CChildTreeMain(const QString& templateName, QWidget* parent, CDatabase* database)
    : CChildMain(templateName, parent, database), m_wndTree(new CDorvoCommandTree(this)) {
    InitChildTreeMain();
}

CChildTreeMain::~CChildTreeMain() {
    // The tree is a child widget, deleted by the base destructor later, so it is still alive here.
    DorvoTree_DestroyItems(*m_wndTree);
}

void CChildTreeMain::InitChildTreeMain() {
    CDialogItem::SetID(m_wndTree, IDC_TREE);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wndTree);
    m_wndTree->installEventFilter(this);
    connect(m_wndTree, &CDorvoCommandTree::itemCommand, this, CExceptionReport::Guarded(this, [this](QTreeWidgetItem* item) {
                DorvoTree_SendDorvoRequest(*m_wndTree, item);
            }));
}

bool CChildTreeMain::OnEventLoad() {
    // A derived window calls this before it fills the tree.
    DorvoTree_Initialize(*m_wndTree);
    return true;
}

void CChildTreeMain::OnEnter() {
    QTreeWidgetItem* item = m_wndTree->currentItem();
    // The current item can be unselected, and then Enter sends nothing.
    if (item && item->isSelected())
        DorvoTree_SendDorvoRequest(*m_wndTree, item);
}

bool CChildTreeMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_wndTree) {
        // Enter is the window's: no shortcut of an outer window and no handler of the tree gets it.
        if (event->type() == QEvent::ShortcutOverride && isEnter(event)) {
            // Accepting the override makes Qt deliver Enter as an ordinary key press, which the
            // next branch takes.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && isEnter(event)) {
            CExceptionReport::Guard(this, [this] { OnEnter(); });
            // The tree would also emit itemCommand for Enter; stopping the event here keeps the
            // request from being sent twice.
            return true;
        }
    }
    return CChildMain::eventFilter(watched, event);
}

void CChildTreeMain::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        CExceptionReport::Guard(this, [this] { OnEnter(); });
        event->accept();
        return;
    }
    CChildMain::keyPressEvent(event);
}
