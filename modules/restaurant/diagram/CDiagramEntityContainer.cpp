/*
 * Keeps an owning list of entity pointers and calls one listener after Add, Remove or RemoveAll
 * has changed it. The destructor frees the entities without calling the listener.
 */
#include "restaurant/diagram/CDiagramEntityContainer.h"

#include "restaurant/diagram/CDiagramEntity.h"

CDiagramEntityContainer::~CDiagramEntityContainer() {
    qDeleteAll(m_entities);
}

void CDiagramEntityContainer::Changed() {
    if (m_onChanged)
        m_onChanged();
}

void CDiagramEntityContainer::Add(CDiagramEntity* entity) {
    if (!entity)
        return;
    m_entities.append(entity);
    Changed();
}

void CDiagramEntityContainer::Remove(CDiagramEntity* entity) {
    if (!m_entities.removeOne(entity))
        return;
    // Already out of the list here, so the listener called next cannot reach the freed entity
    // through it.
    delete entity;
    Changed();
}

void CDiagramEntityContainer::RemoveAll() {
    qDeleteAll(m_entities);
    m_entities.clear();
    Changed();
}

CDiagramEntity* CDiagramEntityContainer::GetAt(int index) const {
    return index >= 0 && index < m_entities.size() ? m_entities.at(index) : nullptr;
}

int CDiagramEntityContainer::IndexOf(const CDiagramEntity* entity) const {
    return int(m_entities.indexOf(const_cast<CDiagramEntity*>(entity)));
}
