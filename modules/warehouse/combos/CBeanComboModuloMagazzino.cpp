/*
 * Offers a fixed list of modules, with no database read. One static table feeds both the combo
 * rows and the id list from Moduli, so an entry added there reaches both.
 */
#include "warehouse/combos/CBeanComboModuloMagazzino.h"
#include "controls/CExtComboBox.h"

#include <QList>
#include <utility>

namespace {
// Each pair is the displayed text and the module id stored with it.
const std::pair<const char*, int> kModuliMagazzino[] = {
    {"Mag. moda", 19},         {"Fatturazione", 6},     {"Agenzia", 30},
    {"Tabacchi", 24},          {"Edicola", 31},         {"Agente", 5},
    {"Magazzino", 4},          {"Mag. Ortofrutta", 27}, {"Mag. Distributore", 22},
    {"Mag. Ristorazione", 29}, {"Banco", 20},           {"Banco moda", 21},
    {"Distinta base", 25},     {"corvaPDA", 34},
};
} // namespace

CBeanComboModuloMagazzino::CBeanComboModuloMagazzino(CDatabase* database) : CBeanComboLongData(database) {
    // Matches the id of the table's first entry.
    SetID(19);
}

CBeanComboModuloMagazzino::~CBeanComboModuloMagazzino() = default;

const QList<int>& CBeanComboModuloMagazzino::Moduli() {
    // Built on the first call and then shared, so the returned reference stays valid.
    static const QList<int> moduli = [] {
        QList<int> out;
        for (const auto& [text, id] : kModuliMagazzino)
            out << id;
        return out;
    }();
    return moduli;
}

void CBeanComboModuloMagazzino::Carica() {
    CBeanComboLongData::Carica();
    // Runs after the base load, so row 0 replaces any selection made there; an empty combo is left
    // alone.
    if (m_pCombo && m_pCombo->GetCount() > 0)
        m_pCombo->SetCurSel(0);
}

void CBeanComboModuloMagazzino::CaricaElementi() {
    for (const auto& [text, id] : kModuliMagazzino)
        AggiungiElemento(QString::fromUtf8(text), id);
}
