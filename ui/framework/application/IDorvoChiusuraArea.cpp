/*
 * Keeps one creator per business area in a process-wide map shared by the registry's static
 * methods.
 */
#include "framework/application/IDorvoChiusuraArea.h"

namespace {

QMap<int, CDorvoChiusuraAreaRegistry::Creator>& creators() {
    // Built on first use, so registration works even during another source file's static
    // initialisation.
    static QMap<int, CDorvoChiusuraAreaRegistry::Creator> map;
    return map;
}

} // namespace

void CDorvoChiusuraAreaRegistry::Register(IDorvoChiusuraArea::EArea area, Creator creator) {
    if (creator)
        creators().insert(area, std::move(creator));
    else
        creators().remove(area);
}

const CDorvoChiusuraAreaRegistry::Creator* CDorvoChiusuraAreaRegistry::Get(IDorvoChiusuraArea::EArea area) {
    auto it = creators().constFind(area);
    // The pointer leads into the map: use it before the next Register or Clear.
    return it == creators().cend() ? nullptr : &it.value();
}

void CDorvoChiusuraAreaRegistry::Clear() { creators().clear(); }
