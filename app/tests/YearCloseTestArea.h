/*
 * Stands in for the real area closes, so that a test can steer the year close and then look at
 * what it did. Register hands the registry a factory for each area; the instance it makes writes
 * its rows in Run and then ends as its letter of the outcomes says. The letters, the names run and
 * the options seen sit in one static state, because the instances belong to the caller and a test
 * never holds them. PrepareDatabase has to come before a run, and Reset between runs, since the
 * names pile up.
 */
#pragma once
// Area closes for the year-close tests: each carries its rows of the new year into T_RIPORTO,
// replacing what the year had, and succeeds, fails or throws as the test says. Shared by the
// tests and their child program.
#include "framework/application/IDorvoChiusuraArea.h"
#include "platform/CDatabase.h"
#include <QString>
#include <QStringList>
#include <stdexcept>

class YearCloseTestArea : public IDorvoChiusuraArea {
public:
    YearCloseTestArea(int index, const char* name, int rows) : m_index(index), m_name(name), m_rows(rows) {}

    // The test table, two companies with a site each, a guard that makes the opening of 2031
    // fail.
    static void PrepareDatabase(CDatabase& db) {
        // No key on the table: rows carried over twice would show as extra rows, not as an SQL
        // error.
        db.ExecuteSQL("CREATE TABLE T_RIPORTO (AREA VARCHAR(20), ID_SOCIETA INTEGER, ANNO INTEGER, N INTEGER)");
        db.ExecuteSQL("CREATE EXCEPTION E_TEST_APERTURA 'Apertura rifiutata dal test'");
        // Catches updates too, so the exception comes whether the year's row is new or already
        // there.
        db.ExecuteSQL("CREATE TRIGGER T_TEST_APERTURA FOR APERTURA_ANNUALE BEFORE INSERT OR UPDATE AS BEGIN "
                      "IF (NEW.ANNO = 2031) THEN EXCEPTION E_TEST_APERTURA; END");
        db.ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa')");
        db.ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta')");
        // The child program confirms site 10 for company 1, so these ids must stay paired.
        db.ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)");
        db.ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Po 2', 2)");
    }
    static void Register() {
        CDorvoChiusuraAreaRegistry::Register(eMagazzino, [](QWidget*, CDatabase*) {
            return std::make_unique<YearCloseTestArea>(0, "magazzino", 2);
        });
        CDorvoChiusuraAreaRegistry::Register(eVuoti, [](QWidget*, CDatabase*) {
            return std::make_unique<YearCloseTestArea>(1, "vuoti", 1);
        });
        CDorvoChiusuraAreaRegistry::Register(eDistributore, [](QWidget*, CDatabase*) {
            return std::make_unique<YearCloseTestArea>(2, "distributore", 1);
        });
    }
    // o succeeds, f fails, t throws; one letter an area.
    static void Reset(const char* outcomes = "ooo") {
        state().outcomes = QString::fromLatin1(outcomes);
        state().ran.clear();
        state().options.clear();
    }
    // A reference to the live list: a later Run or Reset changes what the caller holds.
    static const QStringList& Ran() { return state().ran; }
    static const QString& LastOptions() { return state().options; }

    bool GetOpzione(EOpzione opzione) const override { return opzione != eAggiornaLetturaErogatori; }
    bool GetEnableOpzione(EOpzione) const override { return true; }
    bool Run(CDatabase* database, const SParametri& p) override {
        // Noted before any SQL, so an area that fails or throws is listed as well.
        state().ran << m_name;
        if (m_index == 0)
            state().options = QStringLiteral("304=%1 305=%2 315=%3 316=%4 314=%5")
                                  .arg(p.Opzione(eRiportaGiacenze))
                                  .arg(p.Opzione(eReimpostaProgressivi))
                                  .arg(p.Opzione(eRiapriAnnoGiaChiuso))
                                  .arg(p.Opzione(eRigeneraGiacenzeAnnoDaAprire))
                                  .arg(p.Opzione(eRigeneraGiacenzeAnnoDaChiudere));
        // The new year's rows replace what it had.
        database->ExecuteSQL("DELETE FROM T_RIPORTO WHERE AREA = ? AND ID_SOCIETA = ? AND ANNO = ?",
                             {m_name, static_cast<qlonglong>(p.idSocieta), p.annoChiusura + 1});
        // Closing 2025 for company 1, "magazzino" leaves N = 1 and 2 under ANNO 2026, however
        // often it runs.
        for (int n = 1; n <= m_rows; ++n)
            database->ExecuteSQL("INSERT INTO T_RIPORTO (AREA, ID_SOCIETA, ANNO, N) VALUES (?, ?, ?, ?)",
                                 {m_name, static_cast<qlonglong>(p.idSocieta), p.annoChiusura + 1, n});
        // Read only after the rows are written, so a failing area leaves work to undo. With "of",
        // area 0 succeeds, area 1 fails and area 2, past the end, counts as 'o'.
        const QChar outcome = m_index < state().outcomes.size() ? state().outcomes.at(m_index) : QLatin1Char('o');
        if (outcome == QLatin1Char('t'))
            throw std::runtime_error("guasto del test");
        return outcome != QLatin1Char('f');
    }

private:
    struct State {
        QString outcomes = QStringLiteral("ooo");
        QStringList ran;
        QString options;
    };
    static State& state() {
        static State s;
        return s;
    }
    int m_index;
    QString m_name;
    int m_rows;
};
