/*
 * Reads a wall from its text form and paints it as one grey rectangle; a failed read frees the new
 * wall through its unique_ptr.
 */
#include "restaurant/diagram/CDiagramMuro.h"

#include <QPainter>
#include <memory>

CDiagramEntity* CDiagramMuro::CreateFromString(const QString& text) {
    auto muro = std::make_unique<CDiagramMuro>();
    return FromString(text, GetTypeString(), *muro) ? muro.release() : nullptr;
}

void CDiagramMuro::Draw(QPainter& painter) const {
    painter.fillRect(QRectF(GetLeft(), GetTop(), GetRight() - GetLeft(), GetBottom() - GetTop()), QColor(90, 90, 90));
}
