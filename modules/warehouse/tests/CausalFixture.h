#pragma once
// The fixture of the causal and counter windows: the accounting fixture's companies, charts
// and logged-in user (company Alfa, the clock in 2026), warehouse accounts mapped in the chart
// of 2026, and helpers that add causals and counters.
#include "accounting/tests/AccountingUiFixture.h"

#include <QList>

class CausalFixture : public AccountingUi {
protected:
    void SetUp() override {
        AccountingUi::SetUp();
        sql("INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
            "VALUES (1, NULL, 10)");
        sql("INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
            "VALUES (2, NULL, 10)");
        sql("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) VALUES (901, 'V', "
            "'Vendite', 10)");
    }

    // A causal in the modules.
    void causale(long id, const QString& descrizione, const QList<int>& moduli) {
        sql(QStringLiteral("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (%1, '%2', '%2')")
                .arg(id)
                .arg(descrizione));
        for (int modulo : moduli)
            sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, %2)")
                    .arg(id)
                    .arg(modulo));
    }
    // A counter of the company and year.
    void progressivo(const QString& codice, long societa, int anno, long numero = 1,
                     const QString& serie = " ") {
        db().ExecuteSQL(
            "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES "
            "(?, ?, ?, ?, 1, ?)",
            {codice, qlonglong(numero), anno, serie, qlonglong(societa)});
    }
    void legame(const QString& codice, long causale, long societa, int anno) {
        db().ExecuteSQL(
            "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
            "VALUES (?, ?, ?, ?)",
            {codice, anno, qlonglong(causale), qlonglong(societa)});
    }
    // The modules of the causal, "4,20".
    QString moduli(long causale) {
        return rows(QStringLiteral("SELECT ID_MODULO FROM CAUSALE_MODULO WHERE ID_CAUSALE = %1 ORDER BY 1")
                        .arg(causale))
            .join(',');
    }
};
