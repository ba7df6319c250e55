/*
 * Turns a list of keys into a painted window, and mouse presses into calls on IKeyboardOutput.
 * BuildLayout fills m_keys, and painting and hit testing each build a CKeyboardGeometry from that
 * list and the current size, so both agree on where a key lies. A press runs through onKey to
 * CKeyActions::Press, whose result may bring in another layout. A timer compares the live modifier
 * state with the one last painted and asks for a repaint when they differ. Close requests meet in
 * OnClose, which either hides the window or ends the dialog through Esci.
 */
#include "keyboard/CDlgDorvoKeyboard.h"
#include "keyboard/CKeyActions.h"
#include "keyboard/CKeyboardGeometry.h"
#include "keyboard/CKeyboardLayouts.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace {

// Also shows as the gaps between keys, since paintEvent fills it first and draws each key slightly
// smaller than its cell.
const QColor kSfondo(255, 127, 0);
// The system's 3-D colours the keys are drawn with.
const QColor kFaccia(255, 255, 255);
const QColor kLuce3D(227, 227, 227);
const QColor kOmbra3D(160, 160, 160);
const QColor kOmbraScura3D(105, 105, 105);

// One-pixel bevel. The bottom and right lines come second, so the two corners shared by both
// colours take bottomRight. A dark topLeft makes the key look sunken, a light one raised.
void frame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

bool isPressed(const CKeyDefinition& key, int state) {
    // Must come first: a character key keeps its character's code in m_nKeyCode, and some equal
    // virtual keys. The pound sign is 163, the same as VK_RCONTROL, and would light up with Ctrl.
    if (key.IsCharacter())
        return false;
    switch (key.m_nKeyCode) {
    case CKeyDefinition::VK_SHIFT:
        return state & IKeyboardOutput::eShift;
    case CKeyDefinition::VK_MENU:
        return state & IKeyboardOutput::eAlt;
    case CKeyDefinition::VK_CAPITAL:
        return state & IKeyboardOutput::eCapsLock;
    // The state has one Ctrl bit, so both Ctrl keys look pressed together.
    case CKeyDefinition::VK_LCONTROL:
    case CKeyDefinition::VK_RCONTROL:
        return state & IKeyboardOutput::eCtrl;
    default:
        return false;
    }
}

// A line arrow pointing the arrow key's way, its shaft two thirds of the key's width.
void arrow(QPainter& p, const QRect& label, int code) {
    const QPointF c = QRectF(label).center();
    const bool vertical = code == CKeyDefinition::VK_UP || code == CKeyDefinition::VK_DOWN;
    // A label 30 wide gives a shaft of 20, so half is 10 and head is 5. For up and down the height
    // also limits it: at height 14 the shaft shrinks to 10, leaving 2 pixels free above and below.
    qreal shaft = label.width() * 2.0 / 3.0;
    if (vertical)
        shaft = std::min(shaft, label.height() - 4.0);
    const qreal half = shaft / 2;
    const qreal head = shaft / 4;
    // d1 and d2 are offsets from the tip to the ends of the two head strokes, so they point back
    // along the shaft.
    QPointF tip, tail, d1, d2;
    switch (code) {
    case CKeyDefinition::VK_LEFT:
        tip = c - QPointF(half, 0), tail = c + QPointF(half, 0), d1 = {head, -head}, d2 = {head, head};
        break;
    case CKeyDefinition::VK_RIGHT:
        tip = c + QPointF(half, 0), tail = c - QPointF(half, 0), d1 = {-head, -head}, d2 = {-head, head};
        break;
    case CKeyDefinition::VK_UP:
        tip = c - QPointF(0, half), tail = c + QPointF(0, half), d1 = {-head, head}, d2 = {head, head};
        break;
    default:
        tip = c + QPointF(0, half), tail = c - QPointF(0, half), d1 = {-head, -head}, d2 = {head, -head};
        break;
    }
    p.setPen(Qt::black);
    p.drawLine(tail, tip);
    p.drawLine(tip, tip + d1);
    p.drawLine(tip, tip + d2);
}

// Relies on left, up, right and down being the consecutive codes 37 to 40. The character test
// keeps out the percent sign, ampersand, apostrophe and left parenthesis, which have the same
// codes.
bool isArrow(const CKeyDefinition& key) {
    return !key.IsCharacter() && key.m_nKeyCode >= CKeyDefinition::VK_LEFT && key.m_nKeyCode <= CKeyDefinition::VK_DOWN;
}

} // namespace

// Keeps a reference to output, which must outlive the dialog.
CDlgDorvoKeyboard::CDlgDorvoKeyboard(IKeyboardOutput& output, QWidget* parent) : QDialog(parent), m_output(output) {
    setWindowTitle(QStringLiteral("corvaKeyboard"));
    // A tool window over the others that never takes the focus: the window that has it keeps
    // receiving the keys.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setSizeGripEnabled(false);
    const QIcon icon = ProgramIcon();
    setWindowIcon(icon);
    BuildLayout(CKeyboardLayouts::ePad);

    m_pTrayMenu = new QMenu(this);
    m_pNascondi = m_pTrayMenu->addAction(QStringLiteral("&Nascondi Tastiera"), this, &CDlgDorvoKeyboard::HideKeyboard);
    m_pNascondi->setData(ID_NASCONDI);
    m_pNascondi->setStatusTip(QStringLiteral("Nasconde la tastiera"));
    m_pMostra = m_pTrayMenu->addAction(QStringLiteral("&Mostra Tastiera"), this, &CDlgDorvoKeyboard::ShowKeyboard);
    m_pMostra->setData(ID_MOSTRA);
    m_pMostra->setStatusTip(QStringLiteral("Mostra la tastiera"));
    m_pTrayMenu->addSeparator();
    m_pEsci = m_pTrayMenu->addAction(QStringLiteral("&Esci"), this, &CDlgDorvoKeyboard::Esci);
    m_pEsci->setData(ID_ESCI);
    m_pEsci->setStatusTip(QStringLiteral("Termina l'applicazione"));
    m_pTray = new QSystemTrayIcon(icon, this);
    m_pTray->setToolTip(QStringLiteral("corvaKeyboard"));
    m_pTray->setContextMenu(m_pTrayMenu);
    connect(m_pTray, &QSystemTrayIcon::activated, this, &CDlgDorvoKeyboard::OnTrayActivated);
    m_pTray->show();
    // The dialog is not shown yet, so this leaves Mostra enabled and makes it the default action.
    updateTrayMenu();

    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CDlgDorvoKeyboard::onTimer);
    m_timer.start();
}

CDlgDorvoKeyboard::~CDlgDorvoKeyboard() = default;

// Paints the icon instead of loading it, so a QApplication must already exist. The small keys are
// 4 pixels wide at a step of 5: columns start at 4, 9, 14, 19 and 24, the last ending at 28,
// inside the body's right edge at 30.5.
QIcon CDlgDorvoKeyboard::ProgramIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kOmbraScura3D);
    p.setBrush(kSfondo);
    p.drawRoundedRect(QRectF(1.5, 6.5, 29, 20), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kFaccia);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col)
            p.drawRect(QRectF(4 + col * 5, 9 + row * 5, 4, 4));
    p.drawRect(QRectF(8, 19, 16, 4));
    p.end();
    return QIcon(pixmap);
}

void CDlgDorvoKeyboard::BuildLayout(int layout) {
    const auto which = static_cast<CKeyboardLayouts::eLayout>(layout);
    // Emptied before resize(), so a resize event raised there finds no keys and does not measure
    // the old layout against the new size. The metrics are then computed once, from the new keys.
    m_keys.clear();
    m_nLayout = layout;
    // resize() keeps the window's position.
    resize(CKeyboardLayouts::WindowSize(which));
    m_keys = CKeyboardLayouts::Keys(which);
    computeMetrics();
    update();
}

// These cached values serve only the getters; painting, KeyRect and onKey work out their own
// geometry.
void CDlgDorvoKeyboard::computeMetrics() {
    const CKeyboardGeometry geometry(m_keys, size());
    m_nUnitWidth = geometry.UnitWidth();
    m_nRowHeight = geometry.RowHeight();
}

QRect CDlgDorvoKeyboard::KeyRect(int index) const {
    return CKeyboardGeometry(m_keys, size()).KeyRect(index);
}

void CDlgDorvoKeyboard::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!m_keys.isEmpty())
        computeMetrics();
}

void CDlgDorvoKeyboard::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), kSfondo);
    p.setClipRect(rect());
    p.setFont(font());
    p.setBackgroundMode(Qt::TransparentMode);
    // Stored as well as used: onTimer compares against it, so it must be the state this paint
    // really shows.
    m_nModifierState = m_output.ModifierState();
    const CKeyboardGeometry geometry(m_keys, size());
    for (int i = 0; i < m_keys.size(); ++i) {
        const CKeyDefinition& key = m_keys.at(i);
        if (key.IsSeparator())
            continue;
        // One pixel off each side leaves a two-pixel strip of background between neighbouring
        // keys.
        const QRect r = geometry.KeyRect(i).adjusted(1, 1, -1, -1);
        // The two frames take 2 pixels on each side, so 5 is the smallest size that still leaves a
        // pixel of face.
        if (r.width() < 5 || r.height() < 5)
            continue;
        const bool pressed = isPressed(key, m_nModifierState);
        p.fillRect(r.adjusted(2, 2, -2, -2), pressed ? kLuce3D : kFaccia);
        if (pressed) {
            frame(p, r, kOmbraScura3D, kOmbra3D);
            frame(p, r.adjusted(1, 1, -1, -1), kOmbra3D, kLuce3D);
        } else {
            frame(p, r, kOmbra3D, kOmbraScura3D);
            frame(p, r.adjusted(1, 1, -1, -1), kLuce3D, kOmbra3D);
        }
        const QRect label = r.adjusted(3, 1, -3, -1);
        p.setPen(Qt::black);
        // Tested before the labels, so an arrow key's label text is not drawn.
        if (isArrow(key)) {
            arrow(p, label, key.m_nKeyCode);
        } else if (!key.m_strUpperLabel.isEmpty()) {
            // With an odd height the spare pixel goes to the lower half: 21 splits into 10 for the
            // upper label and 11 for the main one.
            const int half = label.height() / 2;
            p.drawText(QRect(label.left(), label.top(), label.width(), half), Qt::AlignCenter, key.m_strUpperLabel);
            p.drawText(QRect(label.left(), label.top() + half, label.width(), label.height() - half), Qt::AlignCenter,
                       key.m_strLabel);
        } else {
            p.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, key.m_strLabel);
        }
    }
}

QList<unsigned long> CDlgDorvoKeyboard::ownWindows() const {
    QList<unsigned long> own;
    // Windows without a platform handle are skipped, because winId() would create a native window
    // for them.
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle())
            own << static_cast<unsigned long>(w->winId());
    return own;
}

void CDlgDorvoKeyboard::onKey(const QPoint& point) {
    // Both focus calls come before Press, so the output deals with the focus before any key is
    // sent. They run even when the press hits no key.
    m_output.FollowFocus(ownWindows());
    m_output.RestoreFocus();
    const int index = CKeyboardGeometry(m_keys, size()).HitTest(point);
    if (index < 0)
        return;
    // A copy, so the key stays valid whatever happens to m_keys, which BuildLayout empties.
    const CKeyDefinition key = m_keys.at(index);
    const int layout = CKeyActions::Press(key, m_output);
    // Press returns -1 for keys that change no layout; 0 is already a valid layout.
    if (layout >= 0)
        BuildLayout(layout);
}

void CDlgDorvoKeyboard::mousePressEvent(QMouseEvent* event) {
    // The right button types just like the left; other buttons are accepted without effect.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        onKey(event->position().toPoint());
    event->accept();
}

// Qt reports the second press of a fast pair as a double click. Without this, tapping a key twice
// quickly would type it once.
void CDlgDorvoKeyboard::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CDlgDorvoKeyboard::mouseReleaseEvent(QMouseEvent* event) {
    m_output.RestoreFocus();
    event->accept();
}

void CDlgDorvoKeyboard::wheelEvent(QWheelEvent* event) {
    m_output.RestoreFocus();
    event->accept();
}

// Catches modifier changes made outside this window, such as on the physical keyboard, within
// about a quarter of a second.
void CDlgDorvoKeyboard::onTimer() {
    m_output.FollowFocus(ownWindows());
    if (m_output.ModifierState() != m_nModifierState)
        update();
}

void CDlgDorvoKeyboard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnClose();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CDlgDorvoKeyboard::closeEvent(QCloseEvent* event) {
    // Ignored so that Qt does not close the window itself; OnClose decides between hiding and
    // ending.
    event->ignore();
    OnClose();
}

// QDialog's own reject and accept would emit finished, which makes the application exit.
// Overriding both leaves Esci as the one place that finishes the dialog.
void CDlgDorvoKeyboard::reject() {
    OnClose();
}

void CDlgDorvoKeyboard::accept() {
    OnClose();
}

void CDlgDorvoKeyboard::OnClose() {
    // Tray availability is asked at each close, since a window hidden without a tray would have no
    // icon to bring it back.
    if (m_pTray && QSystemTrayIcon::isSystemTrayAvailable())
        HideKeyboard();
    else
        Esci();
}

void CDlgDorvoKeyboard::ShowKeyboard() {
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
}

void CDlgDorvoKeyboard::HideKeyboard() {
    hide();
}

void CDlgDorvoKeyboard::ReleaseHeldKeys() {
    CKeyActions::ReleaseAll(m_output);
}

// The order matters: held keys are released and the timer stopped before done(), which emits
// finished and so ends the event loop. With m_keys emptied, a late press finds no key to send.
void CDlgDorvoKeyboard::Esci() {
    m_keys.clear();
    ReleaseHeldKeys();
    m_timer.stop();
    if (m_pTray)
        m_pTray->hide();
    QDialog::done(0);
}

// The menu is refreshed from the show and hide events, so it follows every way of showing the
// window, including a request from a second start.
void CDlgDorvoKeyboard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    updateTrayMenu();
}

void CDlgDorvoKeyboard::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    updateTrayMenu();
}

void CDlgDorvoKeyboard::updateTrayMenu() {
    if (!m_pTrayMenu)
        return;
    const bool shown = isVisible();
    m_pMostra->setEnabled(!shown);
    m_pNascondi->setEnabled(shown);
    // The default action is what a double click on the tray icon triggers, so that click toggles
    // the window.
    m_pTrayMenu->setDefaultAction(shown ? m_pNascondi : m_pMostra);
}

// Gives null for a number that is no tray command.
QAction* CDlgDorvoKeyboard::TrayAction(int command) const {
    switch (command) {
    case ID_MOSTRA:
        return m_pMostra;
    case ID_NASCONDI:
        return m_pNascondi;
    case ID_ESCI:
        return m_pEsci;
    default:
        return nullptr;
    }
}

void CDlgDorvoKeyboard::OnTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::DoubleClick || !m_pTrayMenu)
        return;
    if (QAction* action = m_pTrayMenu->defaultAction(); action && action->isEnabled())
        action->trigger();
}
