#include "restaurant/diagram/CDiagramTavolo.h"

#include <QPainter>
#include <memory>

CDiagramEntity* CDiagramTavolo::CreateFromString(const QString& text) {
    auto tavolo = std::make_unique<CDiagramTavolo>();
    return FromString(text, GetTypeString(), *tavolo) ? tavolo.release() : nullptr;
}

void CDiagramTavolo::Draw(QPainter& painter) const {
    const QRectF box(GetLeft(), GetTop(), GetRight() - GetLeft(), GetBottom() - GetTop());
    const QColor colore = m_lColore < 0 ? QColor(211, 211, 211)
                                        : QColor(int(m_lColore & 0xFF), int((m_lColore >> 8) & 0xFF),
                                                 int((m_lColore >> 16) & 0xFF));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colore);
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter,
                     QStringLiteral("%1\n%2").arg(m_lTavolo).arg(QStringLiteral("Coperti: %1").arg(m_lCoperti)));
    painter.restore();
}
