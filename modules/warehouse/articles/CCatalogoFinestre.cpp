/*
 * Keeps one replaceable function for each window type; the Register methods fill a slot and the
 * Get methods return a pointer to it, or null while it is empty.
 */
#include "warehouse/articles/CCatalogoFinestre.h"

namespace catalogo_finestre {

// The slot is chosen by type alone, so two aliases with the same signature would share one.
template <class T> T& slot() {
    static T value;
    return value;
}
template <class T> const T* get() {
    const T& f = slot<T>();
    return f ? &f : nullptr;
}

} // namespace catalogo_finestre

using namespace catalogo_finestre;

void CCatalogoFinestre::RegisterMostraOrdine(MostraOrdine creator) {
    slot<MostraOrdine>() = std::move(creator);
}
const CCatalogoFinestre::MostraOrdine* CCatalogoFinestre::GetMostraOrdine() {
    return get<MostraOrdine>();
}
void CCatalogoFinestre::RegisterSalvaOrdine(SalvaOrdine creator) {
    slot<SalvaOrdine>() = std::move(creator);
}
const CCatalogoFinestre::SalvaOrdine* CCatalogoFinestre::GetSalvaOrdine() {
    return get<SalvaOrdine>();
}
void CCatalogoFinestre::RegisterSchedaArticolo(SchedaArticolo creator) {
    slot<SchedaArticolo>() = std::move(creator);
}
const CCatalogoFinestre::SchedaArticolo* CCatalogoFinestre::GetSchedaArticolo() {
    return get<SchedaArticolo>();
}
