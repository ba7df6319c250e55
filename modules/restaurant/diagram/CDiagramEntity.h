#pragma once
// One object drawn on the diagram editor: its bounds in scene coordinates and its text form
// "type;left;top;right;bottom" (invariant numbers), from which CreateFromString of its class
// makes it again. A text form that is only the type text gives an entity at 0,0 whose right
// and bottom are 0 (the caller gives it its default size).
#include <QMetaType>
#include <QString>

class QPainter;

class CDiagramEntity {
public:
    // The largest coordinate a text form may carry.
    static constexpr double kMassimo = 100000.0;

    CDiagramEntity() = default;
    virtual ~CDiagramEntity() = default;
    CDiagramEntity(const CDiagramEntity&) = delete;
    CDiagramEntity& operator=(const CDiagramEntity&) = delete;

    virtual QString GetType() const = 0;
    virtual QString GetString() const;
    virtual void SetRight(double right) { m_right = right; }
    virtual void SetBottom(double bottom) { m_bottom = bottom; }
    // Draws the entity inside its bounds (the painter in scene coordinates).
    virtual void Draw(QPainter& painter) const = 0;

    double GetLeft() const { return m_left; }
    double GetTop() const { return m_top; }
    double GetRight() const { return m_right; }
    double GetBottom() const { return m_bottom; }
    void SetLeft(double left) { m_left = left; }
    void SetTop(double top) { m_top = top; }
    void SetRect(double left, double top, double right, double bottom);

    // Reads the bounds of a text form of the type into `entity`: false when the text is not
    // of the type or cannot be read (a field that is no number, NaN, a value outside
    // 0-100000, right below left or bottom below top, fields missing or too many).
    static bool FromString(const QString& text, const QString& type, CDiagramEntity& entity);

private:
    double m_left = 0;
    double m_top = 0;
    double m_right = 0;
    double m_bottom = 0;
};

Q_DECLARE_METATYPE(CDiagramEntity*)
