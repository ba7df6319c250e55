#pragma once
// The editor that draws a room's entities (tables, walls) on a scene and, in design mode,
// lets the user move them (drag, or the arrows: 1 pixel, 10 with Shift) and resize them (drag
// of the bottom-right corner). With restraints on an entity stays inside the scene and no
// coordinate goes below 0. No key deletes. Clicks, double clicks and right clicks are told in
// both modes with the index of the entity hit (-1 none), the point in the editor's
// coordinates and the entity (null none). Only the user's moves and resizes set the modified
// flag.
#include "restaurant/diagram/CDiagramEntityContainer.h"

#include <QGraphicsView>
#include <QMap>
#include <functional>

class CDiagramEntity;
class QGraphicsScene;

class CDiagramEditor : public QGraphicsView {
    Q_OBJECT
public:
    using Factory = std::function<CDiagramEntity*(const QString&)>;

    explicit CDiagramEditor(QWidget* parent = nullptr);
    ~CDiagramEditor() override;

    void SetDesignMode(int on);
    int GetDesignMode() const { return m_design ? 1 : 0; }
    void SetRestraints(int on) { m_restraints = on != 0; }
    int GetRestraints() const { return m_restraints ? 1 : 0; }
    void SetKeyboardInterface(int on) { m_keyboard = on != 0; }
    // The scene's size: the area entities are kept in.
    void SetVirtualSize(double width, double height);
    double GetVirtualWidth() const { return m_width; }
    double GetVirtualHeight() const { return m_height; }

    // The factory that makes the entities whose text form carries the type text.
    void RegisterEntity(const QString& type, Factory factory);
    // A new entity (not yet in the editor) from its text form; null when no registered type
    // reads it.
    CDiagramEntity* CreateFromString(const QString& text) const;

    virtual void AddObject(CDiagramEntity* entity);
    virtual void RefreshAll();
    void DeleteAll();
    int GetObjectCount() const { return m_container.GetSize(); }
    CDiagramEntity* GetObjectA(int index) const { return m_container.GetAt(index); }
    CDiagramEntity* GetSelectedObject() const { return m_selected; }
    void SelectObject(CDiagramEntity* entity);
    CDiagramEntityContainer* GetDiagramEntityContainer() { return &m_container; }

    int IsModified() const { return m_modified ? 1 : 0; }
    void SetModified(int modified) { m_modified = modified != 0; }

    // The topmost entity at a point of the scene, null when none.
    CDiagramEntity* EntityAt(const QPointF& scenePoint) const;

signals:
    void entityClicked(int index, QPoint point, CDiagramEntity* entity);
    void entityDoubleClicked(int index, QPoint point, CDiagramEntity* entity);
    void entityRightClicked(int index, QPoint point, CDiagramEntity* entity);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class CLayer;
    // Moves the entity by the offset, kept inside the scene with restraints on.
    void Sposta(CDiagramEntity* entity, double dx, double dy);
    // Sets the entity's bottom-right corner, kept inside the scene and not before its top-left.
    void Ridimensiona(CDiagramEntity* entity, double right, double bottom);
    void Notifica(QMouseEvent* event, void (CDiagramEditor::*signal)(int, QPoint, CDiagramEntity*));

    QGraphicsScene* m_scene;
    CLayer* m_layer;
    CDiagramEntityContainer m_container;
    QMap<QString, Factory> m_factories;
    CDiagramEntity* m_selected = nullptr;
    bool m_design = false;
    bool m_restraints = false;
    bool m_keyboard = false;
    bool m_modified = false;
    double m_width = 1600;
    double m_height = 1200;
    // A drag under way: what it does and where it started.
    enum EDrag { eNessuno, eSposta, eRidimensiona } m_drag = eNessuno;
    QPointF m_last;
};
