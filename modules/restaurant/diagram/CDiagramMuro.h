#pragma once
// A dividing wall of the room plan: a dark bar, nothing but its bounds.
#include "restaurant/diagram/CDiagramEntity.h"

class CDiagramMuro : public CDiagramEntity {
public:
    static QString GetTypeString() { return QStringLiteral("muro"); }
    // A new wall from its text form; null when the text cannot be read.
    static CDiagramEntity* CreateFromString(const QString& text);

    QString GetType() const override { return GetTypeString(); }
    void Draw(QPainter& painter) const override;
};
