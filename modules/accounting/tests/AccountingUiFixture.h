/*
 * Gives the accounting window tests a common starting state: known rows, a fixed date and a
 * signed-in user. SetUp builds on the database of CommercialFixture and ends by asserting that the
 * user's company is the expected one, since selectors take their first company from it. The clock
 * and the user object are reached through static access and so outlive a single test, which is why
 * TearDown deals with both before the base class finishes.
 */
#pragma once
// The fixture of the accounting windows: a private database with three own companies (the
// user logged in works for the first), charts of this year of the first two and one of last
// year of the first, a few groupings; the clock in the middle of 2026.
#include "partners/tests/CommercialFixture.h"
#include "partners/tests/WhenShown.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CClock.h"
#include "prodb/CPasswordHash.h"

#include <QDateTime>

class AccountingUi : public CommercialFixture {
protected:
    // Charts: Alfa 2026, Alfa 2025, Beta 2026. Gamma has none.
    static constexpr long kAlfa = 1, kBeta = 2, kGamma = 3;
    // These ids repeat those in the INSERT statements of SetUp, so the two must be changed
    // together.
    static constexpr long kAlfa2026 = 10, kAlfa2025 = 11, kBeta2026 = 20;

    void SetUp() override {
        CommercialFixture::SetUp();
        // The chart of the current year is looked up by the clock; a date in mid-June keeps that
        // year at 2026 in every time zone.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        // Rows come after those they refer to: company 1, then its office 20, then collaborator 50
        // in that office.
        const char* statements[] = {
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')",
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (3, 'Gamma', 'Gamma S.n.c.')",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Roma 1', 1)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', 20)",
            "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (10, 'Alfa 2026', 2026, "
            "1)",
            "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA, ID_STATO_PIANO_DEI_CONTI) "
            "VALUES (11, 'Alfa 2025', 2025, 1, 2)",
            "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (20, 'Beta 2026', 2026, "
            "2)",
            "INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) "
            "VALUES (100, '02', 'Passivo', 10)",
            "INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) "
            "VALUES (101, '01', 'Attivo', 10)",
            "INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) "
            "VALUES (200, '01', 'Beta attivo', 20)",
        };
        for (const char* statement : statements)
            sql(statement);
        // The user points to collaborator 50, whose office 20 belongs to company 1; the last
        // assertion of SetUp depends on this chain.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Rossi.1", 1000)});
        ASSERT_TRUE(User()->CheckAuthentication(&db(), "rossi", "Rossi.1"));
        ASSERT_EQ(User()->GetIDSOCIETA(), kAlfa);
    }
    void TearDown() override {
        // This sign-in uses a password other than the stored one and needs db(), so it must run
        // before the base TearDown.
        User()->CheckAuthentication(&db(), "rossi", "-");
        CClock::Reset();
        CommercialFixture::TearDown();
    }
    static CUserAdministrator* User() { return CApplicationAdministrator::GetInstance()->GetUser(); }
};
