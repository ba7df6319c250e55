#pragma once
// One line of a sales document whose price differs from the master data: the official price
// and sale discounts of its article, the line's current price list (empty when none) with
// the article's price there, the line's price and discounts, and the operation chosen for it
// (1 and 2 nothing, 3 the official price, 4 the current list, 5 both).
#include "dblib/Decimal.h"
#include <QList>
#include <QString>

class CInfoVariazionePrezzi {
public:
    enum EOperazione {
        eNonModificare = 2,
        eListinoUfficiale = 3,
        eListinoCorrente = 4,
        eUfficialeECorrente = 5,
    };

    QString m_strIdArticolo;
    QString m_strDescrizione;
    Decimal m_prezzoUfficiale = Decimal(0);
    Decimal m_scontiUfficiale[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    QString m_strIdListino;
    Decimal m_prezzoListino = Decimal(0);
    // Price-list rows hold no discounts: always 0.
    Decimal m_scontiListino[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    long m_lIdVoce = -1;
    Decimal m_prezzoVoce = Decimal(0);
    Decimal m_scontiVoce[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    long m_lOperazione = eNonModificare;
};

using CInfoVariazionePrezziArray = QList<CInfoVariazionePrezzi>;
