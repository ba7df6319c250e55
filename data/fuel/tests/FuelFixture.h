#pragma once
// A small fuel station on a test database: company 1 with sites 1 and 2, company 2 with
// site 3; fuels are articles of type 4 with a VAT code and a density; tanks, causals and
// movements are added by the tests. Messages are answered and recorded.
#include "dblib/Decimal.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include <QString>
#include <QVariantList>

class CDatabase;

namespace fuel_test {

constexpr long kSocieta = 1;
constexpr long kSede = 1;
constexpr long kAltraSede = 2;
constexpr long kAltraSocieta = 2;
constexpr long kSedeAltraSocieta = 3;

// What GIACENZA_CISTERNA says of a tank in a year (zeros when it has no row).
struct Giacenza {
    Decimal caricato = Decimal(0);
    Decimal scaricato = Decimal(0);
    Decimal esistenzaIniziale = Decimal(0);
    bool operator==(const Giacenza& o) const {
        return caricato == o.caricato && scaricato == o.scaricato && esistenzaIniziale == o.esistenzaIniziale;
    }
};
std::ostream& operator<<(std::ostream& os, const Giacenza& g);

// The companies and sites above.
void Stazione(CDatabase& db);
// A fuel (article of type 4) with its VAT code 22 at 22 %.
void Carburante(CDatabase& db, const QString& code, const QString& description, const QString& density);
void Cisterna(CDatabase& db, const QString& code, const QString& fuel, long company = kSocieta, long site = kSede);
// A fuel causal; its key.
long Causale(CDatabase& db, long fQuantita, long fInventario, const QString& description = QStringLiteral("Causale"));
void Precisione(CDatabase& db, int decimals);
Giacenza GiacenzaDi(CDatabase& db, const QString& tank, int year, long company = kSocieta, long site = kSede);
QVariant Scalar(CDatabase& db, const QString& sql, const QVariantList& binds = {});

} // namespace fuel_test

// A test on its own database with the station above, fuels "BEN" (petrol) and "GAS" (diesel),
// and the messages recorded.
class FuelFixture : public TableFixture {
protected:
    void SetUp() override;
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) { return fuel_test::Scalar(db(), sql, binds); }

    CMessageBoxResponder m_messages;
};
