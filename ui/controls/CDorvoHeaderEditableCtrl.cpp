/*
 * Puts a command band over the top 24 pixels of the column header and turns mouse clicks there
 * into commands for the editable list. The geometry overrides move the titles down by the band's
 * height, and painting draws the base header first and the band over it. The press, release and
 * move handlers first refresh the hot flags through trackMouse, then read them. A press arms an
 * enabled control, and a release over that same control runs its command on the list.
 */
#include "controls/CDorvoHeaderEditableCtrl.h"

#include "controls/CDorvoListEditableCtrl.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

IMPLEMENT_DYNCREATE(CDorvoHeaderEditableCtrl, CDorvoHeaderCtrl)

namespace {

const QString& checkText() {
    static const QString text = QStringLiteral("Modificabile");
    return text;
}

const QString& addText() {
    static const QString text = QStringLiteral("Aggiungi [F2]");
    return text;
}

const QString& deleteText() {
    static const QString text = QStringLiteral("Elimina [F6]");
    return text;
}

} // namespace

CDorvoHeaderEditableCtrl::CDorvoHeaderEditableCtrl(QWidget* parent) : CDorvoHeaderCtrl(parent) {}

CDorvoHeaderEditableCtrl::~CDorvoHeaderEditableCtrl() = default;

CDorvoListEditableCtrl* CDorvoHeaderEditableCtrl::editableList() const {
    return dynamic_cast<CDorvoListEditableCtrl*>(GetListCtrl());
}

// --- Geometry -------------------------------------------------------------------------------

QRect CDorvoHeaderEditableCtrl::GetCheckRect() const {
    // The controls stand side by side, each placed from the right edge of the one before, so a
    // change of font or text here moves the two buttons too. With top 3 and height 18 they cover
    // rows 3 to 20 and stay inside the 24-pixel band.
    return QRect(4, 3, CheckGlyphWidth + fontMetrics().horizontalAdvance(checkText()) + 8, ControlHeight);
}

QRect CDorvoHeaderEditableCtrl::GetAddRect() const {
    const QRect check = GetCheckRect();
    // QRect::right() is the last pixel inside the rectangle, so + 1 gives the first pixel after it
    // and + 5 the gap. A check box from 4 with width 90 ends at 93, and the button starts at 99.
    return QRect(check.right() + 1 + 5, 3, fontMetrics().horizontalAdvance(addText()) + 22, ControlHeight);
}

QRect CDorvoHeaderEditableCtrl::GetDeleteRect() const {
    const QRect add = GetAddRect();
    return QRect(add.right() + 1 + 5, 3, fontMetrics().horizontalAdvance(deleteText()) + 22, ControlHeight);
}

QRect CDorvoHeaderEditableCtrl::GetTitleRowRect() const {
    QRect r = viewport()->rect();
    // Moving the top edge leaves the bottom where it is, so the row gets 24 pixels shorter instead
    // of sliding down.
    r.setTop(r.top() + BandHeight);
    if (HasFilterRow())
        r.setBottom(r.bottom() - FilterRowHeight);
    return r;
}

QRect CDorvoHeaderEditableCtrl::GetTitleCellRect(int item) const {
    QRect r = GetItemRect(item);
    // A null rectangle goes back untouched: moving its edges would give it a size and a caller
    // could no longer tell it by isNull().
    if (r.isNull())
        return r;
    r.setTop(r.top() + BandHeight);
    if (HasFilterRow())
        r.setBottom(r.bottom() - FilterRowHeight);
    return r;
}

QSize CDorvoHeaderEditableCtrl::sizeHint() const {
    QSize size = CDorvoHeaderCtrl::sizeHint();
    size.setHeight(size.height() + BandHeight);
    return size;
}

// --- State ----------------------------------------------------------------------------------

bool CDorvoHeaderEditableCtrl::isEnabled(int control) const {
    // The cast gives null while no list is attached or when the list is not an editable one; every
    // control is then disabled.
    const CDorvoListEditableCtrl* list = editableList();
    if (!list || !list->IsEditable())
        return false;
    switch (control) {
    case Check:
        return true;
    case Add:
        // The two row commands need edit mode switched on as well as the list's permission, while
        // the check box that switches the mode needs only an editable list.
        return list->IsEditChecked() && list->IsAddable();
    case Delete:
        return list->IsEditChecked() && list->IsDeletable();
    default:
        return false;
    }
}

void CDorvoHeaderEditableCtrl::trackMouse(const QPoint& pos) {
    // The order must match the values Check = 0, Add = 1 and Delete = 2, because the index also
    // addresses m_hot.
    const QRect rects[3] = {GetCheckRect(), GetAddRect(), GetDeleteRect()};
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        const bool hot = rects[i].contains(pos);
        // Compared before the flag is overwritten; the band is repainted only when some control
        // was entered or left.
        changed = changed || hot != m_hot[i];
        m_hot[i] = hot;
    }
    if (changed)
        repaintBand();
}

void CDorvoHeaderEditableCtrl::clearPressed() {
    for (bool& pressed : m_pressed)
        pressed = false;
}

void CDorvoHeaderEditableCtrl::repaintBand() {
    viewport()->update(QRect(0, 0, viewport()->width(), BandHeight));
}

// --- Painting -------------------------------------------------------------------------------

void CDorvoHeaderEditableCtrl::DrawHeader(QPainter* painter) {
    CDorvoHeaderCtrl::DrawHeader(painter);
    drawBand(painter);
}

void CDorvoHeaderEditableCtrl::drawBand(QPainter* p) {
    p->save();
    p->fillRect(QRect(0, 0, viewport()->width(), BandHeight), palette().color(QPalette::Button));
    p->setFont(font());
    const CDorvoListEditableCtrl* list = editableList();
    auto state = [&](int control) {
        QStyle::State s = QStyle::State_None;
        if (isEnabled(control)) {
            // Hover and pressed looks are added only to an enabled control, so a disabled one does
            // not react to the mouse.
            s |= QStyle::State_Enabled;
            if (m_hot[control])
                s |= QStyle::State_MouseOver;
            if (m_pressed[control])
                s |= QStyle::State_Sunken;
        }
        return s;
    };
    QStyleOptionButton check;
    check.initFrom(this);
    check.rect = GetCheckRect();
    check.text = checkText();
    // The tick is read from the list at each painting; the header keeps no copy that could get out
    // of step with it.
    check.state = state(Check) | (list && list->IsEditChecked() ? QStyle::State_On : QStyle::State_Off);
    style()->drawControl(QStyle::CE_CheckBox, &check, p, this);
    const struct {
        int control;
        QRect rect;
        // A reference is enough here, since the texts are function-local statics that outlive the
        // array.
        const QString& text;
    } buttons[] = {{Add, GetAddRect(), addText()}, {Delete, GetDeleteRect(), deleteText()}};
    for (const auto& b : buttons) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = b.rect;
        button.text = b.text;
        button.state =
            state(b.control) | (m_pressed[b.control] ? QStyle::State_Sunken : QStyle::State_Raised);
        style()->drawControl(QStyle::CE_PushButton, &button, p, this);
    }
    p->restore();
}

// --- Mouse ----------------------------------------------------------------------------------

void CDorvoHeaderEditableCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    // The row at y = 24 still counts as the band's for a click, the same limit as in
    // mouseReleaseEvent.
    if (pos.y() > BandHeight) {
        CDorvoHeaderCtrl::mousePressEvent(event);
        return;
    }
    // The band: a control is pressed; the titles below never see the click.
    if (event->button() == Qt::LeftButton) {
        clearPressed();
        // Only a hot and enabled control is armed, which is why the release tests just the pressed
        // and hot flags.
        for (int control : {Check, Add, Delete})
            if (m_hot[control] && isEnabled(control))
                m_pressed[control] = true;
        repaintBand();
    }
    event->accept();
}

void CDorvoHeaderEditableCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->position().toPoint().y() > BandHeight) {
        CDorvoHeaderCtrl::mouseDoubleClickEvent(event);
        return;
    }
    // Qt sends the second press of a quick pair as a double click; handled as a plain press, it
    // arms the control again and each click counts.
    mousePressEvent(event);
}

void CDorvoHeaderEditableCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    if (event->button() == Qt::LeftButton && pos.y() < BandHeight + 1) {
        // A command needs the press and the release on the same control, so dragging off it before
        // letting go cancels. The results are taken before clearPressed wipes the flags, and the
        // flags are wiped before the list runs the command.
        const bool check = m_pressed[Check] && m_hot[Check];
        const bool add = m_pressed[Add] && m_hot[Add];
        const bool remove = m_pressed[Delete] && m_hot[Delete];
        clearPressed();
        repaintBand();
        if (CDorvoListEditableCtrl* list = editableList()) {
            if (check)
                list->ToggleEdit();
            else if (add)
                list->AddNewRow();
            else if (remove)
                list->DelRow(-1, false);
        }
    }
    // The base gets every release, those in the band too, because a press that began on a title or
    // a divider may end up here.
    CDorvoHeaderCtrl::mouseReleaseEvent(event);
}

void CDorvoHeaderEditableCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    // A move without the left button means the press is over, even if its release never arrived
    // here.
    if (!(event->buttons() & Qt::LeftButton))
        clearPressed();
    const bool pressed = m_pressed[Check] || m_pressed[Add] || m_pressed[Delete];
    // While a control is held the base does not see the move.
    if (pressed) {
        repaintBand();
        event->accept();
        return;
    }
    CDorvoHeaderCtrl::mouseMoveEvent(event);
    // Set after the base's handling, so that whatever cursor it chose does not stay over the band.
    if (pos.y() < BandHeight)
        viewport()->setCursor(Qt::ArrowCursor);
    viewport()->update(QRect(0, BandHeight, viewport()->width(), viewport()->height() - BandHeight));
}

void CDorvoHeaderEditableCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // No column menu over the band.
    if (event->pos().y() < BandHeight) {
        event->accept();
        return;
    }
    CDorvoHeaderCtrl::contextMenuEvent(event);
}

void CDorvoHeaderEditableCtrl::leaveEvent(QEvent* event) {
    // The point lies outside the three rectangles, so every hot flag goes off.
    trackMouse(QPoint(-1, -1));
    CDorvoHeaderCtrl::leaveEvent(event);
}
