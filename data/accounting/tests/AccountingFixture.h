/*
 * Before each test, writes a fixed set of related rows, with their keys also given as constants,
 * and offers a reader for checking single values afterwards. The rows go in from the referenced to
 * the referring: companies, charts, groupings, accounts, then causals and the invoice.
 */
#pragma once
// A small chart of accounts on a test database: two companies with a chart each for 2024,
// ledger accounts of the first chart, an accounting causal and an invoice; totals at two
// decimals.
#include "data/testing/TableFixture.h"
#include <QString>
#include <QVariant>

class AccountingFixture : public TableFixture {
protected:
    // The statements of SetUp repeat these keys as plain numbers, so a key changed here must be
    // changed there too.
    static constexpr long kSocieta = 1;
    static constexpr long kAltraSocieta = 2;
    static constexpr long kPiano = 10;
    static constexpr long kAltroPiano = 20;
    // Accounts of kPiano: 01 (a parent), 01.01, 01.02, 02.05; 04 in kAltroPiano.
    static constexpr long kConto01 = 101;
    static constexpr long kConto0101 = 102;
    static constexpr long kConto0102 = 103;
    static constexpr long kConto0205 = 104;
    static constexpr long kContoAltroPiano = 201;
    static constexpr long kCausale = 5;
    static constexpr long kFattura = 50;

    void SetUp() override {
        // Replaces the setting when its key is already there and adds it otherwise, so the
        // precision is 2 in both cases.
        sql("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', '2') MATCHING (CHIAVE)");
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Ditta', 'Ditta S.r.l.')");
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Altra', 'Altra S.p.A.')");
        sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (10, 'Piano 2024', 2024, "
            "1)");
        sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (20, 'Altro piano', "
            "2024, 2)");
        sql("INSERT INTO CLASSIFICAZIONE_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (3, 'Attivo')");
        sql("INSERT INTO AGGREGATO_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (4, 'Crediti')");
        sql("INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) "
            "VALUES (6, 'R1', 'Circolante', 10)");
        // The one account with grouping, classification and aggregate all filled in.
        sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA, ID_CLASSIFICAZIONE, ID_AGGREGATO) VALUES (101, '01', 'Crediti', 10, 6, 'P', 'D', 3, "
            "4)");
        // The only account with a parent: its ID_CONTO_PADRE is 101, and its code "01.01" starts
        // with the parent's "01".
        sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA, ID_CONTO_PADRE) VALUES (102, '01.01', 'Clienti', 10, 6, 'P', 'D', 101)");
        // "01.02" looks like a child of "01" but has no parent key, so code and parent can be
        // tested apart. The grouping -1 means none and is stored as a number, not as NULL.
        sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA) VALUES (103, '01.02', 'Erario', 10, -1, 'P', 'DA')");
        sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA) VALUES (104, '02.05', 'Ricavi', 10, -1, 'E', 'A')");
        // Belongs to the other company's chart, so a list filtered on chart 10 must leave it out.
        // Nature and side are not given.
        sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
            "VALUES (201, '04', 'Banca', 20, -1)");
        sql("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) "
            "VALUES (5, 'FV', 'Fattura di vendita', 10)");
        // A document causal, in a different table from the accounting causal above; the invoice
        // below refers to this one by its key 7.
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (7, 'Fattura', 'FT')");
        sql("INSERT INTO DOCUMENTO (ID, DATA_DOCUMENTO, NUMERO, ANNO, SERIE, ID_CAUSALE) "
            "VALUES (50, '2024-03-15 00:00:00', 42, 2024, 'A', 7)");
    }

    // One value of a statement's first row (invalid when there is none).
    QVariant value(const QString& statement, const QVariantList& binds = {}) {
        QSqlQuery q(db().Connection());
        q.prepare(statement);
        // The values fill the "?" places in order.
        for (const QVariant& b : binds)
            q.addBindValue(b);
        // A failed statement marks the test as failed but does not stop it; the reader then
        // returns an invalid value.
        EXPECT_TRUE(q.exec()) << statement.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
};
