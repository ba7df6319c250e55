#include "framework/dialogs/CVaziVovaroThinFrame.h"

#include <QChildEvent>
#include <QPainter>

CVaziVovaroThinFrame::CVaziVovaroThinFrame(QWidget* parent) : QWidget(parent) {}

CVaziVovaroThinFrame::~CVaziVovaroThinFrame() = default;

QWidget* CVaziVovaroThinFrame::GetChild() const {
    for (QObject* object : children()) {
        if (auto* widget = qobject_cast<QWidget*>(object); widget && !widget->isWindow())
            return widget;
    }
    return nullptr;
}

void CVaziVovaroThinFrame::LayOutChild() {
    QWidget* child = GetChild();
    if (!child)
        return;
    child->setGeometry(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder));
    setFocusProxy(child);
}

void CVaziVovaroThinFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutChild();
}

void CVaziVovaroThinFrame::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if ((event->added() || event->polished()) && event->child()->isWidgetType())
        LayOutChild();
}

void CVaziVovaroThinFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
}
