/*
 * Gives widgets tool tips that can be switched on and off together. The text lives in each
 * widget's own toolTip property; the control keeps guarded pointers to its tools and filters their
 * events. While it is inactive, eventFilter swallows the tip events, so texts survive a
 * switch-off.
 */
#include "platform/widgets/CToolTipCtrl.h"

#include <QEvent>
#include <QWidget>

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl() {
    for (const QPointer<QWidget>& tool : std::as_const(m_tools)) {
        // A tool destroyed earlier has turned its QPointer null.
        if (tool)
            tool->removeEventFilter(this);
    }
}

BOOL CToolTipCtrl::Create(QWidget* owner, DWORD) {
    m_owner = owner;
    return TRUE;
}

void CToolTipCtrl::Activate(BOOL active) {
    m_bActive = active != FALSE;
}

BOOL CToolTipCtrl::AddTool(QWidget* tool, const QString& text) {
    if (!tool)
        return FALSE;
    tool->setToolTip(text);
    // Entries of destroyed widgets are dropped here, so the list does not grow with dead tools.
    m_tools.removeAll(nullptr);
    // Adding a known tool again only replaces its text.
    if (!m_tools.contains(tool)) {
        m_tools.append(tool);
        tool->installEventFilter(this);
    }
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const QString& text, QWidget* tool) {
    if (tool && m_tools.contains(tool))
        tool->setToolTip(text);
}

void CToolTipCtrl::DelTool(QWidget* tool) {
    // removeAll returns the number removed; 0 means the widget is not a tool of this control, and
    // its tip is left alone.
    if (!tool || !m_tools.removeAll(tool))
        return;
    tool->removeEventFilter(this);
    tool->setToolTip(QString());
}

// Counts live widgets only, since destroyed ones stay listed as null until the next AddTool.
int CToolTipCtrl::GetToolCount() const {
    int count = 0;
    for (const QPointer<QWidget>& tool : m_tools)
        count += tool ? 1 : 0;
    return count;
}

QString CToolTipCtrl::GetText(const QWidget* tool) const {
    for (const QPointer<QWidget>& t : m_tools) {
        if (t && t == tool)
            return t->toolTip();
    }
    return QString();
}

bool CToolTipCtrl::eventFilter(QObject* watched, QEvent* event) {
    // An inactive control keeps its tools' tips from showing.
    if (event->type() == QEvent::ToolTip && !m_bActive)
        return true;
    return QObject::eventFilter(watched, event);
}
