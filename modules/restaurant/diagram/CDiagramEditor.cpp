/*
 * Shows a container of entities through a single scene item and turns mouse and keyboard input
 * into selection, moves and resizes. A press finds the entity under the pointer and, in design
 * mode, picks the kind of drag; later moves go through Sposta or Ridimensiona, which apply the
 * limits, set the modified flag and repaint. The container's change callback keeps the selection
 * and the picture in step with its contents. Painting runs from first to last entity and hit
 * testing from last to first, so the entity seen on top is the one hit.
 */
#include "restaurant/diagram/CDiagramEditor.h"

#include "restaurant/diagram/CDiagramEntity.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>

namespace {

// How near the bottom-right corner a press starts a resize.
constexpr double kManiglia = 8.0;

// Built from two corners and not normalised: a right edge smaller than the left gives a negative
// width, which the paint test evens out before comparing.
QRectF Rettangolo(const CDiagramEntity& e) {
    return QRectF(QPointF(e.GetLeft(), e.GetTop()), QPointF(e.GetRight(), e.GetBottom()));
}

} // namespace

// The one item of the scene: it paints the container's entities in their order, and the
// selection in design mode.
class CDiagramEditor::CLayer : public QGraphicsItem {
public:
    explicit CLayer(CDiagramEditor& editor) : m_editor(editor) {
        // The exposed rect reaches paint(): only what it touches is painted again.
        setFlag(ItemUsesExtendedStyleOption);
    }
    QRectF boundingRect() const override { return QRectF(0, 0, m_editor.m_width, m_editor.m_height); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        const QRectF esposto =
            option && !option->exposedRect.isEmpty() ? option->exposedRect & boundingRect() : boundingRect();
        painter->fillRect(esposto, Qt::white);
        // An entity's pen and antialiasing reach a little outside its bounds.
        const QRectF vicino = esposto.adjusted(-2, -2, 2, 2);
        for (int i = 0; i < m_editor.GetObjectCount(); ++i) {
            const CDiagramEntity* e = m_editor.GetObjectA(i);
            // The half unit on each side matters for a flat entity: QRectF::intersects is false
            // for a rectangle of zero width or height, so a line with left equal to right would
            // otherwise never be painted.
            if (Rettangolo(*e).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(vicino))
                e->Draw(*painter);
        }
        // Drawn after the entities so that none of them covers it; the filled square has the size
        // that mousePressEvent tests for a resize.
        if (m_editor.m_design && m_editor.m_selected) {
            const QRectF box = Rettangolo(*m_editor.m_selected);
            painter->setPen(QPen(Qt::blue, 1, Qt::DashLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(box);
            painter->fillRect(QRectF(box.bottomRight() - QPointF(kManiglia, kManiglia), box.bottomRight()),
                              Qt::blue);
        }
    }
    void Cambiato() {
        prepareGeometryChange();
        update();
    }

private:
    CDiagramEditor& m_editor;
};

CDiagramEditor::CDiagramEditor(QWidget* parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this)) {
    qRegisterMetaType<CDiagramEntity*>();
    m_layer = new CLayer(*this);
    m_scene->addItem(m_layer);
    m_scene->setSceneRect(0, 0, m_width, m_height);
    setScene(m_scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    // A selection the container no longer holds is dropped before the repaint, so neither painting
    // nor a drag under way goes on using a removed entity.
    m_container.SetOnChanged([this] {
        if (m_selected && m_container.IndexOf(m_selected) < 0)
            m_selected = nullptr;
        m_layer->Cambiato();
    });
}

CDiagramEditor::~CDiagramEditor() {
    // The container is a member and is destroyed after this body; without the callback, nothing it
    // does then can call back into a half-destroyed editor.
    m_container.SetOnChanged({});
}

// Ends a drag under way but keeps the selection, whose frame shows again when design mode returns.
void CDiagramEditor::SetDesignMode(int on) {
    m_design = on != 0;
    m_drag = eNessuno;
    m_layer->Cambiato();
}

// Entities are left where they are, even outside a smaller area; with restraints on, the next move
// or resize brings them back in.
void CDiagramEditor::SetVirtualSize(double width, double height) {
    m_width = width;
    m_height = height;
    m_scene->setSceneRect(0, 0, width, height);
    m_layer->Cambiato();
}

void CDiagramEditor::RegisterEntity(const QString& type, Factory factory) {
    m_factories.insert(type, std::move(factory));
}

CDiagramEntity* CDiagramEditor::CreateFromString(const QString& text) const {
    // The type is the text before the first semicolon, so "x;0;0;10;10" looks up "x"; the factory
    // still receives the whole text.
    const auto found = m_factories.constFind(text.section(QLatin1Char(';'), 0, 0));
    return found == m_factories.cend() ? nullptr : found.value()(text);
}

void CDiagramEditor::AddObject(CDiagramEntity* entity) {
    m_container.Add(entity);
}

void CDiagramEditor::RefreshAll() {
    m_layer->Cambiato();
    viewport()->update();
}

void CDiagramEditor::DeleteAll() {
    // Cleared first, so the selection does not point to an entity while the container is removing
    // it.
    m_selected = nullptr;
    m_container.RemoveAll();
}

void CDiagramEditor::SelectObject(CDiagramEntity* entity) {
    m_selected = m_container.IndexOf(entity) >= 0 ? entity : nullptr;
    m_layer->Cambiato();
}

CDiagramEntity* CDiagramEditor::EntityAt(const QPointF& point) const {
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        CDiagramEntity* e = GetObjectA(i);
        if (Rettangolo(*e).contains(point))
            return e;
    }
    return nullptr;
}

// Moves by changing all four edges with the size taken beforehand. With a scene 1600 wide, an
// entity 100 wide at left 1480 moved by 50 would reach 1530, is held at 1500 and ends with right
// at 1600.
void CDiagramEditor::Sposta(CDiagramEntity* e, double dx, double dy) {
    const double w = e->GetRight() - e->GetLeft();
    const double h = e->GetBottom() - e->GetTop();
    double left = e->GetLeft() + dx;
    double top = e->GetTop() + dy;
    if (m_restraints) {
        // std::clamp needs a lower bound not above the upper one; the inner max ensures this for
        // an entity wider than the scene, which is then held at 0.
        left = std::clamp(left, 0.0, std::max(0.0, m_width - w));
        top = std::clamp(top, 0.0, std::max(0.0, m_height - h));
    }
    // A move fully held back by the limits counts as no change: no modified flag and no repaint.
    if (left == e->GetLeft() && top == e->GetTop())
        return;
    e->SetLeft(left);
    e->SetTop(top);
    e->SetRight(left + w);
    e->SetBottom(top + h);
    m_modified = true;
    m_layer->Cambiato();
}

void CDiagramEditor::Ridimensiona(CDiagramEntity* e, double right, double bottom) {
    // The corner cannot cross the opposite one: with left 100 and the pointer at 60, right becomes
    // 100 and the width 0.
    right = std::max(right, e->GetLeft());
    bottom = std::max(bottom, e->GetTop());
    if (m_restraints) {
        right = std::min(right, m_width);
        bottom = std::min(bottom, m_height);
    }
    if (right == e->GetRight() && bottom == e->GetBottom())
        return;
    e->SetRight(right);
    e->SetBottom(bottom);
    m_modified = true;
    m_layer->Cambiato();
}

// The signal to emit comes as a member pointer, so the three kinds of click share one hit test,
// and index and entity in the signal describe the same hit.
void CDiagramEditor::Notifica(QMouseEvent* event,
                              void (CDiagramEditor::*signal)(int, QPoint, CDiagramEntity*)) {
    CDiagramEntity* entity = EntityAt(mapToScene(event->position().toPoint()));
    emit(this->*signal)(m_container.IndexOf(entity), event->position().toPoint(), entity);
}

void CDiagramEditor::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QPointF point = mapToScene(event->position().toPoint());
    CDiagramEntity* entity = EntityAt(point);
    if (event->button() == Qt::RightButton) {
        // A right press leaves selection and drag untouched; listeners must use the entity in the
        // signal, not GetSelectedObject.
        Notifica(event, &CDiagramEditor::entityRightClicked);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_design) {
        SelectObject(entity);
        m_drag = eNessuno;
        if (entity) {
            const QPointF corner(entity->GetRight(), entity->GetBottom());
            const QPointF d = corner - point;
            // Both distances must lie between 0 and 8. With the corner at (200, 150), a press at
            // (195, 145) gives 5 and 5 and resizes; one at (190, 145) gives 10 and 5 and moves.
            m_drag = d.x() >= 0 && d.x() <= kManiglia && d.y() >= 0 && d.y() <= kManiglia ? eRidimensiona
                                                                                          : eSposta;
            m_last = point;
        }
    } else {
        // Set without a repaint, since the selection is drawn in design mode only.
        m_selected = entity;
    }
    // Sent last, so a listener already finds the new selection in place.
    Notifica(event, &CDiagramEditor::entityClicked);
}

void CDiagramEditor::mouseMoveEvent(QMouseEvent* event) {
    if (!m_design || m_drag == eNessuno || !m_selected)
        return;
    const QPointF point = mapToScene(event->position().toPoint());
    if (m_drag == eSposta) {
        // The offset runs from m_last, not from the start of the drag. An entity at left 0 pulled
        // 5 further left stays put and so does m_last; bringing the pointer back those 5 gives
        // offset 0, and only then does it move right.
        const QPointF d = point - m_last;
        const double left = m_selected->GetLeft();
        const double top = m_selected->GetTop();
        Sposta(m_selected, d.x(), d.y());
        // The pointer keeps its place on the entity, also where a restraint held it back.
        m_last += QPointF(m_selected->GetLeft() - left, m_selected->GetTop() - top);
    } else {
        // The corner takes the pointer's position itself, not an offset from the press.
        Ridimensiona(m_selected, point.x(), point.y());
    }
}

void CDiagramEditor::mouseReleaseEvent(QMouseEvent* event) {
    // The release point is handled as a last move, so the entity ends there even if no move event
    // came for it. Releasing another button also ends the drag, without this step.
    if (m_drag != eNessuno && event->button() == Qt::LeftButton)
        mouseMoveEvent(event);
    m_drag = eNessuno;
}

void CDiagramEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Notifica(event, &CDiagramEditor::entityDoubleClicked);
}

void CDiagramEditor::keyPressEvent(QKeyEvent* event) {
    if (!m_keyboard || !m_design || !m_selected) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    const double step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        Sposta(m_selected, -step, 0);
        break;
    case Qt::Key_Right:
        Sposta(m_selected, step, 0);
        break;
    case Qt::Key_Up:
        Sposta(m_selected, 0, -step);
        break;
    case Qt::Key_Down:
        Sposta(m_selected, 0, step);
        break;
    default:
        // No key deletes an entity; the others go to the view.
        if (event->key() != Qt::Key_Delete && event->key() != Qt::Key_Backspace)
            QGraphicsView::keyPressEvent(event);
        return;
    }
    // Arrow keys used here are not passed to QGraphicsView, which would scroll with them, even
    // when a restraint stopped the move.
    event->accept();
}
