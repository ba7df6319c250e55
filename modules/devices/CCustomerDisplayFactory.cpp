/*
 * Looks up a display model's number by name and creates the matching object.
 */
#include "devices/CCustomerDisplayFactory.h"
#include "devices/CVFDP07303.h"

namespace {
struct ModelRow {
    const char* name;
    long number;
};
// A new model needs a row here and a branch in the numeric GetInterface.
const ModelRow kModels[] = {{"VFD P07303", 0}};
} // namespace

CCustomerDisplayFactory::~CCustomerDisplayFactory() = default;

ICustomerDisplay* CCustomerDisplayFactory::GetInterface(const QString& modello) {
    for (const ModelRow& row : kModels)
        if (modello == QLatin1String(row.name))
            return GetInterface(row.number);
    // -1 matches no model, so an unknown name gives null.
    return GetInterface(-1L);
}

ICustomerDisplay* CCustomerDisplayFactory::GetInterface(long numero) {
    if (numero == 0)
        return new CVFDP07303;
    return nullptr;
}
