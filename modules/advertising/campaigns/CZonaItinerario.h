#pragma once
// A zone of a campaign as the campaign offers it to its itineraries: how many of them hold
// it and whether one of them has completed it.
#include <QString>

class CZonaItinerario {
public:
    CZonaItinerario() = default;
    CZonaItinerario(const CZonaItinerario&) = default;
    CZonaItinerario& operator=(const CZonaItinerario&) = default;
    virtual ~CZonaItinerario() = default;

    long m_lIdZona = -1;
    QString m_strDescrizione;
    long m_lConteggioItinerari = 0;
    bool m_bCompletata = false;
};
