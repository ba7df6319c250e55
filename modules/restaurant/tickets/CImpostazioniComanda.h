#pragma once
// The configuration a ticket is opened with: the amounts' precision, the cover charge and the
// service percentage (each only when its type key is not 0; a missing or empty value reads 0),
// and whether kitchen tickets go through the command-server program.
#include "dblib/Decimal.h"

class CDatabase;

struct CImpostazioniComanda {
    int precisione = 0;
    int tipoCoperto = 0;
    int tipoServizio = 0;
    int serverStampa = 0;
    Decimal prezzoCoperto = Decimal(0);
    Decimal percentualeServizio = Decimal(0);

    static CImpostazioniComanda Leggi(CDatabase* database);
};
