#pragma once
// One line of a purchase document whose cost differs from its article's: the article's list
// purchase price and purchase discounts, the line's price and discounts, and the operation
// chosen for it (2 nothing, 3 costs only, 4 costs and sale price, 5 and 6 also the price
// lists, from the discount or from the mark-up).
#include "dblib/Decimal.h"
#include <QList>
#include <QString>

class CInfoVariazioneCosto {
public:
    enum EOperazione {
        eNonModificare = 2,
        eCosti = 3,
        eCostiEPrezzo = 4,
        eCostiPrezzoListiniDaSconto = 5,
        eCostiPrezzoListiniDaRicarico = 6,
    };

    QString m_strIdArticolo;
    QString m_strDescrizione;
    Decimal m_costoListino = Decimal(0);
    Decimal m_sconti[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    long m_lIdVoce = -1;
    Decimal m_prezzoVoce = Decimal(0);
    Decimal m_scontiVoce[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    long m_lOperazione = eNonModificare;
};

using CInfoVariazioneCostoArray = QList<CInfoVariazioneCosto>;
