#pragma once
// The rows a counter screen needs to sell: its causal, its settings, this machine's workstation.
#include "BenchDatabase.h"
#include "framework/application/CStationKey.h"

#include <QString>

namespace bench {

// The workstation "Cassa 1" of this machine.
inline void CounterStation(const char* name, CDatabase& db) {
    Exec(name, db,
         QStringLiteral("INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES ('Cassa 1', '%1')")
             .arg(CStationKey::Get()));
}

// The counter sale causal 301 (module 20) as the counter's default, quantities with 3 decimals
// and totals with 2, and the workstation "Cassa 1".
inline void CounterSaleRows(const char* name, CDatabase& db) {
    for (const char* sql :
         {"UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/quantita', "
          "'3') MATCHING (CHIAVE)",
          "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', "
          "'2') MATCHING (CHIAVE)",
          "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
          "('default/banco/causale_predefinita', '301') MATCHING (CHIAVE)",
          "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_VENDITA_BANCO, "
          "F_NUOVO, F_QUANTITA, F_VALORE) VALUES (301, 'VENDITA BANCO', 'SCONTRINO', 1, 1, 1, -1, -1)",
          "INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (301, 20)"})
        Exec(name, db, QString::fromLatin1(sql));
    CounterStation(name, db);
}

} // namespace bench
