/*
 * Keeps four tables of creators for the whole program: requests by section and operation, lists by
 * operation, parsers and pages by name. The Register methods all go through store and the Get
 * methods through find, so every table follows the same rules. The tables are made on first use,
 * so registering works even during static initialisation.
 */
#include "framework/application/CDorvoShellRegistry.h"

#include <map>
#include <utility>

namespace {

struct SRegistry {
    std::map<std::pair<int, int>, CDorvoShellRegistry::RequestCreator> requests;
    std::map<int, CDorvoShellRegistry::ListCreator> lists;
    std::map<QString, CDorvoShellRegistry::ParserCreator> parsers;
    std::map<QString, CDorvoShellRegistry::PageCreator> pages;
};

SRegistry& shellRegistry() {
    static SRegistry instance;
    return instance;
}

// A later creator replaces an earlier one under the same key, and an empty creator removes the
// entry, so no empty one is ever stored.
template <class Map, class Key, class Creator> void store(Map& map, const Key& key, Creator creator) {
    if (creator)
        map[key] = std::move(creator);
    else
        map.erase(key);
}

// The pointer leads into the map itself. It stays valid while other entries come and go, but not
// once its own entry is removed or Clear runs.
template <class Map, class Key> const typename Map::mapped_type* find(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

void CDorvoShellRegistry::RegisterRequest(int section, int operation, RequestCreator creator) {
    store(shellRegistry().requests, std::make_pair(section, operation), std::move(creator));
}

const CDorvoShellRegistry::RequestCreator* CDorvoShellRegistry::GetRequest(int section, int operation) {
    return find(shellRegistry().requests, std::make_pair(section, operation));
}

void CDorvoShellRegistry::RegisterList(int operation, ListCreator creator) {
    store(shellRegistry().lists, operation, std::move(creator));
}

const CDorvoShellRegistry::ListCreator* CDorvoShellRegistry::GetList(int operation) {
    return find(shellRegistry().lists, operation);
}

void CDorvoShellRegistry::RegisterParser(const QString& name, ParserCreator creator) {
    store(shellRegistry().parsers, name, std::move(creator));
}

const CDorvoShellRegistry::ParserCreator* CDorvoShellRegistry::GetParser(const QString& name) {
    return find(shellRegistry().parsers, name);
}

void CDorvoShellRegistry::RegisterPage(const QString& name, PageCreator creator) {
    store(shellRegistry().pages, name, std::move(creator));
}

const CDorvoShellRegistry::PageCreator* CDorvoShellRegistry::GetPage(const QString& name) {
    return find(shellRegistry().pages, name);
}

void CDorvoShellRegistry::Clear() {
    // Assigning a fresh registry empties all four tables at once.
    shellRegistry() = SRegistry();
}
