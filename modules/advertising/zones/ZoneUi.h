#pragma once
// What the street windows show alike: the location text of a postal zone.
#include <QString>

class CDatabase;

namespace ZoneUi {

// "NOME (PR) - CAP" of the postal zone; false when there is no such postal zone.
bool TestoLocalita(CDatabase* database, long idZonaPostale, QString* testo);

} // namespace ZoneUi
