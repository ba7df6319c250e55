#pragma once
// The entities of a diagram editor, in drawing order; it owns them.
#include <QList>
#include <functional>

class CDiagramEntity;

class CDiagramEntityContainer {
public:
    CDiagramEntityContainer() = default;
    virtual ~CDiagramEntityContainer();
    CDiagramEntityContainer(const CDiagramEntityContainer&) = delete;
    CDiagramEntityContainer& operator=(const CDiagramEntityContainer&) = delete;

    // Takes the entity (null is ignored).
    virtual void Add(CDiagramEntity* entity);
    // Removes and frees the entity; nothing when it is not here.
    virtual void Remove(CDiagramEntity* entity);
    // Removes and frees every entity.
    virtual void RemoveAll();

    int GetSize() const { return int(m_entities.size()); }
    // The entity at the index, null outside the range.
    CDiagramEntity* GetAt(int index) const;
    int IndexOf(const CDiagramEntity* entity) const;

    // Told after every change of the entities.
    void SetOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    void Changed();

    QList<CDiagramEntity*> m_entities;
    std::function<void()> m_onChanged;
};
