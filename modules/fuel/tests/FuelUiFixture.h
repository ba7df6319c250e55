/*
 * Seeds the database that the base fixture provides and logs a real user in, so that a test starts
 * with a known company, depot and date. SetUp builds on the base and TearDown unwinds in reverse,
 * because the user and the clock are reached through static calls, not held by the fixture. Tests
 * then add their own tanks and dispensers, and drive combos through the helpers.
 */
#pragma once
// The fixture of the fuel-station windows: a private database with two own companies of two
// depots each (the user logged in works at Alfa's first depot), two fuels (articles of type 4)
// and a lubricant (type 5); quantities at three decimals; the clock in the middle of 2026.
#include "partners/tests/CommercialFixture.h"
#include "partners/tests/WhenShown.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CClock.h"
#include "prodb/CPasswordHash.h"

#include <QComboBox>
#include <QDateTime>

class FuelUi : public CommercialFixture {
protected:
    // These constants repeat the IDs written as literals in SetUp's statements; change both
    // together.
    static constexpr long kAlfa = 1, kBeta = 2;
    static constexpr long kAlfaUno = 11, kAlfaDue = 12, kBetaUno = 21, kBetaDue = 22;

    void SetUp() override {
        CommercialFixture::SetUp();
        // Tests count on this day: the planned-price grid, for one, is expected to start at
        // 15/06/2026.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        // The last two literals join into one statement, which replaces the setting if its key is
        // already there.
        const char* statements[] = {
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (11, 'Via Emilia 1', 1, 1)",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (12, 'Via Aurelia 2', 1, 1)",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (21, 'Via Cassia 3', 2, 1)",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (22, 'Via Appia 4', 2, 1)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', 11)",
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_TIPO_ARTICOLO) VALUES ('GAS', 'Gasolio', 4)",
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_TIPO_ARTICOLO) VALUES ('BEN', 'Benzina', 4)",
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_TIPO_ARTICOLO) VALUES ('OLIO', 'Olio motore', 5)",
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/quantita', '3') "
            "MATCHING (CHIAVE)",
        };
        for (const char* statement : statements)
            sql(statement);
        // ID_REFERENCE 50 is the COLLABORATORE row above, whose depot 11 belongs to company 1; the
        // asserts below check that the login arrives at both.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Rossi.1", 1000)});
        ASSERT_TRUE(User()->CheckAuthentication(&db(), "rossi", "Rossi.1"));
        ASSERT_EQ(User()->GetIDSOCIETA(), kAlfa);
        ASSERT_EQ(User()->GetIDSEDESOCIETA(), kAlfaUno);
    }
    void TearDown() override {
        // The password does not match the stored hash, so this login is refused; it needs the
        // database, hence its place before the base's TearDown.
        User()->CheckAuthentication(&db(), "rossi", "-");
        CClock::Reset();
        CommercialFixture::TearDown();
    }
    static CUserAdministrator* User() { return CApplicationAdministrator::GetInstance()->GetUser(); }

    void tank(const QString& code, long company, long depot, const QString& fuel = QStringLiteral("GAS")) {
        db().ExecuteSQL(
            "INSERT INTO CISTERNA (ID, DESCRIZIONE, SCORTA_MINIMA, ID_CARBURANTE, ID_SOCIETA, "
            "ID_DEPOSITO) VALUES (?, ?, '0', ?, ?, ?)",
            {code, QStringLiteral("Cisterna ") + code, fuel, qlonglong(company), qlonglong(depot)});
    }
    // The reading sets only the current one; the initial reading is always 0. The bound values
    // follow the column list, so the reading goes before the tank.
    void dispenser(const QString& code, const QString& tankCode, long company, long depot,
                   const QString& reading = QStringLiteral("0")) {
        db().ExecuteSQL(
            "INSERT INTO EROGATORE (ID, DESCRIZIONE, LETTURA_INIZIALE, LETTURA_CORRENTE, ID_CISTERNA, "
            "ID_SOCIETA, ID_DEPOSITO) VALUES (?, ?, '0', ?, ?, ?, ?)",
            {code, QStringLiteral("Erogatore ") + code, reading, tankCode, qlonglong(company),
             qlonglong(depot)});
    }
    // The texts of a combo's items.
    static QStringList items(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Chooses the combo's item of the ID as a user does (the handlers run).
    static void choose(QComboBox* combo, const QVariant& data) {
        const int index = combo->findData(data);
        // A missing ID ends only this helper, with the combo untouched; the calling test goes on.
        ASSERT_GE(index, 0) << data.toString().toStdString();
        combo->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
        // hand.
        emit combo->activated(index);
    }
};
