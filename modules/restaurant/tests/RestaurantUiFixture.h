#pragma once
// The restaurant windows' tests: a private database with two rooms and the helpers of the
// reference-table tests (rows read back, buttons clicked, message boxes answered).
#include "warehouse/tests/RefTableFixture.h"

class RestaurantUi : public RefTableFixture {
protected:
    // Room 1 "Interna" with tables 1-3 (table 2 in state 2 with plan parameters), room 2
    // "Terrazza" with table 10.
    void duerooms() {
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Interna')");
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (2, 'Terrazza')");
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, 1, 4, 1)");
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI) "
            "VALUES (1, 2, 6, 2, 'tavolo;10;20;110;80')");
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, 3, 2, 1)");
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (2, 10, 8, 1)");
    }
    // An open ticket (state 1) on a table.
    void openTicket(long id, long sala, long numero) {
        sql(QStringLiteral("INSERT INTO COMANDA (ID, NUMERO_COPERTI, ID_STATO_COMANDA) VALUES (%1, 2, 1)").arg(id));
        sql(QStringLiteral("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (%1, %2, %3)")
                .arg(id)
                .arg(sala)
                .arg(numero));
    }
};
