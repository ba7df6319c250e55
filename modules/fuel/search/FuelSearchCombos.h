#pragma once
// The company and depot combos of the fuel-station searches: the own companies by name (item
// data the ID), the company's sites by street after " ** Tutti ** " (data 0).
#include <QString>
#include <functional>

class CDatabase;
class QComboBox;

namespace FuelSearchCombos {

// A site's text from its street, postal code, postal zone and province.
using DepotText = std::function<QString(const QString& via, const QString& cap, const QString& zona,
                                        const QString& provincia)>;

// Every own company; the item of `selected`, else the first. A database error is thrown.
void FillCompanies(QComboBox* combo, CDatabase* database, long selected);
// " ** Tutti ** " and the sites of the company, the first chosen. A database error is thrown
// after " ** Tutti ** " is in and chosen.
void FillDepots(QComboBox* combo, CDatabase* database, long company, const DepotText& text);
// The chosen item's data; -1 when nothing is chosen.
long Data(const QComboBox* combo);

} // namespace FuelSearchCombos
