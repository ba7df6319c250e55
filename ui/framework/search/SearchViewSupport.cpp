/*
 * Gives search views field colours, controls put in place of placeholders, menus under buttons,
 * and a pane floating below a checkable button. The pane is shown only when its button is checked
 * and its view is active. The button's toggled signal reports the first through OnButton; the
 * second comes through OnActivateView, called when the MDI child window found by Watch changes its
 * active state. The event filter runs Watch when the view is shown or gets another parent.
 */
#include "framework/search/SearchViewSupport.h"

#include "framework/autowindows/CDorvoAutoChildSelect.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>

namespace SearchViewSupport {

void PaintField(QWidget* field, EFieldClass fieldClass) {
    if (!field)
        return;
    QColor colour;
    switch (fieldClass) {
    case EFieldClass::MandatorySelection:
        colour = QColor(235, 231, 254);
        break;
    case EFieldClass::OptionalSelection:
        colour = QColor(230, 247, 179);
        break;
    case EFieldClass::OptionalEdit:
        colour = QColor(193, 253, 157);
        break;
    case EFieldClass::None:
        // This colour comes from the application's palette and not from the field's, so painting
        // with None takes an earlier class colour away.
        colour = QPalette().color(QPalette::Base);
        break;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    // A drop-down list that cannot be typed into is drawn with the button colour.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && !combo->isEditable())
        palette.setColor(QPalette::Button,
                         fieldClass == EFieldClass::None ? QPalette().color(QPalette::Button) : colour);
    field->setPalette(palette);
}

// False means only that one of the three widgets was null; nothing has been replaced then.
bool ReplacePlaceHolder(QWidget* parent, QWidget* placeholder, QWidget* child, bool takeId) {
    if (!parent || !placeholder || !child)
        return false;
    CDorvoWindowSupport::AddChildDialogWithPlaceHolder(parent, child, placeholder, takeId);
    return true;
}

// Meant to run at each data exchange of the view: the first one creates the selector and puts it
// in the placeholder's position, later ones only move data.
void DDX_ChildSelect(CDataExchange* pDX, QWidget* view, CDatabase* database, int placeholderId,
                     CDorvoAutoChildSelect* selector) {
    static const char* const kPlaced = "corvaChildSelectPlaced";
    if (!selector)
        return;
    // The selector works on the view's database, also when the view got it after the first
    // exchange.
    if (database && selector->GetDatabase() != database)
        selector->SetDatabase(database);
    // The mark is a property of the selector itself, so it lasts as long as the selector does. It
    // is set before Create, so an exchange started from within Create would not create it again.
    if (!selector->property(kPlaced).toBool()) {
        selector->setProperty(kPlaced, true);
        selector->Create(view);
        ReplacePlaceHolder(view, CDialogItem::Find(view, placeholderId), selector, true);
    }
    if (pDX->m_bSaveAndValidate)
        selector->Save();
    else
        selector->Select();
}

QAction* PopupUnderButton(QMenu* menu, QAbstractButton* button) {
    if (!menu || !button)
        return nullptr;
    const bool wasDown = button->isDown();
    // The button looks pressed while exec runs, which lasts until the menu closes; closing it
    // without a choice returns null.
    button->setDown(true);
    const QSize size = menu->sizeHint();
    const QPoint bottomRight = button->mapToGlobal(QPoint(button->width(), button->height()));
    // The right edges are aligned: with the button ending at x = 500 and a menu 180 wide, the menu
    // starts at 320.
    QAction* chosen = menu->exec(QPoint(bottomRight.x() - size.width(), bottomRight.y()));
    if (button)
        button->setDown(wasDown);
    return chosen;
}

void AbilitaPulsanti(QWidget* view, bool nuovo, bool modifica, bool mostra, bool elimina) {
    const std::pair<int, bool> states[] = {{100, nuovo}, {101, modifica}, {102, mostra}, {103, elimina}};
    // A button the view does not have is passed over.
    for (const auto& [id, enabled] : states)
        if (QWidget* button = CDialogItem::Find(view, id))
            button->setEnabled(enabled);
}

} // namespace SearchViewSupport

// The view is the parent, so this object goes with it at the latest. The Tool flag makes the pane
// a window of its own, outside the view's layout and free to extend past the view's edges.
CFloatingPane::CFloatingPane(QWidget* view, QAbstractButton* button, QWidget* pane)
    : QObject(view), m_view(view), m_button(button), m_pane(pane) {
    if (m_pane) {
        m_pane->setParent(view, Qt::Tool | Qt::FramelessWindowHint);
        m_pane->hide();
    }
    if (m_button) {
        // Without this a click would not change the checked state and toggled would not be
        // emitted.
        m_button->setCheckable(true);
        connect(m_button, &QAbstractButton::toggled, this, [this] { OnButton(); });
    }
    if (m_view)
        m_view->installEventFilter(this);
}

CFloatingPane::~CFloatingPane() { Destroy(); }

void CFloatingPane::OnButton() {
    if (!m_pane || !m_button)
        return;
    // If the button is checked while the view is inactive the pane stays hidden, and
    // OnActivateView shows it later.
    if (m_button->isChecked() && m_bActive) {
        Place();
        m_pane->show();
        // A pane that lays itself out when first shown changes its size: placed again.
        Place();
    } else {
        m_pane->hide();
    }
}

void CFloatingPane::OnActivateView(bool active) {
    // Stored even without a pane, because OnButton and the connection made in Watch both read it.
    m_bActive = active;
    if (!m_pane)
        return;
    if (active && m_button && m_button->isChecked()) {
        Place();
        m_pane->show();
        Place();
    } else if (!active) {
        // The button stays checked, which is how the next activation knows to bring the pane back.
        m_pane->hide();
    }
}

// The pane handed to the constructor is owned here: it is deleted on request or by the destructor.
void CFloatingPane::Destroy() {
    if (m_pane)
        delete m_pane.data();
}

// Needs both the pane and the button, which the callers check. The position is in screen
// coordinates: a button ending at (900, 120) puts a pane 400 wide at (500, 120).
void CFloatingPane::Place() {
    const QPoint bottomRight = m_button->mapToGlobal(QPoint(m_button->width(), m_button->height()));
    const QSize size = m_pane->size();
    m_pane->move(bottomRight.x() - size.width(), bottomRight.y());
}

void CFloatingPane::Watch() {
    // The view's MDI child window tells its activation.
    auto* frame = m_view ? qobject_cast<QMdiSubWindow*>(m_view->window()) : nullptr;
    if (!frame) {
        // An MDI child does not count as a window for window(), which usually goes on to the main
        // window, so the parents are searched one by one.
        for (QWidget* w = m_view ? m_view->parentWidget() : nullptr; w; w = w->parentWidget())
            if ((frame = qobject_cast<QMdiSubWindow*>(w)))
                break;
    }
    // Show events come repeatedly, and this keeps the same frame from being connected twice. A
    // view outside any MDI child is not watched.
    if (!frame || frame == m_watched)
        return;
    m_watched = frame;
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        const bool active = now.testFlag(Qt::WindowActive);
        // The signal also comes for maximizing or minimizing; only a change of the active state
        // goes on.
        if (active != m_bActive)
            OnActivateView(active);
    });
}

bool CFloatingPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
        Watch();
    // The filter only observes, so the event still reaches the view.
    return QObject::eventFilter(watched, event);
}
