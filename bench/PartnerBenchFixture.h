#pragma once
// The partner fixture of the benchmarks, on a database made from the program's schema:
// `partners` partners whose names start over all initials, skewed as real names are (many
// under 'C', 'M', 'S', few under 'J', 'K', 'W', 'X', 'Y' and some under '#': digits, lower
// case), relations mixed (F_TIPO_RAPPORTO 0 to 3), two sites each (no shipping address) over
// `zones` postal zones spread over the seeded provinces; one zone in ten of the first sites
// is zone 1, so that zone 1 is the largest. Every fifth partner has agent 1.
#include "BenchDatabase.h"
#include <QSqlQuery>
#include <QVariant>

namespace bench {

// The initials, each as often as its share: the pool the names draw from.
inline const char* PartnerInitialPool() {
    return "AAAAAAABBBBBBCCCCCCCCCDDDDDEEFFFFFGGGGGHIIILLLLLMMMMMMMMNNNOOPPPPPPPQRRRRRSSSSSSSSSSTTTTTTUUVVVVZZJKWXY"
           "11x";
}

inline void MakePartnerFixture(const char* name, CDatabase& db, int partners = 100000, int zones = 8000) {
    Exec(name, db, "INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (1, 'AGENTE', 'UNO')");
    // The zones, over the seeded provinces in turn.
    QList<int> provinces;
    {
        QSqlQuery q(db.Connection());
        q.exec(QStringLiteral("SELECT ID FROM PROVINCIA ORDER BY ID"));
        while (q.next())
            provinces << q.value(0).toInt();
    }
    if (provinces.isEmpty())
        Fail(name, QStringLiteral("no province"));
    db.BeginTrans();
    {
        QSqlQuery q(db.Connection());
        q.prepare(QStringLiteral("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (?, ?, ?, ?)"));
        for (int z = 1; z <= zones; ++z) {
            q.addBindValue(z);
            q.addBindValue(QStringLiteral("ZONA %1").arg(z));
            q.addBindValue(QStringLiteral("%1").arg(z, 5, 10, QLatin1Char('0')));
            q.addBindValue(provinces[z % provinces.size()]);
            if (!q.exec())
                Fail(name, QStringLiteral("zone %1").arg(z));
        }
    }
    db.CommitTrans();
    const QString pool = QString::fromLatin1(PartnerInitialPool());
    Exec(name, db,
         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE P VARCHAR(200) = '%1'; DECLARE C CHAR(1); "
                        "BEGIN WHILE (I <= %2) DO BEGIN "
                        "C = SUBSTRING(P FROM MOD(I * 7919, %3) + 1 FOR 1); "
                        "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, F_TIPO_RAPPORTO) VALUES (:I, "
                        ":C || 'ITTA ' || LPAD(MOD(:I * 104729, 1000003), 7, '0') || ' SRL', LPAD(:I, 11, '0'), "
                        "MOD(:I, 4)); "
                        "INSERT INTO SEDE (ID, IDAZIENDA, IDZONAPOSTALE, F_SPEDIZIONE, F_PRIMARIA) VALUES (:I * 2 - 1, "
                        ":I, CASE WHEN MOD(:I, 10) = 0 THEN 1 ELSE MOD(:I * 31, %4) + 1 END, 0, 1); "
                        "INSERT INTO SEDE (ID, IDAZIENDA, IDZONAPOSTALE, F_SPEDIZIONE, F_PRIMARIA) VALUES (:I * 2, :I, "
                        "MOD(:I * 17 + 5, %4) + 1, 0, 0); "
                        "IF (MOD(I, 5) = 0) THEN INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (:I, 1); "
                        "I = I + 1; END END")
             .arg(pool)
             .arg(partners)
             .arg(pool.size())
             .arg(zones));
    Exec(name, db, "SET STATISTICS INDEX IX_AZIENDA_INIZIALE");
}

} // namespace bench
