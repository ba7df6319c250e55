/*
 * Puts a colour dialog between the press of the button and its click signal. Qt calls
 * nextCheckState() before it emits released and clicked, so blocking the signals there swallows
 * both after a cancel; EndSilence() then lifts the block.
 */
#include "controls/CColorSelect.h"

#include "controls/ColorFunctions.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <qdrawutil.h>

CColorSelect::CColorSelect(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

CColorSelect::~CColorSelect() = default;

void CColorSelect::SetColor(COLORREF colour) {
    m_color = colour;
    update();
}

void CColorSelect::nextCheckState() {
    QPushButton::nextCheckState();
    QColorDialog dialog(QColor(Qt::black), this);
    if (dialog.exec() == QDialog::Accepted) {
        SetColor(ColorToRef(dialog.selectedColor()));
        return;
    }
    // Cancelled: the click that follows reaches nobody.
    m_silenced = true;
    blockSignals(true);
    // Covers a click made by code, where no release event follows. A queued call is delivered even
    // while signals are blocked.
    QMetaObject::invokeMethod(this, &CColorSelect::EndSilence, Qt::QueuedConnection);
}

void CColorSelect::EndSilence() {
    // Reached both from the release handler and from the queued call; the flag makes the second
    // one do nothing, so it cannot lift a block set elsewhere.
    if (!m_silenced)
        return;
    m_silenced = false;
    blockSignals(false);
}

void CColorSelect::mouseReleaseEvent(QMouseEvent* event) {
    QPushButton::mouseReleaseEvent(event);
    EndSilence();
}

void CColorSelect::keyReleaseEvent(QKeyEvent* event) {
    QPushButton::keyReleaseEvent(event);
    EndSilence();
}

// The hand only over an enabled button.
void CColorSelect::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    QPushButton::changeEvent(event);
}

void CColorSelect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawWinButton(&painter, rect(), palette(), isDown());
    // The 2 pixel margin leaves the raised or sunken edge visible.
    painter.fillRect(rect().adjusted(2, 2, -2, -2), ColorFromRef(m_color));
}
