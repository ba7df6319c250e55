/*
 * Seeds a test database with the rows the fuel tests start from, and reads back what the code
 * under test wrote. The seeding helpers are plain SQL and build on each other's keys: companies,
 * sites and the VAT row come first, a fuel then names VAT code '22', and a tank names a fuel, a
 * company and a site. SetUp follows that order as far as the fuels; tanks, causals and the
 * precision setting are left to each test. GiacenzaDi and Scalar form the reading side.
 */
#include "FuelFixture.h"
#include "fuel/CGiacenzaCisternaSet.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "data/testing/RecordsetCheck.h"
#include <ostream>
#include <stdexcept>

namespace fuel_test {

std::ostream& operator<<(std::ostream& os, const Giacenza& g) {
    return os << "caricato " << g.caricato.ToString(LOCALE_INVARIANT).toStdString() << ", scaricato "
              << g.scaricato.ToString(LOCALE_INVARIANT).toStdString() << ", esistenza iniziale "
              << g.esistenzaIniziale.ToString(LOCALE_INVARIANT).toStdString();
}

QVariant Scalar(CDatabase& db, const QString& sql, const QVariantList& binds) {
    return QueryValue(db, sql, binds);
}

void Stazione(CDatabase& db) {
    db.ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Stazione', 'Stazione S.r.l.')");
    db.ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Altra', 'Altra S.p.A.')");
    db.ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Emilia 1', 1)");
    db.ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (2, 'Via Aurelia 2', 1)");
    db.ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (3, 'Via Cassia 3', 2)");
    // Matching on CODICE updates a VAT row '22' that is already there, where a plain insert would
    // add a second one or fail.
    db.ExecuteSQL("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22') "
                  "MATCHING (CODICE)");
}

void Carburante(CDatabase& db, const QString& code, const QString& description, const QString& density) {
    db.ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, DENSITA, ID_TIPO_ARTICOLO, PREZZO_PZ_EURO_IVATO, "
                  "PREZZO_ACQ_PZ_EURO, SCORTA_MINIMA) VALUES (?, ?, '22', ?, 4, '1.859', '1.2', '500')",
                  {code, description, density});
}

void Cisterna(CDatabase& db, const QString& code, const QString& fuel, long company, long site) {
    db.ExecuteSQL("INSERT INTO CISTERNA (ID, DESCRIZIONE, SCORTA_MINIMA, ID_CARBURANTE, ID_SOCIETA, ID_DEPOSITO) "
                  "VALUES (?, ?, '1000', ?, ?, ?)",
                  {code, QStringLiteral("Cisterna ") + code, fuel, qlonglong(company), qlonglong(site)});
}

long Causale(CDatabase& db, long fQuantita, long fInventario, const QString& description) {
    db.ExecuteSQL("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (DESCRIZIONE, F_QUANTITA, F_INVENTARIO, F_NUOVO, "
                  "F_MODIFICA, F_VISUALIZZA, F_ELIMINA) VALUES (?, ?, ?, 1, 1, 1, 1)",
                  {description, qlonglong(fQuantita), qlonglong(fInventario)});
    // The insert names no ID, so the new key is read back as the highest in the table. This relies
    // on keys that grow with each insert.
    return Scalar(db, "SELECT MAX(ID) FROM CAUSALE_MOVIMENTO_CARBURANTE").toInt();
}

// Being an upsert, it may be called again within a test to change the setting, as the rounding
// test does.
void Precisione(CDatabase& db, int decimals) {
    db.ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/quantita', ?) "
                  "MATCHING (CHIAVE)",
                  {QString::number(decimals)});
}

// A tank without a row gives the same zeros as a row full of zeros, so a test that must tell them
// apart has to count rows itself.
Giacenza GiacenzaDi(CDatabase& db, const QString& tank, int year, long company, long site) {
    CGiacenzaCisternaSet rs(&db);
    rs.m_strFilter = QStringLiteral("ID_SOCIETA = ? AND ID_DEPOSITO = ? AND ID_CISTERNA = ? AND ANNO = ?");
    // The values bind by position and must keep the order of the question marks in the filter
    // above.
    rs.setFilterParams({qlonglong(company), qlonglong(site), tank, year});
    rs.Open();
    Giacenza g;
    if (!rs.IsEOF()) {
        g.caricato = Decimal(rs.m_CARICATO, LOCALE_INVARIANT);
        g.scaricato = Decimal(rs.m_SCARICATO, LOCALE_INVARIANT);
        g.esistenzaIniziale = Decimal(rs.m_ESISTENZA_INIZIALE, LOCALE_INVARIANT);
        rs.MoveNext();
        if (!rs.IsEOF())
            throw std::runtime_error("two stock rows for one tank and year");
    }
    return g;
}

} // namespace fuel_test

void FuelFixture::SetUp() {
    fuel_test::Stazione(db());
    fuel_test::Carburante(db(), "BEN", "Benzina", "0.745");
    fuel_test::Carburante(db(), "GAS", "Gasolio", "0.835");
}
